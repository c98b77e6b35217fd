import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { MainFrame } from "./MainFrame";
import { PokerClientRulesProvider } from "./pokerClientRules";
import { useFrame } from "./FrameContext";
import type { PageComponents } from "./pages/pageTable";
import type { AheadProps, PageWarmer } from "./pages/pageWarmers";
import { startPage } from "./pages/pageTable";
import { storeReopenPage, takeReopenPage } from "./reopenPage";
import { defaultSettings } from "./settings";

function Dashboard() {
  const { navigate } = useFrame();
  return (
    <>
      <h1>Dashboard page</h1>
      <button onClick={() => navigate("settings-data")}>open your data</button>
      <button onClick={() => navigate("odds")}>open odds</button>
    </>
  );
}
const Settings = () => <h1>Settings page</h1>;
const Players = () => <h1>Players page</h1>;
const PAGES: PageComponents = { dashboard: Dashboard, settings: Settings, players: Players };

let fake: FakeBridge;

beforeEach(() => {
  fake = installFakeBridge();
  fake.answer("poker_clients_running", () => []);
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
});
afterEach(removeFakeBridge);

async function showFrame(reopen: string | null = null, pages: PageComponents = PAGES, warmers: PageWarmer[] = []) {
  const view = render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={{ ...defaultSettings(), onboarded: true }} pages={pages} reopen={reopen} warmers={warmers} />
    </PokerClientRulesProvider>,
  );
  await act(async () => {});
  return view;
}

const sidebar = () => within(screen.getByRole("navigation", { name: "Main" }));
const current = () => sidebar().getAllByRole("button").filter((button) => button.getAttribute("aria-current") === "page").map((button) => button.textContent);

describe("the sidebar", () => {
  it("lists only the built pages, in their sections", async () => {
    await showFrame();
    const labels = sidebar().getAllByRole("button").map((button) => button.textContent);
    // The table simulator's switch opens the foot, above Settings.
    expect(labels.slice(0, 4)).toEqual(["Dashboard", "Players", "Simulator", "Settings"]);
    expect(sidebar().queryByText("Hands")).toBeNull();
    expect(sidebar().queryByText("Setup")).toBeNull();
  });

  it("switches pages and highlights the one shown", async () => {
    await showFrame();
    expect(screen.getByText("Dashboard page")).toBeTruthy();
    expect(current()).toEqual(["Dashboard"]);
    await act(async () => sidebar().getByText("Players").click());
    expect(screen.getByText("Players page")).toBeTruthy();
    expect(current()).toEqual(["Players"]);
  });

  it("highlights Settings for a screen inside it, and shows a page not built as its label only", async () => {
    await showFrame();
    await act(async () => screen.getByText("open your data").click());
    expect(current()).toEqual(["Settings"]);
    expect(screen.queryByRole("heading", { level: 1 })?.textContent).toBe("");
    await act(async () => sidebar().getByText("Dashboard").click());
    await act(async () => screen.getByText("open odds").click());
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Odds calculator");
    expect(current()).toEqual([]);
  });

  it("has the page opened ask for its first answers with the click, before the page is drawn", async () => {
    const seen: string[] = [];
    const Ahead = ({ now }: AheadProps) => {
      seen.push(`asked ahead${now === true ? " at once" : ""}`);
      return null;
    };
    const DrawnPlayers = () => {
      seen.push("players drawn");
      return <h1>Players page</h1>;
    };
    await showFrame(null, { ...PAGES, players: DrawnPlayers }, [{ page: "players", Ahead }]);
    await act(async () => sidebar().getByText("Players").click());
    expect(screen.getByText("Players page")).toBeTruthy();
    expect(seen[0]).toBe("asked ahead at once");
    expect(seen).toContain("players drawn");
  });

  it("collapses to icons with their labels as names", async () => {
    await showFrame();
    await act(async () => sidebar().getByText("Collapse").click());
    expect(sidebar().queryByText("Players")).toBeNull();
    expect(sidebar().getByRole("button", { name: "Players" })).toBeTruthy();
    expect(sidebar().getByRole("button", { name: "Expand sidebar" })).toBeTruthy();
  });
});

describe("the page to reopen", () => {
  it("opens the stored page after a reload, and the start page on the next one", async () => {
    storeReopenPage("settings");
    const reopen = takeReopenPage();
    expect(startPage(reopen, PAGES)).toBe("settings");
    expect(startPage(takeReopenPage(), PAGES)).toBe("dashboard");
  });

  it.each([
    ["settings", { dashboard: Dashboard, settings: Settings }, "settings"],
    [null, { dashboard: Dashboard, settings: Settings }, "dashboard"],
    ["no-such-page", { dashboard: Dashboard }, "dashboard"],
    ["players", { settings: Settings }, "settings"],
    [null, { settings: Settings, players: Players }, "players"],
  ] as const)("reopen %s with %j starts on %s", (reopen, pages, page) => {
    expect(startPage(reopen, pages as PageComponents)).toBe(page);
  });

  it("starts the frame on the reopened page", async () => {
    await showFrame("settings");
    expect(screen.getByText("Settings page")).toBeTruthy();
    expect(current()).toEqual(["Settings"]);
  });
});

describe("the frame's banners and notices", () => {
  it("shows the newer-version banner with both numbers", async () => {
    fake.answer("database_problem", () => ({ kind: "newerVersion", found: 27, supported: 26 }));
    await showFrame();
    const banner = screen.getByRole("alert");
    expect(banner.textContent).toContain("Your data was saved by a newer version of Tarsk HUD");
    expect(banner.textContent).toContain("database version 27, this app reads up to 26");
    await act(async () => within(banner).getByText("Open data folder").click());
    expect(fake.calls.map((call) => call.command)).toContain("open_data_folder");
  });

  it("follows the database's problem as the back end tells it", async () => {
    fake.answer("database_problem", () => null);
    await showFrame();
    expect(screen.queryByRole("alert")).toBeNull();

    await act(async () => fake.emit("database:problem", { kind: "cannotWrite" }));
    const banner = screen.getByRole("alert");
    expect(banner.textContent).toContain("Tarsk HUD cannot save to its database");
    await act(async () => within(banner).getByText("Open data folder").click());
    expect(fake.calls.map((call) => call.command)).toContain("open_data_folder");

    await act(async () => fake.emit("database:problem", { kind: "damaged" }));
    expect(screen.getByRole("alert").textContent).toContain("Tarsk HUD’s database is damaged");

    await act(async () => fake.emit("database:problem", null));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it.each([
    [["ggpoker"], "Resting while GGPoker is open"],
    [["partypoker", "winamax"], "Resting while Party Poker is open"],
    [["partypoker", "ggpoker"], "Resting while GGPoker is open"],
  ])("rests the analysis pages while %j run", async (running, title) => {
    fake.answer("poker_clients_running", () => running);
    await showFrame();
    expect(screen.getByText(title)).toBeTruthy();
    await act(async () => within(screen.getByRole("main")).getByRole("button", { name: "Settings" }).click());
    expect(screen.getByText("Settings page")).toBeTruthy();
  });
});

describe("the HUD status", () => {
  it("counts the tables and opens their list from two on", async () => {
    fake.answer("overlay_status", () => ({
      tables: 2,
      canReadTitles: true,
      simulated: false,
      winamaxPlayground: false,
      open: [
        { site: "winamax", name: "Paris", table: null, tournamentId: null, buyIn: null, level: null, smallBlind: 5, bigBlind: 10, currency: "eur", players: 5, maxSeats: 6, heroStack: 1250 },
        { site: "winamax", name: "Sunday", table: "3", tournamentId: "88", buyIn: "€10", level: 4, smallBlind: 50, bigBlind: 100, currency: null, players: 6, maxSeats: 6, heroStack: 4300 },
      ],
    }));
    await showFrame();
    await act(async () => sidebar().getByText("HUD over 2 tables").click());
    const list = screen.getByRole("dialog", { name: "Tables open" });
    expect(list.textContent).toContain("Tournaments now · 1");
    expect(list.textContent).toContain("Sunday · Tournament 88");
    expect(list.textContent).toContain("Table 3 · €10 · Level 4 · 50/100 · 6 of 6 seats");
    expect(list.textContent).toContain("€0.05/€0.10 · 5 of 6 seats");
  });

  it("switches the HUD and shows a dialog when that fails", async () => {
    fake.answer("set_hud", () => Promise.reject("Could not save whether the HUD is shown over tables: denied"));
    await showFrame();
    expect(sidebar().getByText("No tables open")).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole("switch", { name: "Show the HUD over your tables" })));
    expect(fake.calls).toContainEqual({ command: "set_hud", args: { on: false } });
    expect(screen.getByRole("dialog", { name: "The HUD could not be switched" })).toBeTruthy();
  });

  it("says HUD off when no site would show it", async () => {
    fake.answer("set_hud", () => ({ ...defaultSettings(), overlay: { ...defaultSettings().overlay, live: false } }));
    await showFrame();
    await act(async () => fireEvent.click(screen.getByRole("switch", { name: "Show the HUD over your tables" })));
    expect(sidebar().getByText("HUD off")).toBeTruthy();
  });
});

describe("restored accounts", () => {
  it("asks about each account until the last is answered", async () => {
    const restored = ["Ann", "Bo"];
    fake.answer("answer_restored_account", (args) => {
      restored.splice(restored.indexOf(args.name as string), 1);
      return { ...defaultSettings(), restoredAccounts: [...restored], screenNames: args.mine ? [args.name] : [] };
    });
    render(
      <PokerClientRulesProvider>
        <MainFrame initialSettings={{ ...defaultSettings(), onboarded: true, restoredAccounts: ["Ann", "Bo"] }} pages={PAGES} reopen={null} />
      </PokerClientRulesProvider>,
    );
    await act(async () => {});
    const prompt = screen.getByRole("dialog", { name: "Whose hands are these?" });
    fireEvent.keyDown(prompt, { key: "Escape" });
    expect(screen.getByRole("dialog", { name: "Whose hands are these?" })).toBeTruthy();
    await act(async () => within(prompt).getByRole("button", { name: "That’s me: Ann" }).click());
    expect(within(prompt).queryByText("Ann")).toBeNull();
    expect(screen.getByRole("dialog", { name: "Whose hands are these?" })).toBeTruthy();
    await act(async () => within(prompt).getByRole("button", { name: "Not me: delete the hands of Bo" }).click());
    expect(screen.queryByRole("dialog", { name: "Whose hands are these?" })).toBeNull();
    expect(fake.calls.filter((call) => call.command === "answer_restored_account").map((call) => call.args)).toEqual([
      { name: "Ann", mine: true },
      { name: "Bo", mine: false },
    ]);
  });
});

vi.setConfig({ testTimeout: 15_000 });

describe("the frame's counters", () => {
  it("asks site detection again at once when a site is located", async () => {
    function Sites() {
      const { siteLocated } = useFrame();
      return <button onClick={siteLocated}>located</button>;
    }
    const lines: { what: string }[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args as { what: string }));
    await showFrame("sites", { sites: Sites });
    // Suggestions answered with something that is not a list are logged, and the page stays.
    expect(lines.map((line) => line.what)).toContain("Could not look for screen names");
    const detections = () => fake.calls.filter((call) => call.command === "detect_sites").length;
    const before = detections();
    await act(async () => screen.getByText("located").click());
    expect(detections()).toBe(before + 1);
    await act(async () => screen.getByText("located").click());
    expect(detections()).toBe(before + 2);
  });
});
