// How the Statistics page reads one counter: its value, where it falls against
// a usual range, how far it can be trusted, the plain sentence that says it in
// words, the examples of "Read it like this" and the zoomed bar's span.
import { formatFixed, formatUpTo } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";

export interface Counter {
  count: number;
  total: number;
}

export type Format = "percent" | "ratio";
export type Falls = "below" | "inside" | "above" | "none";
export type Confidence = "none" | "low" | "medium" | "high";

/** The value of a counter: a percentage or a ratio; null without chances; Infinity for a ratio with only bets. */
export function counterValue(counter: Counter | undefined, format: Format): number | null {
  if (counter === undefined) return null;
  if (counter.total === 0) return format === "ratio" && counter.count > 0 ? Number.POSITIVE_INFINITY : null;
  const share = counter.count / counter.total;
  return format === "percent" ? share * 100 : share;
}

/** The value as the page writes it: whole percentages, ratios with one decimal, "∞", "–" for none. */
export function valueText(value: number | null, format: Format, percentSign = false): string {
  if (value === null) return "–";
  if (!Number.isFinite(value)) return "∞";
  if (format === "ratio") return formatFixed(value, 1);
  const whole = String(Math.round(value));
  return percentSign ? `${whole}%` : whole;
}

/** The value rounded as it is compared: percentages to whole numbers, ratios to one decimal. */
function roundedValue(value: number, format: Format): number {
  return format === "percent" ? Math.round(value) : Math.round(value * 10) / 10;
}

/** Where the value falls against [low, high]. */
export function whereItFalls(value: number | null, format: Format, range: readonly [number, number]): Falls {
  if (value === null) return "none";
  const rounded = Number.isFinite(value) ? roundedValue(value, format) : value;
  if (rounded < range[0]) return "below";
  if (rounded > range[1]) return "above";
  return "inside";
}

export const FALLS_TEXT: Record<Falls, string> = {
  none: translatable("No number yet"),
  below: translatable("Below the usual range"),
  inside: translatable("Inside the usual range"),
  above: translatable("Above the usual range"),
};

const Z = 1.96;

/** The 95 % Wilson score interval of count out of total, in percent. */
export function wilsonInterval(count: number, total: number): [number, number] {
  const p = count / total;
  const d = 1 + (Z * Z) / total;
  const centre = (p + (Z * Z) / (2 * total)) / d;
  const half = (Z * Math.sqrt((p * (1 - p)) / total + (Z * Z) / (4 * total * total))) / d;
  return [Math.max(0, centre - half) * 100, Math.min(1, centre + half) * 100];
}

/** How far a counter can be trusted. */
export function confidenceOf(counter: Counter | undefined, format: Format): Confidence {
  if (counter === undefined) return "none";
  if (format === "ratio") {
    const chances = counter.count + counter.total;
    if (chances === 0) return "none";
    return chances < 20 ? "low" : chances < 60 ? "medium" : "high";
  }
  if (counter.total === 0) return "none";
  const [low, high] = wilsonInterval(counter.count, counter.total);
  const width = high - low;
  return width > 30 ? "low" : width > 10 ? "medium" : "high";
}

/** True at medium or high confidence, where colours are shown. */
export function isSteady(confidence: Confidence): boolean {
  return confidence === "medium" || confidence === "high";
}

export const CONFIDENCE_SHORT: Record<Confidence, string> = {
  none: translatable("No chances yet"),
  low: translatable("Few chances"),
  medium: translatable("Getting steady"),
  high: translatable("Steady"),
};

export const CONFIDENCE_LONG: Record<Confidence, string> = {
  none: translatable("No chances for this stat yet, so there is no number."),
  low: translatable("Only a few chances so far: this number can still move a lot."),
  medium: translatable("A fair number of chances: the number is settling, give or take a few points."),
  high: translatable("Plenty of chances: this number has settled."),
};

/** The "about n of every of" pair of a percentage. */
export function aboutPair(value: number): { n: number; of: number } {
  if (value <= 0) return { n: 0, of: 10 };
  if (value >= 9.5) return { n: Math.round(value / 10), of: 10 };
  return { n: Math.max(1, Math.round(value)), of: 100 };
}

const SENTENCES: Record<string, string> = {
  vpip: translatable("In about {{n}} of every {{of}} hands dealt to you, you put money in the pot by choice before the flop."),
  pfr: translatable("In about {{n}} of every {{of}} hands dealt to you, you raised before the flop."),
  threeBet: translatable("In about {{n}} of every {{of}} times someone opened with a raise, you re-raised them."),
  foldToThreeBet: translatable("In about {{n}} of every {{of}} times your raise was re-raised, you folded."),
  fourBet: translatable("In about {{n}} of every {{of}} times your raise was re-raised, you raised again."),
  foldToFourBet: translatable("In about {{n}} of every {{of}} times your 3-bet was raised again, you folded."),
  squeeze: translatable("In about {{n}} of every {{of}} times there was a raise and a call before you, you re-raised."),
  limp: translatable("In about {{n}} of every {{of}} times the pot was not raised yet and you did not raise, you just called."),
  steal: translatable("In about {{n}} of every {{of}} times it was folded to you late (BTN, SB), you opened with a raise."),
  foldToSteal: translatable("In about {{n}} of every {{of}} times the button or the small blind raised your big blind, you folded."),
  cbet: translatable("In about {{n}} of every {{of}} times you raised before the flop and saw it, you bet the flop."),
  foldToCbet: translatable("In about {{n}} of every {{of}} times the preflop raiser bet the flop at you, you folded."),
  checkRaise: translatable("In about {{n}} of every {{of}} hands where you checked and then faced a bet after the flop, you check-raised."),
  wwsf: translatable("In about {{n}} of every {{of}} flops you saw, you won the pot."),
  turnCbet: translatable("In about {{n}} of every {{of}} times you bet the flop and the turn came, you bet again."),
  foldToTurnCbet: translatable("In about {{n}} of every {{of}} times you were bet into again on the turn, you folded."),
  wtsd: translatable("In about {{n}} of every {{of}} flops you saw, you went all the way to the showdown."),
  wsd: translatable("In about {{n}} of every {{of}} showdowns, you won money."),
  af: translatable("For every hand where you called after the flop, there were about {{value}} where you bet or raised."),
  afFlop: translatable("For every hand where you called on the flop, there were about {{value}} where you bet or raised there."),
  afTurn: translatable("For every hand where you called on the turn, there were about {{value}} where you bet or raised there."),
  afRiver: translatable("For every hand where you called on the river, there were about {{value}} where you bet or raised there."),
};

/** The statistic whose sentence a statistic uses: per-seat VPIP and PFR use VPIP's and PFR's. */
function sentenceStat(id: string): string {
  if (/^vpip[A-Z]/.test(id)) return "vpip";
  if (/^pfr[A-Z]/.test(id)) return "pfr";
  return id;
}

/** The plain sentence of a value, or null for a statistic without one or without a value. */
export function plainSentence(id: string, value: number | null, format: Format): string | null {
  if (value === null) return null;
  const sentence = SENTENCES[sentenceStat(id)];
  if (sentence === undefined) return null;
  if (format === "ratio") {
    if (!Number.isFinite(value)) return t("You bet or raised and never called, so the ratio has no upper end: ∞.");
    return t(sentence, { value: formatUpTo(Math.round(value * 10) / 10, 1) });
  }
  return t(sentence, aboutPair(value));
}

/** The three example values of "Read it like this": below, inside and above the usual range. */
export function exampleValues(range: readonly [number, number], format: Format): { below: number; inside: number; above: number } {
  const [low, high] = range;
  const width = high - low;
  const round = (value: number) => roundedValue(value, format);
  const above = high + 0.8 * width;
  return {
    below: round(Math.max(0, low - 0.8 * width)),
    inside: round((low + high) / 2),
    above: round(format === "percent" ? Math.min(100, above) : above),
  };
}

/** The counter of an example value, so that its plain sentence reads that value. */
export function exampleCounter(value: number, format: Format): Counter {
  return format === "percent" ? { count: value, total: 100 } : { count: 10 * value, total: 10 };
}

/**
 * The zoomed bar's span: [low − 1.5 w, high + 1.5 w], widened to hold the
 * value ± 0.4 w, rounded outward to steps of 1 (percent) or 0.1 (ratio) and
 * kept within the scale.
 */
export function zoomedSpan(range: readonly [number, number], value: number | null, format: Format): [number, number] {
  const top = format === "percent" ? 100 : 6;
  const step = format === "percent" ? 1 : 0.1;
  const [low, high] = range;
  const width = high - low;
  let from = low - 1.5 * width;
  let to = high + 1.5 * width;
  if (value !== null && Number.isFinite(value)) {
    from = Math.min(from, value - 0.4 * width);
    to = Math.max(to, value + 0.4 * width);
  }
  const down = Math.floor(from / step + 1e-9) * step;
  const up = Math.ceil(to / step - 1e-9) * step;
  return [Math.max(0, Number(down.toFixed(1))), Math.min(top, Number(up.toFixed(1)))];
}
