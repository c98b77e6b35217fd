// The short texts of the seats: the action word of a step, and a player's
// equity and EV as the badges write them.
import { translatable, t } from "../../frame/i18n/strings";
import type { FrameEvent } from "../model/frames";

const ACTION_WORDS: Record<string, string> = {
  ante: translatable("ante"),
  small: translatable("small blind"),
  big: translatable("big blind"),
  fold: translatable("fold"),
  check: translatable("check"),
  call: translatable("call"),
  bet: translatable("bet"),
  raise: translatable("raise"),
};

/** The word an action badge shows for a step: "all-in" for an all-in action. */
export function actionWord(event: FrameEvent, allIn: boolean): string | null {
  if (allIn) return t("all-in");
  if (event.kind === "post") return t(ACTION_WORDS[event.blind]);
  const word = ACTION_WORDS[event.kind];
  return word === undefined ? null : t(word);
}

/** An equity share as a whole percent; never 100 below a whole share, never 0 above none. */
export function equityPercent(share: number): number {
  const percent = Math.round(share * 100);
  if (percent >= 100 && share < 1) return 99;
  if (percent <= 0 && share > 0) return 1;
  return percent;
}

/** An EV in whole big blinds with its sign ("+3 bb", "-12 bb", "0 bb"). */
export function evText(ev: number, bigBlind: number): string {
  const bb = bigBlind > 0 ? Math.round(ev / bigBlind) + 0 : 0;
  return t("{{bb}} bb", { bb: bb > 0 ? `+${bb}` : String(bb) });
}
