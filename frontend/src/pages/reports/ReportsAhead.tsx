// Asks ahead, shortly after start-up, what the Reports page asks when it opens
// on its saved choices: the games that exist, the report,
// the results chart and, in the tournament game, the tournaments. The report and the chart are the slow answers of a
// large history, and the page asks the chart only once it holds a report; with
// both kept, its first open draws at once.
import { useEffect, useRef } from "react";
import type { Currency } from "../../frame/format";
import { evLoop } from "../../frame/allInEv/useAllInEvLoop";
import { useFrame } from "../../frame/FrameContext";
import { quietMoment, type AheadProps } from "../../frame/pages/pageWarmers";
import { answerCache, anyFlightRunning, askAhead } from "../../frame/queries/queryCache";
import type { QueryArgs, QueryName } from "../../frame/queries/queryTable";
import { useClock, type Clock } from "../../frame/time/clock";
import { layOutChartLabels, shapeMadeUpChart } from "./chartWarmUp";
import { rememberedPickers, type HeldPickers } from "./heldPickers";
import { chartValue } from "./ResultsChart";
import { replacesHeld } from "./reportsChoices";
import { kindsArgs, preferredCurrency, reportsRequests, type ReportsRequests } from "./reportsRequests";
import { readReportsValue, type ReportsView } from "./reportsValue";

/** More rounds than the page ever needs before its report stops replacing the one it holds. */
const MOST_ROUNDS = 4;

/**
 * Asks ahead the requests the page makes on opening with these choices, in
 * the order it makes them: the dashboard's games, then the report, taking
 * each answer as the page takes it (the held report picks the money kind and
 * table size), until the page would ask nothing new; the chart is asked with
 * the report it goes with. Stops at a failure, which the page meets itself.
 */
export async function askReportsAhead(view: ReportsView, preferred: Currency | null, clock: Clock, stopped: () => boolean = () => false): Promise<void> {
  const kindsAnswer = askAhead("dashboard", kindsArgs(clock));
  // The pickers the page starts from, as it takes them.
  let held: HeldPickers | null = rememberedPickers(view);
  // What the page asks before the games are known, taking both to exist,
  // leaves beside the games: most histories hold both, and the report, the
  // chart (once pickers are held) and the tournaments then need not wait for them.
  const guess = reportsRequests(view, null, held, preferred, clock);
  void askAhead("report", guess.report);
  if (guess.chart !== null) void askAhead("resultsChart", guess.chart);
  if (awaitsTournaments(guess)) void askAhead("tournaments", guess.tournaments);
  const kinds = await kindsAnswer;
  if (kinds === null || stopped()) return;
  const asked = new Set<string>();
  for (let round = 0; round < MOST_ROUNDS; round++) {
    const asks = reportsRequests(view, kinds, held, preferred, clock);
    const wanted: [QueryName, QueryArgs][] = [["report", asks.report]];
    if (asks.chart !== null) wanted.push(["resultsChart", asks.chart]);
    if (awaitsTournaments(asks)) wanted.push(["tournaments", asks.tournaments]);
    const fresh = wanted.filter(([name, args]) => !asked.has(`${name}\n${JSON.stringify(args)}`));
    if (fresh.length === 0) return;
    for (const [name, args] of fresh) asked.add(`${name}\n${JSON.stringify(args)}`);
    const [report] = await Promise.all([askAhead("report", asks.report), ...fresh.filter(([name]) => name !== "report").map(([name, args]) => askAhead(name, args))]);
    if (report === null || stopped()) return;
    if (replacesHeld(held, report)) held = report;
  }
}

/**
 * Whether the page opened on these requests waits for the tournaments: in the
 * tournament game, whose pickers follow them. Cash shows none and asks them
 * once its chart is drawn; asked ahead, they would be made beside the chart.
 */
function awaitsTournaments(asks: ReportsRequests): asks is ReportsRequests & { tournaments: NonNullable<ReportsRequests["tournaments"]> } {
  return asks.game === "tournament" && asks.tournaments !== null;
}

/**
 * Which of its first answers the page opened with these choices will wait for
 * the back end to make: those it asks and finds not kept.
 */
export function awaitedAnswers(view: ReportsView, preferred: Currency | null, clock: Clock): { report: boolean; chart: boolean } {
  const asks = reportsRequests(view, null, rememberedPickers(view), preferred, clock);
  return {
    report: !answerCache.has("report", JSON.stringify(asks.report)),
    chart: asks.chart !== null && !answerCache.has("resultsChart", JSON.stringify(asks.chart)),
  };
}

/**
 * How long the ask-ahead gives way to other requests. On a large history the
 * start page's own requests keep the back end busy for seconds after start-up;
 * the back end answers several requests at once, so past this the ask-ahead
 * asks beside them rather than after them, and the page's slow answers are
 * kept before the user is likely to open it.
 */
export const GIVE_WAY_MS = 500;

/**
 * Whether the ask-ahead still waits: always while the all-in EV loop works (its
 * writes and its work on the page's thread would both be slowed), and while
 * other requests run, for the first `GIVE_WAY_MS` after it began to wait.
 */
export function aheadWaits(loopRunning: boolean, requestsRunning: boolean, waitingMs: number): boolean {
  return loopRunning || (requestsRunning && waitingMs < GIVE_WAY_MS);
}

/**
 * The Reports page's ask-ahead, rendered by the frame shortly after start-up,
 * and with `now` while the user opens the page, when it also shapes a made-up
 * chart and lays out the chart's labels while the page's own chart is made;
 * it draws nothing.
 */
export function ReportsAhead({ now = false }: AheadProps) {
  const frame = useFrame();
  const clock = useClock();
  const inputs = useRef({ view: readReportsValue(frame.pageValues.reports).view, preferred: preferredCurrency(frame.pageValues.money), clock });
  useEffect(() => {
    let gone = false;
    const stopped = () => gone;
    const { view, preferred, clock } = inputs.current;
    const ask = () => void askReportsAhead(view, preferred, clock, stopped);
    const warming: ReturnType<typeof setTimeout>[] = [];
    if (now) {
      const awaited = awaitedAnswers(view, preferred, clock);
      ask();
      // While the back end makes the chart, the page's thread has little to
      // do: the chart's code runs there once, and the chart's kinds of label
      // are laid out once, so that the chart's first drawing runs code that
      // has run before and does not pay for the window's first labels of each
      // kind. Two tasks, so that an answer can come in between. The page's
      // own texts are laid out by its first drawing, which waits for the
      // report only and so comes while the chart is made.
      if (awaited.chart) {
        warming.push(setTimeout(() => shapeMadeUpChart(chartValue), 0));
        warming.push(setTimeout(() => layOutChartLabels(), 0));
      }
    } else {
      const since = performance.now();
      void quietMoment(() => aheadWaits(evLoop.running, anyFlightRunning(), performance.now() - since), stopped).then((quiet) => {
        if (quiet) ask();
      });
    }
    return () => {
      gone = true;
      warming.forEach(clearTimeout);
    };
  }, [now]);
  return null;
}
