// What the Help & Feedback page knows: its topics, the getting-started steps,
// the troubleshooting questions, the keyboard shortcuts and the system
// requirements. Texts are English keys of the string tables.
import { translatable } from "../../frame/i18n/strings";
import type { PageId } from "../../frame/pages/pageTable";
import type { IconName } from "../../ui/Icon";
import { WEBSITE_NAME } from "../../frame/website";

/** Where a link goes: a page of the frame, or the maker's page about poker sites. */
export type HelpTarget = PageId | "website:poker-sites";

export interface HelpLink {
  page: HelpTarget;
  label: string;
  /** A value filled into the label. */
  values?: Record<string, string>;
}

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

const link = (page: HelpTarget, label: string, values?: Record<string, string>): HelpLink => ({ page, label, values });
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

export interface Question {
  id: string;
  question: string;
  answer: readonly string[];
  links: readonly HelpLink[];
}

export const QUESTIONS: readonly Question[] = [
  {
    id: "hud-missing",
    question: translatable("The HUD doesn’t show over my tables"),
    answer: [
      translatable("The HUD follows a table once its hand history file is written: after the first hand you play there. Poker sites shows whether the site’s folder was found and whether the HUD is on for it."),
      translatable("The poker client runs under Wine on Linux: Tarsk HUD finds its tables on the X11 desktop (under Wayland, through XWayland). Zoom tables never get a HUD, as their hand histories come a hand late."),
      translatable("Check the switch at the bottom of the sidebar: off, it keeps the HUD away from every table."),
    ],
    links: [SITES],
  },
  {
    id: "table-simulator",
    question: translatable("How can I see the HUD without playing?"),
    answer: [
      translatable("Turn on the table simulator at the bottom of the sidebar, or choose HUD → Table simulator in the menu. It opens a table that deals made-up hands, and the HUD follows it like a real one."),
    ],
    links: [],
  },
  {
    id: "other-sites",
    question: translatable("Does it work on other poker sites?"),
    answer: [
      translatable("Tarsk HUD reads PokerStars, Winamax, Party Poker and GGPoker hand histories. The HUD shows over PokerStars and Winamax tables; GGPoker hands are imported from the files you download."),
    ],
    links: [SITES, link("website:poker-sites", translatable("Poker sites on {{site}}"), { site: WEBSITE_NAME })],
  },
  {
    id: "country",
    question: translatable("The dashboard says there is no HUD in my country"),
    answer: [
      translatable("Tarsk HUD works out your country on this computer: from its time zone first, and from your system’s region when the time zone names no country. Nothing is looked up online, and your country is never sent anywhere."),
      translatable("Not where it says, or travelling? Settings → Country picks yours; Automatic goes back to the one detected. A notice put away stays away for that site and country, and a new country shows its own."),
      translatable("The notice is guidance from the poker sites’ published rules and the news, checked on the day it shows, not legal advice: a site may not take players from your country, the law there may ban online poker, or the site may run a client there that Tarsk HUD can’t read yet. Where we know nothing about a country, nothing is shown. The HUD’s switch is never turned off for you."),
    ],
    links: [link("settings", translatable("Settings"))],
  },
  {
    id: "hands-missing",
    question: translatable("New hands don’t appear"),
    answer: [
      translatable("New hands come from the hand history folder that Poker sites shows for each site. If the folder is not found, point Tarsk HUD to it there; if the site does not save hand histories, turn that on in its client."),
    ],
    links: [SITES],
  },
  {
    id: "ideas-board",
    question: translatable("Where do I suggest an idea?"),
    answer: [translatable("On the ideas board: open it with the card at the top of this page. Others can vote for your idea, and the team answers there.")],
    links: [],
  },
  {
    id: "lagging",
    question: translatable("Tarsk HUD is slow or lagging"),
    answer: [
      translatable("A big import, and the first start after an update, keep Tarsk HUD busy for a few minutes: do them when you are not playing. Settings → Speed checks how heavy the database has become."),
    ],
    links: [link("settings", translatable("Settings"))],
  },
];

export const STATS_INTRO = translatable(
  "Every stat is a count: how often a player did something, over how often they could. Pick one for the whole explanation and its color scale. Under Customize, the stats here are turned on one by one, and any of them, those by street and by position too, can go in one of the HUD’s three custom places.",
);

export const OWN_STATS: readonly string[] = [
  translatable("The Statistics page shows your own stats, counted over every hand you played, with a short lesson beside each one."),
  translatable("Pick the game, the table size and the days counted at the top of the page; the colors use the same thresholds as the HUD."),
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
