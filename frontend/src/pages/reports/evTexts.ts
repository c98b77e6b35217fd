// The texts shared by every explanation of an all-in EV figure, and the status
// line that stands beside EV figures while they cannot be shown.
import { t, translatable } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";

const EV_COUNTED = translatable(
  "Every all-in you showed down heads-up counts at what it was worth when the money went in: your equity then, times the pot, less what you put in, after rake. A multiway all-in counts at what it came to.",
);
export const WINAMAX_SENTENCE = translatable(
  "A Winamax all-in counts at what it came to: its rules allow no equity calculator, so none is worked out for its hands.",
);

/** The explanation of how an all-in counts in EV figures, with the Winamax sentence. */
export function evExplanation(): string {
  return `${t(EV_COUNTED)} ${t(WINAMAX_SENTENCE)}`;
}

/**
 * The status text beside EV figures, or null when none applies: while a client
 * that bans equity is open, and when every covered site is Winamax.
 */
export function evStatus(equityBanned: boolean, sites: readonly SiteId[], exporting = false): string | null {
  if (equityBanned) {
    return exporting
      ? t("All-in EV is left out of the file while Winamax, Party Poker or another client banning equity is open")
      : t("All-in EV hidden while Winamax, Party Poker or another client banning equity is open");
  }
  if (sites.length > 0 && sites.every((site) => site === "winamax")) return t("No all-in EV on Winamax hands: its rules allow no equity calculator");
  return null;
}
