// Builds the application menu once, when the main window's frame starts, and
// runs the chosen items with the frame's latest operations, so the menu never
// has to be built again when they change.
import { useEffect, useRef } from "react";
import { inDesktopShell } from "../commands";
import { listenHere } from "../events";
import { logError } from "../log";
import { menuItem, setMenu, type MenuOperations } from "./appMenu";

export function useAppMenu(operations: MenuOperations): void {
  const latest = useRef(operations);
  latest.current = operations;
  useEffect(() => {
    if (!inDesktopShell()) return;
    let stop: (() => void) | null = null;
    let gone = false;
    listenHere("menu:chosen", ({ id }) => menuItem(id)?.perform(latest.current))
      .then((unlisten) => (gone ? unlisten() : (stop = unlisten)))
      .then(setMenu)
      .catch((error: unknown) => logError("Could not set up the menu bar", error));
    return () => {
      gone = true;
      stop?.();
    };
  }, []);
}
