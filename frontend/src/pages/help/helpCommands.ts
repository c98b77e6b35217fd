// Commands of the Help page: the bug report and the maker's page about poker
// sites. In a browser the report answers "unavailable" without calling, and
// the web page opens in a new tab.
import { callCommand, inDesktopShell } from "../../frame/commands";
import { WEBSITE_NAME } from "../../frame/website";
import type { Outcome } from "./bugReport";

/** `send_bug_report` {description}: how the report went. */
export async function sendBugReport(description: string): Promise<Outcome> {
  if (!inDesktopShell()) return "unavailable";
  return callCommand("send_bug_report", { description });
}

/** `open_poker_sites_page`: the maker's page about poker sites, in the browser. */
export async function openPokerSitesPage(): Promise<void> {
  if (inDesktopShell()) await callCommand("open_poker_sites_page");
  else window.open(`https://${WEBSITE_NAME}/poker-sites`, "_blank", "noopener");
}
