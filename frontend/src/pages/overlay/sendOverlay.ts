// The overlay page's commands are sent without waiting: the page already shows
// the change, and the back end answers with a new state event.
import { callCommand } from "../../frame/commands";
import { logError } from "../../frame/log";

/** Sends the command; a failure is only logged with `failure`. */
export function send(name: string, args: Record<string, unknown>, failure: string): void {
  callCommand(name, args).catch((error: unknown) => logError(failure, error));
}
