// The pages of the main window that are built, each under its page id. The
// sidebar lists a page only once it is here. The warmers draw made-up copies of
// the pages whose first drawing is dear, while the window is idle after start-up.
import type { PageComponents } from "../frame/pages/pageTable";
import type { PageWarmer } from "../frame/pages/pageWarmers";
import { DashboardPage } from "./dashboard/DashboardPage";
import { DataPage } from "./data/DataPage";
import { HandsPage } from "./hands/HandsPage";
import { HelpPage } from "./help/HelpPage";
import { IdeasPage } from "./ideas/IdeasPage";
import { handsWarmer } from "./hands/handsRehearsal";
import { reportsChartWarmer, reportsWarmer } from "./reports/warmReports";
import { ImportPage } from "./import/ImportPage";
import { CustomizeHudPage } from "./hud/CustomizeHudPage";
import { TableLayoutPage } from "./hud/TableLayoutPage";
import { HandMatrixPage } from "./matrix/HandMatrixPage";
import { OddsPage } from "./odds/OddsPage";
import { PlayersPage } from "./players/PlayersPage";
import { ReportsPage } from "./reports/ReportsPage";
import { SessionsPage } from "./sessions/SessionsPage";
import { SettingsPage } from "./settings/SettingsPage";
import { StatisticsPage } from "./statistics/StatisticsPage";
import { SitesPage } from "./sites/SitesPage";

export const builtPages: PageComponents = {
  dashboard: DashboardPage,
  hands: HandsPage,
  "hand-matrix": HandMatrixPage,
  help: HelpPage,
  "hero-statistics": StatisticsPage,
  "hud-customize": CustomizeHudPage,
  "hud-layout": TableLayoutPage,
  ideas: IdeasPage,
  import: ImportPage,
  odds: OddsPage,
  players: PlayersPage,
  reports: ReportsPage,
  sessions: SessionsPage,
  settings: SettingsPage,
  "settings-data": DataPage,
  sites: SitesPage,
};

export const pageWarmers: readonly PageWarmer[] = [handsWarmer, reportsWarmer, reportsChartWarmer];
