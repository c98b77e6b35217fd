// Texts the dashboard's parts share.
import type { Currency } from "../../frame/format";
import { translatable } from "../../frame/i18n/strings";

export const CURRENCY_LABELS: Record<Currency | "play", string> = {
  eur: translatable("Euros (€)"),
  usd: translatable("US dollars ($)"),
  gbp: translatable("Pounds (£)"),
  cad: translatable("Canadian dollars (C$)"),
  play: translatable("Play money"),
};
