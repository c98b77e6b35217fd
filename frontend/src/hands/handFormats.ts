// Small texts the hands, sessions and matrix pages share: stakes, table sizes,
// position labels and signed big blinds.
import { formatMoney, formatSigned, formatNumber, type Currency } from "../frame/format";
import { t } from "../frame/i18n/strings";

/** Small blind "/" big blind, in money with a currency, else as numbers. */
export function blindsText(smallBlind: number, bigBlind: number, currency: Currency | null): string {
  const one = (amount: number) => (currency === null ? formatNumber(amount) : formatMoney(amount, currency));
  return `${one(smallBlind)}/${one(bigBlind)}`;
}

/** The stakes of a hand: the blinds, or "Level {{level}} · {{blinds}}" in a tournament. */
export function stakesText(hand: { smallBlind: number; bigBlind: number; currency: Currency | null; tournament: { level: number } | null }): string {
  if (hand.tournament !== null) return t("Level {{level}} · {{blinds}}", { level: hand.tournament.level, blinds: blindsText(hand.smallBlind, hand.bigBlind, null) });
  return blindsText(hand.smallBlind, hand.bigBlind, hand.currency);
}

/** "Heads-up" for 2 seats, else the count followed by "-max". */
export function tableSizeText(seats: number): string {
  return seats === 2 ? t("Heads-up") : t("{{size}}-max", { size: seats });
}

const POSITION_LABELS: Record<string, string> = {
  utg: "UTG",
  utg1: "UTG+1",
  utg2: "UTG+2",
  mp: "MP",
  lj: "LJ",
  hj: "HJ",
  co: "CO",
  btn: "BTN",
  sb: "SB",
  bb: "BB",
};

/** The short label of a position key. */
export function positionLabel(key: string): string {
  return POSITION_LABELS[key] ?? key.toUpperCase();
}

/** A signed amount of big blinds with at most one decimal and " bb" ("0 bb" when it rounds to zero). */
export function bigBlindsText(bb: number): string {
  const rounded = Math.round(bb * 10) / 10;
  return t("{{bb}} bb", { bb: rounded === 0 ? "0" : formatSigned(rounded, 1) });
}
