// Window-level hooks that turn failures nobody caught (an error that reaches the
// window, a promise rejection nobody handled) into error lines of the log. The
// hooks neither stop the events nor change what the web view does with them.
import { logError } from "./log";
import { windowStore } from "./stores/stores";

const RESIZE_OBSERVER_NOISE = [
  "ResizeObserver loop completed with undelivered notifications",
  "ResizeObserver loop limit exceeded",
];

const hooks = windowStore.part("error hooks", () => ({ hooked: new WeakSet<Window>() }));

/** Adds the two hooks to the window, once per page; returns a way to take them off. */
export function installErrorHooks(target: Window = window): () => void {
  if (hooks.hooked.has(target)) return () => {};
  hooks.hooked.add(target);
  target.addEventListener("error", onError);
  target.addEventListener("unhandledrejection", onUnhandledRejection);
  return () => {
    target.removeEventListener("error", onError);
    target.removeEventListener("unhandledrejection", onUnhandledRejection);
    hooks.hooked.delete(target);
  };
}

function onError(event: ErrorEvent): void {
  if (event.error !== undefined && event.error !== null) {
    logError("Uncaught error", event.error);
    return;
  }
  const message = typeof event.message === "string" ? event.message : "";
  if (RESIZE_OBSERVER_NOISE.some((noise) => message.includes(noise))) return;
  logError("Uncaught error", `${message} at ${event.filename}:${event.lineno}:${event.colno}`);
}

function onUnhandledRejection(event: PromiseRejectionEvent): void {
  logError("Unhandled promise rejection", event.reason);
}
