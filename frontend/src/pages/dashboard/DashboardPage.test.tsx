import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { MainFrame } from "../../frame/MainFrame";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { defaultSettings } from "../../frame/settings";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { DashboardPage } from "./DashboardPage";

let fake: FakeBridge;

const NOW = Date.now();
const session = (id: number, net: number, daysAgo: number) => ({
  id,
  site: "pokerstars",
  format: "cash",
  currency: "usd",
  tournament: null,
  startedMs: NOW - daysAgo * 86_400_000,
  endedMs: NOW - daysAgo * 86_400_000 + 3_600_000,
  durationMinutes: 60,
  hands: 120,
  tables: ["Table"],
  stakes: [{ smallBlind: 1, bigBlind: 2 }],
  maxSeats: [6],
  net,
  netCurrency: "usd",
  netBb: net / 2,
});

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("sites_played", () => ["pokerstars"]);
  fake.answer("hands_page", () => ({ total: 0, all: 0, hands: [], shownCurrency: null, stakes: [], anyImported: false, anyTournament: false, anyCash: true, tournamentTitle: null }));
});
afterEach(removeFakeBridge);

// The board lays its widgets out by its measured width, which jsdom does not compute.
const clientWidth = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "clientWidth");
beforeAll(() => Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 1400 }));
afterAll(() => {
  // jsdom defines it on Element, so there is usually nothing of HTMLElement's own to put back.
  if (clientWidth !== undefined) Object.defineProperty(HTMLElement.prototype, "clientWidth", clientWidth);
  else Reflect.deleteProperty(HTMLElement.prototype, "clientWidth");
});

async function showDashboard(settings = defaultSettings()) {
  render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={{ ...settings, onboarded: true }} pages={{ dashboard: DashboardPage }} reopen={null} />
    </PokerClientRulesProvider>,
  );
  await act(async () => {});
  await act(async () => {});
}

describe("the dashboard page", () => {
  it("asks the user to import hands while there are none", async () => {
    fake.answer("dashboard", () => ({ cash: [], tournaments: [], anyCash: false, anyTournaments: false, recentCash: false, recentTournaments: false }));
    await showDashboard();
    expect(await screen.findByText("No hands yet")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Import hands" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Edit layout" })).toBeNull();
  });

  it("shows the key numbers of the last 30 days, and edits and stores the layout", async () => {
    fake.answer("dashboard", () => ({
      cash: [session(1, 500, 40), session(2, -150, 3), session(3, 250, 1)],
      tournaments: [],
      anyCash: true,
      anyTournaments: false,
      recentCash: true,
      recentTournaments: false,
    }));
    await showDashboard();
    const net = await screen.findByTestId("key-net");
    // The sessions of the last 30 days only: -1.50 + 2.50.
    expect(net.textContent).toContain("+$1");
    expect(within(net).getByText("2 sessions")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Edit layout" }));
    fireEvent.click(screen.getByRole("button", { name: "Add widgets" }));
    fireEvent.click(await screen.findByRole("button", { name: "Add Hand matrix" }));
    await act(async () => {});
    const saved = fake.calls.filter((call) => call.command === "update_settings").at(-1);
    const stored = (saved?.args.patch as { dashboard: { places: { widget: string; x: number; w: number }[] } }).dashboard;
    expect(stored.places.at(-1)).toMatchObject({ widget: "handMatrix", x: 0, w: 8 });
  });
});

describe("the best and worst widget", () => {
  it("shows its biggest pots as waiting until their hands come, not as none", async () => {
    fake.answer("dashboard", () => ({
      // Sessions older than 30 days: the board shows all time, a scope no other test asks the pots for.
      cash: [session(11, 500, 61), session(12, -150, 60)],
      tournaments: [],
      anyCash: true,
      anyTournaments: false,
      recentCash: false,
      recentTournaments: false,
    }));
    let answerPots: (value: unknown) => void = () => {};
    const pots = new Promise((resolve) => (answerPots = resolve));
    fake.answer("hands_page", () => pots);
    await showDashboard();
    await screen.findByText("Biggest pot won");
    expect(screen.queryByText("No pot won in this period")).toBeNull();
    expect(document.querySelectorAll("[data-widget='records'] [data-waiting]").length).toBe(2);
    await act(async () =>
      answerPots({ total: 0, all: 0, hands: [], shownCurrency: null, stakes: [], anyImported: false, anyTournament: false, anyCash: true, tournamentTitle: null }),
    );
    expect(await screen.findByText("No pot won in this period")).toBeTruthy();
    expect(document.querySelectorAll("[data-widget='records'] [data-waiting]").length).toBe(0);
  });
});

describe("the results graph", () => {
  const tournament = (overrides: Record<string, unknown>) => ({
    sessionId: 1, tournamentId: 1, site: "pokerstars", buyIn: "$1", buyInCents: null, currency: "usd", entries: 1, costCents: null,
    startedMs: NOW - 86_400_000, durationMinutes: 5, hands: 1, place: null, finished: false, prizeCents: null, bountiesCents: 0,
    prizeUnknown: false, netCents: null, title: null, ...overrides,
  });
  const graph = () => document.querySelector("[data-widget='resultsGraph']")!;

  it("shows its empty state for tournaments whose results the hands do not tell, not an axis of zeros", async () => {
    fake.answer("dashboard", () => ({ cash: [], tournaments: [tournament({})], anyCash: false, anyTournaments: true, recentCash: false, recentTournaments: true }));
    await showDashboard();
    await screen.findByText("Nothing to draw yet: the hands do not tell what these tournaments cost or paid.");
    expect(graph().querySelector("svg text")).toBeNull();
  });

  it("draws one tournament as a line from nothing to its result, not an axis alone", async () => {
    fake.answer("dashboard", () => ({
      cash: [],
      tournaments: [tournament({ costCents: 500, buyInCents: 500, prizeCents: 2480, netCents: 1980, finished: true, place: 1 })],
      anyCash: false, anyTournaments: true, recentCash: false, recentTournaments: true,
    }));
    await showDashboard();
    await screen.findByText("Net won graph");
    const line = graph().querySelector("svg path")?.getAttribute("d") ?? "";
    expect(line).toMatch(/^M[\d.]+,[\d.]+L[\d.]+,[\d.]+$/);
  });

  it("gives a flat line an axis whose labels read apart", async () => {
    fake.answer("dashboard", () => ({ cash: [session(1, 0, 2), session(2, 0, 1)], tournaments: [], anyCash: true, anyTournaments: false, recentCash: true, recentTournaments: false }));
    await showDashboard();
    await screen.findByTestId("key-net");
    // The widgets draw after the key numbers, in a frame of their own on a busy machine.
    await waitFor(() => expect(graph()?.querySelector("svg text")).toBeTruthy());
    const labels = [...graph().querySelectorAll("svg text")].map((text) => text.textContent);
    expect(labels.length).toBeGreaterThan(1);
    expect(new Set(labels).size).toBe(labels.length);
    expect(labels).toContain("$0");
  });
});
