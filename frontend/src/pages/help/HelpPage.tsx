// The page "help": the three ways to reach the makers, a search over
// everything the page knows, the help topics, and the bug report dialog.
import { useMemo, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { openIdeasBoard, useIdeasAvailable } from "../../frame/ideas/ideasBoard";
import { logError } from "../../frame/log";
import { StatExplanation } from "../../hud/StatExplanation";
import type { StatId } from "../../hud/catalogue";
import { Icon } from "../../ui/Icon";
import { PageColumn } from "../../ui/PageColumn";
import { BugReportDialog } from "./BugReportDialog";
import { HelpCards } from "./HelpCards";
import { openPokerSitesPage, sendBugReport } from "./helpCommands";
import type { HelpTarget, TopicId } from "./helpContent";
import { HelpEntryList } from "./HelpEntryList";
import { buildIndex, groupEntries, searchHelp, type HelpEntry } from "./helpIndex";
import { HelpTopicView } from "./HelpTopicView";

/** The page. */
export function HelpPage() {
  const frame = useFrame();
  const countryHelp = frame.focus === "country-help";
  const [topic, setTopic] = useState<TopicId | null>(countryHelp ? "troubleshooting" : null);
  const [question, setQuestion] = useState<string | null>(countryHelp ? "country" : null);
  const [query, setQuery] = useState("");
  const [explained, setExplained] = useState<StatId | null>(null);
  const [reporting, setReporting] = useState(frame.focus === "bug-report");
  const index = useMemo(() => buildIndex(), []);
  const boardOpen = useIdeasAvailable() === true && frame.isBuilt("ideas");
  const reportBugOnBoard = boardOpen
    ? () => openIdeasBoard(frame.navigate, "bug", { view: { page: "new", title: "" }, fromHelp: true })
    : undefined;

  const navigate = (target: HelpTarget) => {
    if (target === "website:poker-sites") openPokerSitesPage().catch((error: unknown) => logError("Could not open the website", error));
    else frame.navigate(target);
  };
  const open = (entry: HelpEntry) => {
    if (entry.kind === "stat" && entry.stat !== undefined) {
      setExplained(entry.stat);
      return;
    }
    setQuery("");
    setTopic(entry.topic);
    setQuestion(entry.question ?? null);
  };

  const blank = query.trim() === "";
  const found = blank ? [] : searchHelp(query, index);
  const groups = blank
    ? [
        { kind: "problem" as const, entries: index.filter((entry) => entry.kind === "problem") },
        { kind: "topic" as const, entries: index.filter((entry) => entry.kind === "topic") },
      ]
    : groupEntries(found);

  return (
    <PageColumn>
      <header className="mb-8 text-center">
        <h1 className="text-2xl font-semibold">{t("Help & Feedback")}</h1>
        <p className="mt-1 text-sm text-text-muted">{t("Something broke, an idea, a question: it reaches the people who make the app.")}</p>
      </header>
      <HelpCards
        version={frame.version}
        reportBugOnBoard={reportBugOnBoard}
        onReport={() => setReporting(true)}
        onIdeas={() => openIdeasBoard(frame.navigate, "idea", { fromHelp: true })}
        copyText={frame.copyText}
      />
      <section aria-label={t("Search help")} className="mt-8 rounded-xl border border-border bg-surface p-4">
        <div className="mb-4 flex items-center gap-2 rounded-lg border border-border bg-surface-raised px-3">
          <Icon name="search" size={16} className="text-text-muted" />
          <input
            type="search"
            aria-label={t("Search help")}
            placeholder={t("Search answers, stats and shortcuts")}
            autoComplete="off"
            spellCheck={false}
            value={query}
            onChange={(event) => setQuery(event.target.value)}
            className="h-10 flex-1 bg-transparent text-sm outline-none [&::-webkit-search-cancel-button]:appearance-none"
          />
          {!blank && (
            <>
              <span className="text-xs text-text-muted">{t("{{count}} found", { count: found.length })}</span>
              <button type="button" aria-label={t("Clear the search")} onClick={() => setQuery("")} className="text-text-muted hover:text-text">
                <Icon name="x" size={16} />
              </button>
            </>
          )}
        </div>
        {topic !== null && blank ? (
          <HelpTopicView
            topic={topic}
            question={question}
            onClose={() => {
              setTopic(null);
              setQuestion(null);
            }}
            navigate={navigate}
            onExplain={setExplained}
            openLogFolder={frame.openLogFolder}
          />
        ) : (
          <HelpEntryList groups={groups} query={query} onOpen={open} />
        )}
      </section>
      <BugReportDialog
        open={reporting}
        version={frame.version}
        onClose={() => setReporting(false)}
        onSend={sendBugReport}
        onOpenSettings={() => frame.navigate("settings")}
      />
      <StatExplanation id={explained} onClose={() => setExplained(null)} />
    </PageColumn>
  );
}
