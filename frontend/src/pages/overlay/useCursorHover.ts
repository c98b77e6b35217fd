// Hovering over an overlay that does not take the mouse where the cursor is:
// the back end sends the cursor's place, and the page plays the pointer's over
// and out events on the element there, so that tooltips open as they would
// under a real pointer. A real pointer move wins for half a second.
import { useEffect, useMemo, useRef } from "react";

const REAL_POINTER_MS = 500;

export interface CursorHover {
  /** The cursor is at this place of the window. */
  at: (x: number, y: number) => void;
  /** The cursor left the window. */
  gone: () => void;
}

/** The hover played from the cursor's places; the same object for the page's life. */
export function useCursorHover(): CursorHover {
  const hovered = useRef<Element | null>(null);
  const realPointerAt = useRef(0);

  useEffect(() => {
    const pointer = () => (realPointerAt.current = Date.now());
    window.addEventListener("pointermove", pointer, true);
    return () => window.removeEventListener("pointermove", pointer, true);
  }, []);

  return useMemo(() => {
    const hoverAt = (element: Element | null) => {
      const before = hovered.current;
      if (before === element) return;
      hovered.current = element;
      const init = { bubbles: true, pointerType: "mouse" } as const;
      before?.dispatchEvent(new PointerEvent("pointerout", { ...init, relatedTarget: element }));
      element?.dispatchEvent(new PointerEvent("pointerover", { ...init, relatedTarget: before }));
    };
    return {
      at: (x, y) => {
        if (Date.now() - realPointerAt.current < REAL_POINTER_MS) return;
        hoverAt(document.elementFromPoint(x, y));
      },
      gone: () => hoverAt(null),
    };
  }, []);
}
