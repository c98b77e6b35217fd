// What the odds calculator counts for one table: the odds of the playing
// hands (seed 1, 40,000 samples when not exact) and their outs. Runs in a Web
// Worker where the page can start one, so the page never stalls; else later
// on the page's own thread.
import { windowStore } from "../frame/stores/stores";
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

// The worker (null where none can run, undefined until first asked) and the
// questions it has not answered yet, with who waits for each.
const counting = windowStore.part(
  "odds worker",
  () => ({
    worker: undefined as Worker | null | undefined,
    nextId: 1,
    waiting: new Map<number, Waiting>(),
    questions: new Map<number, TableQuestion>(),
  }),
  (part) => part.worker?.terminate(),
);

function startWorker(): Worker | null {
  if (typeof Worker === "undefined") return null;
  try {
    const started = new Worker(new URL("./oddsWorker.ts", import.meta.url), { type: "module" });
    started.onmessage = (event: MessageEvent<{ id: number; answer: TableCount }>) => {
      const answer = counting.waiting.get(event.data.id);
      counting.waiting.delete(event.data.id);
      answer?.(event.data.answer);
    };
    started.onerror = () => {
      // A worker that cannot run hands every open question to the page's thread.
      counting.worker = null;
      started.terminate();
      for (const [id, answer] of [...counting.waiting]) {
        counting.waiting.delete(id);
        const question = counting.questions.get(id);
        counting.questions.delete(id);
        if (question !== undefined) setTimeout(() => answer(countTable(question)), 0);
      }
    };
    return started;
  } catch {
    return null;
  }
}

/** The odds and outs of a table, counted off the page's thread. */
export function countTableInBackground(question: TableQuestion): Promise<TableCount> {
  if (counting.worker === undefined) counting.worker = startWorker();
  const running = counting.worker;
  if (running === null) return new Promise((resolve) => setTimeout(() => resolve(countTable(question)), 0));
  const id = counting.nextId++;
  return new Promise((resolve) => {
    counting.waiting.set(id, (count) => {
      counting.questions.delete(id);
      resolve(count);
    });
    counting.questions.set(id, question);
    running.postMessage({ id, ...question });
  });
}
