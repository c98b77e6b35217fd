// The control bar under the table: the timeline, then the previous and next
// hands at the ends, and in the middle the step buttons, play or pause, the
// stages to jump to and the speed.
import type { ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { IconButton } from "../../ui/IconButton";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { cx } from "../../ui/classes";
import { SPEED_LABELS, SPEEDS, STAGE_LABELS, STAGES, stageAt, type Speed, type Stage } from "../model/steps";

export interface PlaybackControlsProps {
  index: number;
  count: number;
  playing: boolean;
  speed: Speed;
  starts: ReadonlyMap<Stage, number>;
  onSeek: (index: number) => void;
  onTogglePlay: () => void;
  onSpeed: (speed: Speed) => void;
  onPreviousHand?: () => void;
  onNextHand?: () => void;
  /** The waveform, or null for the simple slider. */
  timeline: ReactNode | null;
  /** While a video is recorded only the timeline shows; the bar keeps its place. */
  timelineOnly?: boolean;
}

export function PlaybackControls(props: PlaybackControlsProps) {
  const { index, count, playing, speed, starts, onSeek, onTogglePlay, onSpeed, onPreviousHand, onNextHand, timeline, timelineOnly = false } = props;
  const last = Math.max(0, count - 1);
  const stages = STAGES.filter((stage) => starts.has(stage));
  const stage = stageAt(starts, index);
  return (
    <div className="flex flex-col gap-2" data-playback>
      {timeline ?? (
        <label className="flex items-center gap-3 px-1 text-sm">
          <input
            type="range"
            min={0}
            max={last}
            value={index}
            aria-label={t("Position in the hand")}
            onChange={(event) => onSeek(Number(event.target.value))}
            className="h-1.5 w-full cursor-pointer accent-accent"
            data-simple-timeline
          />
          <span className="w-16 shrink-0 text-right tabular-nums text-text-muted">
            {index + 1} / {count}
          </span>
        </label>
      )}
      <div className={cx("grid grid-cols-[1fr_auto_1fr] items-center gap-3", timelineOnly && "invisible")}>
        <div>
          {onPreviousHand !== undefined && (
            <Button variant="ghost" size="sm" onClick={onPreviousHand} data-previous-hand>
              ← {t("Previous hand")}
            </Button>
          )}
        </div>
        <div className="flex flex-wrap items-center justify-center gap-3">
          <div className="flex items-center gap-0.5">
            <IconButton icon="skip-back" label={t("Start")} size="sm" disabled={index <= 0} onClick={() => onSeek(0)} />
            <IconButton icon="chevron-left" label={t("Previous")} size="sm" disabled={index <= 0} onClick={() => onSeek(index - 1)} />
            <IconButton
              icon={playing ? "pause" : "play"}
              label={playing ? t("Pause") : t("Play")}
              variant="secondary"
              onClick={onTogglePlay}
              className="mx-1 rounded-full"
              data-play
            />
            <IconButton icon="chevron-right" label={t("Next")} size="sm" disabled={index >= last} onClick={() => onSeek(index + 1)} />
            <IconButton icon="skip-forward" label={t("End")} size="sm" disabled={index >= last} onClick={() => onSeek(last)} />
          </div>
          {stages.length > 0 && (
            <SegmentedControl
              label={t("Jump to")}
              size="sm"
              value={stage}
              options={stages.map((value) => ({ value, label: t(STAGE_LABELS[value]) }))}
              onChange={(value) => onSeek(starts.get(value) ?? 0)}
            />
          )}
          <SegmentedControl label={t("Speed")} size="sm" value={speed} options={SPEEDS.map((value) => ({ value, label: SPEED_LABELS[value] }))} onChange={onSpeed} />
        </div>
        <div className="flex justify-end">
          {onNextHand !== undefined && (
            <Button variant="ghost" size="sm" onClick={onNextHand} data-next-hand>
              {t("Next hand")} →
            </Button>
          )}
        </div>
      </div>
    </div>
  );
}
