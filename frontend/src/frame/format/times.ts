// Durations, short dates and "how long ago" texts, in the current language and
// the user's time zone.
import { t } from "../i18n/strings";
import { dateFormatter } from "../time/dates";

const MINUTE_MS = 60_000;

/** "{{minutes}}m" under an hour, "{{hours}}h" for whole hours, else "{{hours}}h {{minutes}}m". */
export function formatDuration(minutes: number): string {
  const total = Math.round(minutes);
  if (total < 60) return t("{{minutes}}m", { minutes: total });
  const hours = Math.floor(total / 60);
  const rest = total - hours * 60;
  if (rest === 0) return t("{{hours}}h", { hours });
  return t("{{hours}}h {{minutes}}m", { hours, minutes: rest });
}

/**
 * Month (short) and day of the moment, in the user's time zone, with the year
 * when it is not the current one: lists that run over several years must not
 * read as if "Mar 4" came before "Jul 17" of the same year.
 */
export function formatShortDate(moment: number, now: number = Date.now()): string {
  const year = dateFormatter({ year: "numeric" });
  if (year.format(moment) !== year.format(now)) return formatDate(moment);
  return dateFormatter({ month: "short", day: "numeric" }).format(moment);
}

/** Day, month (short) and year of the moment, in the user's time zone. */
function formatDate(moment: number): string {
  return dateFormatter({ day: "numeric", month: "short", year: "numeric" }).format(moment);
}

/**
 * How long ago the moment was: "just now", minutes, hours, "yesterday", days,
 * weeks, and past 60 days the date itself.
 */
export function formatRelativeTime(moment: number, now: number = Date.now()): string {
  const minutes = Math.round((now - moment) / MINUTE_MS);
  if (minutes < 1) return t("just now");
  if (minutes < 60) return t("{{count}} minutes ago", { count: minutes });
  const hours = Math.round(minutes / 60);
  if (hours < 24) return t("{{count}} hours ago", { count: hours });
  const days = Math.round(hours / 24);
  if (days === 1) return t("yesterday");
  if (days < 14) return t("{{count}} days ago", { count: days });
  if (days < 60) return t("{{count}} weeks ago", { count: Math.round(days / 7) });
  return formatDate(moment);
}
