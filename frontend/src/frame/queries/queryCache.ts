// The window's query cache and its flights. A flight is a request started while
// a newly shown page may still hold its first paint for its answers (the wait
// window, 200 ms after a page switch); everything that waits on the same name
// and arguments shares it, and a flight that answered within the last wait
// window, or was asked for the page still being opened, still serves the hooks
// that waited on it, which would otherwise ask the back end the same question
// again right after their first paint. Runs on the page's single script thread.
import { dataGeneration } from "../dataGeneration";
import { dataStore } from "../stores/stores";
import { AnswerCache } from "./answerCache";
import { askQuery, type QueryAnswer, type QueryArgs, type QueryName } from "./queryTable";

/** How long a newly shown page may wait for its first answers. */
export const WAIT_WINDOW_MS = 200;

interface Flight {
  answer: Promise<unknown>;
  generation: number;
  /** When it was asked. */
  startedAt: number;
  /** When its answer came, or null while it runs. */
  settledAt: number | null;
}

/** The answers kept for this window. */
export const answerCache = dataStore.keep("answers", new AnswerCache(), (cache) => cache.clear());

const asked = dataStore.part("flights", () => ({
  flights: new Map<string, Flight>(),
  /** The waits of the current wait window; a page that waited gets the same, settled wait again. */
  waits: new Map<string, Promise<void>>(),
  waitWindowEnd: Number.NEGATIVE_INFINITY,
  /** While a page is being opened: the drawings held back until it is shown. */
  heldDrawings: null as Set<() => void> | null,
  /** When the page being opened was asked for. */
  openingSince: Number.POSITIVE_INFINITY,
  /** The page being opened, when the frame named it. */
  openingFor: null as string | null,
}));

/**
 * The longest the drawings of answers are held back for a page being opened,
 * should the frame never say it is shown.
 */
export const HOLD_DRAWINGS_MS = 2000;

/**
 * Holds back, from now until `pageOpened`, the drawing of answers that come
 * for what is on screen. Until the opened page is shown they come for the page
 * being left, which would draw them only to be taken away; each of those
 * drawings, the start page's above all, would hold up the opening page's own.
 */
export function openingPage(page: string | null = null): void {
  asked.openingFor = page;
  if (asked.heldDrawings !== null) return;
  const held = new Set<() => void>();
  asked.heldDrawings = held;
  asked.openingSince = Date.now();
  setTimeout(() => {
    if (asked.heldDrawings === held) pageOpened();
  }, HOLD_DRAWINGS_MS);
}

/**
 * The opened page is shown: the drawings held back are done now. A `page`
 * shown other than the one being opened (the start page painted just after a
 * click made as the window showed) ends nothing.
 */
export function pageOpened(page: string | null = null): void {
  if (page !== null && asked.openingFor !== null && asked.openingFor !== page) return;
  const held = asked.heldDrawings;
  asked.heldDrawings = null;
  asked.openingFor = null;
  held?.forEach((draw) => draw());
}

/** The page opening under way, as a token for `drawWhenShown`; null while none is. */
export type Opening = object;

/**
 * The opening under way, or null. What first renders during an opening is
 * part of the page being opened.
 */
export function openingNow(): Opening | null {
  return asked.heldDrawings;
}

/** The page being opened, when the frame named it; null otherwise. */
export function pageBeingOpened(): string | null {
  return asked.heldDrawings === null ? null : asked.openingFor;
}

/**
 * Draws now, or once the page being opened is shown; now also when the
 * drawing is of that page itself (`own`, the opening it first rendered in).
 */
export function drawWhenShown(draw: () => void, own: Opening | null = null): void {
  if (asked.heldDrawings === null || asked.heldDrawings === own) draw();
  else asked.heldDrawings.add(draw);
}

/** Opens the wait window; the frame calls it just before it switches page. */
export function holdForAnswers(now: number = Date.now()): void {
  asked.waitWindowEnd = now + WAIT_WINDOW_MS;
  asked.waits.clear();
  for (const [id, flight] of asked.flights) if (flight.settledAt !== null) asked.flights.delete(id);
}

/**
 * The flight's answer for this name and key when it started in this
 * generation and still runs, answered within the last wait window, or was
 * asked for the page still being opened: the page that waited for it, and its
 * widgets asking the same, take that answer rather than asking the back end
 * again as soon as they are drawn. The answers asked with the click are as
 * fresh as the page's own request would be, and on a large history asking them
 * again holds up the page's first drawing with answers it already has.
 */
export function runningFlight(
  name: QueryName,
  key: string,
  generation: number,
  now: number = Date.now(),
): Promise<unknown> | null {
  const id = flightId(name, key);
  const flight = asked.flights.get(id);
  if (flight === undefined || flight.generation !== generation) return null;
  const forOpening = asked.heldDrawings !== null && flight.startedAt >= asked.openingSince;
  if (flight.settledAt !== null && ((now - flight.settledAt > WAIT_WINDOW_MS && !forOpening) || !answerCache.has(name, key))) {
    asked.flights.delete(id);
    return null;
  }
  return flight.answer;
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
  const earlier = asked.waits.get(id);
  if (earlier !== undefined) return earlier;
  const remaining = asked.waitWindowEnd - now;
  if (remaining <= 0 || answerCache.has(name, key)) return null;
  const answer = sharedAsk(name, key, generation, now);
  const wait = Promise.race([
    answer.then(
      () => {},
      () => {},
    ),
    new Promise<void>((resolve) => setTimeout(resolve, remaining)),
  ]);
  asked.waits.set(id, wait);
  return wait;
}

/**
 * Asks a query ahead of the page that will ask it first, keeping the answer
 * in the cache: that page then paints at once with it and asks afresh, as it
 * does whenever it finds an answer kept from its last visit. Nothing is asked
 * when an answer is kept already; a page opened while the answer is on its
 * way shares its flight. Answers the answer, or null on a failure, which is
 * left to the page's own request.
 */
export function askAhead<Q extends QueryName>(name: Q, args: QueryArgs<Q>, generation: number = dataGeneration()): Promise<QueryAnswer<Q> | null> {
  const key = JSON.stringify(args);
  // The cache keeps every query's answers; this name's are this query's.
  if (answerCache.has(name, key)) return Promise.resolve(answerCache.get(name, key) as QueryAnswer<Q>);
  return sharedAsk(name, key, generation).then(
    (value) => value as QueryAnswer<Q>,
    () => null,
  );
}

/** True while a flight waits for its answer: a page, or an ask-ahead, is asking the back end. */
export function anyFlightRunning(): boolean {
  for (const flight of asked.flights.values()) if (flight.settledAt === null) return true;
  return false;
}

/**
 * Starts the flight for an answer that is neither kept nor asked yet, so that
 * a page asks while it renders rather than after it is painted; the page's
 * effect then takes the flight's answer. Asking twice for one key starts one flight;
 * a failure is left to the page's own request.
 */
export function askWhileRendering(name: QueryName, key: string, generation: number, now: number = Date.now()): void {
  // A failure is the page's to show when it asks; unhandled here it would be
  // reported as an error of the page itself.
  if (!answerCache.has(name, key)) sharedAsk(name, key, generation, now).catch(() => {});
}

/**
 * The answer for this name and key from the flight that runs or has just
 * answered, else from a new flight: the widgets of one page that ask the same
 * query at once share one request and one answer.
 */
export function sharedAsk(name: QueryName, key: string, generation: number, now: number = Date.now()): Promise<unknown> {
  return runningFlight(name, key, generation, now) ?? startFlight(name, key, generation).answer;
}

function startFlight(name: QueryName, key: string, generation: number): Flight {
  const id = flightId(name, key);
  const flight: Flight = { answer: Promise.resolve(), generation, startedAt: Date.now(), settledAt: null };
  // Everything that waits on the flight gets the object the cache keeps: an
  // answer the same as the kept one keeps the kept object, so that what shows
  // it need not be drawn again.
  flight.answer = askQuery(name, JSON.parse(key) as QueryArgs<typeof name>).then(
    (value) => {
      const kept = answerCache.keep(name, key, value, generation);
      flight.settledAt = Date.now();
      return kept;
    },
    (error: unknown) => {
      if (asked.flights.get(id) === flight) asked.flights.delete(id);
      throw error;
    },
  );
  asked.flights.set(id, flight);
  return flight;
}

function flightId(name: string, key: string): string {
  return `${name}\n${key}`;
}
