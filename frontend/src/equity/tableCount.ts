// What the odds calculator counts for one table: the odds of the playing
// hands (seed 1, 40,000 samples when not exact) and their outs. Runs in a Web
// Worker where the page can start one, so the page never stalls; else later
// on the page's own thread.
import { odds, outs, type OddsResult, type Outs } from "./odds";

export interface TableQuestion {
  hands: string[][];
  board: string[];
}

export interface TableCount {
  odds: OddsResult;
  outs: Outs[] | null;
}

export function countTable({ hands, board }: TableQuestion): TableCount {
  return { odds: odds(hands, board, 1), outs: outs(hands, board) };
}

type Waiting = (count: TableCount) => void;

let worker: Worker | null | undefined;
let nextId = 1;
const waiting = new Map<number, Waiting>();

function startWorker(): Worker | null {
  if (typeof Worker === "undefined") return null;
  try {
    const started = new Worker(new URL("./oddsWorker.ts", import.meta.url), { type: "module" });
    started.onmessage = (event: MessageEvent<{ id: number; answer: TableCount }>) => {
      const answer = waiting.get(event.data.id);
      waiting.delete(event.data.id);
      answer?.(event.data.answer);
    };
    started.onerror = () => {
      // A worker that cannot run hands every open question to the page's thread.
      worker = null;
      started.terminate();
      for (const [id, answer] of [...waiting]) {
        waiting.delete(id);
        const question = questions.get(id);
        questions.delete(id);
        if (question !== undefined) setTimeout(() => answer(countTable(question)), 0);
      }
    };
    return started;
  } catch {
    return null;
  }
}

const questions = new Map<number, TableQuestion>();

/** The odds and outs of a table, counted off the page's thread. */
export function countTableInBackground(question: TableQuestion): Promise<TableCount> {
  if (worker === undefined) worker = startWorker();
  const running = worker;
  if (running === null) return new Promise((resolve) => setTimeout(() => resolve(countTable(question)), 0));
  const id = nextId++;
  return new Promise((resolve) => {
    waiting.set(id, (count) => {
      questions.delete(id);
      resolve(count);
    });
    questions.set(id, question);
    running.postMessage({ id, ...question });
  });
}
