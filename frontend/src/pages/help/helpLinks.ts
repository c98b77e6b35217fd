// Where a help text points: a page of the frame, or the maker's page about
// poker sites, which the frame opens in the browser.
import type { PageId } from "../../frame/pages/pageTable";

export type HelpTarget = PageId | "website:poker-sites";

export interface HelpLink {
  page: HelpTarget;
  label: string;
  /** A value filled into the label. */
  values?: Record<string, string>;
}

export const link = (page: HelpTarget, label: string, values?: Record<string, string>): HelpLink => ({ page, label, values });
