// The release-feed record and the download address chosen for this platform.

export interface ReleasesJson {
  version: string;
  releaseDate: string;
  minVersion: string;
  windows: { exe: string; msi: string };
  macos: { dmg: string; tarball: string };
  linux: { appimage: string; deb: string; rpm: string };
}

/** The maker's web site: the download address when the release names none for this platform. */
export const SITE_ADDRESS = "https://tavin.brenk.com";

function firstSet(...candidates: (string | undefined)[]): string {
  return candidates.find((c) => typeof c === "string" && c !== "") ?? SITE_ADDRESS;
}

export function pickDownloadUrl(release: ReleasesJson, userAgent = navigator.userAgent): string {
  const agent = userAgent.toLowerCase();
  if (agent.includes("windows")) return firstSet(release.windows?.exe, release.windows?.msi);
  if (agent.includes("mac")) return firstSet(release.macos?.dmg, release.macos?.tarball);
  return firstSet(release.linux?.appimage, release.linux?.deb, release.linux?.rpm);
}

/** Only web addresses are handed to the system browser. */
export function isWebAddress(address: string): boolean {
  try {
    const url = new URL(address);
    return url.protocol === "https:" || url.protocol === "http:";
  } catch {
    return false;
  }
}
