// The practice hand commands as one service: the back end's in the desktop
// shell, the in-memory sample store in a browser. Apart from the practice
// hands' types and rules (practiceHands.ts), which the sample store uses too.
import { callCommand } from "../../frame/commands";
import { wrapServiceTable } from "../../frame/serviceTable";
import type { PracticeService } from "./practiceHands";

const desktopPractice: PracticeService = {
  list: () => callCommand("practice_hands"),
  save: (name, spot) => callCommand("save_practice_hand", { name, spot }),
  rename: (id, name) => callCommand("rename_practice_hand", { id, name }),
  remove: (id) => callCommand("delete_practice_hand", { id }),
  restore: (hand) => callCommand("restore_practice_hand", { hand }),
  clear: () => callCommand("clear_practice_hands"),
};

/** The practice hand commands; in a browser, the in-memory sample store. */
export const practiceService: PracticeService = wrapServiceTable(desktopPractice, () =>
  import("../../browser/practiceHands").then((module) => module.browserPracticeHands()),
);
