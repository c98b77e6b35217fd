// A short text that opens 150 ms after a mouse pointer enters its target (never
// for touch or pen), centred above the target with a 6 px gap (below when there
// is no room above), kept 6 px inside the viewport, and closed when the pointer
// leaves or anything scrolls.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { cx } from "./classes";

const OPEN_DELAY_MS = 150;
const GAP_PX = 6;

export interface TooltipProps {
  content: ReactNode;
  /** When false the tooltip never opens (for example while it would cover something). */
  enabled?: boolean;
  className?: string;
  children: ReactNode;
}

/** Wraps its children in an inline target that shows the tooltip on hover. */
export function Tooltip({ content, enabled = true, className, children }: TooltipProps) {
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

  useLayoutEffect(() => {
    if (!open || target.current === null || tip.current === null) return;
    const anchor = target.current.getBoundingClientRect();
    const box = tip.current.getBoundingClientRect();
    const above = anchor.top - GAP_PX - box.height;
    const top = above >= GAP_PX ? above : anchor.bottom + GAP_PX;
    const centred = anchor.left + anchor.width / 2 - box.width / 2;
    const left = Math.min(Math.max(centred, GAP_PX), window.innerWidth - box.width - GAP_PX);
    setPlace({ left, top });
  }, [open]);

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
