// The names of the six position groups of the Statistics page.
import { translatable } from "../../frame/i18n/strings";
import type { PositionKey } from "./heroStatistics";

export const POSITION_SHORT: Record<PositionKey, string> = { ep: "EP", mp: "MP", co: "CO", btn: "BTN", sb: "SB", bb: "BB" };

export const POSITION_NAMES: Record<PositionKey, string> = {
  ep: translatable("Early position"),
  mp: translatable("Middle position"),
  co: translatable("Cut-off"),
  btn: translatable("Button"),
  sb: translatable("Small blind"),
  bb: translatable("Big blind"),
};
