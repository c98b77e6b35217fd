// @vitest-environment node
import { describe, expect, it } from "vitest";
import { DECKS, LOOKS, cardColors, deckOf, dragStarted, expandedScale, readOddsSettings, replayerDeck, sideBySide } from "./oddsLooks";

describe("the odds calculator's settings", () => {
  it("read the stored look and deck, with the defaults for what is missing or unknown", () => {
    const cases: [unknown, { look: string; deck: string | null }][] = [
      [null, { look: "arctic", deck: "standard" }],
      ["casino", { look: "arctic", deck: "standard" }],
      [[], { look: "arctic", deck: "standard" }],
      [{}, { look: "arctic", deck: null }],
      [{ look: "casino", deck: "solid" }, { look: "casino", deck: "solid" }],
      [{ look: "neon", deck: "fourColor" }, { look: "arctic", deck: null }],
      [{ look: "roseGold", deck: null }, { look: "roseGold", deck: null }],
    ];
    for (const [stored, wanted] of cases) expect(readOddsSettings(stored), JSON.stringify(stored)).toEqual(wanted);
  });

  it("draw a table of the dark theme's own while no look is picked, and keep a picked one", () => {
    expect(readOddsSettings(null, "dark").look).toBe("default");
    expect(readOddsSettings({}, "dark").look).toBe("default");
    expect(readOddsSettings({ look: "neon" }, "dark").look).toBe("default");
    expect(readOddsSettings({ look: "arctic" }, "dark").look).toBe("arctic");
    expect(readOddsSettings(null, "light").look).toBe("arctic");
  });

  it("follow the replayer's deck, its older names read as their successors", () => {
    expect(replayerDeck(null)).toBe("classic");
    expect(replayerDeck({ deck: "balatroHC" })).toBe("balatroHC");
    expect(replayerDeck({ deck: "fourColor" })).toBe("balatro");
    expect(replayerDeck({ deck: "twoColor" })).toBe("classic");
    expect(replayerDeck({ deck: "rainbow" })).toBe("classic");
  });

  it("offer eight looks and eight decks of their own ids", () => {
    expect(LOOKS.map((look) => look.id)).toEqual(["arctic", "default", "casino", "goldNoir", "emerald", "violet", "carbon", "roseGold"]);
    expect(new Set(DECKS.map((deck) => deck.id)).size).toBe(8);
  });

  it("colour a card by its suit, inverted decks filling the face", () => {
    const normal = "rgb(20 20 30 / 0.14)";
    const inverted = "rgb(255 255 255 / 0.18)";
    expect(cardColors(deckOf("standard"), "Qd")).toEqual({ face: "#FFFFFF", ink: "#1F5FCC", edge: normal });
    expect(cardColors(deckOf("classic"), "Qd")).toEqual({ face: "#FFFFFF", ink: "#D22F3C", edge: normal });
    expect(cardColors(deckOf("solidFourColor"), "Jc")).toEqual({ face: "#1A8A3C", ink: "#FFFFFF", edge: inverted });
    expect(cardColors(deckOf("solidFourColorPastel"), "As")).toEqual({ face: "#A9AEC2", ink: "#2E2A3A", edge: inverted });
  });
});

describe("the expanded page", () => {
  it("fits its content into the window between half and two and a half times", () => {
    expect(expandedScale({ width: 1150, height: 900 }, { width: 1150, height: 1800 })).toBe(1);
    expect(expandedScale({ width: 1000, height: 500 }, { width: 2000, height: 2000 })).toBe(2);
    expect(expandedScale({ width: 1000, height: 500 }, { width: 8000, height: 8000 })).toBe(2.5);
    expect(expandedScale({ width: 1000, height: 1000 }, { width: 300, height: 300 })).toBe(0.5);
    expect(expandedScale({ width: 0, height: 0 }, { width: 300, height: 300 })).toBe(1);
  });

  it("lays the table and the side side by side from a width 1.4 times the height", () => {
    expect(sideBySide({ width: 1400, height: 1000 })).toBe(true);
    expect(sideBySide({ width: 1399, height: 1000 })).toBe(false);
    expect(sideBySide({ width: 1000, height: 0 })).toBe(false);
  });
});

describe("a pointer drag", () => {
  it("begins once the pointer has moved 5 pixels", () => {
    const from = { x: 10, y: 10 };
    expect(dragStarted(from, { x: 14, y: 10 })).toBe(false);
    expect(dragStarted(from, { x: 13, y: 13 })).toBe(false);
    expect(dragStarted(from, { x: 15, y: 10 })).toBe(true);
    expect(dragStarted(from, { x: 10, y: 4 })).toBe(true);
  });
});
