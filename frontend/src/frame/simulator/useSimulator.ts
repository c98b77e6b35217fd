// The table simulator's state in the main window, shared by the sidebar's
// switch: whether it runs (asked once, then followed through
// "simulator:running"), whether a start is under way, the last start's problem,
// and the toggle. Outside the desktop application nothing is offered.
import { useCallback, useEffect, useRef, useState } from "react";
import { callCommand, inDesktopShell } from "../commands";
import { listenAll } from "../events";
import { describeError } from "../describeError";
import { logError } from "../log";

export interface Simulator {
  available: boolean;
  running: boolean;
  starting: boolean;
  problem: string | null;
  toggle: () => void;
}

function problemText(error: unknown): string {
  return typeof error === "string" ? error : error instanceof Error ? error.message : describeError(error);
}

/** The simulator hook; the main window's frame creates it once. */
export function useSimulator(): Simulator {
  const available = inDesktopShell();
  const [running, setRunning] = useState(false);
  const [starting, setStarting] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const busy = useRef(false);

  useEffect(() => {
    if (!available) return;
    let gone = false;
    let stop: (() => void) | null = null;
    callCommand("simulator_running").then(
      (answer) => {
        if (!gone) setRunning(answer === true);
      },
      (error: unknown) => logError("Simulator", error),
    );
    listenAll("simulator:running", (payload) => {
      if (!gone) setRunning(payload === true);
    }).then(
      (unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      },
      (error: unknown) => logError("Simulator", error),
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, [available]);

  const toggle = useCallback(() => {
    if (!available || busy.current) return;
    busy.current = true;
    // A start shows progress; a stop is quick and leaves the switch enabled.
    setStarting(!running);
    setProblem(null);
    callCommand("toggle_simulator")
      .then(
        (answer) => setRunning(answer === true),
        (error: unknown) => {
          logError("Could not start the table simulator", error);
          setProblem(problemText(error));
        },
      )
      .finally(() => {
        busy.current = false;
        setStarting(false);
      });
  }, [available, running]);

  return { available, running, starting, problem, toggle };
}
