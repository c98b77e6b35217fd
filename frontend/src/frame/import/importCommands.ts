// The commands of hand import and of one site's data. In a browser the import
// answers from a small sample, so the page can be seen without the desktop
// application.
import { callCommand, inDesktopShell } from "../commands";
import { changeBrowserSettings, settingsFromAnswer, type Settings, type SiteId } from "../settings";
import { browserStore } from "../stores/stores";
import type { ImportProgress as WireImportProgress, ImportReport as WireImportReport, ImportSummary as WireImportSummary, SiteHands as WireSiteHands, SkipReason as WireSkipReason } from "../generated/commands";

export type SkipReason = WireSkipReason;

export type ImportReport = WireImportReport;

export type ImportProgress = WireImportProgress;

export type ImportSummary = WireImportSummary;

export type SiteHands = WireSiteHands;

const browser = browserStore.part("imports", () => ({ imports: [] as ImportSummary[] }));

/** `import_hands` {paths}: the report of the whole import. */
export async function importHands(paths: string[]): Promise<ImportReport> {
  if (inDesktopShell()) return callCommand("import_hands", { paths });
  const report: ImportReport = {
    filesRead: paths.length,
    imported: 120 * paths.length,
    duplicates: 8,
    notYours: 0,
    notYoursPlayedBy: [],
    notYoursSites: {},
    refused: [],
    summaries: 0,
    summariesSkipped: 0,
    skipped: [],
    importId: browser.imports.length + 1,
    cancelled: false,
    tooManyFiles: false,
  };
  browser.imports = [
    { id: report.importId!, importedAt: "2026-03-07 09:05:00", files: paths, hands: report.imported },
    ...browser.imports,
  ];
  return report;
}

/** `cancel_import`: the running import stops after the file it reads. */
export async function cancelImport(): Promise<void> {
  if (inDesktopShell()) await callCommand("cancel_import");
}

/** `pick_hand_histories` {folders}: the chosen paths, or null when the picker was closed. */
export async function pickHandHistories(folders: boolean): Promise<string[] | null> {
  if (inDesktopShell()) return callCommand("pick_hand_histories", { folders });
  return [folders ? "Hand histories" : "HH20200416 Aksnes II.txt"];
}

/** `list_imports`: every import, newest first. */
export async function listImports(): Promise<ImportSummary[]> {
  if (inDesktopShell()) return callCommand("list_imports");
  return browser.imports;
}

/** `remove_import` {id}. */
export async function removeImport(id: number): Promise<void> {
  if (inDesktopShell()) {
    await callCommand("remove_import", { id });
    return;
  }
  browser.imports = browser.imports.filter((entry) => entry.id !== id);
}

/** `hands_by_site`: the stored hands of each site that has any. */
export async function handsBySite(): Promise<SiteHands[]> {
  if (inDesktopShell()) return callCommand("hands_by_site");
  return [{ site: "pokerstars", hands: browser.imports.reduce((sum, entry) => sum + entry.hands, 0) }];
}

/** `delete_site_data` {site}: the settings afterwards, the site left unread. */
export async function deleteSiteData(site: SiteId): Promise<Settings> {
  if (inDesktopShell()) return callCommand("delete_site_data", { site }).then(settingsFromAnswer);
  return changeBrowserSettings((settings) => {
    if (!settings.unreadSites.includes(site)) settings.unreadSites = [...settings.unreadSites, site].sort();
  });
}
