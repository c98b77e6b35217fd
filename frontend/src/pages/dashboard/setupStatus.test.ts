// @vitest-environment node
import { describe, expect, it } from "vitest";
import { NO_OVERLAY_STATUS, SITES_CHECKING } from "../../frame/pollers";
import { readySites, setupSteps, showsSetupSteps, showsTablesCard } from "./setupStatus";
import type { OpenTable, PermissionCheck, SiteCheck } from "../../frame/frameShapes";

const table: OpenTable = {
  site: "winamax",
  name: "Nice",
  table: null,
  tournamentId: null,
  buyIn: null,
  level: null,
  smallBlind: 1,
  bigBlind: 2,
  currency: "eur",
  players: 5,
  maxSeats: 6,
  heroStack: 200,
};

describe("the set-up above the board", () => {
  it.each<[string, SiteCheck[], string[]]>([
    ["nothing while detection is checking", [...SITES_CHECKING], []],
    [
      "only sites with both client and hand histories found",
      [
        { site: "pokerstars", status: "ok", handHistory: "ok" },
        { site: "winamax", status: "ok", handHistory: "actionNeeded" },
        { site: "partypoker", status: "actionNeeded", handHistory: "ok" },
        { site: "ggpoker", status: "ok", handHistory: "ok" },
      ],
      ["pokerstars", "ggpoker"],
    ],
  ])("counts as ready %s", (_case, checks, ready) => {
    expect(readySites(checks)).toEqual(ready);
  });

  it.each([
    [0, false],
    [1, false],
    [2, true],
    [5, true],
  ])("with %i open tables, lists them in a card: %s", (open, card) => {
    expect(showsTablesCard({ ...NO_OVERLAY_STATUS, tables: open, open: Array.from({ length: open }, () => table) })).toBe(card);
  });

  it.each<[string, PermissionCheck[] | null, boolean]>([
    ["no steps before the first answer", null, false],
    ["no steps without permissions", [], false],
    ["no steps once the permission is held", [{ id: "accessibility", status: "ok" }], false],
    ["the step while it is missing", [{ id: "accessibility", status: "actionNeeded" }], true],
  ])("shows %s", (_case, permissions, shown) => {
    expect(showsSetupSteps(setupSteps(permissions))).toBe(shown);
  });

  it("keeps a done step beside one still to do", () => {
    expect(
      setupSteps([
        { id: "accessibility", status: "ok" },
        { id: "accessibility", status: "actionNeeded" },
      ]),
    ).toEqual([
      { permission: "accessibility", done: true },
      { permission: "accessibility", done: false },
    ]);
  });
});
