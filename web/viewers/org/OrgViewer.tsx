import { BlockMarkupViewer, type BlockMarkup } from "../markup/BlockMarkupViewer";
import type { MarkupViewerProps } from "../markup/MarkupFrame";
import { parseOrgDocument, writeOrgDocument, type OrgNode } from "./org";
import { OrgBlock } from "./OrgBlock";

export { parseOrgDocument, writeOrgDocument };

const org: BlockMarkup<OrgNode> = {
  kind: "org",
  label: "ORG",
  rawLanguage: "plaintext",
  parse: parseOrgDocument,
  Block: OrgBlock,
};

/** An Org document rendered block by block; while editing its blocks become fields. */
export function OrgViewer(props: MarkupViewerProps) {
  return <BlockMarkupViewer markup={org} {...props} />;
}
