// The all-in EV loop: asks the back end for up to 50 hands whose all-in still
// waits for its EV, works their EV out a slice at a time so the page never
// stalls, hands the results back and goes on until nothing waits. Shown pages
// are asked to refresh at most every few seconds while it runs, and once when
// it ends: on a large history every batch would otherwise start every page's
// queries again before the last ones had answered. One loop runs for the window, whichever pages want
// it; it stops while none does or while a poker client that bans equity runs.
import type { HandJson } from "../export/handHistory";
import type { SiteId } from "../settings";

/** Hands asked for per pass. */
const PASS_LIMIT = 50;
/** Longest stretch of work between two yields to the page. */
const SLICE_MS = 12;
/** Shortest time between two refreshes of the shown pages while the loop runs. */
export const REFRESH_MS = 5000;

export interface EvLoopDeps {
  pending: (limit: number) => Promise<HandJson[]>;
  /** Each hand's id, EV and site: hand numbers are only unique within a site. */
  keep: (worth: [number, number, SiteId][]) => Promise<void>;
  evOf: (hand: HandJson) => number;
  now: () => number;
  /** Gives the page its turn (a zero-delay timer). */
  pause: () => Promise<void>;
  /** Makes every shown page ask for its data again. */
  refresh: () => void;
  report: (what: string, error: unknown) => void;
}

export interface EvRun {
  cancel: () => void;
  /** Settles when the loop ends: nothing left, cancelled or failed. */
  done: Promise<void>;
}

/**
 * Runs passes until none is left or the run is cancelled. `sent` holds the ids
 * already handed back; it outlives runs so a hand the back end declined is not
 * worked out again and again.
 */
export function runEvLoop(deps: EvLoopDeps, sent: Set<string>): EvRun {
  let cancelled = false;
  let lastRefresh = Number.NEGATIVE_INFINITY;
  let unrefreshed = false;
  const refresh = () => {
    unrefreshed = false;
    lastRefresh = deps.now();
    deps.refresh();
  };
  const pass = async (): Promise<boolean> => {
    const hands = (await deps.pending(PASS_LIMIT)).filter((hand) => !sent.has(String(hand.id)) && hand.site !== "winamax");
    if (cancelled || hands.length === 0) return false;
    const worth: [number, number, SiteId][] = [];
    let sliceStart = deps.now();
    for (const hand of hands) {
      if (cancelled) return false;
      worth.push([hand.id, deps.evOf(hand), hand.site]);
      if (deps.now() - sliceStart >= SLICE_MS / 2) {
        await deps.pause();
        sliceStart = deps.now();
      }
    }
    if (cancelled) return false;
    await deps.keep(worth);
    for (const [id] of worth) sent.add(String(id));
    unrefreshed = true;
    if (deps.now() - lastRefresh >= REFRESH_MS) refresh();
    return !cancelled;
  };
  const done = (async () => {
    try {
      while (await pass()) {
        /* the next pass */
      }
    } catch (error) {
      if (!cancelled) deps.report("Could not work out the all-ins", error);
    }
    // What was kept since the last refresh still reaches the pages.
    if (unrefreshed) refresh();
  })();
  return {
    cancel: () => {
      cancelled = true;
    },
    done,
  };
}

/**
 * The window's one loop: started while at least one host wants it and equity
 * is allowed, cancelled when the last host goes or the ban starts, started
 * again when a host comes back or the ban ends.
 */
export class EvLoopRunner {
  private hosts = 0;
  private banned = true;
  private run: EvRun | null = null;
  readonly sent = new Set<string>();

  constructor(private readonly deps: () => EvLoopDeps) {}

  /** A host shows; the returned function is called when it leaves. */
  host(): () => void {
    this.hosts += 1;
    this.update(false);
    return () => {
      this.hosts -= 1;
      this.update(false);
    };
  }

  setBanned(banned: boolean): void {
    const was = this.banned;
    this.banned = banned;
    this.update(was && !banned);
  }

  get running(): boolean {
    return this.run !== null;
  }

  /** Cancels the run and forgets the hosts, the ban and the hands sent, as when the window opened. */
  reset(): void {
    this.run?.cancel();
    this.run = null;
    this.hosts = 0;
    this.banned = true;
    this.sent.clear();
  }

  private update(restart: boolean): void {
    const wanted = this.hosts > 0 && !this.banned;
    if (!wanted) {
      this.run?.cancel();
      this.run = null;
      return;
    }
    if (this.run !== null && !restart) return;
    this.run?.cancel();
    const run = runEvLoop(this.deps(), this.sent);
    this.run = run;
    void run.done.then(() => {
      if (this.run === run) this.run = null;
    });
  }
}
