// What the replayer's sharing asks of the page: copying a text, saving a file
// through the save dialog, and the hand's own hand history.
import { logWarning } from "../../frame/log";
import { handHistoryOf, type HandJson } from "../../frame/export/handHistory";
import { saveFile } from "../../frame/saveFile";
import type { ReplayHand } from "../model/hand";

export interface ShareOperations {
  /** True when copied; false when the page cannot copy. */
  copyText: (text: string) => Promise<boolean>;
  /** True when saved; false when the user cancelled the save dialog. */
  saveFile: (name: string, text: string, type: string) => Promise<boolean>;
  /** The hand as its site wrote it, or as the front-end writes it when none is stored. */
  handHistory: (hand: ReplayHand) => Promise<string>;
}

// Copies through a selected text field, for a page without the asynchronous clipboard.
function copyBySelection(text: string): boolean {
  const field = document.createElement("textarea");
  field.value = text;
  field.setAttribute("readonly", "");
  field.className = "fixed -left-[9999px] opacity-0";
  document.body.append(field);
  field.select();
  try {
    return document.execCommand("copy");
  } finally {
    field.remove();
  }
}

export async function copyText(text: string): Promise<boolean> {
  try {
    if (typeof navigator !== "undefined" && navigator.clipboard !== undefined) {
      await navigator.clipboard.writeText(text);
      return true;
    }
    return copyBySelection(text);
  } catch (error) {
    logWarning("Could not copy to the clipboard", error);
    return false;
  }
}

/** The hand in the shape the hand-history writer reads. */
export function handJsonOf(hand: ReplayHand): HandJson {
  return {
    ...hand,
    tournament: hand.tournament === null ? null : { ...hand.tournament, currency: hand.tournament.currency ?? null },
    finishes: hand.finishes ?? [],
    bounties: hand.bounties ?? [],
  };
}

export const SHARE_OPERATIONS: ShareOperations = {
  copyText,
  saveFile: (name, text, type) => saveFile(name, new Blob([text], { type }), type),
  handHistory: (hand) => handHistoryOf(handJsonOf(hand)),
};
