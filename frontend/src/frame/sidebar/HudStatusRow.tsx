// The sidebar's HUD status: whether the HUD shows and over how many tables, with
// a dot that pulses a few times when tables come to be followed and then stays
// lit (a pulse that never ends would have the window drawn anew on every frame
// for as long as a table is open), and the switch that turns the HUD on or
// off. From two open tables on the row opens the list of tables.
import { useRef, useState } from "react";
import { t } from "../i18n/strings";
import type { OverlaySettings } from "../settings";
import { cx } from "../../ui/classes";
import { PopoverCard } from "../../ui/PopoverCard";
import { Switch } from "../../ui/Switch";
import { Tooltip } from "../../ui/Tooltip";
import { useOverlayStatusShown } from "../OverlayStatusContext";
import { anySiteShowsHud, hudStatusText } from "./hudStatus";
import { TablesOpen } from "./TablesOpen";
import type { OverlayStatus } from "../frameShapes";

export interface HudStatusRowProps {
  status: OverlayStatus;
  overlay: OverlaySettings;
  collapsed: boolean;
  onSwitch: (on: boolean) => void;
}

/** The status row with the overlay status as last polled. */
export function LiveHudStatusRow(props: Omit<HudStatusRowProps, "status">) {
  return <HudStatusRow status={useOverlayStatusShown()} {...props} />;
}

/** The status row and the HUD switch. */
export function HudStatusRow({ status, overlay, collapsed, onSwitch }: HudStatusRowProps) {
  const anchor = useRef<HTMLButtonElement>(null);
  const [listOpen, setListOpen] = useState(false);
  const text = hudStatusText(status, overlay);
  const live = status.tables > 0 && (status.simulated || anySiteShowsHud(overlay));
  const dot = (
    <span className="relative flex size-2 shrink-0">
      {live && (
        <span
          className="absolute inline-flex size-full animate-ping rounded-full bg-positive opacity-60 [animation-fill-mode:forwards] [animation-iteration-count:3] motion-reduce:animate-none"
          data-testid="hud-live-pulse"
        />
      )}
      <span className={cx("relative inline-flex size-2 rounded-full", live ? "bg-positive" : "bg-text-muted/50")} />
    </span>
  );
  const label = (
    <>
      {dot}
      {!collapsed && <span className="truncate">{text}</span>}
    </>
  );
  const row =
    status.tables >= 2 ? (
      <Tooltip content={collapsed ? text : t("Show the tables open")} className="min-w-0 flex-1">
        <button
          ref={anchor}
          type="button"
          aria-label={collapsed ? text : undefined}
          aria-expanded={listOpen}
          onClick={() => setListOpen((open) => !open)}
          className="flex min-w-0 flex-1 items-center gap-2 rounded-md px-1 py-1 text-left text-sm text-text-muted hover:text-text"
        >
          {label}
        </button>
      </Tooltip>
    ) : (
      <span title={collapsed ? text : undefined} className="flex min-w-0 flex-1 items-center gap-2 px-1 py-1 text-sm text-text-muted">
        {label}
        {collapsed && <span className="sr-only">{text}</span>}
      </span>
    );
  return (
    <div className={cx("flex items-center gap-2", collapsed && "flex-col")}>
      {row}
      <Switch
        checked={anySiteShowsHud(overlay)}
        onChange={onSwitch}
        aria-label={t("Show the HUD over your tables")}
        title={t("Show the HUD over your tables")}
      />
      {listOpen && status.tables >= 2 && (
        <PopoverCard anchor={anchor} label={t("Tables open")} width={320} onClose={() => setListOpen(false)}>
          <h2 className="px-4 pt-3 text-sm font-semibold">{t("Tables open")}</h2>
          <TablesOpen tables={status.open} />
        </PopoverCard>
      )}
    </div>
  );
}
