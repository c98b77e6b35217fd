import type { SiteId } from "./settings";

/** The sites' display names (brand names, never translated). */
export const SITE_NAMES: Record<SiteId, string> = {
  pokerstars: "PokerStars",
  winamax: "Winamax",
  partypoker: "Party Poker",
  ggpoker: "GGPoker",
};
