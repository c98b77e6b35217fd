// The playback of one hand: the step asked for (what the controls show), the
// pair of steps the table draws and animates between, playing at a speed, and
// the furthest step reached. A jump of more than one step shows the step short
// of its target at once and animates only the last step, 350 ms later. A video
// recording plays the hand through at double pace.
import { useCallback, useEffect, useRef, useState } from "react";
import { SPEED_DELAYS, type Speed } from "../model/steps";

export const JUMP_MS = 350;
export const RECORDING_PACE = 2;
const PLAY_THROUGH_EDGE_MS = 1200;

export interface Shown {
  index: number;
  /** The step shown before, to animate from; null draws the step at once. */
  previous: number | null;
}

export interface Playback {
  index: number;
  shown: Shown;
  playing: boolean;
  speed: Speed;
  pace: number;
  /** The furthest step reached while the frames stay the same. */
  furthest: number;
  /** Goes to a step (keeps playing). */
  seek: (index: number) => void;
  /** The user's own move: stops playing, then goes to the step. */
  userSeek: (index: number) => void;
  togglePlay: () => void;
  setSpeed: (speed: Speed) => void;
  /** Plays the hand through from the deal at the recording pace; settles when it is over. */
  play: (animations?: () => Animation[]) => Promise<void>;
}

/** The playback of `count` frames, starting at `initial`. */
export function usePlayback(count: number, initial: number, startSpeed: Speed, autoplay: boolean, framesKey: unknown): Playback {
  const last = Math.max(0, count - 1);
  const clamp = useCallback((index: number) => Math.max(0, Math.min(last, index)), [last]);
  const [index, setIndex] = useState(() => clamp(initial));
  const [shown, setShown] = useState<Shown>(() => ({ index: clamp(initial), previous: null }));
  const [playing, setPlaying] = useState(autoplay && count > 1);
  const [speed, setSpeed] = useState(startSpeed);
  const [pace, setPace] = useState(1);
  const [furthest, setFurthest] = useState(() => clamp(initial));
  const jump = useRef<ReturnType<typeof setTimeout> | null>(null);
  const current = useRef(index);
  current.current = index;
  const paceRef = useRef(pace);
  paceRef.current = pace;
  const finisher = useRef<(() => void) | null>(null);

  useEffect(() => {
    setFurthest(current.current);
  }, [framesKey]);

  const seek = useCallback(
    (target: number) => {
      const next = clamp(target);
      if (jump.current !== null) clearTimeout(jump.current);
      jump.current = null;
      const from = current.current;
      current.current = next;
      setIndex(next);
      // Reached with the step itself, so that a step draws once.
      setFurthest((reached) => Math.max(reached, next));
      if (Math.abs(next - from) <= 1) {
        setShown({ index: next, previous: from });
        return;
      }
      const short = next > from ? next - 1 : next + 1;
      setShown({ index: short, previous: null });
      jump.current = setTimeout(() => {
        jump.current = null;
        setShown({ index: next, previous: short });
      }, JUMP_MS / paceRef.current);
    },
    [clamp],
  );

  const userSeek = useCallback(
    (target: number) => {
      setPlaying(false);
      seek(target);
    },
    [seek],
  );

  const playingRef = useRef(playing);
  playingRef.current = playing;
  const togglePlay = useCallback(() => {
    const on = playingRef.current;
    if (!on && current.current >= last) seek(0);
    setPlaying(!on);
  }, [last, seek]);

  // Playing: one step at a time, rescheduled on every change of step, speed or pace.
  useEffect(() => {
    if (!playing) return;
    if (index >= last) {
      setPlaying(false);
      return;
    }
    const timer = setTimeout(() => seek(index + 1), SPEED_DELAYS[speed] / pace);
    return () => clearTimeout(timer);
  }, [playing, index, last, speed, pace, seek]);

  // A play-through ends 1,200 ms (at pace) after playing stopped at the last step.
  useEffect(() => {
    if (finisher.current === null || playing || index < last) return;
    const finish = finisher.current;
    const timer = setTimeout(finish, PLAY_THROUGH_EDGE_MS / pace);
    return () => clearTimeout(timer);
  }, [playing, index, last, pace]);

  useEffect(
    () => () => {
      if (jump.current !== null) clearTimeout(jump.current);
    },
    [],
  );

  const play = useCallback(
    (animations?: () => Animation[]) =>
      new Promise<void>((resolve) => {
        setPace(RECORDING_PACE);
        paceRef.current = RECORDING_PACE;
        let frame = 0;
        const quicken = () => {
          for (const animation of animations?.() ?? []) animation.playbackRate = RECORDING_PACE;
          frame = requestAnimationFrame(quicken);
        };
        frame = requestAnimationFrame(quicken);
        seek(0);
        const start = setTimeout(() => setPlaying(true), PLAY_THROUGH_EDGE_MS / RECORDING_PACE);
        finisher.current = () => {
          finisher.current = null;
          clearTimeout(start);
          cancelAnimationFrame(frame);
          setPace(1);
          resolve();
        };
      }),
    [seek],
  );

  return { index, shown, playing, speed, pace, furthest, seek, userSeek, togglePlay, setSpeed, play };
}

/** How long a play-through lasts at normal pace: every step at the speed, and the wait before and after. */
export function playThroughMs(count: number, speed: Speed): number {
  return Math.max(0, count - 1) * SPEED_DELAYS[speed] + 2 * PLAY_THROUGH_EDGE_MS;
}
