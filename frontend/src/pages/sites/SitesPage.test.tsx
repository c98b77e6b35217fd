import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, onTestFinished, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { MainFrame } from "../../frame/MainFrame";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { changeBrowserSettings, defaultSettings, type Settings, type SiteId } from "../../frame/settings";
import { SettingsPage } from "../settings/SettingsPage";
import { SitesPage } from "./SitesPage";
import type { SiteCheck } from "../../frame/frameShapes";

vi.setConfig({ testTimeout: 15_000 });

const FOLDER = "/Users/ann/Library/Application Support/PokerStars/HandHistory/Ann";
const READY: SiteCheck = { site: "pokerstars", status: "ok", handHistory: "ok", handHistoryPath: FOLDER, tournamentSummaries: "ok" };
const NOTHING: SiteCheck = { site: "winamax", status: "actionNeeded", handHistory: "actionNeeded", tournamentSummaries: "actionNeeded" };

let fake: FakeBridge;
let stored: Settings;
let checks: SiteCheck[];
let found: Partial<Record<SiteId, string[]>>;

/** The back end of a test: the settings it keeps, its site checks and the names found per site. */
function backEnd() {
  fake = installFakeBridge();
  stored = defaultSettings();
  checks = [READY, NOTHING];
  found = {};
  fake.answer("poker_clients_running", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("detect_sites", () => checks);
  fake.answer("get_settings", () => stored);
  fake.answer("screen_name_suggestions", (args) => (args.site === null ? [] : (found[args.site as SiteId] ?? [])));
  fake.answer("add_screen_name", (args) => {
    const name = args.name as string;
    stored = { ...stored, screenNames: [...stored.screenNames, name], accountSites: { ...stored.accountSites, [name]: [args.site as SiteId] } };
    return stored;
  });
  fake.answer("remove_screen_name", (args) => {
    stored = { ...stored, screenNames: stored.screenNames.filter((name) => name !== args.name), accountSites: {} };
    return stored;
  });
}

beforeEach(backEnd);
afterEach(removeFakeBridge);

const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));

async function showSites(initial: Settings = stored, reopen = "sites") {
  render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={initial} pages={{ settings: SettingsPage, sites: SitesPage }} reopen={reopen} />
    </PokerClientRulesProvider>,
  );
  await settle();
  await settle();
}

const row = (site: string) => within(screen.getByRole("region", { name: site }));
const header = (site: string) => row(site).getAllByRole("button")[0];
const commands = (name: string) => fake.calls.filter((call) => call.command === name).map((call) => call.args);

describe("a site's row", () => {
  it("opens by itself on a ready site whose found name is not confirmed, until the user closes it", async () => {
    // Site detection asks again every 3 s; the clock is moved on instead of waited for.
    vi.useFakeTimers({ shouldAdvanceTime: true });
    onTestFinished(() => void vi.useRealTimers());
    found = { pokerstars: ["Ann"] };
    await showSites();
    expect(header("PokerStars").getAttribute("aria-expanded")).toBe("true");
    expect(header("PokerStars").textContent).toContain("Next: Your accounts");
    expect(header("PokerStars").textContent).not.toContain("Ready");
    expect(header("Winamax").getAttribute("aria-expanded")).toBe("false");
    expect(header("Winamax").textContent).toContain("Not found");
    expect(header("Winamax").textContent).toContain("Next: Poker client");
    expect(row("Winamax").queryByRole("button", { name: "Locate Winamax" })).toBeNull();

    await act(async () => header("PokerStars").click());
    expect(header("PokerStars").getAttribute("aria-expanded")).toBe("false");
    checks = [{ ...READY }, NOTHING];
    await act(() => vi.advanceTimersByTimeAsync(3100));
    expect(header("PokerStars").getAttribute("aria-expanded")).toBe("false");
  });

  it("lists every site as needing action when site detection fails", async () => {
    fake.answer("detect_sites", () => Promise.reject("Command detect_sites not found"));
    await showSites();
    const rows = screen.getAllByRole("region").map((region) => region.getAttribute("aria-label"));
    expect(rows).toEqual(["PokerStars", "Winamax", "Party Poker", "GGPoker"]);
    for (const site of rows.slice(0, 3)) expect(header(site!).textContent).toContain("Next: Poker client");
  });

  it("shows GGPoker as import only, with no folder to choose, and leads to Import hands", async () => {
    await showSites();
    const gg = row("GGPoker");
    expect(gg.getByText("Import only")).toBeTruthy();
    expect(gg.queryByRole("button", { name: /Choose the folder/ })).toBeNull();
    expect(gg.queryByRole("button", { name: /Locate/ })).toBeNull();
    expect(screen.getAllByRole("region", { name: "GGPoker" })).toHaveLength(1);
    await act(async () => gg.getByRole("button", { name: "Import hands" }).click());
    await settle();
    expect(screen.queryByRole("region", { name: "GGPoker" })).toBeNull();
  });
});

describe("a client found in a Wine prefix", () => {
  it("names the prefix under the client and offers no Locate step", async () => {
    const prefix = "/home/ann/Games/pokerstars";
    checks = [{ ...READY, handHistoryPath: `${prefix}/drive_c/users/ann/AppData/Local/PokerStars/HandHistory`, winePrefix: prefix }, NOTHING];
    await showSites();
    await act(async () => header("PokerStars").click());
    expect(row("PokerStars").getByText("In the Wine prefix")).toBeTruthy();
    expect(row("PokerStars").getByText(prefix)).toBeTruthy();
    expect(row("PokerStars").queryByRole("button", { name: "Locate PokerStars" })).toBeNull();
    expect(row("PokerStars").queryByRole("button", { name: "Choose the folder" })).toBeNull();
    await act(async () => header("Winamax").click());
    expect(row("Winamax").queryByText("In the Wine prefix")).toBeNull();
  });
});

describe("your accounts on the Poker sites page", () => {
  it("adds a typed name to the site's list, and offers Add an account again once the last is removed", async () => {
    await showSites();
    expect(header("PokerStars").textContent).toContain("Ready");
    expect(header("PokerStars").textContent).toContain("No account yet");
    await act(async () => header("PokerStars").click());
    await act(async () => row("PokerStars").getByRole("button", { name: "Add an account" }).click());
    fireEvent.change(row("PokerStars").getByLabelText("Screen name, exactly as the poker site shows it"), { target: { value: "Ann" } });
    fireEvent.click(row("PokerStars").getByRole("checkbox"));
    await act(async () => row("PokerStars").getByRole("button", { name: "Add account" }).click());
    await settle();

    expect(commands("add_screen_name")).toEqual([{ name: "Ann", ownAccount: true, site: "pokerstars" }]);
    expect(within(row("PokerStars").getByRole("list", { name: "Your accounts" })).getByText("Ann")).toBeTruthy();
    expect(header("PokerStars").textContent).toContain("Ann");
    expect(row("Winamax").queryByText("Ann")).toBeNull();

    await act(async () => row("PokerStars").getByRole("button", { name: "Remove Ann" }).click());
    await act(async () => row("PokerStars").getByRole("button", { name: "Remove" }).click());
    await settle();
    expect(commands("remove_screen_name")).toEqual([{ name: "Ann", site: "pokerstars" }]);
    expect(row("PokerStars").queryByRole("list", { name: "Your accounts" })).toBeNull();
    expect(row("PokerStars").getByRole("button", { name: "Add an account" })).toBeTruthy();
  });
});

describe("locating a site's client or folder", () => {
  it("shows a refusal in That will not do, asks detection again after a located folder, and shows a failure", async () => {
    const lines: unknown[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args));
    fake.answer("locate_site", () => ({ kind: "refused", problem: "That is not the Winamax client" }));
    fake.answer("locate_hand_history", () => ({ kind: "located" }));
    await showSites();
    await act(async () => header("Winamax").click());

    await act(async () => row("Winamax").getByRole("button", { name: "Locate Winamax" }).click());
    const dialog = screen.getByRole("dialog", { name: "That will not do" });
    expect(within(dialog).getByText("That is not the Winamax client")).toBeTruthy();
    await act(async () => within(dialog).getByRole("button", { name: "Close" }).click());
    expect(screen.queryByRole("dialog")).toBeNull();

    const detections = commands("detect_sites").length;
    await act(async () => row("Winamax").getByRole("button", { name: "Choose the folder" }).click());
    await settle();
    expect(commands("locate_hand_history")).toEqual([{ site: "winamax" }]);
    expect(commands("detect_sites").length).toBe(detections + 1);
    expect(screen.queryByRole("dialog")).toBeNull();

    fake.answer("locate_site", () => Promise.reject("Could not keep where the client is: the disk is full"));
    await act(async () => row("Winamax").getByRole("button", { name: "Locate Winamax" }).click());
    await settle();
    expect(within(screen.getByRole("dialog", { name: "That will not do" })).getByText("Could not keep where the client is: the disk is full")).toBeTruthy();
    expect(lines).toContainEqual({ level: "error", what: "Could not keep where the client is", detail: "Could not keep where the client is: the disk is full" });
  });

  it("reads a site whose data was deleted again, and says so when that fails", async () => {
    stored = { ...stored, unreadSites: ["pokerstars"] };
    let fail = true;
    fake.answer("read_site_again", () => (fail ? Promise.reject("Could not read the site again: locked") : { ...stored, unreadSites: [] }));
    await showSites();
    expect(header("PokerStars").textContent).toContain("Not read");
    await act(async () => header("PokerStars").click());
    await act(async () => row("PokerStars").getByRole("button", { name: "Read again" }).click());
    await settle();
    expect(row("PokerStars").getByRole("alert").textContent).toBe("The site could not be read again. Try again.");
    fail = false;
    await act(async () => row("PokerStars").getByRole("button", { name: "Read again" }).click());
    await settle();
    expect(commands("read_site_again")).toEqual([{ site: "pokerstars" }, { site: "pokerstars" }]);
    expect(header("PokerStars").textContent).toContain("Ready");
    expect(row("PokerStars").getByText(FOLDER)).toBeTruthy();
  });
});

describe("the HUD switch of a site", () => {
  const withOverlay = (overlay: Partial<Settings["overlay"]>) => ({ ...stored, overlay: { ...stored.overlay, ...overlay } });

  it("switches Winamax with set_site_hud and asks before PokerStars, which is for testing", async () => {
    fake.answer("set_site_hud", (args) =>
      args.site === "winamax" ? withOverlay({ live: false }) : withOverlay({ pokerstarsTesting: true, hudSites: ["pokerstars"] }),
    );
    checks = [READY, NOTHING, { ...NOTHING, site: "partypoker" }];
    await showSites();
    await act(async () => header("Winamax").click());
    const winamax = row("Winamax").getByRole("switch", { name: "Show the HUD over Winamax tables" }) as HTMLInputElement;
    expect(winamax.checked).toBe(true);
    await act(async () => fireEvent.click(winamax));
    expect(commands("set_site_hud")).toEqual([{ site: "winamax", on: false, warned: false }]);
    expect(winamax.checked).toBe(false);

    await act(async () => header("PokerStars").click());
    const pokerstars = row("PokerStars").getByRole("switch", { name: "Show the HUD over PokerStars tables" }) as HTMLInputElement;
    expect(pokerstars.checked).toBe(false);
    await act(async () => fireEvent.click(pokerstars));
    await act(async () => within(screen.getByRole("dialog", { name: "The HUD over PokerStars tables is for testing" })).getByRole("button", { name: "Cancel" }).click());
    expect(commands("set_site_hud")).toHaveLength(1);
    await act(async () => fireEvent.click(pokerstars));
    await act(async () => screen.getByRole("button", { name: "Switch it on" }).click());
    expect(commands("set_site_hud")[1]).toEqual({ site: "pokerstars", on: true, warned: true });
    expect(pokerstars.checked).toBe(true);
    expect(row("Party Poker").queryByRole("switch")).toBeNull();
  });

  it("shows the frame's dialog when the switch cannot be saved", async () => {
    fake.answer("set_site_hud", () => Promise.reject("Could not save whether the HUD is shown over tables: denied"));
    await showSites();
    await act(async () => header("Winamax").click());
    await act(async () => fireEvent.click(row("Winamax").getByRole("switch")));
    expect(screen.getByRole("dialog", { name: "The HUD could not be switched" })).toBeTruthy();
  });
});

describe("the Poker sites page in a browser", () => {
  it("opens from the Settings card, and a located folder makes PokerStars ready with its found name to confirm", async () => {
    removeFakeBridge();
    changeBrowserSettings((settings) => Object.assign(settings, defaultSettings()));
    await showSites(defaultSettings(), "settings");
    await act(async () => within(screen.getByRole("main")).getByRole("button", { name: /Poker sites/ }).click());
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Poker sites");
    // The browser's detection answers after its own delay; a busy machine stretches it.
    await waitFor(() => expect(header("PokerStars").textContent).toContain("Next: Hand histories"), { timeout: 10_000 });
    await act(async () => header("PokerStars").click());
    await act(async () => row("PokerStars").getByRole("button", { name: "Choose the folder" }).click());
    await settle();
    await settle();
    await waitFor(() => expect(header("PokerStars").textContent).toContain("Next: Your accounts"), { timeout: 10_000 });
    await act(async () => row("PokerStars").getByRole("button", { name: "That’s me" }).click());
    await settle();
    expect(header("PokerStars").textContent).toContain("River_Rat99");
    expect(header("PokerStars").textContent).toContain("Ready");
  });
});
