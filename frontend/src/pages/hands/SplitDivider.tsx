// The divider between the hands list and the replay panel: dragged (or moved
// with the arrow keys, 0.02 a press) it sets the list's share of the width,
// kept in local storage as "handsSplit"; a double-click puts it back.
import { useRef, type KeyboardEvent, type PointerEvent } from "react";
import { t } from "../../frame/i18n/strings";

export const SPLIT_KEY = "handsSplit";
export const DEFAULT_SPLIT = 0.4;
const KEY_STEP = 0.02;

/** The stored share: a number strictly between 0 and 1, else the default. */
export function storedSplit(): number {
  try {
    const value = Number(window.localStorage.getItem(SPLIT_KEY));
    return window.localStorage.getItem(SPLIT_KEY) !== null && value > 0 && value < 1 ? value : DEFAULT_SPLIT;
  } catch {
    return DEFAULT_SPLIT;
  }
}

function store(ratio: number | null) {
  try {
    if (ratio === null) window.localStorage.removeItem(SPLIT_KEY);
    else window.localStorage.setItem(SPLIT_KEY, String(ratio));
  } catch {
    // The share only lives as long as the page then.
  }
}

/**
 * The share kept within what the page allows: the list at least as wide as its
 * table, the panel at least 1,180 px; the default when nothing fits.
 */
export function clampSplit(ratio: number, pageWidth: number, tableWidth: number): number {
  const room = pageWidth - 24;
  const low = (tableWidth + 34) / room;
  const high = 1 - 1180 / room;
  if (!(low <= high)) return DEFAULT_SPLIT;
  return Math.min(high, Math.max(low, ratio));
}

export function SplitDivider({ ratio, onRatio, pageWidth }: { ratio: number; onRatio: (ratio: number) => void; pageWidth: number }) {
  const start = useRef<{ x: number; ratio: number } | null>(null);
  const set = (next: number) => {
    onRatio(next);
    store(next);
  };
  return (
    <div
      role="separator"
      aria-orientation="vertical"
      aria-label={t("Hands and replay")}
      aria-valuenow={Math.round(ratio * 100)}
      tabIndex={0}
      title={t("Drag to resize; double-click to put it back")}
      className="group flex cursor-col-resize touch-none justify-center self-stretch outline-none"
      onPointerDown={(event: PointerEvent<HTMLDivElement>) => {
        event.currentTarget.setPointerCapture(event.pointerId);
        start.current = { x: event.clientX, ratio };
      }}
      onPointerMove={(event) => {
        if (start.current === null || pageWidth <= 24) return;
        set(start.current.ratio + (event.clientX - start.current.x) / (pageWidth - 24));
      }}
      onPointerUp={() => {
        start.current = null;
      }}
      onDoubleClick={() => {
        onRatio(DEFAULT_SPLIT);
        store(null);
      }}
      onKeyDown={(event: KeyboardEvent) => {
        if (event.key !== "ArrowLeft" && event.key !== "ArrowRight") return;
        event.preventDefault();
        set(ratio + (event.key === "ArrowLeft" ? -KEY_STEP : KEY_STEP));
      }}
      data-split-divider
    >
      <span className="h-full w-0.5 rounded-full bg-border transition-colors group-hover:bg-accent group-focus-visible:bg-accent" />
    </div>
  );
}
