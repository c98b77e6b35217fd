// @vitest-environment node
import { describe, expect, it } from "vitest";
import { readWindowRole } from "./address";

describe("readWindowRole", () => {
  it.each([
    ["no parameters: the main window", "", { kind: "main" }],
    ["a hand id: the replay window", "?replay=9047", { kind: "replay", target: 9047, site: null }],
    ["a hand id with its site", "?replay=9047&site=winamax", { kind: "replay", target: 9047, site: "winamax" }],
    ["a site that is none of the four", "?replay=9047&site=poker", { kind: "replay", target: 9047, site: null }],
    ["the example hand", "?replay=example", { kind: "replay", target: "example", site: null }],
    ["a replay that is no number: the main window", "?replay=abc", { kind: "main" }],
    ["an id beyond the safe integers: the main window", "?replay=9007199254740993", { kind: "main" }],
    ["an empty replay: the main window", "?replay=", { kind: "main" }],
    ["hud wins over replay", "?replay=5&hud=1", { kind: "hud", seats: null }],
    ["hud with seats", "?hud=1&seats=6", { kind: "hud", seats: 6 }],
    ["hud with seats 0: no table size", "?hud=1&seats=0", { kind: "hud", seats: null }],
    ["hud with seats that are no whole number", "?hud&seats=6.5", { kind: "hud", seats: null }],
  ])("%s", (_case, search, role) => {
    expect(readWindowRole(search)).toEqual(role);
  });
});
