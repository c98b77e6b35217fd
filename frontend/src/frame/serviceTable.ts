// A family of back-end operations declared as one table. Wrapping the table
// sends each operation to its command in the desktop shell, and outside it to
// the same-named function of a browser-mode module that is fetched on the first
// such call and shared by every later one (the samples' changes with it).
import { inDesktopShell } from "./bridge";
import { browserStore } from "./stores/stores";

type Operation = (...args: any[]) => Promise<unknown>;

/** A table of operations, each answering a promise. */
export type ServiceTable = Record<string, Operation>;

/** The table whose operations choose between the desktop and the browser module. */
export function wrapServiceTable<T extends ServiceTable>(
  desktop: T,
  loadBrowserModule: () => Promise<T>,
): T {
  const browser = browserStore.part("browser-mode module", () => ({ module: null as Promise<T> | null }));
  const loadOnce = (): Promise<T> => {
    browser.module ??= loadBrowserModule().catch((error: unknown) => {
      browser.module = null; // a failed fetch may succeed on the next call
      throw error;
    });
    return browser.module;
  };
  const wrapped: Record<string, Operation> = {};
  for (const name of Object.keys(desktop)) {
    wrapped[name] = (...args) => {
      if (inDesktopShell()) return desktop[name](...args);
      return loadOnce().then((module) => module[name](...args));
    };
  }
  return wrapped as T;
}
