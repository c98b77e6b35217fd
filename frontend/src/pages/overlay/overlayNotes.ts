// The players' notes as the overlay page holds them: read from the back end
// under "<site>/<player>", saved through it, and on the simulator kept in the
// page alone with a sample note for a first player.
import { callCommand } from "../../frame/commands";
import { t, translatable } from "../../frame/i18n/strings";
import { SITE_IDS } from "../../frame/settings";
import type { OverlayState } from "./overlayLogic";

interface OverlayNote {
  note: string;
  updatedAt?: unknown;
}

/** The site, "/" and the player's name to the note. */
export type OverlayNotes = Record<string, OverlayNote>;

const SAMPLE_NOTE = translatable("Calls too wide before the flop. Folds to big bets on the river.");

/** The key of a player's note at the state's site. */
export function noteKey(state: OverlayState, player: string): string {
  return `${state.site}/${player}`;
}

/** The notes answer: the site, "/" and the player's name to {note, updatedAt}. */
export function notesFrom(answer: unknown): OverlayNotes {
  const notes: OverlayNotes = {};
  if (typeof answer !== "object" || answer === null) return notes;
  for (const [key, entry] of Object.entries(answer)) {
    if (typeof entry !== "object" || entry === null) continue;
    const { note, updatedAt } = entry as Record<string, unknown>;
    if (typeof note === "string") notes[key] = { note, updatedAt };
  }
  return notes;
}

/** On the simulator, the first other player gets a sample note until a seated player has an entry. */
export function withSampleNote(state: OverlayState, panels: readonly { player: { name: string }; hero: boolean }[], notes: OverlayNotes): OverlayNotes {
  if (!state.simulated) return notes;
  if (panels.some((panel) => notes[noteKey(state, panel.player.name)] !== undefined)) return notes;
  const first = panels.find((panel) => !panel.hero);
  return first ? { ...notes, [noteKey(state, first.player.name)]: { note: t(SAMPLE_NOTE) } } : notes;
}

/** Saves a player's note and changes the page's notes to what was kept. */
export async function saveNote(state: OverlayState, player: string, text: string, setNotes: (change: (notes: OverlayNotes) => OverlayNotes) => void): Promise<void> {
  const key = noteKey(state, player);
  if (state.simulated) {
    // The simulator's players are made up: their notes stay in the page, an emptied one as an empty entry.
    setNotes((notes) => ({ ...notes, [key]: { note: text.trim() === "" ? "" : text } }));
    return;
  }
  const site = SITE_IDS.find((id) => id === state.site);
  if (site === undefined) throw new Error(`The table's site ${state.site} keeps no notes`);
  const answer = await callCommand("set_player_note", { site, player, note: text });
  setNotes((notes) => {
    const next = { ...notes };
    if (answer === null || text.trim() === "") delete next[key];
    else next[key] = { note: answer.note };
    return next;
  });
}
