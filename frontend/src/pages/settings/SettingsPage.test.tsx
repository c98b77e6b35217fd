import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { useFrame } from "../../frame/FrameContext";
import { LANGUAGE_KEY, pageReload } from "../../frame/i18n/strings";
import { MainFrame } from "../../frame/MainFrame";
import { PokerClientRulesProvider } from "../../frame/pokerClientRules";
import { takeReopenPage } from "../../frame/reopenPage";
import { defaultSettings, getSettings, type Settings } from "../../frame/settings";
import { chosenZone } from "../../frame/time/zone";
import { SettingsPage } from "./SettingsPage";

afterEach(removeFakeBridge);

async function showSettings(settings: Settings = defaultSettings(), extra = {}) {
  render(
    <PokerClientRulesProvider>
      <MainFrame initialSettings={{ ...settings, onboarded: true }} pages={{ settings: SettingsPage, ...extra }} reopen="settings" />
    </PokerClientRulesProvider>,
  );
  await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
}

const select = (name: string) => screen.getByRole("combobox", { name }) as HTMLSelectElement;
const choose = (name: string, value: string) => act(async () => fireEvent.change(select(name), { target: { value } }));

describe("the Settings page in a browser", () => {
  it("sets the theme for the window and keeps it in the settings", async () => {
    await showSettings();
    const theme = screen.getByRole("radiogroup", { name: "Theme" });
    expect(within(theme).getByRole("radio", { name: "System" }).getAttribute("aria-checked")).toBe("true");
    await act(async () => within(theme).getByRole("radio", { name: "Dark" }).click());
    expect(document.documentElement.dataset.theme).toBe("dark");
    expect(within(theme).getByRole("radio", { name: "Dark" }).getAttribute("aria-checked")).toBe("true");
    expect((await getSettings()).themeMode).toBe("dark");
  });

  it("chooses a time zone, and automatic saves the empty text", async () => {
    await showSettings();
    expect(select("Time zone").options[0].text).toMatch(/^Automatic: .+ · UTC/);
    expect([...select("Time zone").options].some((option) => option.text === "Tokyo (Asia) · UTC+9")).toBe(true);
    await choose("Time zone", "Asia/Tokyo");
    expect(chosenZone()).toBe("Asia/Tokyo");
    expect((await getSettings()).timeZone).toBe("Asia/Tokyo");
    await choose("Time zone", "");
    expect(chosenZone()).toBeNull();
    expect((await getSettings()).timeZone).toBe("");
  });

  it("shows a chosen zone that the platform lists under another name", async () => {
    const { applyTimeZoneAtBoot } = await import("../../frame/time/timeZone");
    applyTimeZoneAtBoot("Asia/Kolkata");
    await showSettings();
    expect(select("Time zone").value).toBe("Asia/Kolkata");
    expect(select("Time zone").selectedOptions[0].text).toBe(`Kolkata (Asia) · UTC+5:30`);
    applyTimeZoneAtBoot(null);
  });

  it("chooses a country, keeping at most 200 dismissed notices", async () => {
    const dismissed = Array.from({ length: 300 }, (_, index) => `notice ${index}`);
    await showSettings({ ...defaultSettings(), country: { chosen: "XX", dismissed: [...dismissed, 7] } });
    expect(select("Country").value).toBe("");
    expect(select("Country").options[0].text).toMatch(/^Automatic: /);
    await choose("Country", "FR");
    expect((await getSettings()).country).toEqual({ chosen: "FR", dismissed: dismissed.slice(0, 200) });
    expect(select("Country").value).toBe("FR");
  });

  it("chooses the currency and warns about one never played", async () => {
    await showSettings();
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
    const labels = [...select("Currency").options].map((option) => option.text);
    expect(labels).toEqual([
      "Automatic: Euros (€), the one you play most",
      "Euros (€)",
      "US dollars ($)",
      "Pounds (£) · not played",
      "Canadian dollars (C$) · not played",
    ]);
    expect(screen.getByText(/41,210 cash hands and 37 tournaments/)).toBeTruthy();
    await choose("Currency", "gbp");
    expect((await getSettings()).money).toEqual({ currency: "gbp" });
    expect(screen.getByRole("status").textContent).toBe(
      "You have no hands in Pounds (£). Every amount is converted into it from Euros (€) and US dollars ($), at the rate of the day it was played.",
    );
    await choose("Currency", "auto");
    expect((await getSettings()).money).toEqual({ currency: "auto" });
  });

  it("shows the size of the data and explains it in What helps", async () => {
    await showSettings();
    expect(screen.getByText("48,213 hands, 179 MB on disk")).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "What helps" }).click());
    const dialog = screen.getByRole("dialog", { name: "Is Tarsk HUD lagging?" });
    expect(within(dialog).getByText("48,213 hands in Tarsk HUD, taking 179 MB on disk.")).toBeTruthy();
    expect(within(dialog).getByText(/well within what Tarsk HUD handles smoothly/)).toBeTruthy();
    expect(Number(within(dialog).getByTestId("gauge-marker").dataset.share)).toBeCloseTo(0.16071, 4);
    await act(async () => within(dialog).getByRole("button", { name: "Close" }).click());
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("switches error reports and shows what they hold", async () => {
    await showSettings();
    const reports = screen.getByRole("switch", { name: "Send anonymous error reports" }) as HTMLInputElement;
    expect(reports.checked).toBe(true);
    await act(async () => fireEvent.click(screen.getByText("Send anonymous error reports")));
    expect(reports.checked).toBe(false);
    expect((await getSettings()).errorReports).toBe(false);
    expect((await getSettings()).errorReportsDisclosed).toBe(false);
    await act(async () => screen.getByRole("button", { name: "See what is sent" }).click());
    const dialog = screen.getByRole("dialog", { name: "What an error report holds" });
    expect(within(dialog).getByText("<?> collected N from side pot-N")).toBeTruthy();
    expect((await getSettings()).errorReportsDisclosed).toBe(true);
  });

  it("does nothing when the language chosen is the one in use, and reopens Settings after another", async () => {
    const reload = vi.spyOn(pageReload, "now").mockImplementation(() => {});
    await showSettings();
    await choose("Language", "en");
    expect(takeReopenPage()).toBeNull();
    expect(reload).not.toHaveBeenCalled();
    await choose("Language", "de");
    expect(window.localStorage.getItem(LANGUAGE_KEY)).toBe("de");
    expect(takeReopenPage()).toBe("settings");
    expect(reload).toHaveBeenCalledTimes(1);
    window.localStorage.removeItem(LANGUAGE_KEY);
  });

  it("puts the focus on the country when opened for it", async () => {
    function Sites() {
      const { navigate } = useFrame();
      return <button onClick={() => navigate("settings", { focus: "country-setting" })}>change the country</button>;
    }
    render(
      <MainFrame initialSettings={{ ...defaultSettings(), onboarded: true }} pages={{ settings: SettingsPage, sites: Sites }} reopen="sites" />,
    );
    await act(async () => screen.getByText("change the country").click());
    expect(document.activeElement).toBe(select("Country"));
  });
});

describe("the Settings page in the desktop shell", () => {
  function desktop(reply: { update: (args: unknown) => unknown; settings: () => unknown }) {
    const fake = installFakeBridge();
    fake.answer("poker_clients_running", () => []);
    fake.answer("detect_sites", () => []);
    fake.answer("check_permissions", () => []);
    fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
    fake.answer("data_summary", () => ({ hands: null, bytes: 1024 }));
    fake.answer("currencies_played", () => []);
    fake.answer("update_settings", reply.update);
    fake.answer("get_settings", reply.settings);
    return fake;
  }

  it.each([
    ["the stored value (on) when saving fails", () => ({ ...defaultSettings(), errorReports: true }), true],
    ["the stored value (off) when saving fails", () => ({ ...defaultSettings(), errorReports: false }), false],
    ["the value before when reading fails too", () => Promise.reject("Could not read"), true],
  ])("shows %s", async (_case, settings, shown) => {
    const fake = desktop({ update: () => Promise.reject("Could not save settings: disk full"), settings });
    const lines: unknown[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args));
    await showSettings();
    await act(async () => fireEvent.click(screen.getByRole("switch", { name: "Send anonymous error reports" })));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
    expect((screen.getByRole("switch", { name: "Send anonymous error reports" }) as HTMLInputElement).checked).toBe(shown);
    expect(lines).toContainEqual({ level: "error", what: "Could not save the error reports setting", detail: "Could not save settings: disk full" });
  });

  it("records the disclosure once, and logs a failure to save it", async () => {
    const patches: unknown[] = [];
    const fake = desktop({
      update: (args) => {
        patches.push(args);
        return Promise.reject("Could not save settings: disk full");
      },
      settings: () => defaultSettings(),
    });
    const lines: unknown[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args));
    await showSettings();
    for (let i = 0; i < 2; i++) {
      await act(async () => screen.getByRole("button", { name: "See what is sent" }).click());
      await act(async () => within(screen.getByRole("dialog")).getByRole("button", { name: "Close" }).click());
    }
    expect(patches).toEqual([{ patch: { errorReportsDisclosed: true } }]);
    expect(lines).toContainEqual({
      level: "error",
      what: "Could not save that error reports were disclosed",
      detail: "Could not save settings: disk full",
    });
  });

  it("asks for the data summary and opens the log folder", async () => {
    const fake = desktop({ update: () => defaultSettings(), settings: () => defaultSettings() });
    await showSettings();
    expect(screen.getByText("Too many hands can slow some pages down: see how many it holds, and what helps.")).toBeTruthy();
    await act(async () => screen.getByRole("button", { name: "Open log folder" }).click());
    expect(fake.calls.map((call) => call.command)).toEqual(expect.arrayContaining(["data_summary", "open_log_folder"]));
    await act(async () => screen.getByRole("button", { name: "What helps" }).click());
    expect(screen.getByText("Your hands could not be counted.")).toBeTruthy();
    expect(screen.queryByTestId("gauge-marker")).toBeNull();
  });
});
