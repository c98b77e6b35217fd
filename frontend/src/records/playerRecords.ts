// Labels and notes on other players: their records, the commands that read and
// change them (in a plain browser, an in-memory sample store), and the pure
// helpers every window uses to name a label, find a player's label and work
// out what the "Edit labels" dialog has to send.
import { t, translatable } from "../frame/i18n/strings";
import type { SiteId } from "../frame/settings";
import type { LabelColor as WireLabelColor, PlayerLabels as WirePlayerLabels, PlayerNote as WirePlayerNote } from "../frame/generated/commands";

export type LabelColor = WireLabelColor;

export type PlayerLabels = WirePlayerLabels;

export type PlayerNote = WirePlayerNote;

/** Player key → the player's note. */
export type PlayerNotes = Record<string, PlayerNote>;

export interface PlayerName {
  site: SiteId;
  name: string;
}

export const MOST_LABELS = 12;
export const LONGEST_LABEL_NAME = 24;
export const LONGEST_NOTE = 2000;
export const NOTE_SAVE_DELAY_MS = 1200;
export const SAVED_SHOWN_MS = 2500;

/** The labels a new database starts with, with the names shown for them. */
export const PRESET_LABELS: readonly (LabelColor & { shown: string })[] = [
  { id: 1, name: null, preset: "red", color: "#e5484d", position: 1, shown: translatable("Red") },
  { id: 2, name: null, preset: "orange", color: "#f76b15", position: 2, shown: translatable("Orange") },
  { id: 3, name: null, preset: "yellow", color: "#ffc53d", position: 3, shown: translatable("Yellow") },
  { id: 4, name: null, preset: "green", color: "#30a46c", position: 4, shown: translatable("Green") },
  { id: 5, name: null, preset: "blue", color: "#0090ff", position: 5, shown: translatable("Blue") },
  { id: 6, name: null, preset: "purple", color: "#8e4ec6", position: 6, shown: translatable("Purple") },
  { id: 7, name: null, preset: "gray", color: "#8b8d98", position: 7, shown: translatable("Gray") },
];

/** The key of a player in the label and note maps: "site/name". */
export function playerKey(site: SiteId, name: string): string {
  return `${site}/${name}`;
}

/** Whether the site's hands keep other players: Party Poker and GGPoker keep nothing of them. */
export function keepsOtherPlayers(site: string): site is "pokerstars" | "winamax" {
  return site === "pokerstars" || site === "winamax";
}

/** The player of a key, for the two sites that keep other players; null for any other key. */
export function parsePlayerKey(key: string): PlayerName | null {
  const slash = key.indexOf("/");
  if (slash <= 0) return null;
  const site = key.slice(0, slash);
  if (!keepsOtherPlayers(site)) return null;
  return { site, name: key.slice(slash + 1) };
}

/** The translated name of a preset key, or null for a label the user added. */
function presetName(preset: string | null): string | null {
  const known = PRESET_LABELS.find((label) => label.preset === preset);
  return known === undefined ? null : t(known.shown);
}

/** The name shown for a label: its own, else its preset's, else "Label n". */
export function labelName(label: LabelColor): string {
  if (label.name !== null && label.name !== "") return label.name;
  return presetName(label.preset) ?? t("Label {{n}}", { n: label.position });
}

/** The label a player wears, or null. */
export function labelOf(labels: PlayerLabels | null, player: PlayerName): LabelColor | null {
  if (labels === null) return null;
  const id = labels.players[playerKey(player.site, player.name)];
  if (id === undefined) return null;
  return labels.colors.find((label) => label.id === id) ?? null;
}

/** One text that changes whenever any note is written or cleared. */
export function notesDigest(notes: PlayerNotes | null): string {
  if (notes === null) return "";
  return Object.entries(notes)
    .map(([key, note]) => `${key}\u0001${note.updatedAt}`)
    .sort()
    .join("\n");
}

/** A row of the "Edit labels" dialog's copy. */
export interface LabelDraft {
  key: string;
  id: number | null;
  name: string;
  color: string;
}

export interface LabelChanges {
  deletions: number[];
  saves: { id: number | null; name: string; color: string }[];
}

/** The dialog's rows for the labels held. */
export function labelDrafts(labels: PlayerLabels): LabelDraft[] {
  return labels.colors.map((label) => ({ key: String(label.id), id: label.id, name: labelName(label), color: label.color }));
}

/** The colour of a new row: the first preset colour no row uses. */
export function freeColor(drafts: readonly LabelDraft[]): string {
  const used = new Set(drafts.map((draft) => draft.color.toLowerCase()));
  return (PRESET_LABELS.find((label) => !used.has(label.color)) ?? PRESET_LABELS[0]).color;
}

/**
 * What to send so the stored labels become the dialog's rows: the deletions
 * first (so adding never meets the limit on the way), then every new or
 * changed row. A preset whose name was left as its translated name is sent
 * without a name, so it keeps its preset's name in every language.
 */
export function labelChanges(stored: PlayerLabels, drafts: readonly LabelDraft[]): LabelChanges {
  const kept = new Set(drafts.map((draft) => draft.id).filter((id) => id !== null));
  const deletions = stored.colors.filter((label) => !kept.has(label.id)).map((label) => label.id);
  const saves: LabelChanges["saves"] = [];
  for (const draft of drafts) {
    const name = draft.name.trim();
    const color = draft.color.toLowerCase();
    const label = draft.id === null ? undefined : stored.colors.find((one) => one.id === draft.id);
    if (label === undefined) {
      saves.push({ id: null, name, color });
      continue;
    }
    if (name === labelName(label) && color === label.color) continue;
    const ownName = label.name !== null && label.name !== "";
    const keepsPreset = !ownName && label.preset !== null && name === presetName(label.preset);
    saves.push({ id: label.id, name: keepsPreset ? "" : name, color });
  }
  return { deletions, saves };
}

/** The note with a new line holding today's date, ready for the day's words. */
export function withTodayLine(note: string, today: string): string {
  const kept = note.trimEnd();
  return `${kept}${kept === "" ? "" : "\n"}${today}: `.slice(0, LONGEST_NOTE);
}

export interface RecordsService {
  readLabels(): Promise<PlayerLabels>;
  setPlayerLabel(player: PlayerName, label: number | null): Promise<PlayerLabels>;
  saveLabelColor(id: number | null, name: string, color: string): Promise<PlayerLabels>;
  deleteLabelColor(id: number): Promise<PlayerLabels>;
  readNotes(): Promise<PlayerNotes>;
  setPlayerNote(player: PlayerName, text: string): Promise<PlayerNote | null>;
  [operation: string]: (...args: any[]) => Promise<unknown>;
}
