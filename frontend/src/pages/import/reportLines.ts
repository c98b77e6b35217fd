// What the report of an import says, line by line, in the order the user
// reads it: each line a translated text with its tone and, for some, the
// reason that "Why?" unfolds.
import { formatNumber } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import type { ImportReport, SkipReason } from "../../frame/import/importCommands";

export type Tone = "done" | "note" | "warning";

export interface ReportLine {
  tone: Tone;
  text: string;
  why?: string;
}

/** The first three joined by ", ", and "… and N more" when there are more. */
export function shortList(items: readonly string[], shown = 3): string {
  const first = items.slice(0, shown).join(", ");
  if (items.length <= shown) return first;
  const more = items.length - shown;
  return t("{{files}} and {{n}} more", { files: first, n: formatNumber(more), count: more });
}

/** The report's heading. */
export function reportTitle(report: ImportReport): string {
  if (report.cancelled) return t("Import stopped");
  if (report.imported > 0 || report.summaries > 0) return t("Import finished");
  if (report.notYours > 0 && report.duplicates === 0) return t("No hands of yours found");
  return t("Nothing new imported");
}

const SKIP_ORDER: readonly SkipReason[] = [
  "notHandHistory",
  "otherLanguage",
  "tooBig",
  "clientOpen",
  "unreadable",
  "damaged",
  "encrypted",
  "nestedArchive",
];

function skipLine(why: SkipReason, files: readonly string[]): ReportLine {
  const values = { n: formatNumber(files.length), count: files.length, files: shortList(files) };
  switch (why) {
    case "notHandHistory":
      return { tone: "note", text: t("{{n}} files were not PokerStars hand histories: {{files}}", values) };
    case "otherLanguage":
      return {
        tone: "warning",
        text: t("{{n}} files were PokerStars hand histories in another language: {{files}}", values),
        why: t(
          "Tarsk HUD reads PokerStars hand histories written in English only. In PokerStars, open Settings, then Playing History, then Hand History, and have them saved in English (or switch PokerStars itself to English): the hands saved from then on come in.",
        ),
      };
    case "tooBig":
      return { tone: "note", text: t("{{n}} files were too big (over 50 MB): {{files}}", values) };
    case "clientOpen":
      return {
        tone: "warning",
        text: t("{{n}} files were passed over while Party Poker was open: {{files}}", values),
        why: t("Its rules leave your hands to study after play: close Party Poker, then import these files again."),
      };
    case "unreadable":
      return { tone: "note", text: t("{{n}} files could not be opened: {{files}}", values) };
    case "damaged":
      return { tone: "warning", text: t("{{n}} files were damaged and could not be unpacked: {{files}}", values) };
    case "encrypted":
      return { tone: "note", text: t("{{n}} files were locked with a password: {{files}}", values) };
    case "nestedArchive":
      return {
        tone: "note",
        text: t("{{n}} archives inside an archive were not opened: {{files}}", values),
        why: t("Unpack the outer archive, then import the archives it holds on their own."),
      };
  }
}

/** The report's lines, in order. */
export function reportLines(report: ImportReport): ReportLine[] {
  const lines: ReportLine[] = [];
  const count = (n: number) => ({ n: formatNumber(n), count: n });
  if (report.imported > 0) lines.push({ tone: "done", text: t("{{n}} hands imported", count(report.imported)) });
  if (report.duplicates > 0) {
    lines.push({
      tone: "note",
      text:
        report.imported === 0
          ? t("All {{n}} hands were already in your library", count(report.duplicates))
          : t("{{n}} were already in your library (skipped)", count(report.duplicates)),
    });
  }
  if (report.notYours > 0) {
    lines.push({
      tone: "warning",
      text:
        report.notYoursPlayedBy.length > 0
          ? t("{{n}} hands were played by {{players}}, not one of your accounts (not kept)", {
              ...count(report.notYours),
              players: shortList(report.notYoursPlayedBy),
            })
          : t("{{n}} hands were not played by one of your accounts (not kept)", count(report.notYours)),
      why: t(
        "Tarsk HUD keeps only hands played by your own accounts, as PokerStars requires, and none of the ones you watched. If one of these accounts is yours, say so below and the files are imported again.",
      ),
    });
  }
  if (report.summaries > 0)
    lines.push({ tone: "done", text: t("{{n}} tournament summaries read: names, places and prizes", count(report.summaries)) });
  if (report.summariesSkipped > 0) {
    lines.push({
      tone: "note",
      text: t("{{n}} tournament summaries left out", count(report.summariesSkipped)),
      why: t(
        "Tarsk HUD reads tournament summaries written in English, of tournaments that are over, played by your own accounts. Other summaries are left as they are; your hands still come in.",
      ),
    });
  }
  if (report.refused.length > 0) {
    const files = [...new Set(report.refused.map((hand) => hand.file))];
    lines.push({
      tone: "warning",
      text: t("{{n}} hands could not be read yet", count(report.refused.length)),
      why: t(
        "Tarsk HUD only keeps hands it understands completely, so a stat is never wrong. These hands hold something it has not seen before; a later version will read them. In: {{files}}.",
        { files: shortList(files) },
      ),
    });
  }
  for (const why of SKIP_ORDER) {
    const files = report.skipped.filter((file) => file.why === why).map((file) => file.file);
    if (files.length > 0) lines.push(skipLine(why, files));
  }
  if (report.tooManyFiles) lines.push({ tone: "warning", text: t("Only the first 20,000 files were read. Import the rest on their own.") });
  if (report.cancelled) lines.push({ tone: "note", text: t("Stopped before the end. Hands imported by then are kept.") });
  if (lines.length === 0) lines.push({ tone: "note", text: t("No hand history files were found there.") });
  return lines;
}
