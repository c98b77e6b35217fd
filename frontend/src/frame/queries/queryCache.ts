// The window's query cache and its flights. A flight is a request started while
// a newly shown page may still hold its first paint for its answers (the wait
// window, 200 ms after a page switch); everything that waits on the same name
// and arguments shares it. Runs on the page's single script thread.
import { AnswerCache } from "./answerCache";
import { askQuery, type QueryArgs, type QueryName } from "./queryTable";

/** How long a newly shown page may wait for its first answers. */
export const WAIT_WINDOW_MS = 200;

interface Flight {
  answer: Promise<unknown>;
  generation: number;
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
}

/** The running flight's answer for this name and key when it started in this generation. */
export function runningFlight(name: QueryName, key: string, generation: number): Promise<unknown> | null {
  const flight = flights.get(flightId(name, key));
  return flight !== undefined && flight.generation === generation ? flight.answer : null;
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

function startFlight(name: QueryName, key: string, generation: number): Flight {
  const id = flightId(name, key);
  const answer = askQuery(name, JSON.parse(key) as QueryArgs);
  const flight: Flight = { answer, generation };
  flights.set(id, flight);
  const leave = () => {
    if (flights.get(id) === flight) flights.delete(id);
  };
  answer.then(
    (value) => {
      answerCache.set(name, key, value);
      leave();
    },
    leave,
  );
  return flight;
}

function flightId(name: string, key: string): string {
  return `${name}\n${key}`;
}
