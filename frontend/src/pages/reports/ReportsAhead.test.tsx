import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { FrameProvider, type FrameApi } from "../../frame/FrameContext";
import { answerCache, anyFlightRunning, holdForAnswers, sharedAsk } from "../../frame/queries/queryCache";
import { sharedClock } from "../../frame/time/clock";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { answerFrameAsks, reportsInFrame } from "../../test/reportsFrame";
import { rememberPickers } from "./heldPickers";
import { aheadWaits, askReportsAhead, awaitedAnswers, GIVE_WAY_MS, ReportsAhead } from "./ReportsAhead";
import { reportsRequests } from "./reportsRequests";
import type { Report } from "./reportRows";
import { readReportsValue } from "./reportsValue";

let fake: FakeBridge;

beforeEach(() => {
  window.localStorage.clear();
  fake = installFakeBridge();
  answerFrameAsks(fake);
  fake.answer("tournaments", () => []);
});
afterEach(removeFakeBridge);

const group = { key: "all", hands: 120, net: 300, netBb: 30, evBb: 25, sawFlop: 40, showdowns: 12, wonAtShowdown: 6 };

const framed = (reports: unknown, money: unknown) => reportsInFrame(reports, money, ["pokerstars", "winamax"]);

const asked = (commands: string[], from = 0) =>
  fake.calls
    .slice(from)
    .filter((call) => commands.includes(call.command))
    .map((call) => `${call.command} ${JSON.stringify(call.args)}`);

// Each case has its own period, so that no answer kept by an earlier case serves it.
const CASES: { name: string; view: Record<string, unknown>; preferred: string | null; report: Pick<Report, "tableSizes" | "moneyKinds">; chart: boolean }[] = [
  {
    name: "cash with no money chosen, in a history of two kinds: the page asks again with the most played",
    view: { period: "all" },
    preferred: null,
    report: { tableSizes: [6, 9], moneyKinds: [{ money: "usd", hands: 90 }, { money: "eur", hands: 30 }] },
    chart: true,
  },
  {
    name: "cash with a saved money and table size the history lacks",
    view: { period: "30d", money: "gbp", tableSize: "2", site: "pokerstars" },
    preferred: "eur",
    report: { tableSizes: [6], moneyKinds: [{ money: "eur", hands: 120 }] },
    chart: true,
  },
  {
    name: "tournaments, whose chart is asked with the report",
    view: { period: "year", game: "tournament", tableSize: "9" },
    preferred: "usd",
    report: { tableSizes: [6, 9], moneyKinds: [] },
    chart: true,
  },
  {
    name: "the sessions tab, which asks no chart",
    view: { period: "today", tab: "time", timeGrouping: "hour" },
    preferred: "usd",
    report: { tableSizes: [6], moneyKinds: [{ money: "usd", hands: 120 }] },
    chart: false,
  },
];

describe("the Reports page asked ahead", () => {
  it.each(CASES)("asks what the page asks first, and the page opens on it at once: $name", async ({ view, preferred, report, chart }) => {
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...report }));
    fake.answer("results_chart", () => [
      { hands: 0, net: 0, ev: 0, showdown: 0, nonShowdown: 0, at: null },
      { hands: 120, net: 30, ev: 25, showdown: 20, nonShowdown: 10, at: "2026-03-14T20:00:00Z" },
    ]);
    const saved = { introDone: true, view };
    const money = preferred === null ? null : { currency: preferred };
    await askReportsAhead(readReportsValue(saved).view, preferred === null ? null : (preferred as "usd"), sharedClock());
    expect(anyFlightRunning()).toBe(false);
    const ahead = asked(["report", "results_chart"]);
    expect(ahead.some((call) => call.startsWith("results_chart"))).toBe(chart);

    const opened = fake.calls.length;
    holdForAnswers();
    render(framed(saved, money));
    // Drawn from the answers asked ahead, in the first paint.
    if (chart) {
      expect(screen.getByTestId("tile-hands").textContent).toContain("120");
      expect(screen.getByTestId("results-chart")).toBeTruthy();
    } else expect(screen.getByRole("table")).toBeTruthy();
    expect(screen.queryByText("Reading your hands…")).toBeNull();
    await act(async () => {});
    const page = asked(["report", "results_chart"], opened);
    expect(page.length).toBeGreaterThan(0);
    // The page's requests are the last ones asked ahead, each once.
    expect(page).toEqual(ahead.slice(ahead.length - page.length));
    expect(asked(["dashboard"], opened)).toEqual(asked(["dashboard"]).slice(0, 1));
  });
});

describe("the Reports ask-ahead's wait", () => {
  it.each([
    { loop: true, requests: false, waited: 0, waits: true },
    { loop: true, requests: false, waited: GIVE_WAY_MS * 10, waits: true },
    { loop: false, requests: true, waited: 0, waits: true },
    { loop: false, requests: true, waited: GIVE_WAY_MS - 1, waits: true },
    { loop: false, requests: true, waited: GIVE_WAY_MS, waits: false },
    { loop: false, requests: false, waited: 0, waits: false },
  ])("with the EV loop running $loop, requests running $requests, after $waited ms: waits $waits", ({ loop, requests, waited, waits }) => {
    expect(aheadWaits(loop, requests, waited)).toBe(waits);
  });
});

describe("the Reports ask-ahead when the page is opened", () => {
  // The games' answer kept by the cases above would serve these at once.
  beforeEach(() => answerCache.clear());

  it.each([
    // Cash shows no tournaments: the page asks them once its chart is drawn.
    { game: "cash", besideGames: ["dashboard", "report"], tournaments: 0 },
    { game: "tournament", besideGames: ["dashboard", "report", "results_chart", "tournaments"], tournaments: 1 },
  ])("asks the report beside the games, not after them, and the tournaments only in their own game: $game", async ({ game, besideGames, tournaments }) => {
    let games: (value: unknown) => void = () => {};
    fake.answer("dashboard", () => new Promise((resolve) => (games = resolve)));
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, tableSizes: [6], moneyKinds: [{ money: "usd", hands: 120 }] }));
    fake.answer("results_chart", () => []);
    const done = askReportsAhead(readReportsValue({ view: { period: "7d", game } }).view, null, sharedClock());
    await act(async () => {});
    expect(fake.calls.map((call) => call.command)).toEqual(besideGames);
    games({ cash: [], tournaments: [], anyCash: true, anyTournaments: true, recentCash: false, recentTournaments: false });
    await done;
    // With both games there, the first report was the right one: it is not asked twice.
    expect(asked(["report"]).filter((call) => call.includes('"money":null') || game === "tournament")).toHaveLength(1);
    expect(asked(["results_chart"])).toHaveLength(1);
    expect(asked(["tournaments"])).toHaveLength(tournaments);
  });

  it.each([
    { now: true, asks: true },
    { now: false, asks: false },
  ])("with now $now asks while other requests run: $asks", async ({ now, asks }) => {
    // Another page's request that is still on its way.
    fake.answer("hands_page", () => new Promise(() => {}));
    void sharedAsk("handsPage", JSON.stringify({ busy: now }), 0);
    const frame = { pageValues: { reports: { view: { period: "year" } }, money: null } } as unknown as FrameApi;
    render(
      <FrameProvider value={frame}>
        <ReportsAhead now={now} />
      </FrameProvider>,
    );
    await act(async () => {});
    expect(asked(["dashboard"]).length > 0).toBe(asks);
  });
});

describe("the chart's code run ahead while the page is opened", () => {
  beforeEach(() => answerCache.clear());

  const kinds = { tableSizes: [6], moneyKinds: [{ money: "usd", hands: 120 }] };
  it.each([
    { name: "a tournament chart not kept: the page waits for the back end", view: { period: "all", game: "tournament" }, held: false, kept: false, awaited: { report: true, chart: true } },
    { name: "a cash chart asked with the pickers kept from the last open", view: { period: "all" }, held: true, kept: false, awaited: { report: true, chart: true } },
    { name: "the same answers kept already: the page draws them at once", view: { period: "all" }, held: true, kept: true, awaited: { report: false, chart: false } },
    { name: "cash without kept pickers: the chart waits for the report, asked later", view: { period: "all" }, held: false, kept: false, awaited: { report: true, chart: false } },
    { name: "a tab without the chart", view: { period: "all", tab: "where" }, held: true, kept: false, awaited: { report: true, chart: false } },
  ])("$name", ({ view, held, kept, awaited }) => {
    const saved = readReportsValue({ view }).view;
    if (held) rememberPickers({ game: saved.game, period: saved.period, site: saved.site }, kinds);
    const clock = sharedClock();
    const asks = reportsRequests(saved, null, held ? kinds : null, "usd", clock);
    if (kept) {
      answerCache.keep("report", JSON.stringify(asks.report), { rows: [], total: group, pendingAllIns: 0, ...kinds });
      if (asks.chart !== null) answerCache.keep("resultsChart", JSON.stringify(asks.chart), []);
    }
    expect(awaitedAnswers(saved, "usd", clock)).toEqual(awaited);
  });

  it.each([
    { name: "the chart's labels, while the page's chart is made", view: { period: { from: "2020-01-01", to: "2020-01-31" }, game: "tournament" }, labels: true },
    // The page's own first drawing comes with the report, while the chart is
    // made: laying out its texts ahead would hold the report's answer back.
    { name: "nothing for a page that asks no chart", view: { period: { from: "2020-02-01", to: "2020-02-28" }, tab: "where" }, labels: false },
    { name: "nothing for a page whose answers are kept", view: { period: { from: "2020-03-01", to: "2020-03-31" }, game: "tournament" }, kept: true, labels: false },
  ])("lays out $name, and leaves nothing in the window", async ({ view, kept = false, labels: runs }) => {
    if (kept) {
      const asks = reportsRequests(readReportsValue({ view }).view, null, null, null, sharedClock());
      answerCache.keep("report", JSON.stringify(asks.report), { rows: [], total: group, pendingAllIns: 0, tableSizes: [], moneyKinds: [] });
      if (asks.chart !== null) answerCache.keep("resultsChart", JSON.stringify(asks.chart), []);
    }
    // The answers stay on their way while the chart's code runs.
    const answers: (() => void)[] = [];
    const later = (value: unknown) => () => new Promise((resolve) => answers.push(() => resolve(value)));
    fake.answer("report", later({ rows: [group], total: group, pendingAllIns: 0, tableSizes: [6], moneyKinds: [] }));
    fake.answer("results_chart", later([]));
    const frame = { pageValues: { reports: { view }, money: null } } as unknown as FrameApi;
    const laidOut: Node[] = [];
    const watch = new MutationObserver((changes) => changes.forEach((change) => laidOut.push(...change.addedNodes)));
    watch.observe(document.body, { childList: true });
    const page = render(
      <FrameProvider value={frame}>
        <ReportsAhead now />
      </FrameProvider>,
    );
    await act(async () => new Promise((resolve) => setTimeout(resolve, 10)));
    watch.disconnect();
    const labels = laidOut.filter((node) => node instanceof HTMLElement && node.querySelector("svg text") !== null);
    expect(labels.length > 0).toBe(runs);
    expect(laidOut.some((node) => node instanceof HTMLElement && node.querySelector("span") !== null)).toBe(false);
    expect(labels.every((node) => !document.body.contains(node))).toBe(true);
    expect(document.body.children).toHaveLength(1);
    page.unmount();
    await act(async () => answers.forEach((answer) => answer()));
  });
});

describe("the Reports page opened again after a restart", () => {
  beforeEach(() => answerCache.clear());

  const twoKinds = { tableSizes: [6, 9], moneyKinds: [{ money: "usd", hands: 90 }, { money: "eur", hands: 30 }] };
  const openPage = async (view: Record<string, unknown>) => {
    const saved = { introDone: true, view };
    await askReportsAhead(readReportsValue(saved).view, null, sharedClock());
    holdForAnswers();
    const page = render(framed(saved, null));
    await act(async () => {});
    return page;
  };

  it.each([
    {
      name: "the kinds held last time still hold: the report is asked once, in the money kind shown, and the chart beside it",
      answered: twoKinds,
      reports: ['"money":"usd"'],
    },
    {
      name: "the history changed meanwhile: the page follows the fresh report",
      answered: { tableSizes: [6], moneyKinds: [{ money: "eur", hands: 120 }] },
      reports: ['"money":"usd"', '"money":"eur"'],
    },
  ])("$name", async ({ answered, reports }) => {
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...twoKinds }));
    fake.answer("results_chart", () => []);
    const view = { period: "all" };
    (await openPage(view)).unmount();
    // A fresh start: nothing kept but the window's storage.
    answerCache.clear();
    const opened = fake.calls.length;
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...answered }));
    const done = askReportsAhead(readReportsValue({ introDone: true, view }).view, null, sharedClock());
    // Asked before any answer came.
    expect(asked(["report", "results_chart"], opened).map((call) => call.split(" ")[0])).toEqual(["report", "results_chart"]);
    await done;
    holdForAnswers();
    render(framed({ introDone: true, view }, null));
    await act(async () => {});
    const money = (call: string) => /"money":(null|"[a-z]+")/.exec(call)?.[0];
    expect([...new Set(asked(["report"], opened).map(money))]).toEqual(reports);
    expect(asked(["report"], opened).some((call) => call.includes('"money":null'))).toBe(false);
  });

  it("takes no pickers kept for other choices", async () => {
    rememberPickers({ game: null, period: "30d", site: null }, twoKinds);
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...twoKinds }));
    fake.answer("results_chart", () => []);
    await askReportsAhead(readReportsValue({ view: { period: "year" } }).view, null, sharedClock());
    expect(asked(["report"])[0]).toContain('"money":null');
  });
});
