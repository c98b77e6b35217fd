// The frame's named stores: what a window keeps from one call of its modules to
// the next, and what its pages share, held in a few named stores (stores.ts)
// rather than in variables of the modules. A module takes its part of a store
// once, when it loads, and reads and writes the part's fields; the part belongs
// to the store, which can put every part back as it was made. Runs on the
// page's single script thread.

export interface NamedStore {
  readonly name: string;
  /**
   * The part `name` of the store: the plain object of fields `initial` makes.
   * Putting the stores back lets go of what the part holds (`release`: timers,
   * workers) and gives the same object the fields `initial` makes anew, so a
   * module may keep the part but not the values of its fields.
   */
  part<T extends object>(name: string, initial: () => T, release?: (part: T) => void): T;
  /** An object of its own kind kept as the part `name`; putting the stores back calls `reset` on it. */
  keep<T>(name: string, value: T, reset: (value: T) => void): T;
  /** A cache of made values by key, emptied when it reaches `limit` entries and when the stores are put back. */
  cache<K, V>(name: string, limit?: number): MadeCache<K, V>;
  /** The names of the parts taken so far. */
  partNames(): string[];
}

/** Values made once per key and kept. */
interface MadeCache<K, V> {
  /** The value kept for the key, made by `make` when there is none. */
  get(key: K, make: () => V): V;
  readonly size: number;
  clear(): void;
}

interface Part {
  name: string;
  reset: () => void;
}

const stores: { store: NamedStore; parts: Part[] }[] = [];

/** A new named store. */
export function namedStore(name: string): NamedStore {
  const parts: Part[] = [];
  const store: NamedStore = {
    name,
    part(partName, initial, release) {
      const part = initial();
      parts.push({
        name: partName,
        reset: () => {
          release?.(part);
          for (const key of Object.keys(part)) delete (part as Record<string, unknown>)[key];
          Object.assign(part, initial());
        },
      });
      return part;
    },
    keep(partName, value, reset) {
      parts.push({ name: partName, reset: () => reset(value) });
      return value;
    },
    cache(partName, limit = Number.POSITIVE_INFINITY) {
      const made = new Map();
      parts.push({ name: partName, reset: () => made.clear() });
      return {
        get(key, make) {
          if (made.has(key)) return made.get(key);
          if (made.size >= limit) made.clear();
          const value = make();
          made.set(key, value);
          return value;
        },
        get size() {
          return made.size;
        },
        clear: () => made.clear(),
      };
    },
    partNames: () => parts.map((part) => part.name),
  };
  stores.push({ store, parts });
  return store;
}

/** Every named store made so far. */
export function namedStores(): NamedStore[] {
  return stores.map(({ store }) => store);
}

/** Puts every part of every store back as it was made: the window's shared state starts anew (tests start clean with it). */
export function resetStores(): void {
  for (const { parts } of stores) for (const part of parts) part.reset();
}
