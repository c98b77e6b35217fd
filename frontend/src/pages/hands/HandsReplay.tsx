// The hand opened on the Hands page: in the replay panel beside the list on a
// wide window (alone at first, then with the list's ids, asked again when the
// order or the filter changes), else in the replay window with its list.
import { useCallback, useEffect, useMemo, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { useDataGeneration } from "../../frame/dataGeneration";
import { readHudLook } from "../../hud/look";
import { readHudOffsets } from "../../replay/hud/hudOffsets";
import { readReplayerSettings } from "../../replay/settings/replayerSettings";
import { handListFor, replayWithList, type HandListArgs } from "../../replay/window/handLists";
import { useMucked, useReplayHand } from "../../replay/window/loadReplayHand";
import { ReplayPanel } from "../../replay/window/ReplayPanel";
import { sameTarget, type HandRef } from "../../replay/window/replayTarget";
import { SmallScreenHudChoices } from "../../replay/window/smallScreenHud";

export interface OpenedHand {
  current: { ref: HandRef; at: number; list: HandRef[] } | null;
  /** How many hands the whole list holds, when known; the ids asked to step through stop at 1,000. */
  total: number | undefined;
  /** Opens a hand at its place in the whole list; full screen in the replay window. */
  open: (ref: HandRef, at: number, fullScreen?: boolean) => void;
  step: (by: number) => void;
  close: () => void;
  fullScreen: () => void;
}

/** The open hand of the page; `onPlace` hears the place in the list a step moves to; `total` counts the whole list. */
export function useOpenHand(docked: boolean, listArgs: HandListArgs, onPlace: (at: number) => void, total?: number): OpenedHand {
  const { replay } = useFrame();
  const [current, setCurrent] = useState<OpenedHand["current"]>(null);
  const listKey = JSON.stringify(listArgs);

  // The list of the open hand, asked when it opens and whenever the order or the filter changes.
  const ref = current?.ref ?? null;
  useEffect(() => {
    if (ref === null || !docked) return;
    let dropped = false;
    void handListFor(ref, listArgs).then((list) => {
      if (!dropped) setCurrent((shown) => (shown !== null && sameTarget(shown.ref, ref) ? { ...shown, list } : shown));
    });
    return () => {
      dropped = true;
    };
    // The arguments are read through their key.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ref?.id, ref?.site, listKey, docked]);

  const open = useCallback(
    (target: HandRef, at: number, fullScreen = false) => {
      if (docked && !fullScreen) {
        setCurrent({ ref: target, at, list: [target] });
        return;
      }
      replayWithList(replay, target, listArgs, fullScreen);
    },
    [docked, listArgs, replay],
  );

  return {
    current,
    total,
    open,
    step: (by) => {
      if (current === null) return;
      const index = current.list.findIndex((entry) => sameTarget(entry, current.ref));
      const next = current.list[index + by];
      if (index < 0 || next === undefined) return;
      setCurrent({ ref: next, at: current.at + by, list: current.list });
      onPlace(current.at + by);
    },
    close: () => setCurrent(null),
    fullScreen: () => {
      if (current !== null) replay(current.ref, current.list, true);
    },
  };
}

/** The replay panel of the open hand. */
export function HandsReplay({ opened }: { opened: OpenedHand }) {
  const frame = useFrame();
  const generation = useDataGeneration();
  const current = opened.current;
  const loaded = useReplayHand(current?.ref ?? null, generation);
  const mucked = useMucked(loaded.hand);
  const settings = useMemo(() => readReplayerSettings(frame.pageValues.replayer), [frame.pageValues.replayer]);
  const hudSettings = useMemo(() => readHudLook(frame.pageValues.hud), [frame.pageValues.hud]);
  const positions = useMemo(() => readHudOffsets(frame.pageValues.replayerHud), [frame.pageValues.replayerHud]);
  if (current === null) return null;
  const index = current.list.findIndex((entry) => sameTarget(entry, current.ref));
  return (
    <SmallScreenHudChoices>
      <ReplayPanel
        hand={loaded.hand}
        failed={loaded.failed}
        shownRate={loaded.shownRate}
        players={loaded.players}
        playersLoading={loaded.playersLoading}
        mucked={mucked}
        hudSettings={hudSettings}
        settings={settings}
        onSettingsChange={(next) => frame.setPageValue("replayer", next, "Could not save the replayer settings")}
        hudPositions={positions}
        onHudPositionsChange={(next) => frame.setPageValue("replayerHud", next, "Could not save where the HUD panels are")}
        onPreviousHand={index > 0 ? () => opened.step(-1) : undefined}
        onNextHand={index >= 0 && index < current.list.length - 1 ? () => opened.step(1) : undefined}
        place={{ at: current.at + 1, total: Math.max(opened.total ?? current.list.length, current.at + 1) }}
        onFullScreen={opened.fullScreen}
        onClose={opened.close}
      />
    </SmallScreenHudChoices>
  );
}
