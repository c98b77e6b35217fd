import { describe, expect, it } from "vitest";
import { buildIndex, groupEntries, searchHelp } from "./helpIndex";

const index = buildIndex();
const titles = (query: string) => searchHelp(query, index).map((entry) => entry.title);

describe("the help search", () => {
  it("lists entries whose title holds the word before those that hold it only in their text", () => {
    const found = searchHelp("hud", index);
    expect(found[0].kind).not.toBe("answer");
    const firstTextOnly = found.findIndex((entry) => !`${entry.title} ${entry.keys ?? ""}`.toLowerCase().includes("hud"));
    const lastInTitle = found.map((entry) => `${entry.title} ${entry.keys ?? ""}`.toLowerCase().includes("hud")).lastIndexOf(true);
    expect(firstTextOnly).toBeGreaterThan(lastInTitle);
    expect(titles("hud")).toContain("The HUD doesn’t show over my tables");
  });

  it("takes a straight apostrophe for a curly one", () => {
    expect(titles("don't appear")).toContain("New hands don’t appear");
  });

  it("asks every word to be there", () => {
    const found = searchHelp("hud tables", index);
    expect(found.length).toBeGreaterThan(0);
    for (const entry of found) {
      const all = `${entry.title} ${entry.keys ?? ""} ${entry.text}`.toLowerCase();
      expect(all).toContain("hud");
      expect(all).toContain("tables");
    }
  });

  it("finds nothing for blanks or an unknown word", () => {
    expect(searchHelp("   ", index)).toEqual([]);
    expect(searchHelp("zzz", index)).toEqual([]);
  });

  it("groups the matches in the order their kinds first come", () => {
    const groups = groupEntries(searchHelp("the", index));
    const kinds = groups.map((group) => group.kind);
    expect(new Set(kinds).size).toBe(kinds.length);
    expect(groups.reduce((sum, group) => sum + group.entries.length, 0)).toBe(searchHelp("the", index).length);
  });

  it.each([
    ["a word only an answer holds", "xwayland", ["question:hud-missing"]],
    ["words spread over the title and the answer", "currencies central bank", ["question:currency"]],
    ["a word of the own stats paragraphs", "gauges", ["topic:stats"]],
    ["a curly apostrophe typed straight", "isn't", ["question:custom-stats"]],
  ])("finds %s", (_, query, keys) => {
    const found = searchHelp(query, index).map((entry) => entry.key);
    for (const key of keys) expect(found).toContain(key);
  });

  it("opens a troubleshooting answer on its question", () => {
    const [entry] = searchHelp("prefix drive_c", index);
    expect(entry).toMatchObject({ kind: "problem", topic: "troubleshooting", question: "hands-missing" });
  });

  it("gives every question its own key and a non-empty answer", () => {
    const problems = index.filter((entry) => entry.kind === "problem");
    expect(new Set(problems.map((entry) => entry.key)).size).toBe(problems.length);
    for (const entry of problems) expect(entry.text.length, entry.key).toBeGreaterThan(40);
  });
});

