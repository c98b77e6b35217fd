// The Hands page's replay panel: the replayer of the open hand in a box of the
// replay window's proportions, under a header with the hand's table, stakes
// and time, its place in the list, "Open full screen" and "Close", and over a
// strip of the hand's facts. It offers no sharing.
import { formatMoney, formatNumber, formatUpTo } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { useTheme } from "../../frame/theme";
import { Button } from "../../ui/Button";
import type { PlayerCounters } from "../../hud/catalogue";
import type { HudLook } from "../../hud/look";
import type { HudOffsets } from "../hud/hudOffsets";
import { roomBackground } from "../looks/tableLooks";
import { handNumber, type ReplayHand, type ShownRate } from "../model/hand";
import type { ReplayerSettings } from "../settings/replayerSettings";
import { handStakes, handTableSize, playedAtText, tableText } from "./handTexts";
import { HandView } from "./ReplayView";

export interface ReplayPanelProps {
  hand: ReplayHand | null | undefined;
  failed: boolean;
  shownRate: ShownRate | null;
  players: Record<string, PlayerCounters> | null;
  playersLoading: boolean;
  mucked: ReadonlySet<string>;
  hudSettings: HudLook;
  settings: ReplayerSettings;
  onSettingsChange: (settings: ReplayerSettings) => void;
  hudPositions: HudOffsets;
  onHudPositionsChange: (positions: HudOffsets) => void;
  onPreviousHand?: () => void;
  onNextHand?: () => void;
  /** The hand's place in its list, from 1, and the list's length. */
  place: { at: number; total: number };
  onFullScreen: () => void;
  onClose: () => void;
}

function Fact({ label, main, detail }: { label: string; main: string; detail: string }) {
  return (
    <div className="min-w-0">
      <dt className="text-xs text-text-muted">{label}</dt>
      <dd className="truncate text-sm font-semibold">{main}</dd>
      <dd className="truncate text-xs text-text-muted">{detail}</dd>
    </div>
  );
}

function Facts({ hand, shownRate }: { hand: ReplayHand; shownRate: ShownRate | null }) {
  const bb = (amount: number) => (hand.bigBlind > 0 ? t("{{bb}} bb", { bb: formatUpTo(Math.round((amount / hand.bigBlind) * 10) / 10, 1) }) : formatNumber(amount));
  const rate = hand.currency === null ? null : shownRate;
  const pot = hand.currency === null ? formatNumber(hand.totalPot) : formatMoney(Math.round(hand.totalPot * (rate?.rate ?? 1)), rate?.currency ?? hand.currency);
  const dealt = hand.seats.filter((seat) => !seat.sittingOut).length;
  return (
    <dl className="grid grid-cols-4 gap-4 border-t border-border px-4 py-3" data-replay-facts>
      {hand.tournament !== null ? (
        <Fact label={t("Tournament")} main={handStakes(hand)} detail={hand.tournament.buyIn} />
      ) : (
        <Fact label={t("Cash")} main={handStakes(hand)} detail={hand.format === "fastFold" ? t("Zoom") : t("Regular")} />
      )}
      <Fact label={t("Table")} main={tableText(hand)} detail={`${handTableSize(hand)} · ${t("{{n}} dealt", { n: dealt })}`} />
      <Fact label={t("Played")} main={playedAtText(hand)} detail={t("Hand #{{id}}", { id: handNumber(hand) })} />
      <Fact label={t("Pot")} main={bb(hand.totalPot)} detail={t("{{chips}} · rake {{rake}}", { chips: pot, rake: bb(hand.rake) })} />
    </dl>
  );
}

/** The header: the hand, its place in the list, full screen and close. */
export function ReplayPanelHeader({ hand, place, onFullScreen, onClose }: { hand: ReplayHand | null | undefined; place: { at: number; total: number }; onFullScreen: () => void; onClose: () => void }) {
  const ready = hand !== null && hand !== undefined;
  return (
    <div className="flex items-center gap-3 px-4 py-2.5" data-replay-panel-header>
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-semibold">{ready ? `${tableText(hand)} · ${handStakes(hand)}` : t("Hand")}</p>
        {ready && <p className="truncate text-xs text-text-muted">{playedAtText(hand)}</p>}
      </div>
      <span className="text-sm text-text-muted tabular-nums" data-testid="hand-place">
        {t("{{at}} of {{total}}", { at: formatNumber(place.at), total: formatNumber(place.total) })}
      </span>
      <Button size="sm" variant="secondary" disabled={!ready} onClick={onFullScreen} data-full-screen>
        {t("Open full screen")}
      </Button>
      <Button size="sm" variant="ghost" onClick={onClose}>
        {t("Close")}
      </Button>
    </div>
  );
}

export function ReplayPanel(props: ReplayPanelProps) {
  const { hand, failed, shownRate, place, onFullScreen, onClose, ...replayer } = props;
  const theme = useTheme();
  return (
    <section aria-label={t("Replay")} className="flex flex-col overflow-hidden rounded-xl border border-border bg-surface" data-replay-panel>
      <ReplayPanelHeader hand={hand} place={place} onFullScreen={onFullScreen} onClose={onClose} />
      <div className="aspect-[1180/780] w-full" style={{ backgroundImage: roomBackground(replayer.settings.table, theme) }}>
        <HandView hand={hand} failed={failed} shownRate={shownRate} share={null} {...replayer} />
      </div>
      {hand !== null && hand !== undefined && <Facts hand={hand} shownRate={shownRate} />}
    </section>
  );
}
