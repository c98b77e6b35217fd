// @vitest-environment node
import { describe, expect, it } from "vitest";
import { AnswerCache, ANSWERS_PER_QUERY, sameAnswer } from "./answerCache";

const key = (n: number) => JSON.stringify({ page: n });

describe("AnswerCache", () => {
  it("keeps 16 answers per query name and drops the oldest-written one", () => {
    const cache = new AnswerCache();
    for (let n = 1; n <= ANSWERS_PER_QUERY + 1; n++) cache.set("handsPage", key(n), `page ${n}`);
    expect(cache.has("handsPage", key(1))).toBe(false);
    for (let n = 2; n <= 17; n++) expect(cache.get("handsPage", key(n))).toBe(`page ${n}`);
  });

  it("counts 16 for each name apart, not in total", () => {
    const cache = new AnswerCache();
    for (let n = 1; n <= 16; n++) {
      cache.set("handsPage", key(n), n);
      cache.set("sessionsPage", key(n), n);
    }
    expect(cache.has("handsPage", key(1))).toBe(true);
    expect(cache.has("sessionsPage", key(1))).toBe(true);
  });

  it("makes a rewritten answer the newest; reading changes no order", () => {
    const cache = new AnswerCache();
    for (let n = 1; n <= 16; n++) cache.set("handsPage", key(n), n);
    cache.get("handsPage", key(2));
    cache.set("handsPage", key(1), "again");
    cache.set("handsPage", key(17), 17);
    expect(cache.get("handsPage", key(1))).toBe("again");
    expect(cache.has("handsPage", key(2))).toBe(false);
  });

  it("keeps a null answer as an answer", () => {
    const cache = new AnswerCache();
    cache.set("session", key(1), null);
    expect(cache.has("session", key(1))).toBe(true);
  });

  it("keeps the kept object for an answer of the same content, as the newest, and a new object for other content", () => {
    const cache = new AnswerCache();
    const first = { rows: [1, 2], total: { hands: 2 } };
    expect(cache.keep("handsPage", key(1), first)).toBe(first);
    for (let n = 2; n <= 16; n++) cache.set("handsPage", key(n), n);
    expect(cache.keep("handsPage", key(1), { total: { hands: 2 }, rows: [1, 2] })).toBe(first);
    cache.set("handsPage", key(17), 17);
    // Rewritten as the newest, so the second answer went, not the first.
    expect(cache.get("handsPage", key(1))).toBe(first);
    expect(cache.has("handsPage", key(2))).toBe(false);
    const other = { rows: [1, 2, 3], total: { hands: 3 } };
    expect(cache.keep("handsPage", key(1), other)).toBe(other);
    expect(cache.get("handsPage", key(1))).toBe(other);
  });
});

describe("answers asked in different data generations", () => {
  it.each([
    { name: "an answer asked before the hands changed, coming after one asked since", first: 3, second: 2, kept: "asked first" },
    { name: "an answer asked since the hands changed", first: 2, second: 3, kept: "asked second" },
    { name: "two answers of one generation", first: 2, second: 2, kept: "asked second" },
  ])("keep the later generation's: $name", ({ first, second, kept }) => {
    const cache = new AnswerCache();
    cache.keep("resultsChart", key(1), "asked first", first);
    expect(cache.keep("resultsChart", key(1), "asked second", second)).toBe(kept);
    expect(cache.get("resultsChart", key(1))).toBe(kept);
  });
});

describe("the same answer", () => {
  it.each([
    { a: 1, b: 1, same: true },
    { a: "a", b: "b", same: false },
    { a: null, b: null, same: true },
    { a: null, b: {}, same: false },
    { a: [], b: {}, same: false },
    { a: [1, [2, { x: 3 }]], b: [1, [2, { x: 3 }]], same: true },
    { a: [1, 2], b: [1, 2, 3], same: false },
    { a: { x: 1, y: [true] }, b: { y: [true], x: 1 }, same: true },
    { a: { x: 1 }, b: { x: 1, y: null }, same: false },
    { a: { x: 1, y: undefined }, b: { x: 1, z: undefined }, same: false },
    { a: { at: null }, b: { at: "2026-03-14T20:00:00Z" }, same: false },
  ])("$a and $b: $same", ({ a, b, same }) => {
    expect(sameAnswer(a, b)).toBe(same);
    expect(sameAnswer(b, a)).toBe(same);
  });
});
