// The pages of the main window that are built, each under its page id. The
// sidebar lists a page only once it is here.
import type { PageComponents } from "../frame/pages/pageTable";
import { DataPage } from "./data/DataPage";
import { ImportPage } from "./import/ImportPage";
import { OddsPage } from "./odds/OddsPage";
import { SettingsPage } from "./settings/SettingsPage";
import { SitesPage } from "./sites/SitesPage";

export const builtPages: PageComponents = {
  import: ImportPage,
  odds: OddsPage,
  settings: SettingsPage,
  "settings-data": DataPage,
  sites: SitesPage,
};
