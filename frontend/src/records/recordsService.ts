// The label and note commands as one service: the back end's in the desktop
// shell, the in-memory sample store in a browser. Apart from the records' types
// and rules (playerRecords.ts), which the sample store uses too.
import { callCommand } from "../frame/commands";
import { wrapServiceTable } from "../frame/serviceTable";
import type { RecordsService } from "./playerRecords";

const desktopRecords: RecordsService = {
  readLabels: () => callCommand("player_labels"),
  setPlayerLabel: (player, label) => callCommand("set_player_label", { site: player.site, player: player.name, label }),
  saveLabelColor: (id, name, color) => callCommand("save_label_color", { id, name, color }),
  deleteLabelColor: (id) => callCommand("delete_label_color", { id }),
  readNotes: () => callCommand("get_player_notes").then((notes) => ({ ...notes })),
  setPlayerNote: (player, text) => callCommand("set_player_note", { site: player.site, player: player.name, note: text }),
};

/** The label and note commands; in a browser, the in-memory sample store. */
export const recordsService: RecordsService = wrapServiceTable(desktopRecords, () =>
  import("../browser/playerRecords").then((module) => module.browserPlayerRecords()),
);
