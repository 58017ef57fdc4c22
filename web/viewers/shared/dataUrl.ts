/**
 * The bytes of a data URL as the file-reading command gives it: everything up to and including
 * the first ";base64," goes, the rest is decoded. Throws when the rest is not Base64.
 */
export function decodeDataUrl(src: string): Uint8Array {
  const marker = src.indexOf(";base64,");
  const body = src.startsWith("data:") && marker !== -1 ? src.slice(marker + 8) : src;
  const binary = atob(body);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
