// The entries of the help index as the page lists them: grouped by kind, with
// the words of the query marked.
import type { ReactNode } from "react";
import { RichText } from "../../frame/i18n/RichText";
import { t } from "../../frame/i18n/strings";
import { Icon, type IconName } from "../../ui/Icon";
import { KeyCap } from "../../ui/KeyCap";
import { TOPICS } from "./helpContent";
import { GROUP_TITLES, type EntryKind, type HelpEntry } from "./helpIndex";

/** `text` with every word of `query` (as typed) marked. */
function marked(text: string, words: readonly string[]): ReactNode {
  if (words.length === 0) return text;
  const escaped = words.map((word) => word.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));
  const parts = text.split(new RegExp(`(${escaped.join("|")})`, "gi"));
  return parts.map((part, index) => (index % 2 === 1 ? <mark key={index} className="bg-transparent font-semibold text-accent">{part}</mark> : part));
}

function entryLook(entry: HelpEntry): { icon: IconName; title: string; detail: string; badge: ReactNode } {
  const topic = TOPICS.find((each) => each.id === entry.topic)!;
  switch (entry.kind) {
    case "problem":
      return { icon: "circle-alert", title: entry.title, detail: "", badge: null };
    case "topic":
      return { icon: topic.icon, title: t(topic.title), detail: t(topic.blurb), badge: null };
    case "stat": {
      const [label, name] = entry.title.split(" · ");
      return { icon: "percent", title: name, detail: entry.text, badge: label };
    }
    case "shortcut":
      return { icon: "keyboard", title: entry.text, detail: entry.title, badge: <KeyCaps keys={entry.keys ?? ""} /> };
    case "answer":
      return { icon: topic.icon, title: entry.title, detail: entry.text, badge: t(topic.title) };
  }
}

export function KeyCaps({ keys }: { keys: string }) {
  return (
    <span className="inline-flex items-center gap-1">
      {keys.split(" + ").map((key) => (
        <KeyCap key={key}>{key}</KeyCap>
      ))}
    </span>
  );
}

export interface HelpEntryListProps {
  groups: { kind: EntryKind; entries: HelpEntry[] }[];
  query: string;
  onOpen: (entry: HelpEntry) => void;
}

export function HelpEntryList({ groups, query, onOpen }: HelpEntryListProps) {
  const words = query.trim().split(/\s+/).filter((word) => word !== "");
  if (groups.length === 0)
    return (
      <div className="py-8 text-center text-sm text-text-muted" data-help-nothing>
        <p>
          <RichText text="Nothing on <term>“{{query}}”</term>" values={{ query: query.trim() }} tags={{ term: (inner) => <b className="text-accent">{inner}</b> }} />
        </p>
        <p>{t("Try another word, or ask us with one of the three buttons above.")}</p>
      </div>
    );
  return (
    <div className="flex flex-col gap-4">
      {groups.map((group) => (
        <section key={group.kind} aria-label={t(GROUP_TITLES[group.kind])}>
          <h3 className="mb-1 font-mono text-xs tracking-wide text-text-muted uppercase">
            {t(GROUP_TITLES[group.kind])} · {group.entries.length}
          </h3>
          <ul>
            {group.entries.map((entry) => {
              const look = entryLook(entry);
              return (
                <li key={entry.key}>
                  <button
                    type="button"
                    onClick={() => onOpen(entry)}
                    data-help-entry={entry.key}
                    className="group flex h-10 w-full items-center gap-3 rounded-lg px-2 text-left text-sm hover:bg-contrast/5"
                  >
                    <Icon name={look.icon} size={16} className="shrink-0 text-text-muted" />
                    <span className="max-w-[70%] shrink-0 truncate">{marked(look.title, words)}</span>
                    <span className="min-w-0 flex-1 truncate text-xs text-text-muted">{marked(look.detail, words)}</span>
                    {look.badge !== null && <span className="shrink-0 text-xs text-text-muted">{look.badge}</span>}
                    <Icon name="chevron-right" size={14} className="shrink-0 opacity-0 group-hover:opacity-100" />
                  </button>
                </li>
              );
            })}
          </ul>
        </section>
      ))}
    </div>
  );
}
