// What the Help & Feedback page knows: its topics, the getting-started steps,
// the troubleshooting questions, the keyboard shortcuts and the system
// requirements. Texts are English keys of the string tables.
import { translatable } from "../../frame/i18n/strings";
import type { IconName } from "../../ui/Icon";
import { link, type HelpLink } from "./helpLinks";

export type { HelpLink, HelpTarget } from "./helpLinks";
export { QUESTIONS, type Question } from "./troubleshooting";

export type TopicId = "getting-started" | "troubleshooting" | "stats" | "shortcuts" | "hud-rules" | "data" | "requirements";

export interface Topic {
  id: TopicId;
  title: string;
  blurb: string;
  icon: IconName;
}

export const TOPICS: readonly Topic[] = [
  { id: "getting-started", title: translatable("Getting started"), blurb: translatable("Hand histories, older hands, your account and the HUD, in four steps."), icon: "rocket" },
  { id: "troubleshooting", title: translatable("Troubleshooting"), blurb: translatable("When the HUD or your hands don’t show up, and other snags."), icon: "circle-question-mark" },
  { id: "stats", title: translatable("The statistics"), blurb: translatable("Every stat on the HUD: what it counts and how to read it."), icon: "percent" },
  { id: "shortcuts", title: translatable("Keyboard shortcuts"), blurb: translatable("Keys and mouse moves for the replayer, the HUD and the rest."), icon: "keyboard" },
  { id: "hud-rules", title: translatable("What the HUD may show"), blurb: translatable("What PokerStars allows over a table, and what stays off it."), icon: "shield-check" },
  { id: "data", title: translatable("Your data and privacy"), blurb: translatable("What stays on this computer and the few times the app goes online."), icon: "lock" },
  { id: "requirements", title: translatable("System requirements"), blurb: translatable("Linux, the poker client, disk and internet."), icon: "laptop" },
];

const SITES = link("sites", translatable("Poker sites"));

export interface Step {
  text: string;
  link: HelpLink;
}

export const STEPS: readonly Step[] = [
  {
    text: translatable("Turn on hand histories in PokerStars: Settings → Playing History → Hand History → “Save My Hand Histories”. Winamax saves them by itself. Poker sites shows whether each site’s folder was found."),
    link: SITES,
  },
  {
    text: translatable("Bring in older hands: drop files, zip archives or folders anywhere on this window, or use Import hands. Only hands you played yourself are kept, as PokerStars requires."),
    link: link("import", translatable("Import hands")),
  },
  {
    text: translatable("Confirm your account when the app asks “Is this you?”. Your accounts are listed on Poker sites, under each site."),
    link: SITES,
  },
  {
    text: translatable("Set the HUD up under Customize and place its panels under Table layout. It shows over live tables already; the switch at the bottom of the sidebar turns it off everywhere, a site’s switch on Poker sites there alone. The replayer shows the same panels on any hand."),
    link: link("hud-customize", translatable("Customize HUD")),
  },
];

export const STATS_INTRO = translatable(
  "Every stat is a count: how often a player did something, over how often they could. Pick one for the whole explanation and its color scale. Under Customize, the stats here are turned on one by one, and any of them, those by street and by position too, can go in one of the HUD’s three custom places.",
);

export const OWN_STATS: readonly string[] = [
  translatable("The first time, the Statistics page teaches in eight short lessons what the main stats say; Lessons at the top of the page brings them back whenever you like."),
  translatable("“How the page shows your stats” picks one of three views: Beginner explains one stat at a time, Gauges shows a dial for each key stat and a table by position, and Table shows every stat at once with the usual range beside it."),
  translatable("Pick Cash or Tournaments, and a table size: all tables, or one size from heads-up to 10-max, each with the number of hands you played there. The page starts at the size you play most."),
  translatable("A number under the usual range takes the cold color, one over it the hot color, and one inside it green on the gauges. In Gauges, Colors picks your own two colors for the gauges and the dashboard’s key stats; the HUD keeps its own."),
  translatable("Beginner counts every hand you played. Gauges and Table can count only some days: today, the last 7 or 30 days, this year, or the days you pick."),
  translatable("With cash games in more than one currency, or in play money, Money picks the ones counted: play money and real money never mix."),
  translatable("Each stat is counted over your chances: how often you did something, over how often you could. A number with few chances yet is drawn faded until it settles."),
  translatable("A few stats are counted in a way of their own, noted beside them: a walk in the big blind is a hand without money put in, only the button and the small blind can steal, a check-raise counts once a hand, and AF counts hands, not bets. Other trackers count some of them otherwise, so their numbers can read higher or lower."),
  translatable("Poker site shows your play on one site alone, or on all of them together."),
  translatable("In Gauges and Table, a position’s heading opens the Hands page on your hands from that seat, with the same game, days, table size and money."),
];
export const OWN_STATS_LINK = link("hero-statistics", translatable("Statistics"));

export interface Shortcut {
  group: string;
  keys: string;
  does: string;
}

const REPLAYER = translatable("Replayer");
const PANELS = translatable("HUD panels");
const EVERYWHERE = translatable("Everywhere");

export const SHORTCUTS: readonly Shortcut[] = [
  { group: REPLAYER, keys: "← →", does: translatable("One step back or forward.") },
  { group: REPLAYER, keys: "Space", does: translatable("Play or pause.") },
  { group: REPLAYER, keys: "Home / End", does: translatable("The deal, or the end of the hand.") },
  { group: REPLAYER, keys: "B", does: translatable("Chips or big blinds. A click on a stack does the same.") },
  { group: REPLAYER, keys: translatable("Control + double-click"), does: translatable("Puts a moved HUD panel back where the table puts it.") },
  {
    group: PANELS,
    keys: translatable("Control + drag"),
    does: translatable("Moves a panel, over a live table, in the replayer or on Table layout (there, kept once you press Save layout). Another key, or none, can be picked on Customize, under Moving panels."),
  },
  {
    group: PANELS,
    keys: translatable("Click"),
    does: translatable("Opens the player’s stats and your note in a pop-up beside the panel (in the replayer, their last showdowns too). Customize, under Player pop-up, picks Dense, Note on top or the classic window, light or dark."),
  },
  { group: EVERYWHERE, keys: "Ctrl + 1 … 8", does: translatable("Shows the pages of the sidebar, from Dashboard to Odds calculator.") },
  { group: EVERYWHERE, keys: "Ctrl + O", does: translatable("Import hands.") },
  { group: EVERYWHERE, keys: "Ctrl + ,", does: translatable("Settings.") },
  { group: EVERYWHERE, keys: "← →, Enter", does: translatable("On a results chart: the previous or next point; Enter opens its session.") },
  { group: EVERYWHERE, keys: "Enter / Space", does: translatable("Opens the focused row: a hand, a session. On the action history, goes to that step.") },
  { group: EVERYWHERE, keys: "Ctrl + Enter", does: translatable("Saves the note you are writing on a player.") },
  { group: EVERYWHERE, keys: "↑ ↓, Enter", does: translatable("On the Players page: the player before or after in the list; Enter opens it.") },
  { group: EVERYWHERE, keys: "/", does: translatable("On the Players page: to the search.") },
  { group: EVERYWHERE, keys: translatable("Right-click"), does: translatable("On a hand on the Hands page: opens it full screen in the replay window.") },
  {
    group: EVERYWHERE,
    keys: "Esc",
    does: translatable("Closes a dialog, a menu, the HUD pop-up, the player drawer or the walkthrough, and shrinks the expanded odds calculator."),
  },
];

/** Key texts that are words, and so translated; the others are shown as they are. */
export const TRANSLATED_KEYS: ReadonlySet<string> = new Set(["Control + double-click", "Control + drag", "Click", "Right-click"]);

export const HUD_RULES_INTRO = translatable(
  "PokerStars’ published rules allow a HUD over a live table to show only numbers counted from hands you played, colored by fixed thresholds, with more numbers in a pop-up. The app is built to follow them. Whether a tool may be used at its tables is always PokerStars’ own decision, and until it approves Tarsk HUD, no HUD shows over PokerStars tables.",
);
export const HUD_SHOWS: readonly string[] = [
  translatable("Stats counted from hands you played"),
  translatable("Colors from two fixed thresholds per stat, your own for each size of table if you like"),
  translatable("Each number as a percentage, as counts (12/40) or both"),
  translatable("More numbers in a pop-up"),
  translatable("Your own note on the player, to read (it is written in the app)"),
];
export const HUD_NEVER: readonly string[] = [
  translatable("A player type or label"),
  translatable("Your color labels on players: those are on the Players page and in the replayer"),
  translatable("A hand chart, or stats split by the cards held"),
  translatable("Anything that changes with the hand in play"),
  translatable("Equity, all-in EV, shown cards or the leak finder: those are on the app’s pages and in the replayer, after the hand"),
];

export const DATA_TEXT = translatable(
  "Everything stays on this computer: the hands, the statistics, your notes and the settings, in one database you can back up, restore or delete in Settings. No hand is ever uploaded.",
);
export const ONLINE_LINES: readonly string[] = [
  translatable("To look for updates"),
  translatable("To fetch exchange rates, while a currency is picked in Settings (the European Central Bank’s; nothing about you is sent)"),
  translatable("To send a bug report you write"),
  translatable("For error reports, if you leave them on: the shape of what went wrong, never a hand, a name or a card"),
];

export interface Requirement {
  on: string;
  needs: string;
}

export const REQUIREMENTS: readonly Requirement[] = [
  {
    on: translatable("Linux"),
    needs: translatable("A 64-bit Linux desktop with GTK 3 and WebKitGTK 4.1, on X11 or under Wayland through XWayland."),
  },
  { on: translatable("Poker client"), needs: translatable("PokerStars, with “Save My Hand Histories” on, or Winamax, under Wine.") },
  { on: translatable("Disk"), needs: translatable("About 55 MB for the app, plus room for your hands.") },
];
