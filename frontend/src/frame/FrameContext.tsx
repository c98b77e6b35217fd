// What the main window's frame gives every page below it: page switching, the
// values it keeps for its pages, the accounts, the data summary and the answers
// of its pollers. Pages read it with `useFrame`.
import { createContext, useContext } from "react";
import type { Accounts } from "./accounts/useAccounts";
import type { CountryChoice } from "./country/country";
import type { ExportType } from "./export/exportFile";
import type { ImportRunner } from "./import/useImportRunner";
import type { FocusTarget, NavigateOptions } from "./navigation";
import type { PageValues, PageValueKey } from "./pageValues";
import type { PageId } from "./pages/pageTable";
import type { OverlaySettings, SiteId } from "./settings";
import type { SharedPages } from "./sharedPages";
import type { DataSummary, PermissionCheck, SiteCheck, SitePlace } from "./frameShapes";
import type { FolderFailure } from "./folderOpening";
import type { HandRef, ReplayTarget } from "../replay/window/replayTarget";
import type { UpdateInfo } from "./update/updateCommands";

export interface FrameApi {
  /** The page shown. */
  page: PageId;
  /** Where the page shown should put the focus; cleared on every navigation. */
  focus: FocusTarget;
  navigate: (page: PageId, options?: NavigateOptions) => void;
  /** True when the page is built (pages offer links only to built pages). */
  isBuilt: (page: PageId) => boolean;
  pageValues: PageValues;
  setPageValue: (key: PageValueKey, value: unknown, failure: string) => void;
  errorReports: boolean;
  setErrorReports: (on: boolean) => void;
  /** Records that the user has been shown what an error report holds. */
  discloseErrorReports: () => void;
  country: CountryChoice;
  /** The country detected on this computer when the frame started, or null. */
  detectedCountry: string | null;
  /** Saves the chosen country (null for automatic), keeping the dismissed notices. */
  setCountry: (chosen: string | null) => void;
  /** The data summary while Settings or Your data is shown; null until it arrives. */
  dataSummary: DataSummary | null;
  accounts: Accounts;
  siteChecks: readonly SiteCheck[];
  permissions: PermissionCheck[] | null;
  overlay: OverlaySettings;
  /** Opens the folder; null once it opened, else why not and where the folder is. */
  openLogFolder: () => Promise<FolderFailure | null>;
  openDataFolder: () => Promise<FolderFailure | null>;
  /** Puts a text on the clipboard: true when copied (a refused write is logged). */
  copyText: (text: string) => Promise<boolean>;
  /** Saves a file the page made: true when saved, false when cancelled; a failure is logged and passed on. */
  saveText: (name: string, text: string, type: ExportType) => Promise<boolean>;
  /** A site's client or hand-history folder was located: site detection asks again at once. */
  siteLocated: () => void;
  /** Lets the user point at a site's client or hand-history folder; a refusal shows in the frame's dialog. */
  locate: (site: SiteId, place: SitePlace) => void;
  /** Reads a site whose data was deleted again; rejects (after logging) for the caller to show. */
  readSiteAgain: (site: SiteId) => Promise<void>;
  /** Switches the HUD over one site's tables; `warned`: the user accepted PokerStars' testing warning. */
  switchSiteHud: (site: SiteId, on: boolean, warned: boolean) => void;
  /** An import was removed or a site's data deleted or read again: pages and the data summary ask again. */
  refreshData: () => void;
  /** Raised by `refreshData`. */
  dataRefresh: number;
  /** The window's hand import: its run, the files dragged over, the last report. */
  importer: ImportRunner;
  /** Opens the Hands page on the hands of one import and dismisses the import's report. */
  showImportedHands: (importId: number) => void;
  /** The state the analysis pages share (hands filter, game kind, columns, pages to open). */
  shared: SharedPages;
  /** Opens the replay window on a hand with the list it came from (or on the example), full screen when asked; a failure is logged. */
  replay: (target: ReplayTarget, list?: readonly HandRef[], fullScreen?: boolean) => void;
  /** The application's version as the shell reports it; null outside it. */
  version: string | null;
  /** The update found by the last check, or null. */
  update: UpdateInfo | null;
  /** Looks for an update (the frame's check, which also starts its download). */
  checkForUpdate: () => Promise<UpdateInfo | null>;
  /** Installs the found update, after the restart question while a table is open: false when the user chose later. */
  installUpdate: () => Promise<boolean>;
}

const Frame = createContext<FrameApi | null>(null);

export const FrameProvider = Frame.Provider;

/** The frame of the main window; only pages inside it may call this. */
export function useFrame(): FrameApi {
  const frame = useContext(Frame);
  if (frame === null) throw new Error("useFrame is used outside the main window's frame");
  return frame;
}

/** The frame when the page runs inside the main window, else null (a page shown on its own). */
export function useFrameIfAny(): FrameApi | null {
  return useContext(Frame);
}
