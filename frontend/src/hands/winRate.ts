// The win rate in big blinds per 100 hands, and the least sample it is shown
// from. Over a handful of hands the rate is noise that reads like a result (one
// hand won can show +7,640 bb/100), so below the sample the pages show a dash.
// 20 hands is where a counter's sample stops rating low.

/** The fewest hands a win rate is shown from. */
export const WIN_RATE_MIN_HANDS = 20;

/** Big blinds won per 100 hands; null under the least sample. */
export function bbPer100(netBb: number, hands: number): number | null {
  return hands >= WIN_RATE_MIN_HANDS ? (netBb / hands) * 100 : null;
}
