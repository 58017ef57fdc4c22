// The age of a moment as the home screen shows it; months are periods of 30 days.
import { t } from "@/locales/i18n";

const MINUTE = 60;
const HOUR = 3600;
const DAY = 86400;
const MONTH = 30 * DAY;

export function formatTimeAgo(timestamp: number, now: number = Date.now()): string {
  const s = Math.floor((now - timestamp) / 1000);
  if (s < MINUTE) return t("timeAgo.justNow");
  if (s < HOUR) return t("timeAgo.minute", { count: Math.floor(s / MINUTE) });
  if (s < DAY) return t("timeAgo.hour", { count: Math.floor(s / HOUR) });
  if (s < MONTH) return t("timeAgo.day", { count: Math.floor(s / DAY) });
  return t("timeAgo.month", { count: Math.floor(s / MONTH) });
}
