// The full names and short descriptions of the ten positions, shown over the
// position labels of a report.
import { t, translatable } from "../../frame/i18n/strings";

const POSITIONS: Record<string, [string, string]> = {
  utg: [translatable("Under the gun"), translatable("First to act before the flop, with the whole table still to speak behind.")],
  utg1: [translatable("Under the gun +1"), translatable("Second to act before the flop, still early, with most of the table behind.")],
  utg2: [translatable("Under the gun +2"), translatable("Third to act before the flop, the last of the early seats at a full table.")],
  mp: [translatable("Middle position"), translatable("A middle seat: some players have spoken, several still act after you.")],
  lj: [translatable("Lojack"), translatable("Three seats right of the button, where the late seats begin.")],
  hj: [translatable("Hijack"), translatable("Two seats right of the button, just before the cut-off.")],
  co: [translatable("Cut-off"), translatable("The seat right of the button: only the button and the blinds act after you.")],
  btn: [translatable("Button"), translatable("The dealer's seat: last to act on every street after the flop.")],
  sb: [translatable("Small blind"), translatable("Posts the small blind and acts first after the flop.")],
  bb: [translatable("Big blind"), translatable("Posts the big blind and speaks last before the flop.")],
};

/** The tooltip of a position key: its full name in bold and its description; null for an unknown key. */
export function positionTip(key: string) {
  const entry = POSITIONS[key];
  if (entry === undefined) return null;
  return (
    <>
      <strong className="block">{t(entry[0])}</strong>
      {t(entry[1])}
    </>
  );
}
