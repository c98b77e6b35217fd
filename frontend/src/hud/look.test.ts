// @vitest-environment node
import { describe, expect, it } from "vitest";
import { formatFixed } from "../frame/format";
import {
  applyPreset,
  changeBackground,
  defaultLook,
  deleteTemplate,
  dropColor,
  handCountText,
  keepColor,
  lookForTable,
  newTemplateName,
  PRESETS,
  presetOf,
  readable,
  readHudLook,
  renameTemplate,
  saveTemplate,
  setWidth,
  surfaceOf,
  useTemplate,
  visibleOn,
  BACKGROUND_PRESETS,
} from "./look";

describe("reading the stored look", () => {
  it.each([
    [null, {}],
    ["dark", {}],
    [{ fontSize: 17 }, { fontSize: 14 }],
    [{ fontSize: 15 }, { fontSize: 15 }],
    [{ backgroundColor: "#FFF" }, { backgroundColor: "#10141b" }],
    [{ backgroundColor: "#FFFFFF" }, { backgroundColor: "#FFFFFF" }],
    [{ visibleStats: ["vpip", "vpipEp"] }, { visibleStats: ["vpip", "pfr", "threeBet", "af", "cbet", "wtsd"] }],
    [{ customStats: ["vpipEp", null] }, { customStats: [null, null, null] }],
    [{ customStats: ["vpipEp", null, "af"] }, { customStats: ["vpipEp", null, "af"] }],
    [{ statGlow: 7, nameGlow: 25 }, { statGlow: 0, nameGlow: 25 }],
    [{ format: "seatTarsk", dragKey: "meta" }, { format: "seatTarsk", dragKey: "meta" }],
    [{ format: "hexagon", statValue: "fraction" }, { format: "extended", statValue: "percent" }],
    [{ widths: { extended: 20, strip: 10, compact: 200 } }, { widths: { extended: 20 } }],
  ])("reads %j", (stored, expected) => {
    expect(readHudLook(stored)).toEqual({ ...defaultLook(), ...expected });
  });

  it("folds older band overrides into bands by table size, the newer key winning", () => {
    const look = readHudLook({
      statBands: { vpip: [10, 30], pfr: [10, 10] },
      statBandsByTable: { fullRing: { wtsd: [20, 26] }, sixMax: { vpip: [11, 31] } },
      statBandsBySize: { "6": { vpip: [12, 32] }, "11": { vpip: [1, 2] } },
    });
    expect(look.statBands).toEqual({});
    expect(look.statBandsBySize["6"]).toEqual({ vpip: [12, 32] });
    expect(look.statBandsBySize["5"]).toEqual({ vpip: [11, 31] });
    expect(look.statBandsBySize["9"]).toEqual({ wtsd: [20, 26] });
    expect(look.statBandsBySize["2"]).toBeUndefined();
    expect(look.statBandsBySize["11"]).toBeUndefined();
  });

  it("keeps three valid templates at most, trims their names and keeps the active one only when it exists", () => {
    const look = readHudLook({
      hudTemplates: [
        { id: "t1", name: "  Mine  ", settings: { fontSize: 12 } },
        { id: "t2", name: "   ", settings: {} },
        { id: "t1", name: "Again", settings: {} },
        { id: "t3", name: "Third", settings: {} },
        { id: "t4", name: "Fourth", settings: {} },
        { id: "t5", name: "Fifth", settings: {} },
      ],
      activeHudTemplate: "t9",
    });
    expect(look.hudTemplates?.map((template) => [template.id, template.name])).toEqual([["t1", "Mine"], ["t3", "Third"], ["t4", "Fourth"]]);
    expect(look.hudTemplates?.[0].settings.fontSize).toBe(12);
    expect(look.activeHudTemplate).toBe("t1");
    expect(readHudLook({ hudTemplates: [{ id: "", name: "x" }] }).hudTemplates).toBeUndefined();
  });

  it("gives a table its class's own statistics and its size's bands", () => {
    const look = readHudLook({ statsByTable: { fullRing: { visibleStats: ["vpip"], customStats: ["wwsf", null, null] } } });
    expect(lookForTable(look, 9).visibleStats).toEqual(["vpip"]);
    expect(lookForTable(look, 6).visibleStats).toEqual(defaultLook().visibleStats);
    expect(lookForTable(look, 9).bands.vpip).toEqual([14, 20]);
  });
});

describe("templates", () => {
  it("save up to three, numbering the new one and making it active", () => {
    let look = defaultLook();
    look = saveTemplate(look, "   ");
    expect(look.hudTemplates).toBeUndefined();
    look = saveTemplate(look, " Template 1 ");
    look = saveTemplate({ ...look, fontSize: 12 }, "Template 2");
    look = saveTemplate(look, "Template 3");
    expect(look.hudTemplates?.map((template) => template.id)).toEqual(["t1", "t2", "t3"]);
    expect(look.activeHudTemplate).toBe("t3");
    expect(saveTemplate(look, "Fourth")).toBe(look);
    expect(newTemplateName(look, "Template")).toBe("Template 4");
  });

  it("switching writes the current look into the old one first and keeps the drag key", () => {
    let look = saveTemplate(defaultLook(), "A");
    look = saveTemplate({ ...look, fontSize: 12 }, "B");
    look = { ...look, fontSize: 16, dragKey: "alt" };
    const switched = useTemplate(look, "t1");
    // Saving B first wrote the look of that moment (12) into A.
    expect(switched.fontSize).toBe(12);
    expect(switched.dragKey).toBe("alt");
    expect(switched.hudTemplates?.[1].settings.fontSize).toBe(16);
    expect(useTemplate(switched, "t2").fontSize).toBe(16);
  });

  it("rename and delete, the first remaining one taking over", () => {
    let look = saveTemplate(defaultLook(), "A");
    look = saveTemplate({ ...look, fontSize: 12 }, "B");
    look = saveTemplate({ ...look, fontSize: 13 }, "C");
    expect(renameTemplate(look, "t2", "  ").hudTemplates?.[1].name).toBe("B");
    expect(renameTemplate(look, "t2", "x".repeat(40)).hudTemplates?.[1].name).toHaveLength(30);
    const deleted = deleteTemplate(look, "t3");
    expect(deleted.activeHudTemplate).toBe("t1");
    expect(deleted.fontSize).toBe(12);
    const none = deleteTemplate(deleteTemplate(deleted, "t1"), "t2");
    expect(none.hudTemplates).toBeUndefined();
    expect(none.activeHudTemplate).toBeUndefined();
  });
});

describe("colours", () => {
  it("tell dark from light surfaces and what reads on them", () => {
    expect(BACKGROUND_PRESETS.map((preset) => surfaceOf(preset.color))).toEqual(["dark", "dark", "dark", "dark", "dark", "light", "light"]);
    expect(readable("#10141b")).toBe(true);
    expect(readable("#808080")).toBe(false);
    expect(visibleOn("#59aaf8", "#10141b")).toBe(true);
    expect(visibleOn("#59aaf8", "#ffffff")).toBe(false);
  });

  it("move default tones with the surface and leave the user's own", () => {
    const light = changeBackground(defaultLook(), "#ffffff");
    expect([light.coldColor, light.hotColor]).toEqual(["#0052ab", "#c50516"]);
    const own = changeBackground({ ...defaultLook(), coldColor: "#b48df4" }, "#ffffff");
    expect([own.coldColor, own.hotColor]).toEqual(["#b48df4", "#c50516"]);
  });

  it("keep the user's colours newest first and hide and bring back presets", () => {
    let look = defaultLook();
    for (let i = 0; i < 10; i++) look = keepColor(look, "border", `#00000${i}`.slice(0, 7), []);
    look = keepColor(look, "border", "#000003", []);
    expect(look.savedColors?.border?.[0]).toBe("#000003");
    expect(look.savedColors?.border).toHaveLength(8);
    look = dropColor(look, "background", "#000000", BACKGROUND_PRESETS);
    expect(look.hiddenPresets?.background).toEqual(["#000000"]);
    look = keepColor(look, "background", "#000000", BACKGROUND_PRESETS);
    expect(look.hiddenPresets?.background).toEqual([]);
  });
});

describe("presets", () => {
  it("apply a look and keep the user's slots, drag key and bands", () => {
    const mine = { ...defaultLook(), customStats: ["wwsf", null, null] as ("wwsf" | null)[], dragKey: "shift" as const, statBandsBySize: { "6": { vpip: [1, 2] as const } } };
    const chips = applyPreset(mine, PRESETS.find((preset) => preset.id === "chips")!);
    expect(chips.format).toBe("chips");
    expect(chips.customStats).toEqual(["wwsf", null, null]);
    expect(chips.dragKey).toBe("shift");
    expect(chips.statBandsBySize).toEqual({ "6": { vpip: [1, 2] } });
    expect(presetOf(chips)?.id).toBe("chips");
    expect(presetOf(defaultLook())?.id).toBe("classic");
    expect(presetOf(setWidth(chips, "chips", 30))).toBeNull();
    expect(setWidth(setWidth(chips, "chips", 30), "chips", null).widths).toBeUndefined();
  });
});

it.each([
  [999, "999"],
  [1234, "1.2k"],
  [12_000, "12.0k"],
  [0, "0"],
])("writes %s hands as %s", (hands, text) => {
  expect(handCountText(hands, formatFixed)).toBe(text);
});
