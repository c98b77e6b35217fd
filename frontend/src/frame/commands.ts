// The one road from the page to the back end: a named command with one argument
// object, answered by a promise of the command's JSON. A failing command rejects
// with the back end's error string. Outside the desktop shell nothing is sent;
// the command wrappers answer from sample data instead (see `inDesktopShell`).
import { desktopBridge, inDesktopShell } from "./bridge";

export { inDesktopShell } from "./bridge";

/** Extra parts of a call; only the raw-body commands use them. */
export interface CommandOptions {
  /** The raw request body, sent in place of the argument object. */
  body?: ArrayBuffer | Uint8Array;
  /** Request headers that go with the raw body. */
  headers?: Record<string, string>;
}

const NO_SHELL = "the page is not running inside the desktop application";
const NO_BRIDGE = "the desktop application's command bridge is missing";

/** Sends a command and returns a promise of its answer. */
export function callCommand<T = unknown>(
  name: string,
  args: Record<string, unknown> = {},
  options: CommandOptions = {},
): Promise<T> {
  if (!inDesktopShell()) return Promise.reject(`Could not send ${name}: ${NO_SHELL}`);
  const bridge = desktopBridge();
  if (bridge === null) return Promise.reject(`Could not send ${name}: ${NO_BRIDGE}`);
  try {
    const answer =
      options.body !== undefined
        ? bridge.invokeRaw(name, options.body, options.headers ?? {})
        : bridge.invoke(name, args);
    return answer as Promise<T>;
  } catch (error) {
    // A bridge that throws instead of rejecting still reaches the caller as a rejection.
    return Promise.reject(error);
  }
}
