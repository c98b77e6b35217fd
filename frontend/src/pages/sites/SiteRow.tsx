// One poker site on the Poker sites page: a header with the site's name, its
// status badge and a one-line summary, opening onto the site's items. The
// items cannot be reached while the row is closed.
import { useId, useState } from "react";
import { SITE_NAMES } from "../../frame/siteNames";
import { cx } from "../../ui/classes";
import { FOCUS } from "../../ui/focus";
import { Icon, type IconName } from "../../ui/Icon";
import { SiteBadge } from "./SiteBadge";
import { SiteRowItems, type SiteRowItemsProps } from "./SiteRowItems";
import { opensByItself, rowBadge, rowSummary, type Badge } from "./siteRowRules";

export type SiteRowProps = Omit<SiteRowItemsProps, "siteName">;

const ROW_ICONS: Record<Badge, IconName> = {
  checking: "loader-circle",
  ready: "circle-check",
  unread: "circle-alert",
  notFound: "circle",
  unfinished: "circle-alert",
};

/** The site's row. */
export function SiteRow(props: SiteRowProps) {
  const siteName = SITE_NAMES[props.check.site];
  const bodyId = useId();
  // The row follows its own rule until the user opens or closes it.
  const [chosen, setChosen] = useState<boolean | null>(null);
  const open = chosen ?? opensByItself(props);
  const badge = rowBadge(props);

  return (
    <section aria-label={siteName} className="rounded-xl border border-border bg-surface">
      <button
        type="button"
        aria-expanded={open}
        aria-controls={bodyId}
        onClick={() => setChosen(!open)}
        className={cx("flex min-h-14 w-full items-center gap-3 rounded-xl px-4 py-2 text-left", FOCUS)}
      >
        <Icon name={ROW_ICONS[badge]} size={18} className="shrink-0 text-text-muted" />
        <span className="shrink-0 text-sm font-semibold">{siteName}</span>
        <SiteBadge badge={badge} />
        <span className="min-w-0 flex-1 truncate text-sm text-text-muted">{rowSummary(props)}</span>
        <Icon
          name="chevron-down"
          className={cx("shrink-0 text-text-muted transition-transform duration-200 motion-reduce:transition-none", open && "rotate-180")}
        />
      </button>
      <div
        id={bodyId}
        inert={!open}
        aria-hidden={!open}
        className={cx(
          "grid transition-[grid-template-rows] duration-200 motion-reduce:transition-none",
          open ? "grid-rows-[1fr]" : "grid-rows-[0fr]",
        )}
      >
        <div className="min-h-0 overflow-hidden">
          <SiteRowItems siteName={siteName} {...props} />
        </div>
      </div>
    </section>
  );
}
