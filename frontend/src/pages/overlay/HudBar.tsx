// The HUD bar over a table: the product's name, the table's size and the
// buttons that hide the HUD, turn the panels and open the table card; while the
// HUD waits for the first hand, a line that says so. The bar itself is dragged
// and clicked by the handlers the page gives it.
import type { Dispatch, PointerEvent as ReactPointerEvent, Ref } from "react";
import { t } from "../../frame/i18n/strings";
import type { Rect, TableLook } from "../../hud/geometry";
import { Icon } from "../../ui/Icon";
import { cx } from "../../ui/classes";
import type { OverlayAction } from "./overlayReducer";

export interface HudBarProps {
  at: Rect;
  /** Another window lies over it: it is not drawn. */
  covered: boolean;
  waiting: boolean;
  sizeText: string;
  hidden: boolean;
  tableLook: TableLook;
  /** The bar is being dragged. */
  moving: boolean;
  elementRef: Ref<HTMLDivElement>;
  dispatch: Dispatch<OverlayAction>;
  turn: (by: 1 | -1) => void;
  onPointerDown: (event: ReactPointerEvent<HTMLDivElement>) => void;
  onPointerMove: (event: ReactPointerEvent<HTMLDivElement>) => void;
  onPointerUp: (event: ReactPointerEvent<HTMLDivElement>) => void;
  /** The system took the pointer away (a drag ends where it is, unkept). */
  onPointerCancel: (event: ReactPointerEvent<HTMLDivElement>) => void;
}

export function HudBar({ at, covered, waiting, sizeText, hidden, tableLook, moving, elementRef, dispatch, turn, onPointerDown, onPointerMove, onPointerUp, onPointerCancel }: HudBarProps) {
  return (
    <div
      ref={elementRef}
      className={cx(
        "absolute flex items-center gap-1.5 rounded-md border border-white/15 bg-black/75 px-2 py-1 text-xs whitespace-nowrap text-white shadow-lg select-none",
        moving && "cursor-grabbing",
        covered && "invisible",
      )}
      style={{ left: at.left, top: at.top }}
      data-testid="hud-bar"
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerCancel}
    >
      <span className="font-bold tracking-tight text-accent" style={{ width: 67.5, height: 14, lineHeight: "14px" }} aria-label="Tarsk HUD">
        TARSK HUD
      </span>
      {waiting ? (
        <span className="rounded bg-accent px-1.5 font-semibold text-white" style={{ fontSize: `${(16 / 13) * 100}%` }}>
          {t("HUD will start after your first hand")}
        </span>
      ) : (
        <>
          <span className="font-semibold">{sizeText}</span>
          <button
            type="button"
            className="rounded p-0.5 hover:bg-white/15"
            aria-label={hidden ? t("Show the HUD at this table") : t("Hide the HUD at this table")}
            title={hidden ? t("Show the HUD at this table") : t("Hide the HUD at this table")}
            onClick={() => dispatch({ type: "toggleHidden" })}
          >
            <Icon name={hidden ? "eye-off" : "eye"} size={14} />
          </button>
          {tableLook !== "winamax" && (
            <button type="button" className="rounded p-0.5 hover:bg-white/15" aria-label={t("Turn the panels clockwise")} title={t("Turn the panels clockwise")} onClick={() => turn(1)}>
              <Icon name="rotate-cw" size={14} />
            </button>
          )}
          <button type="button" className="rounded p-0.5 hover:bg-white/15" aria-label={t("Table settings")} title={t("Table settings")} onClick={() => dispatch({ type: "toggleCard" })}>
            <Icon name="settings" size={14} />
          </button>
        </>
      )}
    </div>
  );
}
