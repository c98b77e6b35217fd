// The boot of index.html, which carries the main, replay and HUD windows. The
// language and the strings are set up by the entry's first imports; from there:
// error hooks, the window's role from the address, the settings (defaults when
// they cannot be read), theme, time zone and font stacks, then the first render.
// Nothing is drawn before the settings have an answer.
import { StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { installErrorHooks } from "../errorHooks";
import { applyFontStacksAtBoot } from "../fonts/fontStacks";
import { logError } from "../log";
import { MainFrame } from "../MainFrame";
import { PokerClientRulesProvider } from "../pokerClientRules";
import { defaultSettings, getSettings, type Settings } from "../settings";
import { applyThemeAtBoot } from "../theme";
import { applyTimeZoneAtBoot } from "../time/timeZone";
import { stringsLoaded } from "../../mainStrings";
import { HudWindow } from "../windows/HudWindow";
import { ReplayWindow } from "../../replay/window/ReplayWindow";
import { readWindowRole, type WindowRole } from "./address";
import { rootElement } from "./rootElement";

/** Boots the page and answers the React root it rendered into. */
export async function bootIndex(): Promise<Root> {
  installErrorHooks();
  const role = readWindowRole();
  const [settings] = await Promise.all([loadSettings(), stringsLoaded]);
  applyThemeAtBoot(settings.themeMode);
  applyTimeZoneAtBoot(settings.timeZone);
  applyFontStacksAtBoot();
  const root = createRoot(rootElement());
  root.render(
    <StrictMode>
      <PokerClientRulesProvider>{windowFor(role, settings)}</PokerClientRulesProvider>
    </StrictMode>,
  );
  return root;
}

async function loadSettings(): Promise<Settings> {
  try {
    return await getSettings();
  } catch (error) {
    logError("Could not load settings", error);
    return defaultSettings();
  }
}

function windowFor(role: WindowRole, settings: Settings) {
  switch (role.kind) {
    case "hud":
      return <HudWindow initialSettings={settings} seats={role.seats} />;
    case "replay":
      return <ReplayWindow initialSettings={settings} initialTarget={role.target} initialSite={role.site} />;
    case "main":
      return <MainFrame initialSettings={settings} />;
  }
}
