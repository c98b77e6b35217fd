// The hooks through which pages read their queries: the cached answer first,
// then the back end's fresh one, asked again whenever the arguments or the data
// generation change. Only the hook's latest request may change what it shows.
import { createContext, Suspense, use, useContext, useEffect, useLayoutEffect, useReducer, useRef, useState, type ReactNode } from "react";
import { useDataGeneration } from "../dataGeneration";
import { logError } from "../log";
import { answerCache, askWhileRendering, drawWhenShown, firstPaintWait, openingNow, pageBeingOpened, sharedAsk, type Opening } from "./queryCache";
import { askQuery, type QueryAnswer, type QueryArgs, type QueryName } from "./queryTable";

const MayWait = createContext(false);
const PageOfQueries = createContext<string | null>(null);

/**
 * The page container's wrapper: pages inside it may hold their first paint for
 * their answers (at most the wait window), showing nothing meanwhile. Switch
 * pages inside a transition so that the previous page stays until then.
 * `page` names the page drawn inside, so that its queries know whether they
 * belong to the page being opened.
 */
export function MayWaitForAnswers({ children, page = null }: { children: ReactNode; page?: string | null }) {
  return (
    <MayWait.Provider value={true}>
      <PageOfQueries.Provider value={page}>
        <Suspense fallback={null}>{children}</Suspense>
      </PageOfQueries.Provider>
    </MayWait.Provider>
  );
}

/**
 * Marks when a query is asked and answered, so that a timing run can tell the
 * back end's share of a page's wait from the drawing's; only the latest of
 * each name is kept.
 */
function mark(name: string): void {
  if (typeof performance === "undefined" || typeof performance.mark !== "function") return;
  performance.clearMarks(name);
  performance.mark(name);
}

/**
 * Whether a page's first paint waits for this answer (within the wait window),
 * as it does unless told otherwise; a page that can draw itself around a part
 * still being read does not hold its whole first paint for that part.
 */
export interface QueryOptions {
  holdsFirstPaint?: boolean;
}

/** The answer to show for the query, or null; asks nothing while the arguments are null. */
export function useQuery<Q extends QueryName>(name: Q, args: QueryArgs<Q> | null, options: QueryOptions = {}): QueryAnswer<Q> | null {
  return useAnswer(name, args, false, options.holdsFirstPaint ?? true);
}

/** Only the answer for exactly these arguments: null while they are asked, even when an older answer is at hand. */
export function useExactQuery<Q extends QueryName>(name: Q, args: QueryArgs<Q> | null, options: QueryOptions = {}): QueryAnswer<Q> | null {
  return useAnswer(name, args, true, options.holdsFirstPaint ?? true);
}

function useAnswer<Q extends QueryName>(name: Q, args: QueryArgs<Q> | null, exact: boolean, holdsFirstPaint: boolean): QueryAnswer<Q> | null {
  const generation = useDataGeneration();
  const mayWait = useContext(MayWait) && holdsFirstPaint;
  const key = args === null ? null : JSON.stringify(args);
  const mounted = useRef(false);
  const latestRequest = useRef(0);
  const earlyAsk = useRef("");
  // The latest answer this hook received; a new one draws the page again.
  const last = useRef<{ answer: unknown; key: string } | null>(null);
  const [, drawAgain] = useReducer((count: number) => count + 1, 0);
  // The answer the page shows since its latest drawing.
  const onScreen = useRef<unknown>(undefined);
  // A hook first rendered while a page is being opened is that page's own:
  // until the page is shown its answers are drawn as they come, so that the
  // page's slow answer (the chart) is not held back after the page's first
  // paint; held back are the drawings of the page being left.
  const opening = useRef<Opening | null | undefined>(undefined);
  if (opening.current === undefined) opening.current = openingNow();
  // Inside a named page, the page tells: a page being left may first render
  // during an opening too (the start page, when the user clicks as the window shows).
  const page = useContext(PageOfQueries);
  const ownOpening = (): Opening | null => {
    if (page === null) return opening.current ?? null;
    return pageBeingOpened() === page ? openingNow() : null;
  };
  const asksNow = () => {
    const now = openingNow();
    return now === null || now === ownOpening();
  };

  if (!mounted.current && mayWait && key !== null && asksNow()) {
    const wait = firstPaintWait(name, key, generation);
    if (wait !== null) use(wait);
  }
  // New arguments are asked at once: the page's paint, which may take a while
  // on a large page, then runs while the back end works.
  // Once per key and generation, so a failing answer is not asked on every render.
  const askedEarly = `${generation}\n${key}`;
  if (key !== null && earlyAsk.current !== askedEarly && asksNow()) {
    earlyAsk.current = askedEarly;
    askWhileRendering(name, key, generation);
  }

  useEffect(() => {
    mounted.current = true;
  }, []);

  useEffect(() => {
    if (key === null) return;
    let gone = false;
    // While another page is being opened, the page being left asks once that
    // page is shown, if it is still there then: its answer would not be drawn
    // meanwhile, and making and reading it (the start page's dashboard is
    // several megabytes on a large history, asked again when the data
    // generation rises just after start-up) holds up the opening page's own.
    drawWhenShown(() => {
      if (gone) return;
      const request = ++latestRequest.current;
      mark(`ask ${name}`);
      const answer = sharedAsk(name, key, generation);
      answer.then(
        (value) => {
          if (request !== latestRequest.current) return;
          mark(`answer ${name}`);
          const kept = answerCache.keep(name, key, value, generation);
          last.current = { answer: kept, key };
          // A page opened on a kept answer asks again at once; when the back end
          // answers the same, the cache keeps the object the page shows, and the
          // page is not drawn again, which on a large page would cost a whole
          // drawing for nothing.
          if (kept !== onScreen.current) drawWhenShown(drawAgain, ownOpening());
        },
        (error: unknown) => logError(`Could not ask for ${name}`, error),
      );
    }, ownOpening());
    return () => {
      gone = true;
    };
  }, [name, key, generation]);

  const held = last.current;
  const shown = key !== null && answerCache.has(name, key) ? answerCache.get(name, key) : held === null || (exact && held.key !== key) ? null : held.answer;
  useLayoutEffect(() => {
    onScreen.current = shown;
  });
  // A page drawn in slices while its answers come in may find, once drawn, an
  // answer that came meanwhile: it is drawn again at once, before the page is
  // painted, rather than painted without it and then again with it.
  useLayoutEffect(() => {
    if (key !== null && answerCache.has(name, key) && answerCache.get(name, key) !== onScreen.current) drawAgain();
    // Only the first drawing: later answers come through the request's own effect.
  }, []);
  // The cache keeps every query's answers; this name's are this query's.
  return shown as QueryAnswer<Q> | null;
}

/** The answers to a list of argument objects, in the same order, once all have come; else null. */
export function useQueries<Q extends QueryName>(name: Q, list: QueryArgs<Q>[] | null): QueryAnswer<Q>[] | null {
  const generation = useDataGeneration();
  const listKey = list === null ? null : JSON.stringify(list);
  const latestRequest = useRef(0);
  const [kept, setKept] = useState<{ listKey: string; answers: QueryAnswer<Q>[] } | null>(null);

  useEffect(() => {
    if (listKey === null) return;
    const request = ++latestRequest.current;
    const all = (JSON.parse(listKey) as QueryArgs<Q>[]).map((args) => askQuery(name, args));
    Promise.all(all).then(
      (answers) => {
        if (request === latestRequest.current) setKept({ listKey, answers });
      },
      (error: unknown) => logError(`Could not ask for ${name}`, error),
    );
  }, [name, listKey, generation]);

  return kept !== null && kept.listKey === listKey ? kept.answers : null;
}
