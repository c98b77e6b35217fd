// What the replayer's sharing asks of the page: copying a text or a picture,
// saving a file through the save dialog, the hand's own hand history and,
// inside the desktop application, the back end's photographs of the table and
// its video recording. The window is kept in front while the back end
// photographs it.
import { callCommand, inDesktopShell } from "../../frame/commands";
import type { PictureOutcome, ShareRect } from "../../frame/generated/commands";
import { logWarning } from "../../frame/log";
import { handHistoryOf, type HandJson } from "../../frame/export/handHistory";
import { saveFile } from "../../frame/saveFile";
import { bringWindowForward } from "../../frame/windowFrame";
import type { ReplayHand } from "../model/hand";

export type { PictureOutcome };

/** A rectangle of the page in CSS pixels, as an element's bounding box gives it. */
export interface PageRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface ShareOperations {
  /** True when copied; false when the page cannot copy. */
  copyText: (text: string) => Promise<boolean>;
  /** True when the picture `make` draws was copied; false when the page cannot copy pictures. */
  copyImage: (make: () => Promise<Blob>) => Promise<boolean>;
  /** True when saved; false when the user cancelled the save dialog. */
  saveFile: (name: string, content: string | Blob, type: string) => Promise<boolean>;
  /** The hand as its site wrote it, or as the front-end writes it when none is stored. */
  handHistory: (hand: ReplayHand) => Promise<string>;
  /** The back end's picture of a rectangle of the window, to the clipboard or a file. */
  sharePicture?: (rect: PageRect, destination: "clipboard" | "file", fileName: string) => Promise<PictureOutcome>;
  /** Photographs the caption bar the next video shows above the table. */
  takeVideoHeader?: (rect: PageRect) => Promise<void>;
  /** Starts recording a rectangle of the window; "done" when it records. */
  startVideo?: (rect: PageRect, pace?: number) => Promise<PictureOutcome>;
  /** Ends the recording: saved under the proposed name ("done"), or dropped without one. */
  finishVideo?: (fileName: string | null) => Promise<PictureOutcome>;
}

/** Keeps the window focused and in front (true) or lets it go (false); never fails. */
export type WindowForward = (on: boolean) => Promise<void>;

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
    logWarning("Could not copy the hand", error);
    return false;
  }
}

/** Writes one PNG clipboard item whose content is still being made while the write runs. */
export async function copyImage(make: () => Promise<Blob>): Promise<boolean> {
  if (typeof ClipboardItem === "undefined" || typeof navigator === "undefined" || navigator.clipboard?.write === undefined) return false;
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": make() })]);
    return true;
  } catch (error) {
    logWarning("Could not copy the picture", error);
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

function shareRect(rect: PageRect): ShareRect {
  return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
}

/** The members that call the back end's photographs, each keeping the window in front meanwhile. */
export function desktopShareMembers(forward: WindowForward): Required<Pick<ShareOperations, "sharePicture" | "takeVideoHeader" | "startVideo" | "finishVideo">> {
  return {
    sharePicture: async (rect, destination, fileName) => {
      await forward(true);
      try {
        return await callCommand("share_table_picture", { rect: shareRect(rect), destination, fileName });
      } finally {
        await forward(false);
      }
    },
    takeVideoHeader: async (rect) => {
      await forward(true);
      try {
        await callCommand("table_video_header", { rect: shareRect(rect) });
      } catch (error) {
        await forward(false);
        throw error;
      }
    },
    startVideo: async (rect, pace = 1) => {
      await forward(true);
      let answer: PictureOutcome;
      try {
        answer = await callCommand("start_table_video", { rect: shareRect(rect), pace });
      } catch (error) {
        await forward(false);
        throw error;
      }
      if (answer !== "done") await forward(false);
      return answer;
    },
    finishVideo: async (fileName) => {
      await forward(false);
      return callCommand("finish_table_video", { fileName });
    },
  };
}

/**
 * The share operations of this page: the back end's pictures and videos only
 * inside the desktop application. `forward` keeps the window in front while
 * it is photographed.
 */
export function shareOperations(forward: WindowForward, desktop = inDesktopShell()): ShareOperations {
  const always: ShareOperations = {
    copyText,
    copyImage,
    saveFile: (name, content, type) => saveFile(name, typeof content === "string" ? new Blob([content], { type }) : content, type),
    handHistory: (hand) => handHistoryOf(handJsonOf(hand)),
  };
  return desktop ? { ...always, ...desktopShareMembers(forward) } : always;
}

export const SHARE_OPERATIONS: ShareOperations = shareOperations(bringWindowForward);
