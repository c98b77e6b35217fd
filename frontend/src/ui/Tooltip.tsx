// A short text that opens 150 ms after a mouse pointer enters its target (never
// for touch or pen), centred above the target with a 6 px gap (below when there
// is no room above), kept 6 px inside the viewport, and closed when the pointer
// leaves or anything scrolls. A tooltip that would fall on one of the areas it
// must stay off (the parts of an overlay that another window covers) is not
// shown at all.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { cx } from "./classes";

const OPEN_DELAY_MS = 150;
const GAP_PX = 6;

/** A rectangle of the viewport, in pixels. */
export interface Area {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface TooltipProps {
  content: ReactNode;
  /** When false the tooltip never opens (for example while it would cover something). */
  enabled?: boolean;
  /** Areas of the viewport the tooltip must not fall on; where it would, it stays hidden. */
  hiddenOver?: readonly Area[];
  className?: string;
  children: ReactNode;
}

/** Wraps its children in an inline target that shows the tooltip on hover. */
/** Where a tooltip of a size goes for its target: centred above with a gap, below when there is no room, kept inside the viewport. */
export function tooltipPlace(anchor: Area, box: { width: number; height: number }, viewportWidth: number): { left: number; top: number } {
  const above = anchor.top - GAP_PX - box.height;
  const top = above >= GAP_PX ? above : anchor.top + anchor.height + GAP_PX;
  const centred = anchor.left + anchor.width / 2 - box.width / 2;
  const left = Math.min(Math.max(centred, GAP_PX), viewportWidth - box.width - GAP_PX);
  return { left, top };
}

/** Whether a rectangle touches any of the areas. */
export function fallsOn(rect: Area, areas: readonly Area[]): boolean {
  return areas.some(
    (area) => rect.left <= area.left + area.width && area.left <= rect.left + rect.width && rect.top <= area.top + area.height && area.top <= rect.top + rect.height,
  );
}

export function Tooltip({ content, enabled = true, hiddenOver, className, children }: TooltipProps) {
  const target = useRef<HTMLSpanElement>(null);
  const tip = useRef<HTMLDivElement>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);

  const close = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    setOpen(false);
    setPlace(null);
  };

  useEffect(() => {
    if (!open) return;
    window.addEventListener("scroll", close, true);
    return () => window.removeEventListener("scroll", close, true);
  }, [open]);

  useEffect(() => () => close(), []);

  const avoidKey = hiddenOver && hiddenOver.length > 0 ? JSON.stringify(hiddenOver) : "";
  useLayoutEffect(() => {
    if (!open || target.current === null || tip.current === null) return;
    const anchor = target.current.getBoundingClientRect();
    const box = tip.current.getBoundingClientRect();
    const at = tooltipPlace(anchor, box, window.innerWidth);
    setPlace(hiddenOver && fallsOn({ ...at, width: box.width, height: box.height }, hiddenOver) ? null : at);
    // The areas come as a new list on every render: compared by value.
  }, [open, avoidKey]);

  return (
    <span
      ref={target}
      className={cx("inline-flex", className)}
      onPointerEnter={(event) => {
        if (event.pointerType !== "mouse" || !enabled) return;
        timer.current = setTimeout(() => setOpen(true), OPEN_DELAY_MS);
      }}
      onPointerLeave={close}
    >
      {children}
      {open &&
        createPortal(
          <div
            ref={tip}
            role="tooltip"
            style={{ left: place?.left ?? 0, top: place?.top ?? 0 }}
            className={cx(
              "pointer-events-none fixed z-[60] max-w-[18rem] rounded-md bg-surface-raised px-2 py-1 text-xs text-text shadow-lg ring-1 ring-border",
              place === null && "invisible",
            )}
          >
            {content}
          </div>,
          document.body,
        )}
    </span>
  );
}
