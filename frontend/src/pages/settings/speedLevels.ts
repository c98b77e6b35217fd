// How heavy the database has become: the level of a number of hands and the
// marker's place on the three-band gauge.

export type SpeedLevel = "smooth" | "slower" | "heavy";

/** The band bounds of the gauge, in hands. */
const BANDS = [0, 100_000, 300_000, 600_000];

/** "smooth" below 100,000 hands, "slower" below 300,000, "heavy" from there. */
export function speedLevel(hands: number): SpeedLevel {
  if (hands < BANDS[1]) return "smooth";
  if (hands < BANDS[2]) return "slower";
  return "heavy";
}

/** The marker's place as a share of the bar: each band is a third, filled in proportion. */
export function gaugePosition(hands: number): number {
  for (let band = 0; band < 3; band++) {
    const low = BANDS[band];
    const high = BANDS[band + 1];
    if (hands < high) return (band + (Math.max(hands, 0) - low) / (high - low)) / 3;
  }
  return 1;
}
