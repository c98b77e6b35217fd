// A value that components watch: setting it tells every watcher, and a
// component reads it with useWatched, which draws it again on every change.
import { useSyncExternalStore } from "react";

export class Watched<T> {
  private value: T;
  private readonly watchers = new Set<() => void>();

  constructor(value: T) {
    this.value = value;
  }

  /** The value now. */
  readonly get = (): T => this.value;

  /** Keeps the value and tells every watcher. */
  set(value: T): void {
    this.value = value;
    for (const watcher of [...this.watchers]) watcher();
  }

  /** Calls `onChange` after every change until the returned function is called. */
  readonly watch = (onChange: () => void): (() => void) => {
    this.watchers.add(onChange);
    return () => void this.watchers.delete(onChange);
  };
}

/** The watched value, drawing the caller again when it changes. */
export function useWatched<T>(watched: Watched<T>): T {
  return useSyncExternalStore(watched.watch, watched.get);
}
