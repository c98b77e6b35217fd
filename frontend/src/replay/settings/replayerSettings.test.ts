// The replayer's settings record, its amounts, and the HUD panels' stored places.
import { describe, expect, it } from "vitest";
import { readHudOffsets, withHudOffset, hudOffsetsFor } from "../hud/hudOffsets";
import { formatAmount, formatSignedAmount, type AmountsFrame } from "./amounts";
import { changedKeys, DEFAULT_REPLAYER_SETTINGS, isDefault, readReplayerSettings } from "./replayerSettings";

describe("the replayer settings", () => {
  it("read each key's stored value when it is allowed, else its default, and drop other keys", () => {
    expect(readReplayerSettings(null)).toEqual(DEFAULT_REPLAYER_SETTINGS);
    expect(readReplayerSettings([1])).toEqual(DEFAULT_REPLAYER_SETTINGS);
    const read = readReplayerSettings({ table: "neon", shape: "stadium", speed: "turbo", showHud: "yes", autoplay: true, extra: 1 });
    expect(read).toEqual({ ...DEFAULT_REPLAYER_SETTINGS, table: "neon", shape: "stadium", autoplay: true });
  });

  it("read the old decks as the ones that took their place", () => {
    expect(readReplayerSettings({ deck: "fourColor" }).deck).toBe("balatro");
    expect(readReplayerSettings({ deck: "twoColor" }).deck).toBe("classic");
  });

  it("tell the keys a change touched and whether every key holds its default", () => {
    const after = { ...DEFAULT_REPLAYER_SETTINGS, table: "oak" as const, amounts: "bigBlinds" as const };
    expect(changedKeys(DEFAULT_REPLAYER_SETTINGS, after)).toEqual({ table: "oak", amounts: "bigBlinds" });
    expect(isDefault(DEFAULT_REPLAYER_SETTINGS)).toBe(true);
    expect(isDefault(after)).toBe(false);
  });
});

describe("the amounts", () => {
  const chips: AmountsFrame = { unit: "chips", bigBlind: 200, currency: null, rate: 1 };
  const euros: AmountsFrame = { unit: "chips", bigBlind: 10, currency: "eur", rate: 0.5 };
  const bigBlinds: AmountsFrame = { unit: "bigBlinds", bigBlind: 200, currency: null, rate: 1 };

  it.each([
    [chips, 39290, "39,290"],
    [euros, 1295, "€6.48"],
    [euros, 200, "€1"],
    [bigBlinds, 39290, "196.5 bb"],
    [bigBlinds, 8, "0 bb"],
    [{ ...bigBlinds, bigBlind: 0 }, 300, "300"],
  ])("write %o's %i as %s", (frame, amount, text) => expect(formatAmount(amount, frame)).toBe(text));

  it("sign an amount except when it rounds to zero in its unit", () => {
    expect(formatSignedAmount(-18301, chips)).toBe("-18,301");
    expect(formatSignedAmount(400, bigBlinds)).toBe("+2 bb");
    expect(formatSignedAmount(8, bigBlinds)).toBe("0 bb");
    expect(formatSignedAmount(-8, bigBlinds)).toBe("0 bb");
    expect(formatSignedAmount(0.8, euros)).toBe("€0");
  });
});

describe("the HUD panels' places", () => {
  it("drop what does not read, entry by entry", () => {
    const stored = {
      "6": { "1": { left: 10, top: -5 }, "2": { left: 2001, top: 0 }, x: { left: 1, top: 1 }, "3": "far" },
      "9": { "4": { left: "1", top: 1 } },
      seats: { "1": { left: 1, top: 1 } },
    };
    expect(readHudOffsets(stored)).toEqual({ "6": { "1": { left: 10, top: -5 } } });
    expect(readHudOffsets("x")).toEqual({});
  });

  it("keep a shift rounded, and forget it when it is none or put back", () => {
    let offsets = withHudOffset({}, 6, 5, { left: 12.4, top: -3.6 });
    expect(offsets).toEqual({ "6": { "5": { left: 12, top: -4 } } });
    offsets = withHudOffset(offsets, 6, 2, { left: 0.2, top: -0.3 });
    expect(hudOffsetsFor(offsets, 6)).toEqual({ "5": { left: 12, top: -4 } });
    expect(withHudOffset(offsets, 6, 5, null)).toEqual({});
    expect(hudOffsetsFor({}, 9)).toEqual({});
  });
});
