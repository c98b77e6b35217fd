// One help topic opened whole: its heading and blurb, then its own content.
import { useEffect, useRef } from "react";
import { t } from "../../frame/i18n/strings";
import { CATEGORIES, categoryTitle, statDescription, statName, statsOfCategory, type StatId } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import {
  DATA_TEXT,
  HUD_NEVER,
  HUD_RULES_INTRO,
  HUD_SHOWS,
  ONLINE_LINES,
  OWN_STATS,
  OWN_STATS_LINK,
  QUESTIONS,
  REQUIREMENTS,
  SHORTCUTS,
  STATS_INTRO,
  STEPS,
  TOPICS,
  type HelpLink,
  type HelpTarget,
  type TopicId,
} from "./helpContent";
import { KeyCaps } from "./HelpEntryList";
import { keysText } from "./helpIndex";

export interface HelpTopicViewProps {
  topic: TopicId;
  question: string | null;
  onClose: () => void;
  navigate: (target: HelpTarget) => void;
  onExplain: (stat: StatId) => void;
  openLogFolder: () => void;
}

function LinkButton({ link, navigate }: { link: HelpLink; navigate: (target: HelpTarget) => void }) {
  return (
    <Button variant="secondary" size="sm" onClick={() => navigate(link.page)}>
      {t(link.label, link.values)}
      <Icon name="arrow-right" />
    </Button>
  );
}

function Troubleshooting({ question, navigate }: { question: string | null; navigate: (target: HelpTarget) => void }) {
  const open = useRef<HTMLElement>(null);
  useEffect(() => open.current?.scrollIntoView?.({ behavior: "smooth", block: "nearest" }), [question]);
  return (
    <div className="flex flex-col gap-3">
      {QUESTIONS.map((each) => (
        <section
          key={each.id}
          ref={each.id === question ? open : undefined}
          data-help-question={each.id}
          data-open={each.id === question || undefined}
          className={cx("flex flex-col gap-2 rounded-lg p-3", each.id === question && "bg-accent/10 ring-1 ring-accent/40")}
        >
          <h3 className="flex items-center gap-2 font-medium">
            <Icon name="circle-alert" size={16} className={each.id === question ? "text-accent" : "text-text-muted"} />
            {t(each.question)}
          </h3>
          {each.answer.map((paragraph) => (
            <p key={paragraph} className="text-sm text-text-muted">
              {t(paragraph)}
            </p>
          ))}
          {each.links.length > 0 && (
            <div className="flex flex-wrap gap-2">
              {each.links.map((link) => (
                <LinkButton key={link.page + link.label} link={link} navigate={navigate} />
              ))}
            </div>
          )}
        </section>
      ))}
    </div>
  );
}

function Content({ topic, question, navigate, onExplain, openLogFolder }: Omit<HelpTopicViewProps, "onClose">) {
  switch (topic) {
    case "getting-started":
      return (
        <ol className="flex flex-col gap-4">
          {STEPS.map((step, index) => (
            <li key={step.text} className="flex gap-3">
              <span className="font-mono text-sm font-semibold text-accent">{String(index + 1).padStart(2, "0")}</span>
              <div className="flex flex-col items-start gap-2">
                <p className="text-sm">{t(step.text)}</p>
                <LinkButton link={step.link} navigate={navigate} />
              </div>
            </li>
          ))}
        </ol>
      );
    case "troubleshooting":
      return <Troubleshooting question={question} navigate={navigate} />;
    case "stats":
      return (
        <div className="flex flex-col gap-4">
          <p className="text-sm">{t(STATS_INTRO)}</p>
          <section className="flex flex-col items-start gap-2">
            <h3 className="font-medium">{t("Your own stats")}</h3>
            {OWN_STATS.map((paragraph) => (
              <p key={paragraph} className="text-sm text-text-muted">
                {t(paragraph)}
              </p>
            ))}
            <LinkButton link={OWN_STATS_LINK} navigate={navigate} />
          </section>
          {CATEGORIES.map((category) => (
            <section key={category}>
              <h3 className="mb-1 font-medium">{categoryTitle(category)}</h3>
              {statsOfCategory(category).map((stat) => (
                <button
                  key={stat.id}
                  type="button"
                  onClick={() => onExplain(stat.id)}
                  className="flex h-9 w-full items-center gap-3 rounded-lg px-2 text-left text-sm hover:bg-contrast/5"
                >
                  <span className="w-14 shrink-0 font-mono text-xs">{stat.label}</span>
                  <span className="shrink-0">{statName(stat)}</span>
                  <span className="truncate text-xs text-text-muted">{statDescription(stat)}</span>
                </button>
              ))}
            </section>
          ))}
        </div>
      );
    case "shortcuts":
      return (
        <div className="flex flex-col gap-4">
          {[...new Set(SHORTCUTS.map((shortcut) => shortcut.group))].map((group) => (
            <section key={group}>
              <h3 className="mb-2 font-medium">{t(group)}</h3>
              <dl className="grid grid-cols-[minmax(8rem,auto)_1fr] gap-x-4 gap-y-2 text-sm">
                {SHORTCUTS.filter((shortcut) => shortcut.group === group).map((shortcut) => (
                  <div key={shortcut.keys} className="contents">
                    <dt>
                      <KeyCaps keys={keysText(shortcut.keys)} />
                    </dt>
                    <dd className="text-text-muted">{t(shortcut.does)}</dd>
                  </div>
                ))}
              </dl>
            </section>
          ))}
        </div>
      );
    case "hud-rules":
      return (
        <div className="flex flex-col gap-4">
          <p className="text-sm">{t(HUD_RULES_INTRO)}</p>
          <div className="grid gap-4 md:grid-cols-2">
            {[
              { title: t("Over a table, it shows"), lines: HUD_SHOWS, icon: "check" as const, tone: "text-positive" },
              { title: t("It never shows"), lines: HUD_NEVER, icon: "x" as const, tone: "text-negative" },
            ].map((list) => (
              <section key={list.title}>
                <h3 className="mb-2 font-medium">{list.title}</h3>
                <ul className="flex flex-col gap-1.5 text-sm">
                  {list.lines.map((line) => (
                    <li key={line} className="flex gap-2">
                      <Icon name={list.icon} size={16} className={cx("mt-0.5 shrink-0", list.tone)} />
                      {t(line)}
                    </li>
                  ))}
                </ul>
              </section>
            ))}
          </div>
        </div>
      );
    case "data":
      return (
        <div className="flex flex-col items-start gap-3">
          <p className="text-sm">{t(DATA_TEXT)}</p>
          <h3 className="font-medium">{t("The app goes online only")}</h3>
          <ul className="flex flex-col gap-1.5 text-sm">
            {ONLINE_LINES.map((line) => (
              <li key={line} className="flex gap-2">
                <span className="text-accent">→</span>
                {t(line)}
              </li>
            ))}
          </ul>
          <div className="flex gap-2">
            <Button variant="secondary" size="sm" onClick={() => navigate("settings-data")}>
              {t("Backups")}
            </Button>
            <Button variant="secondary" size="sm" onClick={openLogFolder}>
              {t("Open the log folder")}
            </Button>
          </div>
        </div>
      );
    case "requirements":
      return (
        <dl className="grid grid-cols-[8rem_1fr] gap-x-4 gap-y-3 text-sm">
          {REQUIREMENTS.map((requirement) => (
            <div key={requirement.on} className="contents">
              <dt className="text-xs font-medium tracking-wide text-text-muted uppercase">{t(requirement.on)}</dt>
              <dd>{t(requirement.needs)}</dd>
            </div>
          ))}
        </dl>
      );
  }
}

/** The topic view. */
export function HelpTopicView(props: HelpTopicViewProps) {
  const topic = TOPICS.find((each) => each.id === props.topic)!;
  return (
    <div className="flex flex-col gap-4" data-help-topic={topic.id}>
      <div>
        <Button variant="ghost" size="sm" onClick={props.onClose}>
          <Icon name="arrow-left" />
          {t("All help")}
        </Button>
      </div>
      <h2 className="flex items-center gap-2 text-lg font-semibold">
        <Icon name={topic.icon} size={20} className="text-accent" />
        {t(topic.title)}
      </h2>
      <p className="text-sm text-text-muted">{t(topic.blurb)}</p>
      <Content {...props} />
    </div>
  );
}
