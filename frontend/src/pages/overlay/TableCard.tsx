// The table card the HUD bar opens: the HUD at this table, the user's seat, the
// HUD template, the panels' size, how panels are moved and whether their places
// are remembered, and the ways to customize the HUD or put the panels back.
import type { Dispatch, ReactNode, Ref } from "react";
import { t } from "../../frame/i18n/strings";
import type { Fraction, PanelSizeKey, Rect, Size, TableLook } from "../../hud/geometry";
import { newTemplateName, type HudLook } from "../../hud/look";
import { Icon } from "../../ui/Icon";
import { Switch } from "../../ui/Switch";
import { cx } from "../../ui/classes";
import type { OverlayState } from "./overlayLogic";
import type { OverlayAction } from "./overlayReducer";
import { rememberPlaces } from "./rememberPlaces";
import { send } from "./sendOverlay";

const SIZES: readonly PanelSizeKey[] = ["xs", "s", "m", "l", "xl"];
const CARD_WIDTH = 320;
const CARD_HEIGHT = 360;
const SITE_NAMES: Record<string, string> = { pokerstars: "PokerStars", winamax: "Winamax", partypoker: "Party Poker", ggpoker: "GGPoker" };
const MOST_TEMPLATES = 3;

export interface TableCardProps {
  /** Another window lies over it: it is not drawn. */
  covered: boolean;
  state: OverlayState;
  storedLook: HudLook;
  tableLook: TableLook;
  sizeText: string;
  /** The hero's screen place, or null when unknown. */
  heroPlace: number | null;
  hidden: boolean;
  /** The drops kept in the page while places are not remembered. */
  tableOnly: Record<string, Fraction>;
  /** The screen places of the panels drawn. */
  places: readonly number[];
  bar: Rect;
  table: Size;
  elementRef: Ref<HTMLDivElement>;
  dispatch: Dispatch<OverlayAction>;
  turn: (by: 1 | -1) => void;
}

export function TableCard({ covered, state, storedLook, tableLook, sizeText, heroPlace, hidden, tableOnly, places, bar, table, elementRef, dispatch, turn }: TableCardProps) {
  const templates = storedLook.hudTemplates ?? [];
  const hasStored = Object.keys(state.positions).length > 0 || Object.keys(tableOnly).length > 0;
  const left = Math.min(Math.max(0, bar.left + bar.width / 2 - CARD_WIDTH / 2), Math.max(0, table.width - CARD_WIDTH));
  const below = bar.top + bar.height + 6;
  return (
    <div
      ref={elementRef}
      className={cx("absolute space-y-3 rounded-xl border border-white/15 bg-[#16181f]/95 p-3 text-xs text-white shadow-2xl", covered && "invisible")}
      style={{
        width: CARD_WIDTH,
        left,
        ...(below + CARD_HEIGHT <= table.height ? { top: below } : { bottom: Math.max(0, table.height - bar.top + 6) }),
      }}
      data-testid="table-card"
    >
      <div className="flex items-center justify-between">
        <h2 className="text-sm font-semibold">
          {t("This table")} <span className="font-normal text-white/60">{SITE_NAMES[state.site] ?? state.site} · {sizeText}</span>
        </h2>
        <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Close")} onClick={() => dispatch({ type: "closeCard" })}>
          <Icon name="x" size={14} />
        </button>
      </div>
      <CardRow title={t("HUD")} hint={t("Panels over this table, until it closes")}>
        <Switch checked={!hidden} onChange={(on) => dispatch({ type: "setHidden", hidden: !on })} aria-label={t("HUD")} />
      </CardRow>
      {tableLook !== "winamax" && (
        <CardRow title={t("Your seat")} hint={t("At every {{size}} table", { size: sizeText })}>
          <span className="flex items-center gap-1">
            <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Turn the panels anticlockwise")} onClick={() => turn(-1)}>
              <Icon name="rotate-ccw" size={14} />
            </button>
            <span className="w-5 text-center tabular-nums">{heroPlace === null ? "–" : heroPlace + 1}</span>
            <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Turn the panels clockwise")} onClick={() => turn(1)}>
              <Icon name="rotate-cw" size={14} />
            </button>
          </span>
        </CardRow>
      )}
      <CardRow title={t("HUD template")} hint={t("At this table alone")}>
        <span className="flex flex-wrap justify-end gap-1">
          {templates.map((template) => (
            <button
              key={template.id}
              type="button"
              aria-pressed={template.id === storedLook.activeHudTemplate}
              className={cx("rounded px-2 py-0.5", template.id === storedLook.activeHudTemplate ? "bg-accent text-white" : "bg-white/10 hover:bg-white/20")}
              onClick={() => send("overlay_hud_template", { id: template.id }, "Could not switch to the HUD template")}
            >
              {template.name}
            </button>
          ))}
          <button
            type="button"
            disabled={templates.length >= MOST_TEMPLATES}
            title={templates.length >= MOST_TEMPLATES ? t("Three templates at most") : undefined}
            className="flex items-center gap-1 rounded bg-white/10 px-2 py-0.5 hover:bg-white/20 disabled:opacity-40"
            onClick={() => send("overlay_save_hud_template", { name: newTemplateName(storedLook, t("Template")) }, "Could not keep the HUD as a template")}
          >
            <Icon name="plus" size={12} />
            {t("Save as template")}
          </button>
        </span>
      </CardRow>
      <CardRow title={t("Panel size")} hint={t("Over every table")}>
        <span className="flex gap-0.5 rounded bg-white/10 p-0.5" role="radiogroup" aria-label={t("Panel size")}>
          {SIZES.map((key) => (
            <button
              key={key}
              type="button"
              role="radio"
              aria-checked={state.panelSize === key}
              className={cx("rounded px-1.5 py-0.5", state.panelSize === key ? "bg-accent text-white" : "hover:bg-white/15")}
              onClick={() => send("overlay_panel_size", { size: key }, "Could not keep the panels' size")}
            >
              {key.toUpperCase()}
            </button>
          ))}
        </span>
      </CardRow>
      <CardRow title={t("Move panels with the mouse alone")}>
        <Switch
          checked={storedLook.dragKey === "none"}
          aria-label={t("Move panels with the mouse alone")}
          onChange={(on) => send("overlay_drag_key", { key: on ? "none" : "control" }, "Could not keep how panels are moved")}
        />
      </CardRow>
      <CardRow title={t("Remember panels location")} hint={t("Next time you open a {{size}} table, it will remember your current layout", { size: sizeText })}>
        <Switch
          checked={!state.tableOnlyPositions}
          aria-label={t("Remember panels location")}
          onChange={(on) => {
            if (on) {
              rememberPlaces(tableOnly, dispatch);
            } else {
              send("overlay_table_only_positions", { on: true }, "Could not keep whether panels are remembered");
            }
          }}
        />
      </CardRow>
      <div className="flex flex-wrap gap-1.5 pt-1">
        <button
          type="button"
          className="rounded bg-accent px-2 py-1 font-semibold text-white hover:bg-accent-hover"
          onClick={() => {
            send("overlay_customize_hud", { seats: state.tableSize }, "Could not open Customize the HUD");
            dispatch({ type: "closeCard" });
          }}
        >
          {t("Customize the HUD")}
        </button>
        <button
          type="button"
          disabled={!hasStored}
          className="rounded bg-white/10 px-2 py-1 hover:bg-white/20 disabled:opacity-40"
          onClick={() => {
            dispatch({ type: "putAllBack", places });
            send("overlay_reset_positions", {}, "Could not reset the panels");
          }}
        >
          {t("Put every panel back")}
        </button>
        {state.barAt !== null && (
          <button type="button" className="rounded bg-white/10 px-2 py-1 hover:bg-white/20" onClick={() => send("overlay_bar_moved", { at: null }, "Could not keep where the bar was put")}>
            {t("Put the bar back at the top")}
          </button>
        )}
      </div>
    </div>
  );
}

function CardRow({ title, hint, children }: { title: string; hint?: string; children: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-3">
      <span className="min-w-0">
        <span className="block font-medium">{title}</span>
        {hint && <span className="block text-white/55">{hint}</span>}
      </span>
      {children}
    </div>
  );
}
