// Labels and notes in a plain browser: an in-memory store that starts with the
// seven preset labels, no labelled player and no note.
import type { LabelColor, PlayerLabels, PlayerNotes, RecordsService } from "../records/playerRecords";
import { MOST_LABELS, playerKey, PRESET_LABELS } from "../records/playerRecords";

export function browserPlayerRecords(): RecordsService {
  let colors: LabelColor[] = PRESET_LABELS.map(({ id, name, preset, color, position }) => ({ id, name, preset, color, position }));
  let players: Record<string, number> = {};
  const notes: PlayerNotes = {};
  const labels = (): Promise<PlayerLabels> => Promise.resolve({ colors: colors.map((one) => ({ ...one })), players: { ...players } });
  return {
    readLabels: labels,
    setPlayerLabel: (player, label) => {
      const key = playerKey(player.site, player.name);
      if (label === null) {
        const { [key]: _gone, ...rest } = players;
        players = rest;
      } else if (!colors.some((one) => one.id === label)) {
        return Promise.reject("there is no such label");
      } else {
        players = { ...players, [key]: label };
      }
      return labels();
    },
    saveLabelColor: (id, name, color) => {
      const kept = name.trim() === "" ? null : name.trim();
      if (id === null) {
        if (colors.length >= MOST_LABELS) return Promise.reject("too many labels");
        const next = (pick: (label: LabelColor) => number) => Math.max(0, ...colors.map(pick)) + 1;
        colors = [...colors, { id: next((one) => one.id), name: kept, preset: null, color: color.toLowerCase(), position: next((one) => one.position) }];
      } else {
        colors = colors.map((one) => (one.id === id ? { ...one, name: kept, color: color.toLowerCase() } : one));
      }
      return labels();
    },
    deleteLabelColor: (id) => {
      colors = colors.filter((one) => one.id !== id);
      players = Object.fromEntries(Object.entries(players).filter(([, label]) => label !== id));
      return labels();
    },
    readNotes: () => Promise.resolve({ ...notes }),
    setPlayerNote: (player, text) => {
      const key = playerKey(player.site, player.name);
      const note = text.trim();
      if (note === "") {
        delete notes[key];
        return Promise.resolve(null);
      }
      notes[key] = { note, updatedAt: new Date().toISOString() };
      return Promise.resolve({ ...notes[key] });
    },
  };
}
