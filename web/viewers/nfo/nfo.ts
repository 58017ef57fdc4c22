export type NfoKind = "xml" | "ascii-art" | "text";

const XML_START = /^(?:<\?xml|<!DOCTYPE|<movie|<tvshow|<episodedetails|<artist|<album)\b/i;
const TAG_START = /^<[A-Za-z][A-Za-z0-9_:-]*(?:\s[^>]*)?>/;

function looksLikeXml(text: string): boolean {
  const head = text.slice(0, 1024);
  const start = head.trimStart();
  return (
    head.startsWith("ÿþ") ||
    head.startsWith("þÿ") ||
    head.startsWith("ï»¿") ||
    head.includes("\0<") ||
    /^<\s\?\s*x\s*m\s*l/i.test(head) ||
    /^(?:[\s\S]\s){6}/.test(head.slice(0, 20)) ||
    XML_START.test(start) ||
    start.startsWith("<MsInfo") ||
    TAG_START.test(start)
  );
}

function isArtCharacter(code: number): boolean {
  return (code >= 0x2500 && code <= 0x259f) || (code >= 0xa0 && code <= 0xff) || code === 0xfffd;
}

export function detectNfoKind(text: string): NfoKind {
  if (text.trim() === "") return "text";
  if (looksLikeXml(text)) return "xml";
  const sample = text.slice(0, 512);
  let count = 0;
  for (let i = 0; i < sample.length; i++) if (isArtCharacter(sample.charCodeAt(i))) count++;
  return count / Math.max(sample.length, 1) > 0.03 ? "ascii-art" : "text";
}

// Defined, not assigned, so that a tag named __proto__ stays a member.
function put(record: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(record, key, {
    value,
    enumerable: true,
    writable: true,
    configurable: true,
  });
}

function elementValue(element: Element): unknown {
  const result: Record<string, unknown> = {};
  for (const attribute of Array.from(element.attributes))
    put(result, `@${attribute.name}`, attribute.value);
  const children = Array.from(element.children);
  if (children.length === 0) {
    const text = (element.textContent ?? "").trim();
    if (element.attributes.length === 0) return text;
    if (text !== "") put(result, "#text", text);
    return result;
  }
  // Tags that occur once first, in document order; then one array per repeated tag.
  const byTag = new Map<string, Element[]>();
  for (const child of children) {
    const list = byTag.get(child.tagName);
    if (list) list.push(child);
    else byTag.set(child.tagName, [child]);
  }
  for (const [tag, list] of byTag) if (list.length === 1) put(result, tag, elementValue(list[0]));
  for (const [tag, list] of byTag) if (list.length > 1) put(result, tag, list.map(elementValue));
  return result;
}

// Text decoded from UTF-16 as single bytes reads as "<?xml" with a space after each character.
function removeWideSpacing(text: string): string {
  const head = text.slice(0, 40).replace(/[\r\n]/g, " ");
  const pairs = head.match(/[\s\S] /g)?.length ?? 0;
  return pairs > 10 ? text.replace(/([\s\S]) /g, "$1") : text;
}

/** Reads an XML information file into one value; throws with the parser's message when it is not XML. */
export function parseNfoXml(text: string): { name: string; value: unknown } {
  let source = text.startsWith("\uFEFF") ? text.slice(1) : text;
  source = removeWideSpacing(source.replaceAll("\0", ""));
  const doc = new DOMParser().parseFromString(source, "application/xml");
  const error = doc.getElementsByTagName("parsererror")[0];
  if (error) throw new Error(error.textContent?.trim() || "Invalid XML");
  const root = doc.documentElement;
  return { name: root.tagName, value: elementValue(root) };
}
