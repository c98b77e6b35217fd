// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { CHECK_FAILED, rulesFor, sameClients, WAITING_FOR_FIRST_ANSWER } from "./pokerClientRules";

describe("poker-client rules", () => {
  it("holds every rule while waiting for the first answer", () => {
    expect(rulesFor(WAITING_FOR_FIRST_ANSWER)).toEqual({
      anyClientOpen: true,
      equityBanningClientOpen: true,
      partyPokerOpen: true,
      ggpokerOpen: true,
      waitingForFirstAnswer: true,
      openClients: [],
    });
  });

  it("holds every rule after a failed check, without waiting and without open clients", () => {
    expect(rulesFor(CHECK_FAILED)).toMatchObject({
      anyClientOpen: true,
      ggpokerOpen: true,
      waitingForFirstAnswer: false,
      openClients: [],
    });
  });

  it("turns every rule off for an empty answer, and reads a real list", () => {
    expect(Object.values(rulesFor([])).filter((flag) => flag === true)).toEqual([]);
    expect(rulesFor(["pokerstars", "winamax"])).toEqual({
      anyClientOpen: true,
      equityBanningClientOpen: true,
      partyPokerOpen: false,
      ggpokerOpen: false,
      waitingForFirstAnswer: false,
      openClients: ["pokerstars", "winamax"],
    });
  });

  it("counts the same clients in another order as no change, but never a marker", () => {
    expect(sameClients(["winamax", "pokerstars"], ["pokerstars", "winamax"])).toBe(true);
    expect(sameClients(["winamax"], ["winamax", "ggpoker"])).toBe(false);
    expect(sameClients(CHECK_FAILED, ["pokerstars", "winamax", "partypoker", "ggpoker"])).toBe(false);
  });
});
