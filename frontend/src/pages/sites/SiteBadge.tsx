// The status badge of a site's row: a small pill, green when the site is ready,
// muted when nothing of it was found, warm while something waits.
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { BADGE_LABELS, type Badge } from "./siteRowRules";

const TONES: Record<Badge, string> = {
  checking: "bg-contrast/5 text-text-muted",
  ready: "bg-positive/15 text-positive",
  unread: "bg-tone-warm/15 text-tone-warm",
  notFound: "bg-contrast/5 text-text-muted",
  unfinished: "bg-tone-warm/15 text-tone-warm",
};

/** The badge. */
export function SiteBadge({ badge }: { badge: Badge }) {
  return (
    <span className={cx("rounded-full px-2 py-0.5 text-xs font-medium", TONES[badge])}>{t(BADGE_LABELS[badge])}</span>
  );
}
