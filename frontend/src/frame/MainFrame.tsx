// The main window's frame: the sidebar and, beside it, the page the user chose,
// with banners above the page and the frame's dialogs over everything. It keeps
// the state that several pages share and hands it to them through the frame
// context.
import { useCallback, useEffect, useRef, useState } from "react";
import { RestoredAccountsPrompt } from "./accounts/RestoredAccountsPrompt";
import { useAccounts } from "./accounts/useAccounts";
import { DatabaseProblemBanner } from "./banners/DatabaseProblemBanner";
import { RebuildFailedBanner, RebuildingBanner } from "./banners/RebuildingBanner";
import { SettingsResetBanner } from "./banners/SettingsResetBanner";
import { detectCountry, readCountryChoice } from "./country/country";
import { bumpDataGeneration, listenForDataChanges, useRebuildFailure, useRebuilding } from "./dataGeneration";
import { startIdeasBoard } from "./ideas/ideasBoard";
import { useDataSummary } from "./dataSummary";
import { openReplay } from "../replay/window/openReplay";
import { DeckContext } from "../replay/cards/PlayingCard";
import { replayerDeck } from "../pages/odds/oddsLooks";
import { copyToClipboard } from "./clipboard";
import { FrameProvider, type FrameApi } from "./FrameContext";
import { DropOverlay } from "./import/DropOverlay";
import { ImportProgressCard } from "./import/ImportProgressCard";
import { useImportRunner } from "./import/useImportRunner";
import { saveExport } from "./export/exportFile";
import { listenAll, useEventListener } from "./events";
import {
  DATABASE_PROBLEM_EVENT,
  databaseProblem,
  readDatabaseProblem,
  setHud,
  settingsReset,
} from "./frameCommands";
import { openAppFolder } from "./folderOpening";
import { useFontStackCheck } from "./fonts/useFontStackCheck";
import { t } from "./i18n/strings";
import { logError } from "./log";
import { useNavigation } from "./navigation";
import { pageEntry, restingSite, startPage, type PageComponents, type PageId } from "./pages/pageTable";
import { openingAhead, usePageWarmers, type PageWarmer } from "./pages/pageWarmers";
import { usePageValues } from "./pageValues";
import { usePokerClientRules } from "./pokerClientRules";
import { usePermissionCheck, useSiteDetection } from "./pollers";
import { OverlayStatusProvider, useOverlayStatusShown } from "./OverlayStatusContext";
import { useSharedPages } from "./sharedPages";
import { handFilter } from "../hands/handFilter";
import { MayWaitForAnswers } from "./queries/useQuery";
import { reopenPage } from "./reopenPage";
import { getSettings, updateSettings, type Settings, type SiteId } from "./settings";
import { readSiteAgain, setSiteHud } from "./siteCommands";
import { LiveHudStatusRow } from "./sidebar/HudStatusRow";
import { Sidebar } from "./sidebar/Sidebar";
import { SimulatorSwitch } from "./simulator/SimulatorSwitch";
import { useSimulator } from "./simulator/useSimulator";
import { useTimeZone } from "./time/timeZone";
import { useLocating } from "./useLocating";
import { useAppMenu } from "./menu/useAppMenu";
import { Onboarding } from "./onboarding/Onboarding";
import type { HudLook } from "../hud/look";
import { RequiredUpdateScreen } from "./update/RequiredUpdateScreen";
import { RestartQuestion } from "./update/RestartQuestion";
import { appVersion } from "./update/updateCommands";
import { UpdateNotice } from "./update/UpdateNotice";
import { PAGES_WITHOUT_UPDATE, useInstallWithQuestion } from "./update/useInstallWithQuestion";
import { useUpdate } from "./update/useUpdate";
import type { UpdatePhase } from "./update/updatePhase";
import { builtPages, pageWarmers } from "../pages/builtPages";
import { statColorStyle } from "../pages/statistics/StatColorsButton";
import { Dialog } from "../ui/Dialog";
import { RestingNotice } from "../ui/RestingNotice";
import type { DatabaseProblem } from "./frameShapes";

export interface MainFrameProps {
  initialSettings: Settings;
  /** The built pages; the sidebar lists only these. */
  pages?: PageComponents;
  /** The page asked for by the reload that started this page, or null. */
  reopen?: string | null;
  /** The pages drawn once ahead of time while the window is idle after start-up. */
  warmers?: readonly PageWarmer[];
}

const OVERLAY_PAGES: ReadonlySet<PageId> = new Set(["hud-layout", "sites"]);

const openLogFolderOf = () => openAppFolder("log");
const openDataFolderOf = () => openAppFolder("data");

function useFrameStart(setProblem: (problem: DatabaseProblem | null) => void): void {
  // Asked once; afterwards the back end tells when the problem comes or goes
  // (a file that stops or starts again taking writes, one found damaged).
  useEventListener(
    listenAll,
    DATABASE_PROBLEM_EVENT,
    (payload) => setProblem(readDatabaseProblem(payload)),
    "Could not listen for the database's problems",
  );
  useEffect(() => {
    listenForDataChanges();
    bumpDataGeneration();
    startIdeasBoard();
    databaseProblem().then(setProblem, (error: unknown) => logError("Could not ask about the database", error));
  }, [setProblem]);
}

/** The name the settings file that did not read at start was kept under, until the user dismisses the notice. */
function useSettingsReset(): { keptAs: string | null; dismiss: () => void } {
  const [keptAs, setKeptAs] = useState<string | null>(null);
  useEffect(() => {
    settingsReset().then(setKeptAs, (error: unknown) => logError("Could not ask whether the settings were reset", error));
  }, []);
  return { keptAs, dismiss: useCallback(() => setKeptAs(null), []) };
}

/** The main window. */
export function MainFrame({ initialSettings, pages = builtPages, reopen = reopenPage, warmers = pageWarmers }: MainFrameProps) {
  const [start] = useState(() => startPage(reopen, pages));
  const { highlighted, view, navigate } = useNavigation(start);
  // The page on its way: shown once it has its first answers or the wait window has passed.
  const opening = highlighted !== view.page ? highlighted : null;
  const asking = usePageWarmers(warmers, view.page, opening);
  const askingNow = openingAhead(warmers, opening);
  useFontStackCheck(opening);
  const rules = usePokerClientRules();
  useTimeZone(); // a new zone redraws the frame, so every date on screen follows it
  const [collapsed, setCollapsed] = useState(false);
  const simulator = useSimulator();
  const [problem, setProblem] = useState<DatabaseProblem | null>(null);
  const [overlay, setOverlay] = useState(initialSettings.overlay);
  const [hudFailed, setHudFailed] = useState(false);
  const [located, setLocated] = useState(0);
  const [refresh, setRefresh] = useState(0);
  const showImportPage = useCallback(() => navigate("import"), [navigate]);
  const importer = useImportRunner(showImportPage);
  const rebuilding = useRebuilding();
  const rebuildFailure = useRebuildFailure();
  const settingsWereReset = useSettingsReset();
  const siteChecks = useSiteDetection(located);
  const permissions = usePermissionCheck();
  const values = usePageValues(initialSettings);
  const updates = useUpdate();
  const tablesOpen = useRef(0);
  const installing = useInstallWithQuestion(updates.install, tablesOpen);
  const installUpdate = installing.ask;
  const askInstall = useCallback(() => void installUpdate().catch(() => {}), [installUpdate]);
  const [onboarded, setOnboarded] = useState(initialSettings.onboarded);
  const finishOnboarding = useCallback((look: HudLook) => {
    setOnboarded(true);
    updateSettings({ onboarded: true, hud: look }).catch((error: unknown) => logError("Could not save the first-run settings", error));
  }, []);
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    appVersion().then(setVersion, () => {});
  }, []);
  const [detectedCountry] = useState(() => detectCountry());
  useFrameStart(setProblem);
  const shared = useSharedPages(
    navigate,
    values.values.handList,
    (handList) => values.set("handList", handList, "Could not save the hand list columns"),
    siteChecks,
  );

  const accounts = useAccounts(initialSettings, {
    perSite: view.page === "sites" || view.page === "dashboard",
    allSites: view.page === "sites" || view.page === "hands",
    anyHands: false,
    folders: siteChecks.map((check) => check.handHistoryPath ?? "").join("\n"),
    detectedSites: siteChecks.filter((check) => check.status === "ok" || check.handHistory === "ok").map((check) => check.site),
  });
  const dataSummary = useDataSummary(view.page, accounts.screenNames, refresh);

  const firstRefresh = useRef(true);
  useEffect(() => {
    if (firstRefresh.current) {
      firstRefresh.current = false;
      return;
    }
    bumpDataGeneration();
  }, [refresh]);

  // Every page asks again once an import has ended.
  const firstFinish = useRef(true);
  useEffect(() => {
    if (firstFinish.current) {
      firstFinish.current = false;
      return;
    }
    bumpDataGeneration();
  }, [importer.finished]);

  const content = useRef<HTMLElement>(null);
  useEffect(() => {
    if (content.current !== null) content.current.scrollTop = 0;
  }, [view.page]);

  useEffect(() => {
    if (!OVERLAY_PAGES.has(view.page)) return;
    getSettings().then(
      (settings) => setOverlay(settings.overlay),
      (error: unknown) => logError("Could not load the overlay settings", error),
    );
  }, [view.page]);

  const takeOverlay = useCallback((switched: Promise<Settings>) => {
    switched.then(
      (settings) => setOverlay(settings.overlay),
      (error: unknown) => {
        logError("Could not switch the HUD over tables", error);
        setHudFailed(true);
      },
    );
  }, []);
  const switchHud = useCallback((on: boolean) => takeOverlay(setHud(on)), [takeOverlay]);

  const siteLocated = useCallback(() => setLocated((count) => count + 1), []);
  const locating = useLocating(siteLocated);
  const { takeSettings } = accounts;
  const readSite = useCallback(
    async (site: SiteId) => {
      try {
        takeSettings(await readSiteAgain(site));
      } catch (error) {
        logError("Could not read a site again", error);
        throw error;
      }
      setRefresh((count) => count + 1);
    },
    [takeSettings],
  );

  const country = readCountryChoice(values.values.country);
  const setValue = values.set;
  const frame: FrameApi = {
    page: view.page,
    focus: view.focus,
    navigate,
    isBuilt: (page: PageId) => pages[page] !== undefined,
    pageValues: values.values,
    setPageValue: setValue,
    errorReports: values.errorReports,
    setErrorReports: values.setErrorReports,
    discloseErrorReports: values.discloseErrorReports,
    country,
    detectedCountry,
    setCountry: (chosen: string | null) =>
      setValue("country", { chosen, dismissed: country.dismissed }, "Could not save the country settings"),
    dataSummary,
    accounts,
    siteChecks,
    permissions,
    overlay,
    openLogFolder: openLogFolderOf,
    openDataFolder: openDataFolderOf,
    copyText: copyToClipboard,
    saveText: saveExport,
    siteLocated,
    locate: locating.locate,
    readSiteAgain: readSite,
    switchSiteHud: (site: SiteId, on: boolean, warned: boolean) => takeOverlay(setSiteHud(site, on, warned)),
    refreshData: () => setRefresh((count) => count + 1),
    dataRefresh: refresh,
    importer,
    showImportedHands: (importId: number) => {
      importer.dismiss();
      shared.openHands(handFilter({ source: "imported", importId }));
    },
    shared,
    replay: (target, list = [], fullScreen = false) =>
      openReplay(target, list, fullScreen).catch((error: unknown) => logError("Could not open the replay window", error)),
    version,
    update: updates.update,
    checkForUpdate: updates.check,
    installUpdate,
  };
  useAppMenu({
    navigate,
    reportBug: () => navigate("help", { focus: "bug-report" }),
    openIdeasBoard: () => navigate("ideas"),
    openLogFolder: frame.openLogFolder,
    toggleSimulator: simulator.toggle,
  });
  const required = updates.update?.required === true ? { phase: updates.phase, onInstall: askInstall } : null;

  return (
    <OverlayStatusProvider>
      <TablesOpenInto target={tablesOpen} />
    <FrameProvider value={frame}>
      <DeckContext.Provider value={replayerDeck(values.values.replayer)}>
        <div className="flex h-full bg-app text-text" style={statColorStyle(values.values.statistics)}>
          <Sidebar
            pages={pages}
            highlighted={highlighted}
            onNavigate={navigate}
            collapsed={collapsed}
            onToggle={() => setCollapsed((shown) => !shown)}
            hudStatus={<LiveHudStatusRow overlay={overlay} collapsed={collapsed} onSwitch={switchHud} />}
            tool={simulator.available && <SimulatorSwitch {...simulator} collapsed={collapsed} />}
            notice={<UpdateNotice update={updates.update} phase={updates.phase} onInstall={askInstall} collapsed={collapsed} />}
          />
          <main ref={content} className="min-w-0 flex-1 overflow-auto p-8">
            {(problem !== null || rebuilding !== null || rebuildFailure !== null || settingsWereReset.keptAs !== null) && (
              <div className="mb-6 flex flex-col gap-3">
                {settingsWereReset.keptAs !== null && (
                  <SettingsResetBanner keptAs={settingsWereReset.keptAs} onDismiss={settingsWereReset.dismiss} />
                )}
                {problem !== null && (
                  <DatabaseProblemBanner problem={problem} onOpenDataFolder={frame.openDataFolder} onOpenLogFolder={frame.openLogFolder} />
                )}
                {rebuilding !== null && <RebuildingBanner progress={rebuilding} />}
                {rebuildFailure !== null && <RebuildFailedBanner cause={rebuildFailure} />}
              </div>
            )}
            <MayWaitForAnswers page={view.page}>
              <PageShown page={view.page} pages={pages} rules={rules} onSettings={() => navigate("settings")} required={required} />
            </MayWaitForAnswers>
          </main>
        </div>
        <ImportProgressCard run={importer.run} onCancel={importer.cancel} />
        <DropOverlay dragging={importer.dragging} busy={importer.run.kind === "running"} />
        <Dialog open={importer.failure !== null} title={t("The import could not run")} size="sm" onDismiss={importer.dismiss} closeButton>
          <p className="text-sm text-text-muted">{importer.failure}</p>
        </Dialog>
        <RestoredAccountsPrompt accounts={accounts.restoredAccounts} answer={accounts.answerRestored} />
        {asking.map(({ page, Ahead }) => Ahead !== undefined && <Ahead key={page} />)}
        {askingNow?.Ahead !== undefined && <askingNow.Ahead key={`opening ${askingNow.page}`} now />}
        <Dialog open={hudFailed} title={t("The HUD could not be switched")} size="sm" onDismiss={() => setHudFailed(false)} closeButton>
          <p className="text-sm text-text-muted">
            {t("Tarsk HUD could not turn the HUD over your tables on or off. Try again; if it keeps failing, restart Tarsk HUD.")}
          </p>
        </Dialog>
        <RestartQuestion {...installing.question} />
        {!onboarded && permissions !== null && (
          <Onboarding
            initialLook={values.values.hud}
            siteChecks={siteChecks}
            errorReports={values.errorReports}
            setErrorReports={values.setErrorReports}
            discloseErrorReports={values.discloseErrorReports}
            onDone={finishOnboarding}
          />
        )}
        <Dialog open={locating.problem !== null} title={t("That will not do")} size="sm" onDismiss={locating.dismiss} closeButton>
          <p className="text-sm text-text-muted">{locating.problem}</p>
        </Dialog>
      </DeckContext.Provider>
    </FrameProvider>
    </OverlayStatusProvider>
  );
}

/** Keeps the number of open tables in `target`, for the restart question of an install. */
function TablesOpenInto({ target }: { target: { current: number } }) {
  target.current = useOverlayStatusShown().tables;
  return null;
}

interface PageShownProps {
  page: PageId;
  pages: PageComponents;
  rules: { ggpokerOpen: boolean; partyPokerOpen: boolean };
  onSettings: () => void;
  /** While a required update waits: its phase and the install. */
  required: { phase: UpdatePhase; onInstall: () => void } | null;
}

/** The required-update screen, the resting notice where a client's rules ask for it, the built page, or the page's label alone. */
function PageShown({ page, pages, rules, onSettings, required }: PageShownProps) {
  if (required !== null && !PAGES_WITHOUT_UPDATE.has(page)) return <RequiredUpdateScreen {...required} />;
  const resting = restingSite(page, rules);
  if (resting !== null) return <RestingNotice site={resting} onSettings={onSettings} />;
  const Page = pages[page];
  if (Page !== undefined) return <Page />;
  const label = pageEntry(page).label;
  return <h1 className="text-2xl font-semibold">{label === null ? "" : t(label)}</h1>;
}
