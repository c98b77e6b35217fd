// The overlay window as the page sees it: its size, its own moves (a move
// closes what is open, as a click elsewhere does) and whether a modifier key is
// held (a held drag key shows the grab cursor over the panels).
import { useEffect, useState } from "react";
import type { Size } from "../../hud/geometry";

const MOVE_CHECK_MS = 250;

/** The window's size and whether a modifier key is down; `moved` is taken once, when the page mounts. */
export function useOverlayWindow(moved: () => void): { area: Size; keyDown: boolean } {
  const [area, setArea] = useState<Size>({ width: window.innerWidth, height: window.innerHeight });
  const [keyDown, setKeyDown] = useState(false);

  useEffect(() => {
    const resize = () => setArea({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", resize);
    let last = `${window.screenX},${window.screenY}`;
    const timer = setInterval(() => {
      const now = `${window.screenX},${window.screenY}`;
      if (now !== last) {
        last = now;
        moved();
      }
    }, MOVE_CHECK_MS);
    return () => {
      window.removeEventListener("resize", resize);
      clearInterval(timer);
    };
  }, []);

  useEffect(() => {
    const update = (event: KeyboardEvent) => setKeyDown(event.ctrlKey || event.altKey || event.shiftKey || event.metaKey);
    window.addEventListener("keydown", update);
    window.addEventListener("keyup", update);
    return () => {
      window.removeEventListener("keydown", update);
      window.removeEventListener("keyup", update);
    };
  }, []);

  return { area, keyDown };
}
