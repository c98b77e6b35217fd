// Saving the hand histories of sessions as one text file.
import { exportFileName } from "../../frame/export/exportFile";
import { askQuery } from "../../frame/queries/queryTable";
import { historiesLabel } from "./sessionLogic";

/** Saves the hand histories of sessions under the name made for their number. */
export async function saveHistories(ids: readonly number[], save: (name: string, text: string, type: "text/plain") => Promise<boolean>): Promise<boolean> {
  const text = await askQuery("sessionHandHistories", { sessions: ids });
  return save(exportFileName(historiesLabel(ids.length), "txt"), text, "text/plain");
}
