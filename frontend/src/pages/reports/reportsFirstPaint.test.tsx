import { act, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { holdForAnswers } from "../../frame/queries/queryCache";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { answerFrameAsks, reportsInFrame } from "../../test/reportsFrame";
import { rememberPickers } from "./heldPickers";
import { readReportsValue } from "./reportsValue";

let fake: FakeBridge;

beforeEach(() => {
  window.localStorage.clear();
  fake = installFakeBridge();
  answerFrameAsks(fake);
});
afterEach(removeFakeBridge);

const group = { key: "all", hands: 120, net: 300, netBb: 30, evBb: 25, sawFlop: 40, showdowns: 12, wonAtShowdown: 6 };
const pickers = { tableSizes: [6], moneyKinds: [{ money: "usd", hands: 120 }] };
const never = () => new Promise(() => {});

// Long enough that a loaded machine's late timers never close the wait window
// before a case has looked: whether the first paint waits is then up to the page.
const LONG_WAIT_WINDOW_MS = 60_000;

function renderPage(saved: object) {
  holdForAnswers(Date.now() + LONG_WAIT_WINDOW_MS);
  render(reportsInFrame(saved, null, ["pokerstars"]));
}

describe("the Reports page's first paint", () => {
  // Each case has its own period, so that no answer kept by an earlier case serves it.
  it.each([
    { name: "comes with the report while the cash chart is still made", view: { period: "7d" }, slow: "results_chart", painted: true },
    { name: "comes without the tournaments, which cash does not show", view: { period: "30d" }, slow: "tournaments", painted: true },
    { name: "waits for the tournaments in the tournament game, whose pickers follow them", view: { period: "year", game: "tournament" }, slow: "tournaments", painted: false },
  ])("$name", async ({ view, slow, painted }) => {
    const saved = { introDone: true, view };
    const chosen = readReportsValue(saved).view;
    rememberPickers({ game: chosen.game, period: chosen.period, site: chosen.site }, pickers);
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...pickers }));
    fake.answer("results_chart", () => []);
    fake.answer("tournaments", () => []);
    fake.answer(slow, never);
    // Inside the wait window, the answers given have come and the slow one never does.
    await act(async () => {
      renderPage(saved);
      await new Promise((resolve) => setTimeout(resolve, 60));
    });
    if (painted) await screen.findByTestId("reports-page", undefined, { timeout: 5000 });
    else expect(screen.queryByTestId("reports-page")).toBeNull();
    // Cash asks its tournaments once the chart is painted.
    await waitFor(() => expect(fake.calls.some((call) => call.command === slow)).toBe(true), { timeout: 5000 });
    if (painted) expect(screen.getByTestId("tile-hands").textContent).toContain("120");
  });
});

describe("the Reports page in cash", () => {
  it("asks the tournaments, which it does not show, only once its chart is painted", async () => {
    const saved = { introDone: true, view: { period: "90d" } };
    const chosen = readReportsValue(saved).view;
    rememberPickers({ game: chosen.game, period: chosen.period, site: chosen.site }, pickers);
    fake.answer("report", () => ({ rows: [group], total: group, pendingAllIns: 0, ...pickers }));
    let chart: (points: unknown) => void = () => {};
    fake.answer("results_chart", () => new Promise((resolve) => (chart = resolve)));
    fake.answer("tournaments", () => []);
    await act(async () => renderPage(saved));
    await screen.findByTestId("reports-page", undefined, { timeout: 5000 });
    expect(fake.calls.some((call) => call.command === "tournaments")).toBe(false);
    await act(async () => chart([
      { hands: 0, net: 0, ev: 0, showdown: 0, nonShowdown: 0, at: null },
      { hands: 120, net: 30, ev: 25, showdown: 20, nonShowdown: 10, at: "2026-03-14T20:00:00Z" },
    ]));
    expect(screen.getByTestId("results-chart")).toBeTruthy();
    expect(fake.calls.some((call) => call.command === "tournaments")).toBe(false);
    // Asked once the frame with the chart is painted, and only once.
    await waitFor(() => expect(fake.calls.some((call) => call.command === "tournaments")).toBe(true), { timeout: 5000 });
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(fake.calls.filter((call) => call.command === "tournaments")).toHaveLength(1);
  });
});
