// What the back end tells an overlay page: the state to show, the windows that
// cover the table, the cursor's place, clicks away from the panels, and the
// players' notes. Subscriptions come first, then the state is asked for; an
// event that came meanwhile wins over the answer.
import { useEffect, useRef, useState } from "react";
import { callCommand } from "../../frame/commands";
import { listenHere, type EventName, type EventPayload } from "../../frame/events";
import { logError } from "../../frame/log";
import type { Rect } from "../../hud/geometry";
import { readOverlayState, type OverlayState } from "./overlayLogic";
import { notesFrom, type OverlayNotes } from "./overlayNotes";
import { readRects } from "./overlayRects";
import type { CursorHover } from "./useCursorHover";

export interface OverlayEvents {
  state: OverlayState | null;
  notes: OverlayNotes;
  setNotes: (change: (notes: OverlayNotes) => OverlayNotes) => void;
  /** The windows in front of the table, in window pixels. */
  covered: Rect[];
}

/**
 * The state (from `initialState` until the back end says otherwise), notes and
 * covers. `pressedElsewhere` and `hover` are taken once, when the page mounts.
 */
export function useOverlayEvents(initialState: OverlayState | null, pressedElsewhere: () => void, hover: CursorHover): OverlayEvents {
  const [state, setState] = useState<OverlayState | null>(initialState);
  const [notes, setNotes] = useState<OverlayNotes>({});
  const [covered, setCovered] = useState<Rect[]>([]);
  const eventSeen = useRef(false);

  useEffect(() => {
    let gone = false;
    const stops: (() => void)[] = [];
    const subscribe = <E extends EventName>(event: E, handler: (payload: EventPayload<E>) => void, failure: string) =>
      listenHere(event, (payload) => {
        if (!gone) handler(payload);
      }).then(
        (stop) => (gone ? stop() : stops.push(stop)),
        (error: unknown) => logError(failure, error),
      );
    const readNotes = (failure: string) =>
      callCommand("get_player_notes", {}).then(
        (answer) => !gone && setNotes(notesFrom(answer)),
        (error: unknown) => logError(failure, error),
      );
    void Promise.all([
      subscribe(
        "overlay:state",
        (payload) => {
          const next = readOverlayState(payload);
          if (next) {
            eventSeen.current = true;
            setState(next);
          }
        },
        "Could not listen for what to show",
      ),
      subscribe(
        "overlay:pointer",
        (payload) => {
          if (payload === false) hover.gone();
        },
        "Could not listen for the cursor",
      ),
      subscribe(
        "overlay:cursor",
        (payload) => {
          hover.at(payload.x, payload.y);
        },
        "Could not follow the cursor for hovering",
      ),
      subscribe("overlay:pressed-elsewhere", pressedElsewhere, "Could not listen for clicks away from the panels"),
      subscribe("overlay:covered", (payload) => setCovered(readRects(payload)), "Could not listen for what covers the table"),
      subscribe("player-notes:changed", () => void readNotes("Could not read the notes again"), "Could not listen for changed notes"),
    ]).then(() => {
      if (gone) return;
      callCommand("overlay_state", {}).then(
        (answer) => {
          const next = readOverlayState(answer);
          // The same state again keeps the one drawn, which is then not laid out twice.
          if (!gone && next && !eventSeen.current) setState((current) => (sameState(current, next) ? current : next));
        },
        (error: unknown) => logError("Could not load what to show", error),
      );
      void readNotes("Could not read the notes");
    });
    return () => {
      gone = true;
      for (const stop of stops) stop();
    };
  }, []);

  return { state, notes, setNotes, covered };
}

function sameState(a: OverlayState | null, b: OverlayState): boolean {
  return a !== null && JSON.stringify(a) === JSON.stringify(b);
}
