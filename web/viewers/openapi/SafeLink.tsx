import type { MouseEvent, ReactNode } from "react";
import { linkScheme, openExternalUrl } from "../markdown/links";

const OPENABLE = new Set(["http", "https", "mailto"]);

export function isOpenableUrl(href: string): boolean {
  const scheme = linkScheme(href.trim());
  return scheme !== null && OPENABLE.has(scheme);
}

/**
 * A link taken from the document: opened by the system only for http, https and mailto; any
 * other address is shown as plain text.
 */
export function SafeLink({ href, children }: { href: string; children: ReactNode }) {
  if (!isOpenableUrl(href)) return <span>{children}</span>;
  const onClick = (e: MouseEvent<HTMLAnchorElement>) => {
    e.preventDefault();
    openExternalUrl(href.trim());
  };
  return (
    <a
      href={href.trim()}
      target="_blank"
      rel="noopener noreferrer"
      onClick={onClick}
      className="text-[var(--theme-accent-text)] hover:underline"
    >
      {children}
    </a>
  );
}
