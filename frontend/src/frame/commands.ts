// The one road from the page to the back end: a named command with one argument
// object, answered by a promise of the command's JSON. The names, arguments and
// answers are the back end's declarations (generated/commands.ts, written from
// them and checked against them by the back end's suite), so a call the back end
// would refuse for a misspelt name or key does not build. A failing command
// rejects with the back end's error string. Outside the desktop shell nothing is
// sent; the command wrappers answer from sample data instead (see `inDesktopShell`).
import { desktopBridge, inDesktopShell } from "./bridge";
import type { Commands } from "./generated/commands";

export { inDesktopShell } from "./bridge";
export { COMMANDS } from "./generated/commands";

/** A command of the back end or an operation of the desktop shell. */
export type CommandName = keyof Commands;
/** What a command is sent. */
export type CommandArgs<N extends CommandName> = Commands[N]["args"];
/** What a command answers. */
export type CommandAnswer<N extends CommandName> = Commands[N]["answer"];

/** Extra parts of a call; only the raw-body commands use them. */
export interface CommandOptions {
  /** The raw request body, sent in place of the argument object. */
  body?: ArrayBuffer | Uint8Array;
  /** Request headers that go with the raw body. */
  headers?: Record<string, string>;
}

/** The arguments may be left out when the command has none that are required. */
type CallRest<N extends CommandName> = {} extends CommandArgs<N>
  ? [args?: CommandArgs<N>, options?: CommandOptions]
  : [args: CommandArgs<N>, options?: CommandOptions];

const NO_SHELL = "the page is not running inside the desktop application";
const NO_BRIDGE = "the desktop application's command bridge is missing";

/**
 * Sends a command and returns a promise of its answer, typed as the back end
 * declares it. An answer the page must not take on trust (a stored form, the
 * settings file) is declared unknown and read through its one validator.
 */
export function callCommand<N extends CommandName>(name: N, ...[args, options = {}]: CallRest<N>): Promise<CommandAnswer<N>> {
  if (!inDesktopShell()) return Promise.reject(`Could not send ${name}: ${NO_SHELL}`);
  const bridge = desktopBridge();
  if (bridge === null) return Promise.reject(`Could not send ${name}: ${NO_BRIDGE}`);
  try {
    const answer =
      options.body !== undefined
        ? bridge.invokeRaw(name, options.body, options.headers ?? {})
        : bridge.invoke(name, (args ?? {}) as Record<string, unknown>);
    // The bridge hands over the back end's JSON untyped; its declaration says what it is.
    return answer as Promise<CommandAnswer<N>>;
  } catch (error) {
    // A bridge that throws instead of rejecting still reaches the caller as a rejection.
    return Promise.reject(error);
  }
}
