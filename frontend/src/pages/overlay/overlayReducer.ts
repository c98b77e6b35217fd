// What the overlay page decides on its own, as one reducer: what is open (a
// player's pop-up, the table card, the compact notice, a hint on moving
// panels), whether the HUD is
// hidden at this table, the compact switch of a crowded table, and the panel
// places the page keeps itself (drops not yet stored, drops while places are
// not remembered, panels put back). The commands these changes send are sent by
// the page; the reducer only keeps what is shown.
import type { Fraction } from "../../hud/geometry";
import { nextCompactSwitch, type CompactSwitch } from "./overlayLogic";

type PopupTab = "stats" | "notes";

interface OpenPopup {
  place: number;
  player: string;
  tab: PopupTab;
}

export interface OverlayUi {
  popup: OpenPopup | null;
  cardOpen: boolean;
  hidden: boolean;
  compact: CompactSwitch;
  /** The notice that the HUD turned compact on a crowded table. */
  notice: boolean;
  /**
   * A hint where the user moves panels: how to drag one ("drag", after a
   * press-and-move without the drag key) or that a dropped panel stays at this
   * table only ("tableOnly"); with the panel it is shown by.
   */
  hint: { kind: "drag" | "tableOnly"; place: number } | null;
  /** Site and table size of the places below: a new table starts without them. */
  placeKey: string;
  /** Drops kept in the page alone, while places are not remembered. */
  tableOnly: Record<string, Fraction>;
  /** Drops sent to be remembered, shown until the state carries them. */
  dropped: Record<string, Fraction>;
  /** Seats put back at their standard place, whatever the state still stores. */
  putBack: ReadonlySet<string>;
}

export type OverlayAction =
  /** A click away from the panels, or a move of the window: what is open closes. */
  | { type: "pressedElsewhere" }
  /** The table shown, as its site and size; places kept for another table are dropped. */
  | { type: "table"; key: string }
  /** A click on a panel: its pop-up opens on the tab, or closes when open there already. */
  | { type: "togglePopup"; place: number; player: string; tab: PopupTab }
  | { type: "closePopup" }
  | { type: "toggleCard" }
  | { type: "closeCard" }
  /** The bar's eye: hides or shows the HUD, closing the pop-up. */
  | { type: "toggleHidden" }
  | { type: "setHidden"; hidden: boolean }
  /** Whether the compact switch is wanted and the table crowded, at its width. */
  | { type: "crowding"; wanted: boolean; crowded: boolean; tableWidth: number }
  | { type: "revertCompact" }
  | { type: "closeNotice" }
  /** A panel was pressed and moved without the drag key. */
  | { type: "plainDrag"; place: number }
  | { type: "closeHint" }
  | { type: "dropped"; place: number; at: Fraction; tableOnly: boolean }
  | { type: "putBack"; place: number }
  | { type: "putAllBack"; places: readonly number[] }
  /** Remembering places turned on: the page's own drops become sent ones. */
  | { type: "remember" };

export const INITIAL_OVERLAY_UI: OverlayUi = {
  popup: null,
  cardOpen: false,
  hidden: false,
  compact: { swapped: false, reverted: false, noticed: false },
  notice: false,
  hint: null,
  placeKey: "",
  tableOnly: {},
  dropped: {},
  putBack: new Set(),
};

/** The page's state after an action; the same object when nothing changes. */
export function overlayReducer(ui: OverlayUi, action: OverlayAction): OverlayUi {
  switch (action.type) {
    case "pressedElsewhere":
      return ui.popup === null && !ui.cardOpen ? ui : { ...ui, popup: null, cardOpen: false };
    case "table":
      return action.key === ui.placeKey ? ui : { ...ui, placeKey: action.key, tableOnly: {}, dropped: {}, putBack: new Set() };
    case "togglePopup": {
      const open = ui.popup;
      const same = open !== null && open.place === action.place && open.tab === action.tab;
      return { ...ui, popup: same ? null : { place: action.place, player: action.player, tab: action.tab } };
    }
    case "closePopup":
      return { ...ui, popup: null };
    case "toggleCard":
      return { ...ui, cardOpen: !ui.cardOpen };
    case "closeCard":
      return { ...ui, cardOpen: false };
    case "toggleHidden":
      return { ...ui, hidden: !ui.hidden, popup: null };
    case "setHidden":
      return { ...ui, hidden: action.hidden };
    case "crowding":
      return crowding(ui, action.wanted, action.crowded, action.tableWidth);
    case "revertCompact":
      return { ...ui, compact: { ...ui.compact, swapped: false, reverted: true }, notice: false };
    case "closeNotice":
      return { ...ui, notice: false };
    case "plainDrag":
      return ui.hint?.kind === "drag" && ui.hint.place === action.place ? ui : { ...ui, hint: { kind: "drag", place: action.place } };
    case "closeHint":
      return ui.hint === null ? ui : { ...ui, hint: null };
    case "dropped": {
      const key = String(action.place);
      const putBack = new Set(ui.putBack);
      putBack.delete(key);
      // A place kept at this table alone is said so, where the panel was put.
      return action.tableOnly
        ? { ...ui, putBack, tableOnly: { ...ui.tableOnly, [key]: action.at }, hint: { kind: "tableOnly", place: action.place } }
        : { ...ui, putBack, dropped: { ...ui.dropped, [key]: action.at }, hint: ui.hint?.kind === "drag" ? null : ui.hint };
    }
    case "putBack": {
      const key = String(action.place);
      const { [key]: _dropped, ...dropped } = ui.dropped;
      const { [key]: _tableOnly, ...tableOnly } = ui.tableOnly;
      return { ...ui, dropped, tableOnly, putBack: new Set(ui.putBack).add(key) };
    }
    case "putAllBack":
      return { ...ui, tableOnly: {}, dropped: {}, putBack: new Set(action.places.map(String)) };
    case "remember":
      return { ...ui, dropped: { ...ui.dropped, ...ui.tableOnly }, tableOnly: {}, hint: ui.hint?.kind === "tableOnly" ? null : ui.hint };
  }
}

// The switch turns on, stays or goes as the table's crowding says; the first
// time it turns on, the notice says why the HUD looks different.
function crowding(ui: OverlayUi, wanted: boolean, isCrowded: boolean, tableWidth: number): OverlayUi {
  const current = ui.compact;
  const next = nextCompactSwitch(current, wanted, isCrowded, tableWidth);
  if (next.swapped === current.swapped) return ui;
  if (next.swapped && !current.noticed) return { ...ui, compact: { ...next, noticed: true }, notice: true };
  return { ...ui, compact: next };
}
