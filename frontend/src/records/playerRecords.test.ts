// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  freeColor,
  labelChanges,
  labelDrafts,
  labelName,
  labelOf,
  notesDigest,
  parsePlayerKey,
  PRESET_LABELS,
  withTodayLine,
  type PlayerLabels,
} from "./playerRecords";
import { browserPlayerRecords } from "../browser/playerRecords";

const presets = (): PlayerLabels => ({
  colors: PRESET_LABELS.map(({ id, name, preset, color, position }) => ({ id, name, preset, color, position })),
  players: { "winamax/a/b": 2, "pokerstars/Gone": 42 },
});

describe("labels and notes", () => {
  it("splits a player key at its first slash, for the two sites that keep players", () => {
    expect(parsePlayerKey("winamax/a/b")).toEqual({ site: "winamax", name: "a/b" });
    expect(parsePlayerKey("pokerstars/Hero")).toEqual({ site: "pokerstars", name: "Hero" });
    expect(parsePlayerKey("ggpoker/Hero")).toBeNull();
    expect(parsePlayerKey("/Hero")).toBeNull();
    expect(parsePlayerKey("Hero")).toBeNull();
  });

  it("names labels by their own name, their preset, or their place", () => {
    const labels = presets();
    expect(labelName(labels.colors[0])).toBe("Red");
    expect(labelName({ ...labels.colors[0], name: "Fish" })).toBe("Fish");
    expect(labelName({ id: 9, name: null, preset: null, color: "#000000", position: 9 })).toBe("Label 9");
    expect(labelOf(labels, { site: "winamax", name: "a/b" })?.preset).toBe("orange");
    expect(labelOf(labels, { site: "pokerstars", name: "Gone" })).toBeNull();
    expect(labelOf(null, { site: "winamax", name: "a/b" })).toBeNull();
  });

  it("digests the notes so any write changes it and order does not", () => {
    const one = { "pokerstars/B": { note: "x", updatedAt: "2026-01-02T00:00:00Z" }, "pokerstars/A": { note: "y", updatedAt: "2026-01-01T00:00:00Z" } };
    const reordered = { "pokerstars/A": one["pokerstars/A"], "pokerstars/B": one["pokerstars/B"] };
    expect(notesDigest(one)).toBe(notesDigest(reordered));
    expect(notesDigest(one)).not.toBe(notesDigest({ ...one, "pokerstars/A": { note: "y", updatedAt: "2026-01-01T00:00:01Z" } }));
    expect(notesDigest(null)).toBe("");
  });

  it("sends deletions before additions, and keeps a preset's own name out", () => {
    const stored = presets();
    const drafts = labelDrafts(stored);
    expect(drafts[0]).toEqual({ key: "1", id: 1, name: "Red", color: "#e5484d" });
    const edited = drafts
      .filter((draft) => draft.id !== 6 && draft.id !== 7)
      .map((draft) => (draft.id === 1 ? { ...draft, name: " Red ", color: "#E5484D" } : draft.id === 2 ? { ...draft, name: "Regs" } : draft.id === 3 ? { ...draft, color: "#111111" } : draft));
    edited.push({ key: "new-0", id: null, name: " Fish ", color: "#AABBCC" }, { key: "new-1", id: null, name: "", color: freeColor(edited) });
    expect(labelChanges(stored, edited)).toEqual({
      deletions: [6, 7],
      saves: [
        { id: 2, name: "Regs", color: "#f76b15" },
        { id: 3, name: "", color: "#111111" },
        { id: null, name: "Fish", color: "#aabbcc" },
        { id: null, name: "", color: "#ffc53d" },
      ],
    });
    const cleared = drafts.map((draft) => (draft.id === 1 ? { ...draft, name: "" } : draft));
    expect(labelChanges(stored, cleared).saves).toEqual([{ id: 1, name: "", color: "#e5484d" }]);
  });

  it("starts a dated line after the last text", () => {
    expect(withTodayLine("", "Oct 14")).toBe("Oct 14: ");
    expect(withTodayLine("Calls wide\n\n  ", "Oct 14")).toBe("Calls wide\nOct 14: ");
    expect(withTodayLine("x".repeat(1998), "Oct 14")).toHaveLength(2000);
  });

  it("keeps labels and notes in memory in a browser", async () => {
    const store = browserPlayerRecords();
    const villain = { site: "pokerstars" as const, name: "Villain" };
    expect((await store.setPlayerLabel(villain, 3)).players).toEqual({ "pokerstars/Villain": 3 });
    await expect(store.setPlayerLabel(villain, 99)).rejects.toBe("there is no such label");
    for (let i = 0; i < 5; i++) await store.saveLabelColor(null, " x ", "#ABCDEF");
    await expect(store.saveLabelColor(null, "x", "#000000")).rejects.toBe("too many labels");
    const afterDelete = await store.deleteLabelColor(3);
    expect(afterDelete.players).toEqual({});
    expect(afterDelete.colors.at(-1)).toEqual({ id: 12, name: "x", preset: null, color: "#abcdef", position: 12 });
    expect((await store.setPlayerNote(villain, "  tight  "))?.note).toBe("tight");
    expect(await store.setPlayerNote(villain, " ")).toBeNull();
    expect(await store.readNotes()).toEqual({});
  });
});
