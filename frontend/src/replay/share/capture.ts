// Capturing the replayer's table for sharing: waiting for the page to paint,
// the area a video records, the caption above it, and the picture the page
// draws itself when the back end can give none.
import { toPng } from "html-to-image";
import { t } from "../../frame/i18n/strings";
import type { ReplayHand } from "../model/hand";
import { handStakes, handTableSize, playedAtText } from "../window/handTexts";
import type { PageRect } from "./shareOperations";

/** Around the table's visible parts and the timeline, kept inside the window. */
export const VIDEO_MARGIN_PX = 12;
/** The caption bar above a video. */
export const CAPTION_HEIGHT_PX = 40;
/** How long a play-through may overrun its length before it is given up. */
export const PLAY_THROUGH_SLACK_MS = 20_000;

/** Settles two animation frames and 80 ms after it is called, or after 300 ms, whichever comes first. */
export function waitForPaint(): Promise<void> {
  return new Promise((resolve) => {
    const cap = setTimeout(resolve, 300);
    requestAnimationFrame(() =>
      requestAnimationFrame(() =>
        setTimeout(() => {
          clearTimeout(cap);
          resolve();
        }, 80),
      ),
    );
  });
}

/** The promise, or an error "{{what}} took too long" once `ms` have passed. */
export function withTimeLimit<T>(promise: Promise<T>, ms: number, what: string): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${what} took too long`)), ms);
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error: unknown) => {
        clearTimeout(timer);
        reject(error);
      },
    );
  });
}

/** About how long a video lasts: "31 s", or "2:24" from a minute on. */
export function durationText(ms: number): string {
  const seconds = Math.max(1, Math.round(ms / 1000));
  if (seconds < 60) return t("{{seconds}} s", { seconds });
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
}

/** The caption of a hand's video: buy-in, stakes, table size and when it was played. */
export function videoCaption(hand: ReplayHand): string {
  return [hand.tournament?.buyIn ?? null, handStakes(hand), handTableSize(hand), playedAtText(hand)]
    .filter((part): part is string => part !== null && part !== "")
    .join(" · ");
}

function rectOf(box: DOMRect): PageRect {
  return { x: box.x, y: box.y, width: box.width, height: box.height };
}

/** The bounding box of an element in the window. */
export function boxOf(element: Element): PageRect {
  return rectOf(element.getBoundingClientRect());
}

function grown(rect: PageRect, by: number): PageRect {
  return { x: rect.x - by, y: rect.y - by, width: rect.width + 2 * by, height: rect.height + 2 * by };
}

function union(a: PageRect, b: PageRect): PageRect {
  const x = Math.min(a.x, b.x);
  const y = Math.min(a.y, b.y);
  return { x, y, width: Math.max(a.x + a.width, b.x + b.width) - x, height: Math.max(a.y + a.height, b.y + b.height) - y };
}

function insideWindow(rect: PageRect, width: number, height: number): PageRect {
  const x = Math.max(0, rect.x);
  const y = Math.max(0, rect.y);
  return { x, y, width: Math.max(0, Math.min(width, rect.x + rect.width) - x), height: Math.max(0, Math.min(height, rect.y + rect.height) - y) };
}

/**
 * The area a video records: the box around every visible element inside the
 * table grown by 12 px and kept inside the window, then widened left, right
 * and down to take in the timeline's box grown by 12 px (its top stays).
 */
export function videoArea(table: Element, timeline: Element | null, windowWidth = window.innerWidth, windowHeight = window.innerHeight): PageRect {
  let area: PageRect | null = null;
  for (const element of [table, ...table.querySelectorAll("*")]) {
    const box = element.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) continue;
    if (element instanceof HTMLElement && getComputedStyle(element).visibility === "hidden") continue;
    area = area === null ? rectOf(box) : union(area, rectOf(box));
  }
  let rect = insideWindow(grown(area ?? boxOf(table), VIDEO_MARGIN_PX), windowWidth, windowHeight);
  if (timeline !== null) {
    const line = insideWindow(grown(boxOf(timeline), VIDEO_MARGIN_PX), windowWidth, windowHeight);
    const left = Math.min(rect.x, line.x);
    const right = Math.max(rect.x + rect.width, line.x + line.width);
    const bottom = Math.max(rect.y + rect.height, line.y + line.height);
    rect = { x: left, y: rect.y, width: right - left, height: bottom - rect.y };
  }
  return rect;
}

/** The table drawn inside the page at twice its size over the page's background, as a PNG. */
export async function drawnPicture(table: HTMLElement | null): Promise<Blob> {
  if (table === null) throw new Error("The table is not on screen");
  const background = getComputedStyle(document.body).backgroundColor;
  const address = await toPng(table, { pixelRatio: 2, backgroundColor: background });
  const blob = await (await fetch(address)).blob();
  if (blob.size === 0) throw new Error("The picture came out empty");
  return blob;
}
