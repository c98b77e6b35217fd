// @vitest-environment node
import { describe, expect, it } from "vitest";
import { opensByItself, rowBadge, rowSummary, type SiteRowFacts } from "./siteRowRules";
import type { SiteCheck } from "../../frame/frameShapes";

const folder = "/Users/ann/Library/Application Support/PokerStars/HandHistory/Ann";
const ready: SiteCheck = { site: "pokerstars", status: "ok", handHistory: "ok", handHistoryPath: folder, tournamentSummaries: "ok" };
const nothing: SiteCheck = { site: "winamax", status: "actionNeeded", handHistory: "actionNeeded", tournamentSummaries: "actionNeeded" };
const facts = (check: SiteCheck, more: Partial<SiteRowFacts> = {}): SiteRowFacts => ({ check, unread: false, names: [], found: [], ...more });

describe("the header of a site's row", () => {
  it.each([
    ["still checking", facts({ site: "winamax", status: "checking", handHistory: "checking" }), "checking", null, false],
    ["nothing found", facts(nothing), "notFound", "Next: Poker client", false],
    ["a client without hand histories", facts({ ...nothing, status: "ok" }), "unfinished", "Next: Hand histories", false],
    ["hand histories found, client not", facts({ ...ready, status: "actionNeeded" }), "ready", "No account yet", false],
    ["no tournament summaries, with a name", facts({ ...ready, tournamentSummaries: "actionNeeded" }, { names: ["Ann"] }), "ready", "Ann", false],
    [
      "no summaries, a found name and no account",
      facts({ ...ready, tournamentSummaries: "actionNeeded" }, { found: ["Ann"] }),
      "unfinished",
      "Next: Your accounts",
      true,
    ],
    ["an unread site whose client is missing", facts({ ...ready, status: "actionNeeded" }, { unread: true }), "unread", "Next: Poker client", false],
    ["ready, a found name and no account", facts(ready, { found: ["Ann"] }), "unfinished", "Next: Your accounts", true],
    ["ready with two names", facts(ready, { names: ["Ann", "Bo"], found: ["Cy"] }), "ready", "Ann, Bo", false],
    ["ready with neither names nor found names", facts(ready), "ready", "No account yet", false],
    ["its data deleted", facts(ready, { unread: true, found: ["Ann"] }), "unread", "Next: Hand histories", false],
    ["hand histories in another language", facts({ ...ready, handHistory: "actionNeeded", otherLanguage: true }), "unfinished", "Next: Hand histories", false],
  ] as const)("%s", (_case, row, badge, summary, opens) => {
    expect(rowBadge(row)).toBe(badge);
    expect(rowSummary(row)).toBe(summary);
    expect(opensByItself(row)).toBe(opens);
  });
});
