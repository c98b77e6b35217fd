import { describe, expect, it } from "vitest";
import { INITIAL_OVERLAY_UI, overlayReducer, type OverlayAction, type OverlayUi } from "./overlayReducer";

const at = (x: number, y: number) => ({ x, y });
const ui = (change: Partial<OverlayUi> = {}): OverlayUi => ({ ...INITIAL_OVERLAY_UI, ...change });
const statsOf = (place: number, player: string) => ({ place, player, tab: "stats" as const });

// Each case: what is shown, the action, and the change expected (the fields not named stay as they were).
const cases: [string, OverlayUi, OverlayAction, Partial<OverlayUi>][] = [
  ["a click elsewhere closes the pop-up and the card", ui({ popup: statsOf(1, "a"), cardOpen: true }), { type: "pressedElsewhere" }, { popup: null, cardOpen: false }],
  ["a click elsewhere leaves the HUD hidden and the notice shown", ui({ hidden: true, notice: true }), { type: "pressedElsewhere" }, {}],
  [
    "a new table drops the places the page kept",
    ui({ placeKey: "pokerstars 6", tableOnly: { "1": at(0.1, 0.1) }, dropped: { "2": at(0.2, 0.2) }, putBack: new Set(["3"]) }),
    { type: "table", key: "pokerstars 9" },
    { placeKey: "pokerstars 9", tableOnly: {}, dropped: {}, putBack: new Set() },
  ],
  ["the same table keeps them", ui({ placeKey: "winamax 6", dropped: { "2": at(0.2, 0.2) } }), { type: "table", key: "winamax 6" }, {}],
  ["a click on a panel opens its pop-up", ui(), { type: "togglePopup", place: 2, player: "b", tab: "stats" }, { popup: statsOf(2, "b") }],
  ["a second click on the same tab closes it", ui({ popup: statsOf(2, "b") }), { type: "togglePopup", place: 2, player: "b", tab: "stats" }, { popup: null }],
  [
    "a click on the note mark of an open panel moves it to the notes",
    ui({ popup: statsOf(2, "b") }),
    { type: "togglePopup", place: 2, player: "b", tab: "notes" },
    { popup: { place: 2, player: "b", tab: "notes" } },
  ],
  ["a click on another panel opens that one", ui({ popup: statsOf(2, "b") }), { type: "togglePopup", place: 4, player: "c", tab: "stats" }, { popup: statsOf(4, "c") }],
  ["the bar opens the card", ui(), { type: "toggleCard" }, { cardOpen: true }],
  ["and closes it", ui({ cardOpen: true }), { type: "toggleCard" }, { cardOpen: false }],
  ["the eye hides the HUD and closes the pop-up", ui({ popup: statsOf(1, "a"), cardOpen: true }), { type: "toggleHidden" }, { hidden: true, popup: null }],
  ["the card's switch shows it again, leaving the rest", ui({ hidden: true, cardOpen: true }), { type: "setHidden", hidden: false }, { hidden: false }],
  [
    "a crowded table turns compact once, with the notice",
    ui(),
    { type: "crowding", wanted: true, crowded: true, tableWidth: 1000 },
    { compact: { swapped: true, reverted: false, noticed: true }, notice: true },
  ],
  [
    "turning compact again later shows no notice",
    ui({ compact: { swapped: false, reverted: false, noticed: true } }),
    { type: "crowding", wanted: true, crowded: true, tableWidth: 1000 },
    { compact: { swapped: true, reverted: false, noticed: true } },
  ],
  [
    "a compact table stays so while narrow, though no longer crowded",
    ui({ compact: { swapped: true, reverted: false, noticed: true } }),
    { type: "crowding", wanted: true, crowded: false, tableWidth: 1170 },
    {},
  ],
  [
    "and goes back once wider",
    ui({ compact: { swapped: true, reverted: false, noticed: true } }),
    { type: "crowding", wanted: true, crowded: false, tableWidth: 1171 },
    { compact: { swapped: false, reverted: false, noticed: true } },
  ],
  ["a table that is not crowded stays as it is", ui(), { type: "crowding", wanted: true, crowded: false, tableWidth: 1000 }, {}],
  ["nor turns when the switch is not wanted", ui(), { type: "crowding", wanted: false, crowded: true, tableWidth: 1000 }, {}],
  [
    "never after a revert",
    ui({ compact: { swapped: false, reverted: true, noticed: true } }),
    { type: "crowding", wanted: true, crowded: true, tableWidth: 1000 },
    {},
  ],
  [
    "revert goes back to the chosen format and closes the notice",
    ui({ compact: { swapped: true, reverted: false, noticed: true }, notice: true }),
    { type: "revertCompact" },
    { compact: { swapped: false, reverted: true, noticed: true }, notice: false },
  ],
  ["the notice closes", ui({ notice: true }), { type: "closeNotice" }, { notice: false }],
  [
    "a drop while places are not remembered stays in the page",
    ui({ putBack: new Set(["1", "2"]) }),
    { type: "dropped", place: 1, at: at(0.3, 0.4), tableOnly: true },
    { tableOnly: { "1": at(0.3, 0.4) }, putBack: new Set(["2"]), hint: { kind: "tableOnly", place: 1 } },
  ],
  ["a remembered drop is held until the state carries it", ui(), { type: "dropped", place: 5, at: at(0.6, 0.7), tableOnly: false }, { dropped: { "5": at(0.6, 0.7) } }],
  ["a press-and-move without the drag key hints how to drag", ui(), { type: "plainDrag", place: 3 }, { hint: { kind: "drag", place: 3 } }],
  ["the same hint again changes nothing", ui({ hint: { kind: "drag", place: 3 } }), { type: "plainDrag", place: 3 }, {}],
  [
    "a remembered drop ends the drag hint",
    ui({ hint: { kind: "drag", place: 3 } }),
    { type: "dropped", place: 3, at: at(0.6, 0.7), tableOnly: false },
    { dropped: { "3": at(0.6, 0.7) }, hint: null },
  ],
  ["the hint closes", ui({ hint: { kind: "tableOnly", place: 1 } }), { type: "closeHint" }, { hint: null }],
  [
    "a panel put back forgets its drops",
    ui({ tableOnly: { "1": at(0.1, 0.1), "2": at(0.2, 0.2) }, dropped: { "1": at(0.3, 0.3) } }),
    { type: "putBack", place: 1 },
    { tableOnly: { "2": at(0.2, 0.2) }, dropped: {}, putBack: new Set(["1"]) },
  ],
  [
    "every panel put back",
    ui({ tableOnly: { "1": at(0.1, 0.1) }, dropped: { "2": at(0.2, 0.2) } }),
    { type: "putAllBack", places: [0, 2, 4] },
    { tableOnly: {}, dropped: {}, putBack: new Set(["0", "2", "4"]) },
  ],
  [
    "remembering turned on makes the page's drops sent ones",
    ui({ tableOnly: { "1": at(0.1, 0.1) }, dropped: { "2": at(0.2, 0.2) }, hint: { kind: "tableOnly", place: 1 } }),
    { type: "remember" },
    { tableOnly: {}, dropped: { "1": at(0.1, 0.1), "2": at(0.2, 0.2) }, hint: null },
  ],
];

describe("the overlay page's reducer", () => {
  it.each(cases)("%s", (_name, before, action, change) => {
    const after = overlayReducer(before, action);
    expect(after).toEqual({ ...before, ...change });
    // Nothing changed is the same object, so the page draws nothing again.
    if (Object.keys(change).length === 0) expect(after).toBe(before);
  });

  it("changes nothing it was given", () => {
    const before = ui({ tableOnly: { "1": at(0.1, 0.1) }, putBack: new Set(["3"]), compact: { swapped: false, reverted: false, noticed: false } });
    const copy = structuredClone(before);
    for (const [, , action] of cases) overlayReducer(before, action);
    expect(before).toEqual(copy);
  });
});
