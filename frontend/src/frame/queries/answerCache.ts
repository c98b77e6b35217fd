// Recent answers of the page queries, so that a page switched back to shows its
// last data in its first paint. Each query name keeps its own 16 answers; the
// oldest-written one goes when a seventeenth arrives. Reading does not reorder.
// Each answer carries the data generation it was asked in: one asked before
// the hands changed never replaces one asked after, whichever comes last.

/** How many answers each query name keeps. */
export const ANSWERS_PER_QUERY = 16;

/** The answers of every query name, each keyed by the JSON text of its arguments. */
interface Kept {
  answer: unknown;
  generation: number;
}

export class AnswerCache {
  private readonly byName = new Map<string, Map<string, Kept>>();

  constructor(private readonly limit: number = ANSWERS_PER_QUERY) {}

  /** True when an answer is kept for this name and key. */
  has(name: string, key: string): boolean {
    return this.byName.get(name)?.has(key) ?? false;
  }

  /** The kept answer, or undefined. */
  get(name: string, key: string): unknown {
    return this.byName.get(name)?.get(key)?.answer;
  }

  /**
   * Keeps the answer, asked in `generation`, as `set` does, but keeps the
   * object already kept when the answer holds the same content, and keeps the
   * kept one when it was asked in a later generation; answers the object kept.
   */
  keep(name: string, key: string, answer: unknown, generation: number = 0): unknown {
    const kept = this.byName.get(name)?.get(key);
    if (kept !== undefined && kept.generation > generation) return kept.answer;
    const chosen = kept !== undefined && sameAnswer(kept.answer, answer) ? kept.answer : answer;
    this.set(name, key, chosen, generation);
    return chosen;
  }

  /** Forgets every answer. */
  clear(): void {
    this.byName.clear();
  }

  /** Keeps the answer as the newest of its name, dropping the oldest beyond the limit. */
  set(name: string, key: string, answer: unknown, generation: number = 0): void {
    let answers = this.byName.get(name);
    if (answers === undefined) {
      answers = new Map();
      this.byName.set(name, answers);
    }
    answers.delete(key);
    answers.set(key, { answer, generation });
    while (answers.size > this.limit) {
      const oldest = answers.keys().next().value as string;
      answers.delete(oldest);
    }
  }
}

/**
 * Whether two answers hold the same JSON: the same values in the same arrays
 * and records (whatever the order of a record's keys).
 */
export function sameAnswer(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    for (let index = 0; index < a.length; index++) if (!sameAnswer(a[index], b[index])) return false;
    return true;
  }
  const left = a as Record<string, unknown>;
  const right = b as Record<string, unknown>;
  const keys = Object.keys(left);
  if (keys.length !== Object.keys(right).length) return false;
  for (const key of keys) if (!Object.hasOwn(right, key) || !sameAnswer(left[key], right[key])) return false;
  return true;
}
