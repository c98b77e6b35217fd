// The front-end's own lines in the application's log. In the desktop shell a
// line goes to the back end through `log_from_frontend`; in a browser it goes to
// the console. Neither function throws or waits, so logging never adds a failure.
import { callCommand, inDesktopShell } from "./commands";
import { describeError } from "./describeError";

type Level = "error" | "warning";

/** Logs a failure at error level; `what` starts with "Could not" by convention. */
export function logError(what: string, detail?: unknown): void {
  writeLine("error", what, detail);
}

/** Logs a failure at warning level (clipboard and share dialog troubles). */
export function logWarning(what: string, detail?: unknown): void {
  writeLine("warning", what, detail);
}

function writeLine(level: Level, what: string, detail: unknown): void {
  try {
    if (inDesktopShell()) {
      callCommand("log_from_frontend", { level, what, detail: describeError(detail) }).catch(
        () => {},
      );
    } else if (level === "error") {
      console.error(what, detail);
    } else {
      console.warn(what, detail);
    }
  } catch {
    // A broken bridge or console must not turn one failure into two.
  }
}
