// The replay window: one hand at a time, or the built-in example hand, with
// previous and next through the list the opening page chose. It follows the
// main window's new targets ("replay:show-hand") and the replayer settings
// other windows save, names itself after its hand, and saves the user's
// changes of the replayer settings and of the HUD panels' places.
import { useEffect, useMemo, useRef, useState } from "react";
import { listenAll } from "../../frame/events";
import type { ReplayTarget as AddressTarget } from "../../frame/boot/address";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { listenReplayerSettings, saveReplayerChange, updateSettings, type Settings, type SiteId } from "../../frame/settings";
import { useTheme } from "../../frame/theme";
import { setWindowTitle } from "../../frame/windowFrame";
import { readHudLook } from "../../hud/look";
import { readHudOffsets, type HudOffsets } from "../hud/hudOffsets";
import { roomBackground } from "../looks/tableLooks";
import { readReplayerSettings, type ReplayerSettings } from "../settings/replayerSettings";
import { SHARE_OPERATIONS } from "../share/shareOperations";
import { makeUpExampleStats } from "./exampleStats";
import { useMucked, useReplayHand } from "./loadReplayHand";
import { LIST_KEY, placeInList, readStoredList, readStoredTarget, readTarget, sameTarget, type HandRef, type ReplayTarget } from "./replayTarget";
import { HandView } from "./ReplayView";
import { EXAMPLE_HAND } from "./sampleHands";
import { SmallScreenHudChoices } from "./smallScreenHud";

export interface ReplayWindowProps {
  initialSettings: Settings;
  initialTarget: AddressTarget;
  /** The site the address names with a hand's id. */
  initialSite?: SiteId | null;
}

const SHOW_HAND = "replay:show-hand";

/** The window's title for a target. */
export function replayTitle(target: ReplayTarget): string {
  return target === "example" ? t("Example hand") : t("Hand #{{id}}", { id: String(target.id) });
}

/** The replay window. */
export function ReplayWindow({ initialSettings, initialTarget, initialSite = null }: ReplayWindowProps) {
  const [target, setTarget] = useState<ReplayTarget>(() => (initialTarget === "example" ? "example" : { id: initialTarget, site: initialSite }));
  const [list, setList] = useState<HandRef[]>(readStoredList);
  const [view, setView] = useState(0);
  const [settings, setSettings] = useState<ReplayerSettings>(() => readReplayerSettings(initialSettings.replayer));
  const [positions, setPositions] = useState<HudOffsets>(() => readHudOffsets(initialSettings.replayerHud));
  const hudSettings = useMemo(() => readHudLook(initialSettings.hud), [initialSettings.hud]);
  const theme = useTheme();
  const shownTarget = useRef<ReplayTarget>(target);
  shownTarget.current = target;

  useEffect(() => {
    let gone = false;
    const stops: (() => void)[] = [];
    const keep = (stop: () => void) => (gone ? stop() : stops.push(stop));
    // The hand shown again with its list, as an opener sends once the list is in, keeps its place.
    const show = (next: ReplayTarget) => {
      setList(readStoredList());
      if (sameTarget(shownTarget.current, next)) return;
      setTarget(next);
      setView((n) => n + 1);
    };
    listenAll(SHOW_HAND, (payload) => {
      const next = readTarget(payload);
      if (next !== null) show(next);
    }).then(
      (stop) => {
        keep(stop);
        // A target stored while the window was still starting is not lost.
        const stored = readStoredTarget();
        const first = initialTarget === "example" ? "example" : { id: initialTarget, site: initialSite };
        if (!gone && stored !== null && !sameTarget(stored, first)) show(stored);
      },
      (error: unknown) => logError("Could not listen for hands to replay", error),
    );
    // Another window's writes reach this window's storage on their own way,
    // which an event sent right after them can overtake: the list is read
    // again whenever it changes in storage, not only with the event.
    const listChanged = (event: StorageEvent) => {
      if (event.key === null || event.key === LIST_KEY) setList(readStoredList());
    };
    window.addEventListener("storage", listChanged);
    keep(() => window.removeEventListener("storage", listChanged));
    listenReplayerSettings((payload) => setSettings(readReplayerSettings(payload))).then(keep, (error: unknown) =>
      logError("Could not listen for the replayer settings", error),
    );
    return () => {
      gone = true;
      for (const stop of stops) stop();
    };
    // The listeners start once; the initial target is read only then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    setWindowTitle(replayTitle(target)).catch((error: unknown) => logError("Could not name the replay window", error));
  }, [target]);

  const at = placeInList(list, target);
  const stepTo = (ref: HandRef | undefined) =>
    ref === undefined
      ? undefined
      : () => {
          setTarget(ref);
          setView((n) => n + 1);
        };
  const example = target === "example";
  const loaded = useReplayHand(example ? null : target);
  const mucked = useMucked(loaded.hand);

  const changeSettings = (next: ReplayerSettings) => {
    const before = settings;
    setSettings(next);
    saveReplayerChange({ ...before }, { ...next }).catch((error: unknown) => logError("Could not save the replayer settings", error));
  };
  const changePositions = (next: HudOffsets) => {
    setPositions(next);
    updateSettings({ replayerHud: next }).catch((error: unknown) => logError("Could not save where the HUD panels are", error));
  };
  const examplePlayers = useMemo(() => makeUpExampleStats(EXAMPLE_HAND), []);

  return (
    <SmallScreenHudChoices>
      <main className="flex h-full flex-col text-text" style={{ backgroundImage: roomBackground(settings.table, theme), backgroundAttachment: "fixed" }} data-window="replay">
        {example && (
          <p className="shrink-0 px-4 pt-3 text-sm text-text-muted" data-example-note>
            {t("An example hand, to try the settings on. They are kept for your own hands, which open from Hands and Sessions.")}
          </p>
        )}
        <div className="min-h-0 flex-1">
          <HandView
            key={view}
            hand={example ? EXAMPLE_HAND : loaded.hand}
            failed={!example && loaded.failed}
            shownRate={example ? null : loaded.shownRate}
            players={example ? examplePlayers : loaded.players}
            playersLoading={!example && loaded.playersLoading}
            mucked={example ? new Set() : mucked}
            hudSettings={hudSettings}
            share={example ? null : SHARE_OPERATIONS}
            settings={settings}
            onSettingsChange={changeSettings}
            hudPositions={positions}
            onHudPositionsChange={changePositions}
            onPreviousHand={at > 0 ? stepTo(list[at - 1]) : undefined}
            onNextHand={at >= 0 && at < list.length - 1 ? stepTo(list[at + 1]) : undefined}
            autoFocus
            initialSettingsOpen={example}
          />
        </div>
      </main>
    </SmallScreenHudChoices>
  );
}
