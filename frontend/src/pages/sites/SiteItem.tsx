// One item of a site's row: its icon and title, a mark saying whether it is done
// or waits for the user, a line of text, and its control on the right or its
// content below.
import type { ReactNode } from "react";
import { cx } from "../../ui/classes";
import { Icon, type IconName } from "../../ui/Icon";
import type { ItemState } from "./siteRowRules";

export interface SiteItemProps {
  icon: IconName;
  title: string;
  /** Absent for items that are not a set-up step. */
  state?: ItemState;
  text?: ReactNode;
  /** The control on the right. */
  action?: ReactNode;
  children?: ReactNode;
}

const MARKS: Record<ItemState, { icon: IconName; tone: string }> = {
  checking: { icon: "loader-circle", tone: "text-text-muted animate-spin motion-reduce:animate-none" },
  done: { icon: "circle-check", tone: "text-positive" },
  needed: { icon: "circle-alert", tone: "text-tone-warm" },
};

/** The item. */
export function SiteItem({ icon, title, state, text, action, children }: SiteItemProps) {
  return (
    <div className="flex gap-3 px-4 py-4">
      <Icon name={icon} size={18} className="mt-0.5 shrink-0 text-text-muted" />
      <div className="min-w-0 flex-1">
        <div className="flex flex-wrap items-start justify-between gap-x-6 gap-y-3">
          <div className="min-w-0 flex-1 basis-64">
            <h3 className="flex items-center gap-1.5 text-sm font-semibold">
              {title}
              {state !== undefined && (
                <Icon name={MARKS[state].icon} size={14} className={cx("shrink-0", MARKS[state].tone)} />
              )}
            </h3>
            {text !== undefined && <div className="mt-0.5 text-sm text-text-muted">{text}</div>}
          </div>
          {action !== undefined && <div className="flex shrink-0 items-center gap-2">{action}</div>}
        </div>
        {children !== undefined && <div className="mt-3">{children}</div>}
      </div>
    </div>
  );
}
