import "./markdownStyles";
import {
  Children,
  isValidElement,
  useEffect,
  useMemo,
  useRef,
  type AnchorHTMLAttributes,
  type InputHTMLAttributes,
  type LiHTMLAttributes,
  type MouseEvent,
  type ReactNode,
} from "react";
import Markdown, { type Components } from "react-markdown";
import { useViewerSettings } from "../shared/useViewerSettings";
import { useWholeDocument } from "../shared/wholeDocument";
import { parseFrontmatter, startsWithFrontmatterFence } from "./frontmatter";
import { FrontmatterTable } from "./FrontmatterTable";
import { classifyLink, openExternalUrl, resolveLinkTarget, scrollToAnchor } from "./links";
import { ImageSourceContext, MarkdownImage, type ImageSource } from "./LocalImage";
import { MermaidDiagram } from "./MermaidDiagram";
import { PiecedDocument } from "./PiecedDocument";
import { piecesText } from "./pieceText";
import {
  markdownRehypePlugins,
  markdownRemarkPlugins,
  markdownRemarkRehypeOptions,
} from "./pipeline";
import { HEAVY_CONTENT, HEAVY_DOCUMENT, LARGE_DOCUMENT } from "./pieceProtocol";
import { convertReadmeBlocks } from "./readmeBlocks";
import { useMarkdownPieces, type MarkdownPieces } from "./useMarkdownPieces";

export { warmUpHere } from "./warmUpHere";

export interface MarkdownViewerProps {
  content: string;
  /** The document's full path; without it relative links do nothing. */
  currentFilePath?: string;
  /** Opens another file of the workspace in a tab; resolves when the opening has finished. */
  onOpenFile?: (path: string) => unknown;
}

/** The delay after another file has opened before its anchor is looked up. */
const ANCHOR_DELAY_MS = 100;

type ElementProps<A> = A & { node?: unknown; children?: ReactNode };

function TaskCheckbox(props: ElementProps<InputHTMLAttributes<HTMLInputElement>>) {
  const { node: _node, ...rest } = props;
  if (rest.type !== "checkbox") return <input {...rest} />;
  return <input {...rest} className="task-checkbox" readOnly disabled />;
}

function ListItem(props: ElementProps<LiHTMLAttributes<HTMLLIElement>>) {
  const { node: _node, children, className, ...rest } = props;
  if (!className?.split(" ").includes("task-list-item")) {
    return (
      <li className={className} {...rest}>
        {children}
      </li>
    );
  }
  const items = Children.toArray(children);
  const box = items.findIndex(
    (c) => isValidElement<{ type?: string }>(c) && c.props.type === "checkbox",
  );
  const text = items.filter((c, i) => i !== box && !(typeof c === "string" && c.trim() === ""));
  return (
    <li className={className + " task-list-item-grid"} {...rest}>
      {box === -1 ? <span /> : items[box]}
      <div className="task-list-item-text">{text}</div>
    </li>
  );
}

function codeText(children: ReactNode): string {
  return Children.toArray(children)
    .map((c) => (typeof c === "string" || typeof c === "number" ? String(c) : ""))
    .join("");
}

type LinkTarget = Pick<MarkdownViewerProps, "currentFilePath" | "onOpenFile">;

/** The element overrides; they read the document's path when a link is clicked. */
function buildComponents(linkTarget: { current: LinkTarget }): Components {
  function Link(props: ElementProps<AnchorHTMLAttributes<HTMLAnchorElement>>) {
    const { node: _node, href, children, ...rest } = props;
    if (!href) return <a {...rest}>{children}</a>;
    const onClick = (e: MouseEvent<HTMLAnchorElement>) => {
      e.preventDefault();
      switch (classifyLink(href)) {
        case "external":
          openExternalUrl(href);
          return;
        case "anchor":
          scrollToAnchor(href.slice(1));
          return;
        case "relative": {
          const { currentFilePath, onOpenFile } = linkTarget.current;
          if (!currentFilePath || !onOpenFile) return;
          const target = resolveLinkTarget(currentFilePath, href);
          if (!target) return;
          void Promise.resolve(onOpenFile(target.path)).then(() => {
            const anchor = target.anchor;
            if (anchor) setTimeout(() => scrollToAnchor(anchor), ANCHOR_DELAY_MS);
          });
          return;
        }
        default:
          return;
      }
    };
    return (
      <a {...rest} href={href} onClick={onClick} style={{ cursor: "pointer" }}>
        {children}
      </a>
    );
  }

  function Code(props: ElementProps<{ className?: string }>) {
    const { node: _node, className, children, ...rest } = props;
    const lang = /(?:^|\s)language-(\w+)/.exec(className ?? "");
    if (lang?.[1] === "mermaid") {
      return <MermaidDiagram code={codeText(children).replace(/\n$/, "")} />;
    }
    return (
      <code className={className} {...rest}>
        {children}
      </code>
    );
  }

  return { a: Link, code: Code, li: ListItem, input: TaskCheckbox, img: MarkdownImage };
}

/**
 * A large document's front matter as drawn, then every piece, drawn or not; the text as written
 * while it has not been split yet.
 */
function wholeText(area: HTMLElement | null, pieces: MarkdownPieces, markdown: string) {
  const front = area?.querySelector<HTMLElement>(":scope > .mdc-frontmatter");
  let at = 0;
  const sources =
    pieces.lengths.length === 0
      ? [markdown]
      : pieces.lengths.map((length) => pieces.text.slice(at, (at += length)));
  const { text, html } = piecesText(pieces.pieces, sources.length, (i) => sources[i] ?? "");
  if (!front) return { text, html };
  return { text: `${front.innerText.trim()}\n\n${text}`, html: front.outerHTML + html };
}

/** A Markdown document rendered for reading. */
export function MarkdownViewer({ content, currentFilePath, onOpenFile }: MarkdownViewerProps) {
  const { fontSize, lineHeight, fontFamilyDocument } = useViewerSettings();
  const { data, body } = useMemo(
    () =>
      startsWithFrontmatterFence(content)
        ? parseFrontmatter(content)
        : { data: null, body: content },
    [content],
  );
  const markdown = useMemo(() => convertReadmeBlocks(body), [body]);
  const linkTarget = useRef<LinkTarget>({ currentFilePath, onOpenFile });
  useEffect(() => {
    linkTarget.current = { currentFilePath, onOpenFile };
  }, [currentFilePath, onOpenFile]);
  // One set of overrides for the viewer's life, so rendered pieces never need rebuilding.
  const components = useMemo(() => buildComponents(linkTarget), []);
  const large =
    markdown.length >= LARGE_DOCUMENT ||
    (markdown.length >= HEAVY_DOCUMENT && HEAVY_CONTENT.test(markdown));
  // Large documents are parsed in pieces off the main thread and shown as the pieces arrive.
  const pieces = useMarkdownPieces(markdown, large, currentFilePath);
  const rendered = useMemo(
    () =>
      large ? null : (
        <Markdown
          remarkPlugins={markdownRemarkPlugins}
          rehypePlugins={markdownRehypePlugins}
          remarkRehypeOptions={markdownRemarkRehypeOptions}
          components={components}
        >
          {markdown}
        </Markdown>
      ),
    [large, markdown, components],
  );
  // The document's own images are read once for as long as it is shown.
  const images = useMemo<ImageSource>(
    () => ({ documentPath: currentFilePath, cache: new Map() }),
    [currentFilePath],
  );
  const area = useRef<HTMLDivElement>(null);
  useWholeDocument(area, pieces ? () => wholeText(area.current, pieces, markdown) : null);
  return (
    <div
      ref={area}
      className="markdown-preview"
      aria-busy={pieces?.pending || undefined}
      style={{ fontSize: `${fontSize}px`, lineHeight, fontFamily: fontFamilyDocument }}
    >
      {data && <FrontmatterTable data={data} />}
      <ImageSourceContext value={images}>
        {pieces ? <PiecedDocument pieces={pieces} components={components} /> : rendered}
      </ImageSourceContext>
    </div>
  );
}
