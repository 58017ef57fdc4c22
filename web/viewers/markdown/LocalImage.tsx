// Images of a Markdown document that live beside it. The page is served from its own scheme, so
// an address like "../img/figure.png" would name nothing there: it is resolved against the
// document's folder and read through the file command as a data URL. Addresses with a scheme
// (http, https) stay as they are.
import { createContext, useContext, useEffect, useState, type ImgHTMLAttributes } from "react";
import { invokeCommand } from "@/shell/invokeCommand";
import { classifyLink, resolveLinkTarget } from "./links";

/**
 * Larger images are not shown: the data URL would hold the whole file in the page. The read is
 * refused by the file's size, before anything is read.
 */
export const IMAGE_SIZE_CAP_BYTES = 20 * 1024 * 1024;
/** What a failed image shows: the web view's usual broken image. */
export const BROKEN_IMAGE = "data:,";

/** Where the document's images are looked up: its full path, and a cache of what was read. */
export interface ImageSource {
  documentPath: string | undefined;
  cache: Map<string, Promise<string>>;
}

export const ImageSourceContext = createContext<ImageSource | null>(null);

/** The file a relative image address names, or null where it is no local file. */
export function localImagePath(documentPath: string | undefined, src: string): string | null {
  if (!documentPath || classifyLink(src) !== "relative") return null;
  // A query means nothing to a file on disk.
  const query = src.search(/[?#]/);
  const target = resolveLinkTarget(documentPath, query === -1 ? src : src.slice(0, query));
  return target?.path ?? null;
}

/** Reads the image once per document view; a failure, a file too large: the broken image. */
export function readLocalImage(cache: Map<string, Promise<string>>, path: string): Promise<string> {
  let read = cache.get(path);
  if (!read) {
    read = invokeCommand<string>("read_file_base64", { path, maxBytes: IMAGE_SIZE_CAP_BYTES }).then(
      (url) => (url.startsWith("data:image/") ? url : BROKEN_IMAGE),
      () => BROKEN_IMAGE,
    );
    cache.set(path, read);
  }
  return read;
}

type ImageProps = ImgHTMLAttributes<HTMLImageElement> & { node?: unknown };

export function MarkdownImage({ node: _node, src, ...rest }: ImageProps) {
  const source = useContext(ImageSourceContext);
  const address = typeof src === "string" ? src : "";
  const path = source ? localImagePath(source.documentPath, address) : null;
  const [read, setRead] = useState<{ path: string; url: string } | null>(null);
  useEffect(() => {
    if (!path || !source) return;
    let current = true;
    void readLocalImage(source.cache, path).then((url) => {
      if (current) setRead({ path, url });
    });
    return () => {
      current = false;
    };
  }, [path, source]);
  if (!path) return <img src={src} {...rest} />;
  // Until the file is read the image stands without an address, as one still loading.
  return <img src={read?.path === path ? read.url : undefined} {...rest} />;
}
