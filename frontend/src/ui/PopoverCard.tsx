// A card in the top layer beside its anchor: 8 px below it, or 8 px above when
// it does not fit below and there is more room above; kept 8 px from the side
// edges and 16 px from the top and bottom of the viewport, its height limited to
// the room on its side. It follows scrolling and resizing and closes on a press
// outside card and anchor, and on Escape.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { createPortal } from "react-dom";
import { cx } from "./classes";

const GAP_PX = 8;
const SIDE_PX = 8;
const END_PX = 16;

export interface PopoverCardProps {
  anchor: RefObject<HTMLElement | null>;
  label: string;
  /** Pixels, or "anchor" for the anchor's width. */
  width: number | "anchor";
  align?: "start" | "end";
  onClose: () => void;
  className?: string;
  children: ReactNode;
}

interface Place {
  left: number;
  top: number;
  width: number;
  maxHeight: number;
}

/** The card, open while it is rendered. */
export function PopoverCard({ anchor, label, width, align = "start", onClose, className, children }: PopoverCardProps) {
  const card = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<Place | null>(null);

  useLayoutEffect(() => {
    const measure = () => {
      const target = anchor.current?.getBoundingClientRect();
      if (target === undefined || card.current === null) return;
      const cardWidth = width === "anchor" ? target.width : width;
      const height = card.current.scrollHeight;
      const below = window.innerHeight - target.bottom - GAP_PX - END_PX;
      const above = target.top - GAP_PX - END_PX;
      const upward = height > below && above > below;
      const maxHeight = Math.max(0, upward ? above : below);
      const top = upward ? target.top - GAP_PX - Math.min(height, maxHeight) : target.bottom + GAP_PX;
      const wanted = align === "end" ? target.right - cardWidth : target.left;
      const left = Math.min(Math.max(wanted, SIDE_PX), window.innerWidth - cardWidth - SIDE_PX);
      setPlace({ left, top, width: cardWidth, maxHeight });
    };
    measure();
    window.addEventListener("resize", measure);
    window.addEventListener("scroll", measure, true);
    return () => {
      window.removeEventListener("resize", measure);
      window.removeEventListener("scroll", measure, true);
    };
  }, [anchor, width, align]);

  useEffect(() => {
    const pressed = (event: PointerEvent) => {
      const target = event.target as Node;
      if (card.current?.contains(target) || anchor.current?.contains(target)) return;
      onClose();
    };
    const key = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    document.addEventListener("pointerdown", pressed);
    document.addEventListener("keydown", key);
    return () => {
      document.removeEventListener("pointerdown", pressed);
      document.removeEventListener("keydown", key);
    };
  }, [anchor, onClose]);

  useEffect(() => {
    const radio = card.current?.querySelector<HTMLElement>('[role="radio"][aria-checked="true"]') ??
      card.current?.querySelector<HTMLElement>('[role="radio"]');
    radio?.focus();
  }, []);

  const host = anchor.current?.closest("[role=dialog]") ?? document.body;
  return createPortal(
    <div
      ref={card}
      role="dialog"
      aria-label={label}
      style={place === null ? undefined : { left: place.left, top: place.top, width: place.width, maxHeight: place.maxHeight }}
      className={cx(
        "fixed z-[55] overflow-y-auto rounded-xl border border-border bg-surface text-text shadow-xl",
        place === null && "invisible",
        className,
      )}
    >
      {children}
    </div>,
    host,
  );
}
