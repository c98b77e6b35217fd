import { describe, expect, it, vi } from "vitest";
import { namedStore, namedStores, resetStores } from "./namedStore";
import { Watched } from "./watched";

describe("the named stores", () => {
  it("put every part back in place, letting go of what it held first", () => {
    const store = namedStore("test");
    const release = vi.fn();
    const part = store.part("counter", () => ({ count: 0, seen: new Set<string>(), label: null as string | null }), release);
    part.count = 3;
    part.seen.add("a");
    part.label = "kept";
    const made = store.cache<string, number>("squares");
    made.get("4", () => 16);
    const kept = store.keep("watched", new Watched(1), (watched) => watched.set(1));
    kept.set(7);

    resetStores();

    expect(release).toHaveBeenCalledWith(part);
    // The same object, with the fields it was made with: modules keep their part.
    expect(part).toEqual({ count: 0, seen: new Set(), label: null });
    expect(made.size).toBe(0);
    expect(kept.get()).toBe(1);
    expect(store.partNames()).toEqual(["counter", "squares", "watched"]);
    expect(namedStores()).toContain(store);
  });

  it("make a cached value once per key, and start again when full", () => {
    const made = namedStore("test").cache<number, string>("texts", 2);
    const make = vi.fn((n: number) => `#${n}`);
    expect([1, 2, 1, 2].map((n) => made.get(n, () => make(n)))).toEqual(["#1", "#2", "#1", "#2"]);
    expect(make).toHaveBeenCalledTimes(2);
    made.get(3, () => make(3));
    expect(made.size).toBe(1);
    made.get(1, () => make(1));
    expect(make).toHaveBeenCalledTimes(4);
  });

  it("tell a watched value's watchers of every change until they stop", () => {
    const watched = new Watched("a");
    const heard: string[] = [];
    const stop = watched.watch(() => heard.push(watched.get()));
    watched.set("b");
    stop();
    watched.set("c");
    expect(heard).toEqual(["b"]);
  });
});
