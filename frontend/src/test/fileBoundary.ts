// The test files share their workers' window and document, so what one file's
// code hooks onto them outlives the file: a listener added by a module that the
// next file loads afresh would hear that file's events twice, and a poller
// would keep calling into a bridge that is gone. Every listener added to the
// window or the document and every real timer started while a file runs is
// taken away when the file ends.
type Listening = {
  target: EventTarget;
  type: string;
  listener: EventListenerOrEventListenerObject;
  capture: boolean;
};

interface Boundary {
  listening: Listening[];
  timers: Set<ReturnType<typeof setTimeout>>;
}

// Kept on the global object: the module itself is loaded afresh by every file,
// while the wrapped functions stay on the shared window.
const KEY = Symbol.for("tarsk.test.fileBoundary");
type WithBoundary = typeof globalThis & { [KEY]?: Boundary };

function recordListeners(boundary: Boundary, target: EventTarget): void {
  const add = target.addEventListener.bind(target);
  target.addEventListener = (type, listener, options) => {
    const capture = typeof options === "boolean" ? options : Boolean(options?.capture);
    if (listener) boundary.listening.push({ target, type, listener, capture });
    add(type, listener, options);
  };
}

function recordTimers(boundary: Boundary): void {
  const { setTimeout: later, setInterval: every } = globalThis;
  globalThis.setTimeout = ((handler: TimerHandler, delay?: number, ...rest: unknown[]) => {
    const id = later(
      (...args: unknown[]) => {
        boundary.timers.delete(id);
        if (typeof handler === "function") handler(...args);
      },
      delay,
      ...rest,
    );
    boundary.timers.add(id);
    return id;
  }) as typeof later;
  globalThis.setInterval = ((...args: Parameters<typeof every>) => {
    const id = every(...args);
    boundary.timers.add(id);
    return id;
  }) as typeof every;
}

/** Records, from now on, what the files' code hooks onto the shared window. */
export function watchFileBoundary(): void {
  const global = globalThis as WithBoundary;
  if (typeof window === "undefined" || global[KEY]) return;
  const boundary: Boundary = { listening: [], timers: new Set() };
  global[KEY] = boundary;
  recordListeners(boundary, window);
  recordListeners(boundary, document);
  recordTimers(boundary);
}

/** Takes away every listener and real timer recorded since the last call. */
export function clearFileBoundary(): void {
  const boundary = (globalThis as WithBoundary)[KEY];
  if (!boundary) return;
  for (const { target, type, listener, capture } of boundary.listening.splice(0))
    target.removeEventListener(type, listener, capture);
  for (const id of boundary.timers) {
    clearTimeout(id);
    clearInterval(id);
  }
  boundary.timers.clear();
}
