// The overlay page's commands are sent without waiting: the page already shows
// the change, and the back end answers with a new state event.
import { callCommand, type CommandArgs, type CommandName } from "../../frame/commands";
import { logError } from "../../frame/log";

/** Sends the command; a failure is only logged with `failure`. */
export function send<N extends CommandName>(name: N, args: CommandArgs<N>, failure: string): void {
  // Each name's arguments were checked at the call; the bridge takes any command's.
  callCommand<CommandName>(name, args as never).catch((error: unknown) => logError(failure, error));
}
