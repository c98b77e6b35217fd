// The help search: one index of everything the page knows (topics, steps,
// troubleshooting questions, every HUD statistic, shortcuts, requirements),
// built once, and the search over it. Texts are looked up in the page's
// language when the index is built.
import { t, translatable } from "../../frame/i18n/strings";
import { CATALOGUE, statDescription, statName, type StatId } from "../../hud/catalogue";
import {
  DATA_TEXT,
  HUD_NEVER,
  HUD_RULES_INTRO,
  HUD_SHOWS,
  ONLINE_LINES,
  OWN_STATS,
  QUESTIONS,
  REQUIREMENTS,
  SHORTCUTS,
  STEPS,
  TOPICS,
  TRANSLATED_KEYS,
  type TopicId,
} from "./helpContent";

export type EntryKind = "problem" | "topic" | "stat" | "shortcut" | "answer";

export interface HelpEntry {
  key: string;
  kind: EntryKind;
  topic: TopicId;
  title: string;
  text: string;
  /** The shortcut's keys, for shortcut entries. */
  keys?: string;
  question?: string;
  stat?: StatId;
}

export const GROUP_TITLES: Record<EntryKind, string> = {
  problem: translatable("Common problems"),
  topic: translatable("Topics"),
  stat: translatable("Stats"),
  shortcut: translatable("Shortcuts"),
  answer: translatable("In the topics"),
};

/** A shortcut's keys as shown: the word keys translated. */
export function keysText(keys: string): string {
  return TRANSLATED_KEYS.has(keys) ? t(keys) : keys;
}

function topicText(id: TopicId): string[] {
  if (id === "hud-rules") return [HUD_RULES_INTRO, ...HUD_SHOWS, ...HUD_NEVER].map((text) => t(text));
  if (id === "data") return [DATA_TEXT, ...ONLINE_LINES].map((text) => t(text));
  if (id === "stats") return OWN_STATS.map((text) => t(text));
  return [];
}

/** Builds the index in the page's language. */
export function buildIndex(): HelpEntry[] {
  const entries: HelpEntry[] = [];
  for (const topic of TOPICS)
    entries.push({ key: `topic:${topic.id}`, kind: "topic", topic: topic.id, title: t(topic.title), text: [t(topic.blurb), ...topicText(topic.id)].join(" ") });
  STEPS.forEach((step, index) =>
    entries.push({ key: `step:${index}`, kind: "answer", topic: "getting-started", title: t("Step {{n}}", { n: index + 1 }), text: t(step.text) }),
  );
  for (const question of QUESTIONS)
    entries.push({
      key: `question:${question.id}`,
      kind: "problem",
      topic: "troubleshooting",
      title: t(question.question),
      text: question.answer.map((paragraph) => t(paragraph)).join(" "),
      question: question.id,
    });
  for (const stat of CATALOGUE)
    entries.push({ key: `stat:${stat.id}`, kind: "stat", topic: "stats", title: `${stat.label} · ${statName(stat)}`, text: statDescription(stat), stat: stat.id });
  for (const shortcut of SHORTCUTS)
    entries.push({
      key: `key:${shortcut.group}:${shortcut.keys}`,
      kind: "shortcut",
      topic: "shortcuts",
      title: t(shortcut.group),
      text: t(shortcut.does),
      keys: keysText(shortcut.keys),
    });
  for (const requirement of REQUIREMENTS)
    entries.push({ key: `requirement:${requirement.on}`, kind: "answer", topic: "requirements", title: t(requirement.on), text: t(requirement.needs) });
  return entries;
}

/** Lower case, curly quotes made straight. */
export function normalise(text: string): string {
  return text.toLowerCase().replace(/[‘’]/g, "'").replace(/[“”]/g, '"');
}

/** The entries matching every word of `query`: those whose title or keys hold a word first, index order within. */
export function searchHelp(query: string, index: readonly HelpEntry[]): HelpEntry[] {
  const words = normalise(query).split(/\s+/).filter((word) => word !== "");
  if (words.length === 0) return [];
  const matches = index.filter((entry) => {
    const haystack = normalise(`${entry.title} ${entry.keys ?? ""} ${entry.text}`);
    return words.every((word) => haystack.includes(word));
  });
  const inTitle = (entry: HelpEntry) => {
    const title = normalise(`${entry.title} ${entry.keys ?? ""}`);
    return words.some((word) => title.includes(word));
  };
  return [...matches.filter(inTitle), ...matches.filter((entry) => !inTitle(entry))];
}

/** The matches grouped by kind, in the order each kind first occurs. */
export function groupEntries(entries: readonly HelpEntry[]): { kind: EntryKind; entries: HelpEntry[] }[] {
  const groups: { kind: EntryKind; entries: HelpEntry[] }[] = [];
  for (const entry of entries) {
    let group = groups.find((each) => each.kind === entry.kind);
    if (group === undefined) groups.push((group = { kind: entry.kind, entries: [] }));
    group.entries.push(entry);
  }
  return groups;
}
