// The replayer of one hand: its header, the table filling the space above the
// controls and timeline, the action log beside it, and the settings drawer
// over the right side. It owns the playback of the hand (keys included), the
// cards mode, the equity of the "Show all" mode and the user's all-in EV.
import { useCallback, useEffect, useMemo, useReducer, useRef, useState, type KeyboardEvent } from "react";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { useTheme } from "../../frame/theme";
import { Button } from "../../ui/Button";
import { Switch } from "../../ui/Switch";
import { cx } from "../../ui/classes";
import { useElementSize } from "../../ui/useElementSize";
import type { PlayerCounters } from "../../hud/catalogue";
import type { HudLook } from "../../hud/look";
import { DeckContext } from "../cards/PlayingCard";
import { useReplayHud } from "../hud/useReplayHud";
import type { HudOffsets } from "../hud/hudOffsets";
import { roomBackground } from "../looks/tableLooks";
import { applyCardView, type CardsMode } from "../model/cardView";
import { askPotShares, equityQuestion, frameEquity, handSeed, heroAllInEv, heroAllInFrame } from "../model/equity";
import { buildFrames, symbolCardText } from "../model/frames";
import type { ReplayHand, ShownRate } from "../model/hand";
import { heroResult, stageStarts } from "../model/steps";
import { AmountsContext, type AmountsFrame } from "../settings/amounts";
import { ReplayerSettingsPanel } from "../settings/ReplayerSettingsPanel";
import type { ReplayerSettings } from "../settings/replayerSettings";
import { ShareDialog, type SharePlayback } from "../share/ShareDialog";
import type { ShareOperations } from "../share/shareOperations";
import { playerLooks } from "../table/playerLooks";
import { ReplayTable } from "../table/ReplayTable";
import { ActionLog } from "../timeline/ActionLog";
import { PlaybackControls } from "../timeline/PlaybackControls";
import { playThroughMs, RECORDING_PACE, usePlayback } from "../timeline/usePlayback";
import { WaveformTimeline } from "../timeline/WaveformTimeline";
import { ReplayerHeader } from "./ReplayerHeader";
import { useSmallScreenHud } from "./smallScreenHud";

const WIDE_HEADER_PX = 1600;
const SMALL_WIDTH = 1350;
const SMALL_HEIGHT = 830;

export interface ReplayerProps {
  hand: ReplayHand;
  players: Record<string, PlayerCounters> | null;
  playersLoading: boolean;
  hudSettings: HudLook;
  settings: ReplayerSettings;
  /** Absent where the settings cannot change (they are then kept for this hand only). */
  onSettingsChange?: (settings: ReplayerSettings) => void;
  onPreviousHand?: () => void;
  onNextHand?: () => void;
  autoFocus?: boolean;
  initialSettingsOpen?: boolean;
  initialFrame?: number;
  hudPositions: HudOffsets;
  onHudPositionsChange?: (positions: HudOffsets) => void;
  share: ShareOperations | null;
  shownRate: ShownRate | null;
  mucked: ReadonlySet<string>;
}

// A key is left to its target inside fields, lists, editable parts, the drawer and dialogs, and Space and Enter inside buttons.
function leftAlone(event: KeyboardEvent): boolean {
  const target = event.target as HTMLElement;
  if (target.closest("input, select, textarea, [contenteditable=''], [contenteditable='true'], [data-settings-drawer], [role=dialog]") !== null) return true;
  return (event.key === " " || event.key === "Enter") && target.closest("button") !== null;
}

export function Replayer(props: ReplayerProps) {
  const { hand, settings, onSettingsChange, shownRate, mucked } = props;
  const rules = usePokerClientRules();
  const theme = useTheme();
  const region = useElementSize<HTMLElement>();
  const [localMode, setLocalMode] = useState<CardsMode>(settings.cards);
  const mode = onSettingsChange === undefined ? localMode : settings.cards;
  const rate = hand.currency === null ? null : shownRate;
  const frames = useMemo(() => buildFrames(hand, symbolCardText, rate, mucked), [hand, rate, mucked]);
  const shown = useMemo(() => applyCardView(frames, hand, mode), [frames, hand, mode]);
  const playback = usePlayback(shown.length, props.initialFrame ?? 0, settings.speed, settings.autoplay, shown);
  const starts = useMemo(() => stageStarts(shown), [shown]);
  const looks = useMemo(() => playerLooks(hand), [hand]);
  const [drawer, setDrawer] = useState(props.initialSettingsOpen ?? false);
  // The drawer's settings are made the first time it opens, not with every hand.
  const [drawerMade, setDrawerMade] = useState(drawer);
  if (drawer && !drawerMade) setDrawerMade(true);
  const [sharing, setSharing] = useState(0);
  const [, redraw] = useReducer((n: number) => n + 1, 0);
  const drawerButton = useRef<HTMLDivElement>(null);
  const drawerBox = useRef<HTMLDivElement>(null);
  const tableBox = useRef<HTMLDivElement>(null);
  const controlsBox = useRef<HTMLDivElement>(null);
  // While a video records, only the table and the timeline show.
  const [recording, setRecording] = useState(false);

  const amounts = useMemo(
    (): AmountsFrame => ({ unit: settings.amounts, bigBlind: hand.bigBlind, currency: rate?.currency ?? hand.currency, rate: rate?.rate ?? 1 }),
    [settings.amounts, hand.bigBlind, hand.currency, rate],
  );

  const changeSettings = useCallback(
    (next: ReplayerSettings) => {
      if (onSettingsChange !== undefined) onSettingsChange(next);
      else setLocalMode(next.cards);
    },
    [onSettingsChange],
  );
  const setMode = useCallback((next: CardsMode) => changeSettings({ ...settings, cards: next }), [changeSettings, settings]);
  const toggleDrawer = useCallback(() => setDrawer((open) => !open), []);
  const openShare = useCallback(() => setSharing((n) => n + 1), []);
  const switchAmounts = onSettingsChange === undefined ? undefined : () => onSettingsChange({ ...settings, amounts: settings.amounts === "chips" ? "bigBlinds" : "chips" });

  // Equity: never for Winamax hands, nor while a client that bans equity tools runs.
  const equityHidden = hand.site === "winamax" ? "winamax" : rules.equityBanningClientOpen ? "banned" : null;
  const seed = handSeed(hand);
  const frame = shown[playback.shown.index];
  const question = equityHidden === null && mode === "all" && frame !== undefined ? equityQuestion(frame) : null;
  const answer = question === null ? null : askPotShares(question, seed, redraw);
  const equity = question !== null && answer !== null && frame !== undefined ? frameEquity(frame, answer, question) : null;
  const allInAt = useMemo(() => heroAllInFrame(hand, frames), [hand, frames]);
  const allInQuestion = useMemo(() => (allInAt === null ? null : equityQuestion(frames[allInAt])), [frames, allInAt]);
  const allInAnswer = equityHidden === null && allInQuestion !== null && (mode === "asPlayed" || mode === "all") ? askPotShares(allInQuestion, seed, redraw) : null;
  // Kept while the hand and the answer stay, so that the header is not drawn again at every step.
  const allIn = useMemo(
    () => (allInAt !== null && allInQuestion !== null && allInAnswer !== null ? heroAllInEv(hand, frames[allInAt], allInQuestion, allInAnswer) : null),
    [hand, frames, allInAt, allInQuestion, allInAnswer],
  );
  const result = useMemo(() => heroResult(hand, frames), [hand, frames]);

  // The HUD, left off on small screens unless the user asks for it.
  const small = region.measured && (region.width < SMALL_WIDTH || region.height < SMALL_HEIGHT);
  const smallScreen = useSmallScreenHud();
  const hudOff = settings.showHud && small && !smallScreen.showAnyway;
  const hudShown = settings.showHud && !hudOff;
  const hud = useReplayHud({
    site: hand.site,
    tableSize: hand.maxSeats,
    heroPlayer: hand.hero?.player ?? null,
    players: hudShown ? (props.players ?? {}) : null,
    look: props.hudSettings,
    offsets: props.hudPositions,
    onOffsets: props.onHudPositionsChange,
    clientOpen: rules.anyClientOpen,
  });

  // The drawer closes on a press outside it and its button (and any dialog), and on Escape outside a dialog.
  useEffect(() => {
    if (!drawer) return;
    const pressed = (event: PointerEvent) => {
      const target = event.target as HTMLElement;
      if (drawerBox.current?.contains(target) || drawerButton.current?.contains(target) || target.closest("[role=dialog]") !== null) return;
      setDrawer(false);
    };
    const key = (event: globalThis.KeyboardEvent) => {
      if (event.key === "Escape" && (event.target as HTMLElement).closest?.("[role=dialog]") == null) setDrawer(false);
    };
    document.addEventListener("pointerdown", pressed);
    document.addEventListener("keydown", key);
    return () => {
      document.removeEventListener("pointerdown", pressed);
      document.removeEventListener("keydown", key);
    };
  }, [drawer]);

  const focus = useRef<HTMLElement | null>(null);
  useEffect(() => {
    if (props.autoFocus) focus.current?.focus({ preventScroll: true });
  }, [props.autoFocus]);

  const onKeyDown = (event: KeyboardEvent) => {
    if (leftAlone(event)) return;
    const last = shown.length - 1;
    const handled = (() => {
      switch (event.key) {
        case "ArrowLeft":
          playback.userSeek(playback.index - 1);
          return true;
        case "ArrowRight":
          playback.userSeek(playback.index + 1);
          return true;
        case "Home":
          playback.userSeek(0);
          return true;
        case "End":
          playback.userSeek(last);
          return true;
        case " ":
          playback.togglePlay();
          return true;
        case "b":
        case "B":
          if (switchAmounts === undefined) return false;
          switchAmounts();
          return true;
        default:
          return false;
      }
    })();
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const stopCopy = hand.site === "winamax" || hand.site === "ggpoker" ? (event: { preventDefault: () => void }) => event.preventDefault() : undefined;
  const background = roomBackground(settings.table, theme);
  const timeline =
    settings.timeline === "simple" ? null : (
      <WaveformTimeline frames={shown} looks={looks} index={playback.index} furthest={playback.furthest} onSeek={playback.userSeek} scrubber={settings.timeline === "scrubber"} background={background} />
    );
  const canShare = props.share !== null && hand.site !== "ggpoker";
  const play = playback.play;
  const sharePlayback: SharePlayback = useMemo(
    () => ({
      play: () => play(() => tableBox.current?.getAnimations?.({ subtree: true }) ?? []),
      durationMs: playThroughMs(shown.length, playback.speed),
      pace: RECORDING_PACE,
      setRecording,
      timeline: () => controlsBox.current,
    }),
    [play, shown.length, playback.speed],
  );

  return (
    <AmountsContext.Provider value={amounts}>
      <DeckContext.Provider value={settings.deck}>
        <section
          ref={(element) => {
            region.box.current = element;
            focus.current = element;
          }}
          tabIndex={0}
          aria-label={t("Replay of hand {{id}}", { id: hand.id })}
          className="relative flex h-full min-h-0 flex-col outline-none"
          onKeyDown={onKeyDown}
          onCopy={stopCopy}
          onCut={stopCopy}
          onDragStart={stopCopy}
          data-replayer
        >
          <div ref={drawerButton} hidden={recording}>
            <ReplayerHeader
              hand={hand}
              wide={region.width >= WIDE_HEADER_PX}
              result={result}
              allIn={allIn}
              equityHidden={equityHidden}
              cardsMode={mode}
              onCardsMode={setMode}
              settingsOpen={onSettingsChange === undefined ? null : drawer}
              onSettings={toggleDrawer}
              onShare={canShare ? openShare : null}
              copyText={props.share?.copyText ?? null}
            />
          </div>
          <div className="relative flex min-h-0 flex-1 overflow-hidden">
            <div className="flex min-w-0 flex-1 flex-col">
              <div ref={tableBox} className="relative min-h-0 flex-1">
                <ReplayTable
                  frames={shown}
                  index={playback.shown.index}
                  previousIndex={playback.shown.previous}
                  maxSeats={hand.maxSeats}
                  buttonSeat={hand.buttonSeat}
                  bigBlind={hand.bigBlind}
                  heroPlayer={hand.hero?.player ?? null}
                  looks={looks}
                  hudRoom={hudShown}
                  hud={hud.hud}
                  felt={settings.felt}
                  shape={settings.shape}
                  holeCards={settings.holeCards}
                  look={settings.table}
                  equities={equity?.equities ?? null}
                  expectations={equity?.expectations ?? null}
                  onSwitchAmounts={switchAmounts}
                  notes={hud.notes}
                  labels={hud.labels}
                  fill
                />
                {hudOff && !smallScreen.closed && (
                  <div
                    className={cx(
                      "absolute right-3 z-10 flex items-center gap-3 rounded-lg border border-border bg-surface/95 px-3 py-1.5 text-sm shadow-lg",
                      settings.timeline === "simple" ? "bottom-3" : "bottom-0 translate-y-full",
                    )}
                    data-hud-notice
                  >
                    <span>{t("HUD hidden on small screens")}</span>
                    <label className="flex items-center gap-2">
                      <Switch checked={smallScreen.showAnyway} onChange={smallScreen.setShowAnyway} aria-label={t("Show anyway")} />
                      {t("Show anyway")}
                    </label>
                    <Button size="sm" variant="ghost" onClick={smallScreen.close}>
                      {t("Close")}
                    </Button>
                  </div>
                )}
              </div>
              <div ref={controlsBox} className="shrink-0 px-3 pt-1 pb-3">
                <PlaybackControls
                  index={playback.index}
                  count={shown.length}
                  playing={playback.playing}
                  speed={playback.speed}
                  starts={starts}
                  onSeek={playback.userSeek}
                  onTogglePlay={playback.togglePlay}
                  onSpeed={playback.setSpeed}
                  onPreviousHand={props.onPreviousHand}
                  onNextHand={props.onNextHand}
                  timeline={timeline}
                />
              </div>
            </div>
            {settings.showActionLog && !recording && (
              <aside className="w-[19rem] shrink-0 border-l border-border" inert={drawer} aria-hidden={drawer || undefined} style={drawer ? { visibility: "hidden" } : undefined}>
                <ActionLog frames={shown} looks={looks} heroPlayer={hand.hero?.player ?? null} index={playback.index} onSeek={playback.userSeek} />
              </aside>
            )}
            <div
              ref={drawerBox}
              className={cx(
                "absolute top-0 right-0 bottom-0 z-20 w-full max-w-[22rem] overflow-y-auto border-l border-border bg-app transition-[transform,visibility] duration-200 motion-reduce:transition-none",
                drawer ? "translate-x-0 shadow-2xl" : "pointer-events-none invisible translate-x-full",
              )}
              inert={!drawer}
            >
              {onSettingsChange !== undefined && drawerMade && <ReplayerSettingsPanel settings={settings} onChange={changeSettings} />}
            </div>
          </div>
          {hud.details}
          {sharing > 0 && props.share !== null && <ShareDialog key={sharing} open hand={hand} share={props.share} table={() => tableBox.current?.querySelector<HTMLElement>("[data-replay-table]") ?? null} playback={sharePlayback} onClose={() => setSharing(0)} />}
        </section>
      </DeckContext.Provider>
    </AmountsContext.Provider>
  );
}
