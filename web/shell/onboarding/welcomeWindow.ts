// Sizing the window to the welcome screen: 520 wide, as high as its content within 520 to 820.
import { getCurrentWindow } from "@/framework/window";

export const WELCOME_WIDTH = 520;
export const WELCOME_MIN_HEIGHT = 520;
export const WELCOME_MAX_HEIGHT = 820;

export function welcomeHeight(scrollHeight: number): number {
  return Math.min(Math.max(scrollHeight, WELCOME_MIN_HEIGHT), WELCOME_MAX_HEIGHT);
}

/** Size, centre, show: each waits for the one before, and none that fails stops the next. */
export async function sizeAndShowWelcomeWindow(scrollHeight: number): Promise<void> {
  const win = getCurrentWindow();
  await win.setSize({ width: WELCOME_WIDTH, height: welcomeHeight(scrollHeight) }).catch(() => {});
  await win.center().catch(() => {});
  await win.show().catch(() => {});
}
