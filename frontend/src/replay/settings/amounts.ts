// How the replayer writes stacks, bets and pots: in chips (money at the shown
// rate when the hand has a currency) or in big blinds. The replayer provides
// the unit, the big blind, the currency and the rate to everything inside it.
import { createContext, useContext } from "react";
import { formatMoney, formatNumber, formatUpTo, type Currency } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import type { AmountsUnit } from "./replayerSettings";

export interface AmountsFrame {
  unit: AmountsUnit;
  bigBlind: number;
  currency: Currency | null;
  rate: number;
}

/** Outside a replayer: chips, no big blind, no currency. */
export const PLAIN_AMOUNTS: AmountsFrame = { unit: "chips", bigBlind: 0, currency: null, rate: 1 };

export const AmountsContext = createContext<AmountsFrame>(PLAIN_AMOUNTS);

export function useAmounts(): AmountsFrame {
  return useContext(AmountsContext);
}

function inBigBlinds(frame: AmountsFrame): boolean {
  return frame.unit === "bigBlinds" && frame.bigBlind > 0;
}

/** An amount: money or grouped chips, or big blinds with at most one decimal and " bb". */
export function formatAmount(amount: number, frame: AmountsFrame): string {
  if (inBigBlinds(frame)) return t("{{bb}} bb", { bb: formatUpTo(Math.round((amount / frame.bigBlind) * 10) / 10 + 0, 1) });
  const converted = Math.round(amount * frame.rate);
  return frame.currency === null ? formatNumber(converted) : formatMoney(converted, frame.currency);
}

/** An amount with "+" or "-" before it, except when it rounds to zero in its unit. */
export function formatSignedAmount(amount: number, frame: AmountsFrame): string {
  const zero = inBigBlinds(frame) ? Math.round((amount / frame.bigBlind) * 10) === 0 : Math.round(amount * frame.rate) === 0;
  if (zero) return formatAmount(0, frame);
  return `${amount > 0 ? "+" : "-"}${formatAmount(Math.abs(amount), frame)}`;
}
