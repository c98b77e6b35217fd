// The window's query cache and its flights. A flight is a request started while
// a newly shown page may still hold its first paint for its answers (the wait
// window, 200 ms after a page switch); everything that waits on the same name
// and arguments shares it. A flight that has just answered is handed once to
// the hook that waited on it, which would otherwise ask the back end the same
// question again right after its first paint. Runs on the page's single script
// thread.
import { AnswerCache } from "./answerCache";
import { askQuery, type QueryArgs, type QueryName } from "./queryTable";

/** How long a newly shown page may wait for its first answers. */
export const WAIT_WINDOW_MS = 200;
/** How long an answered flight is handed on in place of a new request. */
export const ANSWER_FRESH_MS = 1000;

interface Flight {
  answer: Promise<unknown>;
  generation: number;
  /** When it answered (Date.now()), or null while it runs. */
  answeredAt: number | null;
  /** A hook took it while it ran: it is not handed on once it has answered. */
  taken: boolean;
}

/** The answers kept for this window. */
export const answerCache = new AnswerCache();

const flights = new Map<string, Flight>();
/** The waits of the current wait window; a page that waited gets the same, settled wait again. */
const waits = new Map<string, Promise<void>>();
let waitWindowEnd = Number.NEGATIVE_INFINITY;

/** Opens the wait window; the frame calls it just before it switches page. */
export function holdForAnswers(now: number = Date.now()): void {
  waitWindowEnd = now + WAIT_WINDOW_MS;
  waits.clear();
  for (const [id, flight] of flights) if (flight.answeredAt !== null) flights.delete(id);
}

/**
 * The flight's answer for this name and key when it started in this
 * generation: a running flight's for everyone who asks, one that answered
 * less than `ANSWER_FRESH_MS` ago for the first who asks only.
 */
export function runningFlight(name: QueryName, key: string, generation: number, now: number = Date.now()): Promise<unknown> | null {
  const id = flightId(name, key);
  const flight = flights.get(id);
  if (flight === undefined || flight.generation !== generation) return null;
  if (flight.answeredAt === null) {
    flight.taken = true;
    return flight.answer;
  }
  flights.delete(id);
  return now - flight.answeredAt < ANSWER_FRESH_MS ? flight.answer : null;
}

/**
 * What a page's first paint must wait for: null when an answer is cached or the
 * wait window has closed; otherwise a promise that settles when the flight's
 * answer settles or the window's remaining time passes. A page that already
 * waited in this window gets its settled wait back, so it does not wait twice.
 */
export function firstPaintWait(
  name: QueryName,
  key: string,
  generation: number,
  now: number = Date.now(),
): Promise<void> | null {
  const id = flightId(name, key);
  const earlier = waits.get(id);
  if (earlier !== undefined) return earlier;
  const remaining = waitWindowEnd - now;
  if (remaining <= 0 || answerCache.has(name, key)) return null;
  const flight = flights.get(id) ?? startFlight(name, key, generation);
  const wait = Promise.race([
    flight.answer.then(
      () => {},
      () => {},
    ),
    new Promise<void>((resolve) => setTimeout(resolve, remaining)),
  ]);
  waits.set(id, wait);
  return wait;
}

/**
 * Asks a query ahead of the page that will ask it first, keeping the answer
 * in the cache: that page then paints at once with it and asks afresh, as it
 * does whenever it finds an answer kept from its last visit. Nothing is asked
 * when an answer is kept already; a failure is left to the page's own request.
 */
export function askAhead(name: QueryName, args: QueryArgs): Promise<void> {
  const key = JSON.stringify(args);
  if (answerCache.has(name, key)) return Promise.resolve();
  return askQuery(name, args).then(
    (value) => {
      if (!answerCache.has(name, key)) answerCache.set(name, key, value);
    },
    () => {},
  );
}

function startFlight(name: QueryName, key: string, generation: number): Flight {
  const id = flightId(name, key);
  const answer = askQuery(name, JSON.parse(key) as QueryArgs);
  const flight: Flight = { answer, generation, answeredAt: null, taken: false };
  flights.set(id, flight);
  answer.then(
    (value) => {
      answerCache.set(name, key, value);
      flight.answeredAt = Date.now();
      if (flight.taken && flights.get(id) === flight) flights.delete(id);
    },
    () => {
      // A failed flight is not handed on: the hook asks again and logs its own failure.
      if (flights.get(id) === flight) flights.delete(id);
    },
  );
  return flight;
}

function flightId(name: string, key: string): string {
  return `${name}\n${key}`;
}
