// The replayer's header: the hand's facts behind an info button, on a wide
// replayer its stakes, the user's result and all-in EV, and at the right the
// cards menu, the settings and the share button.
import { memo, useCallback, useRef, useState, type ReactNode } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { IconButton } from "../../ui/IconButton";
import { useDismiss } from "../../ui/useDismiss";
import { handNumber, type ReplayHand } from "../model/hand";
import type { CardsMode } from "../model/cardView";
import { CardsModeMenu } from "../settings/CardsModeMenu";
import { formatSignedAmount, useAmounts } from "../settings/amounts";
import { maySiteShareText } from "../share/handAsText";
import { evText } from "../table/seatTexts";
import { handStakes, handTableSize, playedAtText, tableText } from "./handTexts";

const WINAMAX_NO_EQUITY = translatable("Winamax’s rules allow no equity calculator, even with its client closed: no equity, EV or luck is worked out for its hands.");
const EQUITY_HIDDEN = translatable(
  "Hidden while Winamax, Party Poker or another client banning it is open: their rules allow no equity calculator beside their tables. Close the client to use it.",
);
const COPIED_MS = 1500;

export interface ReplayerHeaderProps {
  hand: ReplayHand;
  wide: boolean;
  result: number | null;
  /** The user's all-in equity and EV, when there is one and it may be shown. */
  allIn: { equity: number; ev: number } | null;
  equityHidden: "winamax" | "banned" | null;
  cardsMode: CardsMode;
  onCardsMode: (mode: CardsMode) => void;
  settingsOpen: boolean | null;
  onSettings: () => void;
  onShare: (() => void) | null;
  copyText: ((text: string) => Promise<boolean>) | null;
}

function HandInfo({ hand, copyText }: { hand: ReplayHand; copyText: ((text: string) => Promise<boolean>) | null }) {
  const [open, setOpen] = useState(false);
  const [copied, setCopied] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(open, box, close);
  const number = handNumber(hand);
  const rows: [string, ReactNode][] = [
    [
      t("Hand"),
      <span key="hand" className="flex items-center gap-1.5">
        #{number}
        {copyText !== null && maySiteShareText(hand.site) && (
          <button
            type="button"
            className="rounded px-1 text-text-muted hover:text-text"
            title={t("Copy the hand number")}
            onClick={() =>
              void copyText(number).then((done) => {
                if (!done) return;
                setCopied(true);
                setTimeout(() => setCopied(false), COPIED_MS);
              })
            }
          >
            {copied ? t("Copied") : <Icon name="copy" size={13} />}
          </button>
        )}
      </span>,
    ],
    ...(hand.tournament !== null
      ? ([
          [t("Tournament"), `#${hand.tournament.id}`],
          [t("Buy-in"), hand.tournament.buyIn],
        ] as [string, string][])
      : ([[t("Table"), hand.table]] as [string, string][])),
    [t("Blinds"), handStakes(hand)],
    [t("Table size"), handTableSize(hand)],
    [t("Played"), playedAtText(hand)],
  ];
  return (
    <div ref={box} className="relative">
      <Button size="sm" variant="ghost" title={t("Where and when the hand was played, and its number")} onClick={() => setOpen(!open)} aria-expanded={open} data-hand-info>
        <Icon name="info" size={15} />
        {t("Hand info")}
      </Button>
      {open && (
        <div role="dialog" aria-label={t("Hand info")} className="absolute top-full left-0 z-30 mt-1 w-72 rounded-xl border border-border bg-surface p-3 text-sm shadow-xl">
          <dl className="grid grid-cols-[auto_1fr] gap-x-4 gap-y-1.5">
            {rows.map(([label, value]) => (
              <div key={label} className="contents">
                <dt className="text-text-muted">{label}</dt>
                <dd className="min-w-0 truncate">{value}</dd>
              </div>
            ))}
          </dl>
        </div>
      )}
    </div>
  );
}

/** The header; drawn again when what it shows changes, not at every step. */
export const ReplayerHeader = memo(function ReplayerHeader(props: ReplayerHeaderProps) {
  const { hand, wide, result, allIn, equityHidden } = props;
  const amounts = useAmounts();
  return (
    <header className="flex h-12 shrink-0 items-center gap-3 px-3" data-replayer-header>
      <HandInfo hand={hand} copyText={props.copyText} />
      <span className="min-w-0 truncate text-sm text-text-muted">{tableText(hand)}</span>
      {wide && (
        <div className="flex items-center gap-4 text-sm">
          <span className="text-text-muted">{handStakes(hand)}</span>
          {result !== null && (
            <span className={cx("font-semibold tabular-nums", result > 0 ? "text-positive" : result < 0 ? "text-negative" : "text-text-muted")} data-hero-result>
              {formatSignedAmount(result, amounts)}
            </span>
          )}
          {equityHidden === "winamax" ? (
            <span className="text-xs text-text-muted" title={t(WINAMAX_NO_EQUITY)}>
              {t("No equity on Winamax hands")}
            </span>
          ) : equityHidden === "banned" ? (
            <span className="text-xs text-text-muted" title={t(EQUITY_HIDDEN)}>
              {t("Equity hidden while a client banning it is open")}
            </span>
          ) : allIn !== null ? (
            <span
              className="rounded-md bg-contrast/5 px-2 py-0.5 text-xs font-semibold tabular-nums"
              title={t("All-in EV: your {{equity}}% equity when the money went in, times the pot after the rake, less what you put in.", { equity: Math.round(allIn.equity * 100) })}
              data-hero-ev
            >
              {t("EV")} {evText(allIn.ev, hand.bigBlind)}
            </span>
          ) : null}
        </div>
      )}
      <div className="ml-auto flex items-center gap-2">
        <CardsModeMenu mode={props.cardsMode} onChange={props.onCardsMode} />
        {props.settingsOpen !== null && (
          <IconButton icon="settings" label={t("Settings")} size="sm" aria-expanded={props.settingsOpen} onClick={props.onSettings} data-settings-button />
        )}
        {props.onShare !== null && (
          <Button size="sm" variant="secondary" onClick={props.onShare} data-share-button>
            <Icon name="share-2" size={14} />
            {t("Share")}
          </Button>
        )}
      </div>
    </header>
  );
});
