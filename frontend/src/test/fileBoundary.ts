// The test files share their workers' window and document, so what one file's
// code hooks onto them outlives the file: a listener added by a module that the
// next file loads afresh would hear that file's events twice, and a poller
// would keep calling into a bridge that is gone. Every listener added to the
// window or the document, every real timer started and every animation frame
// still asked while a file runs is taken away when the file ends.
//
// The frames are called off through the window rather than left to the timers:
// the window runs them on an interval of its own while any frame is asked, and
// taking that interval away under it would leave every later file's frames
// waiting for good.
type Listening = {
  target: EventTarget;
  type: string;
  listener: EventListenerOrEventListenerObject;
  capture: boolean;
};

interface Boundary {
  listening: Listening[];
  timers: Set<ReturnType<typeof setTimeout>>;
  frames: Set<number>;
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

function recordFrames(boundary: Boundary): void {
  const request = window.requestAnimationFrame.bind(window);
  const cancel = window.cancelAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    const id = request((time) => {
      boundary.frames.delete(id);
      callback(time);
    });
    boundary.frames.add(id);
    return id;
  };
  window.cancelAnimationFrame = (id) => {
    boundary.frames.delete(id);
    cancel(id);
  };
}

/** Records, from now on, what the files' code hooks onto the shared window. */
export function watchFileBoundary(): void {
  const global = globalThis as WithBoundary;
  if (typeof window === "undefined" || global[KEY]) return;
  const boundary: Boundary = { listening: [], timers: new Set(), frames: new Set() };
  global[KEY] = boundary;
  recordListeners(boundary, window);
  recordListeners(boundary, document);
  recordTimers(boundary);
  if (typeof window.requestAnimationFrame === "function") recordFrames(boundary);
}

/** Takes away every listener, real timer and animation frame recorded since the last call. */
export function clearFileBoundary(): void {
  const boundary = (globalThis as WithBoundary)[KEY];
  if (!boundary) return;
  for (const { target, type, listener, capture } of boundary.listening.splice(0))
    target.removeEventListener(type, listener, capture);
  for (const id of [...boundary.frames]) window.cancelAnimationFrame(id);
  for (const id of boundary.timers) {
    clearTimeout(id);
    clearInterval(id);
  }
  boundary.timers.clear();
}
