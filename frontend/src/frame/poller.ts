// One mechanism for facts that change without an event from the back end: ask
// at once, then again every interval, while the component that shows the fact
// is mounted. Answers are applied in the order they arrive.
import { useEffect, useRef, useState } from "react";
import { logError } from "./log";

export interface PollerOptions<T> {
  /** A command wrapper without arguments. */
  fetch: () => Promise<T>;
  /** Milliseconds between two requests; the timer does not wait for answers. */
  interval: number;
  /** Shown until the first answer. */
  first: T;
  /** Names the poller in the failure line ("<name> failed"). */
  name: string;
  /** True when an answer says nothing new against the shown value; then nothing redraws. */
  same?: (shown: T, answer: T) => boolean;
  /** When it changes the poller starts over at once, keeping the shown value. */
  restartKey?: unknown;
  /** Shown after a failed request; without it the last value stays. */
  failureValue?: T;
}

/** The value the poller shows. */
export function usePoller<T>(options: PollerOptions<T>): T {
  const [shown, setShown] = useState<T>(options.first);
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });
  const { interval, restartKey } = options;

  useEffect(() => {
    let stopped = false;
    const ask = () => {
      const { fetch, name } = latest.current;
      fetch().then(
        (answer) => {
          if (stopped) return;
          const same = latest.current.same ?? (() => false);
          setShown((current) => (same(current, answer) ? current : answer));
        },
        (error: unknown) => {
          logError(`${name} failed`, error);
          const { failureValue } = latest.current;
          if (!stopped && failureValue !== undefined) setShown(() => failureValue);
        },
      );
    };
    ask();
    const timer = setInterval(ask, interval);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [interval, restartKey]);

  return shown;
}
