// The main window's sidebar: the logo, the pages of the first section and of
// "Setup", and the footer with Settings, Help & Feedback, the HUD status and the
// collapse button. Only pages that are built are listed. Collapsed it shows only
// icons, each with its label as a tooltip.
import type { ReactNode } from "react";
import { t } from "../i18n/strings";
import { highlightOf, sidebarEntries, type PageComponents, type PageEntry, type PageId } from "../pages/pageTable";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { Tooltip } from "../../ui/Tooltip";
import { Logo } from "./Logo";

export interface SidebarProps {
  pages: PageComponents;
  highlighted: PageId;
  onNavigate: (page: PageId) => void;
  collapsed: boolean;
  onToggle: () => void;
  /** The HUD status row and switch. */
  hudStatus: ReactNode;
  /** The first item of the foot: the table simulator's switch, when offered. */
  tool?: ReactNode;
  /** The update notice, under the simulator's switch and above the foot's entries. */
  notice?: ReactNode;
}

function Entry({ page, current, collapsed, onNavigate }: { page: PageEntry; current: boolean; collapsed: boolean; onNavigate: (page: PageId) => void }) {
  const label = t(page.label ?? "");
  const button = (
    <button
      type="button"
      aria-current={current ? "page" : undefined}
      aria-label={collapsed ? label : undefined}
      onClick={() => onNavigate(page.id)}
      className={cx(
        "flex h-9 w-full items-center gap-3 rounded-lg px-2.5 text-sm transition-colors",
        current ? "bg-accent/15 font-medium text-text" : "text-text-muted hover:bg-contrast/5 hover:text-text",
      )}
    >
      {page.icon !== null && <Icon name={page.icon} size={18} strokeWidth={1.75} className={cx("shrink-0", current && "text-accent")} />}
      {!collapsed && <span className="truncate">{label}</span>}
    </button>
  );
  return <li>{collapsed ? <Tooltip content={label} className="w-full">{button}</Tooltip> : button}</li>;
}

/** The sidebar. */
export function Sidebar({ pages, highlighted, onNavigate, collapsed, onToggle, hudStatus, tool, notice }: SidebarProps) {
  const current = highlightOf(highlighted);
  const list = (entries: PageEntry[]) => (
    <ul className="flex flex-col gap-0.5">
      {entries.map((page) => (
        <Entry key={page.id} page={page} current={page.id === current} collapsed={collapsed} onNavigate={onNavigate} />
      ))}
    </ul>
  );
  const first = sidebarEntries("first", pages);
  const setup = sidebarEntries("setup", pages);
  const footer = sidebarEntries("footer", pages);
  return (
    <nav
      aria-label={t("Main")}
      className={cx(
        "flex h-full shrink-0 flex-col border-r border-border bg-surface transition-[width] duration-200 motion-reduce:transition-none",
        collapsed ? "w-14" : "w-60",
      )}
    >
      <div className="flex h-16 items-center px-3.5">
        <Logo collapsed={collapsed} />
      </div>
      <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto px-2 py-2">
        {first.length > 0 && list(first)}
        {setup.length > 0 && (
          <div>
            {collapsed ? (
              <hr className="mx-2 mb-2 border-border" />
            ) : (
              <h2 className="mb-1 px-2.5 text-xs font-medium tracking-wide text-text-muted uppercase">{t("Setup")}</h2>
            )}
            {list(setup)}
          </div>
        )}
      </div>
      <div className="flex flex-col gap-2 border-t border-border px-2 py-3">
        {tool}
        {notice}
        {footer.length > 0 && list(footer)}
        <div className="px-1.5">{hudStatus}</div>
        <button
          type="button"
          onClick={onToggle}
          aria-label={collapsed ? t("Expand sidebar") : t("Collapse")}
          title={collapsed ? t("Expand sidebar") : undefined}
          className="flex h-9 items-center gap-3 rounded-lg px-2.5 text-sm text-text-muted hover:bg-contrast/5 hover:text-text"
        >
          <Icon name={collapsed ? "panel-left-open" : "panel-left-close"} size={18} strokeWidth={1.75} className="shrink-0" />
          {!collapsed && t("Collapse")}
        </button>
      </div>
    </nav>
  );
}
