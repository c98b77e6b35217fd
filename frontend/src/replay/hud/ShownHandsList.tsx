// A player's last shown hands, newest first: when, the stakes, what the player
// won, the cards shown and the board. Asked once per player; not asked while a
// poker client runs. Without the desktop back end the sample hands answer.
import { useEffect, useState } from "react";
import { callCommand, inDesktopShell } from "../../frame/commands";
import { formatMoney, formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import type { SiteId } from "../../frame/settings";
import { spokenCards, PlayingCard } from "../cards/PlayingCard";
import type { ReplayHand } from "../model/hand";
import { handStakes, playedAtText } from "../window/handTexts";
import { SAMPLE_HANDS } from "../window/sampleHands";

const MOST = 5;

/** The hands in which a player showed, newest first. */
export function shownHands(site: SiteId, player: string): Promise<ReplayHand[]> {
  if (!inDesktopShell())
    return Promise.resolve(SAMPLE_HANDS.filter((hand) => hand.site === site && hand.shown.some((entry) => entry.player === player)).reverse().slice(0, MOST));
  return callCommand("get_shown_hands", { site, player });
}

/** The shown hands of a player: null while they are asked. */
export function useShownHands(site: SiteId, player: string, asked: boolean): ReplayHand[] | null {
  const [hands, setHands] = useState<{ key: string; hands: ReplayHand[] } | null>(null);
  const key = `${site}/${player}`;
  useEffect(() => {
    if (!asked) return;
    let dropped = false;
    shownHands(site, player).then(
      (answer) => !dropped && setHands({ key, hands: answer }),
      (error: unknown) => {
        logError("Could not look for the hands a player showed", error);
        if (!dropped) setHands({ key, hands: [] });
      },
    );
    return () => {
      dropped = true;
    };
  }, [site, player, key, asked]);
  return hands !== null && hands.key === key ? hands.hands : null;
}

function wonBy(hand: ReplayHand, player: string): number {
  return hand.collected.filter((pot) => pot.player === player).reduce((sum, pot) => sum + pot.amount, 0);
}

function Cards({ cards, label }: { cards: readonly string[]; label: string }) {
  return (
    <span role="img" aria-label={label} className="inline-flex gap-0.5">
      {cards.map((card) => (
        <PlayingCard key={card} card={card} size="sm" />
      ))}
    </span>
  );
}

export function ShownHandsList({ site, player, clientOpen }: { site: SiteId; player: string; clientOpen: boolean }) {
  const hands = useShownHands(site, player, !clientOpen);
  if (clientOpen) return null;
  if (hands === null) return <p className="text-sm text-text-muted">{t("Looking through the hands…")}</p>;
  if (hands.length === 0) return <p className="text-sm text-text-muted">{t("{{player}} has not shown their cards in your hands yet.", { player })}</p>;
  return (
    <ul className="flex flex-col gap-2" data-shown-hands>
      {hands.map((hand) => {
        const won = wonBy(hand, player);
        const money = hand.currency === null ? formatNumber(won) : formatMoney(won, hand.currency);
        const shown = hand.shown.find((entry) => entry.player === player)?.cards ?? [];
        return (
          <li key={`${hand.site}/${hand.id}`} className="flex flex-col gap-1 rounded-lg border border-border p-2 text-xs">
            <div className="flex justify-between gap-2 text-text-muted">
              <span>{playedAtText(hand)}</span>
              <span>{handStakes(hand)}</span>
            </div>
            <div className="flex items-center justify-between gap-2">
              <Cards cards={shown} label={t("Showed {{cards}}", { cards: spokenCards(shown) })} />
              <span className={won > 0 ? "font-semibold text-positive" : "text-text-muted"}>{won > 0 ? t("Won {{amount}}", { amount: money }) : t("Did not win")}</span>
            </div>
            {hand.board.length > 0 && <Cards cards={hand.board} label={t("Board {{cards}}", { cards: spokenCards(hand.board) })} />}
          </li>
        );
      })}
    </ul>
  );
}
