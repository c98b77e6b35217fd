// The Help page's common problems: each question with its answer and the pages
// it points to. Texts are English keys of the string tables.
import { translatable } from "../../frame/i18n/strings";
import { WEBSITE_NAME } from "../../frame/website";
import { link, type HelpLink } from "./helpLinks";

export interface Question {
  id: string;
  question: string;
  answer: readonly string[];
  links: readonly HelpLink[];
}

const SITES = link("sites", translatable("Poker sites"));
const SETTINGS = link("settings", translatable("Settings"));
const CUSTOMIZE = link("hud-customize", translatable("Customize HUD"));
const LAYOUT = link("hud-layout", translatable("Table layout"));
const PLAYERS = link("players", translatable("Players"));
const HANDS = link("hands", translatable("Hands"));
const IMPORT = link("import", translatable("Import hands"));
const ODDS = link("odds", translatable("Odds calculator"));

export const QUESTIONS: readonly Question[] = [
  {
    id: "hud-missing",
    question: translatable("The HUD doesn’t show over my tables"),
    answer: [
      translatable("The HUD follows a table once its hand history file is written: after the first hand you play there. Poker sites shows whether the site’s folder was found and whether the HUD is on for it."),
      translatable("The poker client runs under Wine on Linux: Tarsk HUD finds its tables on the X11 desktop (under Wayland, through XWayland). Zoom tables never get a HUD, as their hand histories come a hand late."),
      translatable("Still no HUD with the client running? Wine’s own Wayland driver draws tables that no other program can see: let Wine use its X11 driver, the usual one, so the tables open through XWayland."),
      translatable("Check the switch at the bottom of the sidebar: off, it keeps the HUD away from every table."),
      translatable("Each site has its own HUD switch on Poker sites as well. Over PokerStars tables no HUD shows until PokerStars approves Tarsk HUD; Winamax tables get it as soon as their hands are read."),
      translatable("Party Poker and GGPoker tables never get a HUD: their rules allow none. Their hands still come in, to replay and to count on the app’s pages."),
    ],
    links: [SITES],
  },
  {
    id: "table-simulator",
    question: translatable("How can I see the HUD without playing?"),
    answer: [
      translatable("Turn on the table simulator at the bottom of the sidebar, or choose HUD → Table simulator in the menu. It opens a table that deals made-up hands, and the HUD follows it like a real one."),
      translatable("The simulator’s players are made up, with made-up stats, so every panel has numbers from the first hand on. Nothing it deals is stored with your hands."),
      translatable("Everything you change under Customize and Table layout shows on its table at once: the easiest way to try a look before you sit down."),
      translatable("Turn the switch off, or close the simulator’s window, when you are done. The replayer shows the same panels over any of your own hands too."),
    ],
    links: [],
  },
  {
    id: "many-tables",
    question: translatable("I play several tables at once"),
    answer: [
      translatable("Every table you play gets its own HUD, each laid over its own window, and follows it when you move or resize that window."),
      translatable("The status at the bottom of the sidebar counts the tables open; with two or more, a click on it lists them, tournaments and cash tables apart, with your stack at each."),
      translatable("Each table can use one of your HUD templates: pick it in the bar of that table’s HUD. A template keeps a whole look, so a small table can show fewer stats than a big one."),
      translatable("Overlapping tables hide each other’s panels where they cover them; the panels of the table in front stay whole."),
      translatable("Panels you moved by hand are kept per site and table size, so every table of that size opens with them. Table layout shows and saves them in one place."),
    ],
    links: [SITES],
  },
  {
    id: "other-sites",
    question: translatable("Does it work on other poker sites?"),
    answer: [
      translatable("Tarsk HUD reads PokerStars, Winamax, Party Poker and GGPoker hand histories. The HUD shows over PokerStars and Winamax tables; GGPoker hands are imported from the files you download."),
      translatable("PokerStars and Winamax write their hand histories while you play, and Tarsk HUD reads them as they come. Poker sites shows where each folder is."),
      translatable("Party Poker’s hands are read from its folder too, but its rules allow no HUD over its tables, and only the tools it lists beside its running client."),
      translatable("GGPoker saves no hand history on your computer: download your hands from its client, then drop the files on this window or use Import hands."),
      translatable("While the GGPoker or Party Poker client is open, the pages with stats and charts rest, as those sites ask; Hands stays, and so does the HUD over your other sites’ tables."),
      translatable("Other sites are not read yet. Tell us on the ideas board which one you play: the sites with the most votes come first."),
      translatable("The web page below lists the sites we read today and those on the way."),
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
    links: [SETTINGS],
  },
  {
    id: "hud-wrong-player",
    question: translatable("A HUD panel is beside the wrong player"),
    answer: [
      translatable("Panels are placed by seat, the way the table draws them. Some clients turn the table so that you always sit at the bottom; then tell Tarsk HUD where you sit, under Table layout → Where you sit."),
      translatable("A panel that shows the last player of a seat is brought up to date with the next hand, once the hand history names who sits there now."),
      translatable("If a panel keeps sitting beside the wrong seat, drag it where it belongs: it stays there for every table of that site and size. Table layout shows every panel of a table size and saves them together."),
    ],
    links: [LAYOUT],
  },
  {
    id: "hud-moved",
    question: translatable("A HUD panel is in the way"),
    answer: [
      translatable("Hold Control and drag the panel where you want it. It keeps that place for every table of the same site and size."),
      translatable("Control + double-click on a panel puts it back where the table puts it."),
      translatable("Another key for dragging, or none at all, can be picked on Customize, under Moving panels."),
      translatable("Table layout shows a made-up table of any site and size: drag its panels, then press Save layout, and every table of that size opens with them."),
      translatable("Reset on Table layout puts every panel of that table size back, over your tables too."),
      translatable("A panel that is too big for its place can be made narrower: pick a smaller format or width on Customize, or fewer stats."),
      translatable("Panels are drawn a little smaller on small tables, so a shrunken table keeps its cards and buttons free."),
      translatable("The poker client’s own buttons, cards and bets are never covered by a panel at its default place."),
    ],
    links: [LAYOUT],
  },
  {
    id: "custom-stats",
    question: translatable("I want a stat that isn’t in the list"),
    answer: [
      translatable("The list on Customize holds the stats most players use; each is turned on or off with its switch."),
      translatable("Many more wait in the HUD’s three custom places: every stat by street and by position, from VPIP from the button to the flop’s aggression factor."),
      translatable("Pick a custom place on Customize, then search the stats by name or by a word such as turn or button."),
      translatable("A stat already on the HUD is greyed out in that list, so nothing shows twice."),
      translatable("Every stat is counted from hands you played, as PokerStars requires for a HUD over a live table."),
      translatable("Still missing one? Suggest it on the ideas board: the most wanted come first."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "stats-by-table",
    question: translatable("I want other stats at heads-up than at full ring"),
    answer: [
      translatable("Under Stats on Customize, pick the tables your changes are for: heads-up, 6-max, full ring and so on. The stats you turn on then show only at tables of that size; All is for the rest."),
      translatable("The colors can follow too: under Color thresholds, each table size can have its own two thresholds for every stat."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "hidden-while-open",
    question: translatable("Advice or the leak finder says it is hidden"),
    answer: [
      translatable("Poker sites do not allow strategy advice beside their running tables. While a poker client is open, Tarsk HUD hides what reads like advice."),
      translatable("Hidden then: the usual ranges on Statistics and the comparisons with them, and the leak finder on Reports."),
      translatable("Winamax, Party Poker and GGPoker also forbid equity tools while their client runs: all-in EV, equity in the replayer and the odds calculator rest until it closes."),
      translatable("While the GGPoker or Party Poker client is open, the pages with charts and stats rest altogether."),
      translatable("Your own numbers stay: hands, results and sessions are there as usual."),
      translatable("The HUD over your tables is not touched by this: it shows only what the sites allow."),
      translatable("Close the poker client, all of its windows and its lobby, and everything comes back within a few seconds."),
      translatable("Tarsk HUD knows a client is open from the programs running on this computer, Wine ones included; nothing is sent anywhere."),
    ],
    links: [],
  },
  {
    id: "thresholds",
    question: translatable("The colors don’t match how I read a stat"),
    answer: [
      translatable("Every stat turns the cold color under its lower threshold and the hot color over its upper one; in between it stays plain."),
      translatable("On Customize, under the thresholds, click a stat on the sample HUD and type your two numbers."),
      translatable("The thresholds are kept per table size, since a loose player at full ring is ordinary at heads-up."),
      translatable("Back to standard puts one stat’s thresholds back; Every stat back to standard does it for the whole table size."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "hud-stand-out",
    question: translatable("The HUD gets lost on the green felt"),
    answer: [
      translatable("Numbers are hard to read on mid-tone backgrounds: on Customize, pick a very dark or very light Background, less Transparency, a Border or bold text."),
      translatable("Name glow and Stat glow lift the text off the felt too; the preview At the table shows the panels on felt as you change them."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "counts",
    question: translatable("I want to see how many hands a number stands on"),
    answer: [
      translatable("Under Show stats as on Customize, pick Percent, Count (12/40) or Both: a count tells how often the player did it, over how often they could."),
      translatable("A count shows at once how far to trust a number: 2/3 is a guess, 40/120 is not."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "player-notes",
    question: translatable("How do I keep notes on a player?"),
    answer: [
      translatable("Open the player on the Players page and write in their note; Ctrl + Enter saves it."),
      translatable("At a live table, click the player’s HUD panel: the pop-up shows their note, to read."),
      translatable("In the replayer, a click on a panel opens the same pop-up, where the note can be written too."),
      translatable("“Has a note” on the Players page lists only the players you wrote about."),
      translatable("Notes stay on this computer, in your database, and go with its backups."),
    ],
    links: [PLAYERS],
  },
  {
    id: "players-page",
    question: translatable("How does the Players page work?"),
    answer: [
      translatable("It lists everyone you played with: the hands you played together, six key stats and when you last saw them. Sort by any column, search by name, or keep only players with a note, a label or enough hands."),
      translatable("Pick a player to see their profile: key stats, your label and note, and where you played together."),
      translatable("The keys ↑ and ↓ go through the list, Enter opens a player, and / jumps to the search."),
    ],
    links: [PLAYERS],
  },
  {
    id: "hands-with-player",
    question: translatable("How do I see the hands I played with a player?"),
    answer: [
      translatable("Open the player on the Players page and choose Hands with this player."),
      translatable("The Hands page then lists only the hands you played together, with its filter set to that player."),
      translatable("From Where you played together, a tournament opens its hands the same way."),
      translatable("Clear the filter on the Hands page to see all your hands again."),
    ],
    links: [PLAYERS, HANDS],
  },
  {
    id: "color-labels",
    question: translatable("I want to mark players with a color"),
    answer: [
      translatable("In a player’s profile on the Players page, pick a color label; the labels editor names and colors your own."),
      translatable("Labels show on the Players page and in the replayer, never over a live table, as PokerStars’ rules ask."),
    ],
    links: [PLAYERS],
  },
  {
    id: "hands-missing",
    question: translatable("New hands don’t appear"),
    answer: [
      translatable("New hands come from the hand history folder that Poker sites shows for each site. If the folder is not found, point Tarsk HUD to it there; if the site does not save hand histories, turn that on in its client."),
      translatable("Under Wine the folder lies inside the Wine prefix, for example under drive_c/users/your name/. If the client runs in its own prefix, point Tarsk HUD to the folder there."),
      translatable("Only hands you played are kept: confirm your screen name when the app asks “Is this you?”, or add it under the site on Poker sites."),
    ],
    links: [SITES],
  },
  {
    id: "import-missing",
    question: translatable("Some imported hands are missing"),
    answer: [
      translatable("The import’s report counts every hand that was not kept, and why: hands you did not play, hands already there, games the app does not read, or lines it could not read. Hands of a screen name you did not confirm are kept once you say it is yours."),
    ],
    links: [SITES, IMPORT],
  },
  {
    id: "delete-site-data",
    question: translatable("How do I delete one poker site’s hands?"),
    answer: [
      translatable("Under Import hands, the box for one site deletes every hand of that site, with everything counted from them. Its hand histories stay where they are, and the site is no longer read until you read it again."),
      translatable("Read it again on Poker sites or under Import hands to bring its hands back. To take out only one import, remove it from the list of imports."),
    ],
    links: [IMPORT, SITES],
  },
  {
    id: "currency",
    question: translatable("My results are in different currencies"),
    answer: [
      translatable("Every hand keeps the currency it was played in, and play money is never mixed with real money."),
      translatable("Pick a currency in Settings → Currency to see your results in it: the rates are the European Central Bank’s, of the day each hand was played."),
      translatable("Without a currency chosen, the pages show each currency apart and let you pick one."),
    ],
    links: [SETTINGS],
  },
  {
    id: "tournament-win",
    question: translatable("A tournament I won shows nothing won"),
    answer: [
      translatable("What a tournament paid is not in its hand histories: it comes from the tournament summary the site writes when the tournament ends."),
      translatable("Turn on tournament summaries in the poker client, or import the summary file, and the prize shows with the tournament. Poker sites shows whether the summaries are found."),
    ],
    links: [SITES],
  },
  {
    id: "hand-history-file",
    question: translatable("I want my hands as a hand history file"),
    answer: [
      translatable("On Sessions, save a session’s hand histories as a text file; on Hands, export the hands listed."),
      translatable("The file holds the hands as the site wrote them, so other tools and coaches can read it."),
      translatable("Winamax and GGPoker hands never leave the app, as those sites ask, and no hand is exported while its poker client is open."),
    ],
    links: [link("sessions", translatable("Sessions"))],
  },
  {
    id: "practice-hands",
    question: translatable("How do I keep a hand from the odds calculator?"),
    answer: [
      translatable("On the Odds calculator, keep the spot as a practice hand: the cards of every seat and the board are saved together."),
      translatable("Your practice hands are listed on the same page: pick one to put its cards back, or delete it."),
    ],
    links: [ODDS],
  },
  {
    id: "dashboard",
    question: translatable("How do I change what the dashboard shows?"),
    answer: [
      translatable("The dashboard is a board of widgets: add one from its list, or remove one with its ×."),
      translatable("Drag a widget by its title to move it, and by its corner to make it wider or taller."),
      translatable("At the top, pick the game, the money and the days the widgets count; some widgets pick their own sites."),
      translatable("The layout is saved as you go; a click on a bar, a day or a hand opens those hands."),
    ],
    links: [link("dashboard", translatable("Dashboard"))],
  },
  {
    id: "hand-matrix",
    question: translatable("How do I read the hand matrix?"),
    answer: [
      translatable("Each square is one of the 169 starting hands: pairs on the diagonal, suited hands above it, offsuit hands below."),
      translatable("The color shows what the hand won or lost in big blinds, in total or per hand, or how often it was dealt: pick one above the grid."),
      translatable("Narrow it to a game, a position or a site; the table view lists the same hands with their numbers."),
      translatable("Click a hand for its numbers, then Show these hands to list them on the Hands page."),
    ],
    links: [link("hand-matrix", translatable("Hand matrix"))],
  },
  {
    id: "hands-beside",
    question: translatable("How do I watch a hand beside the list?"),
    answer: [
      translatable("On a wide window, a click on a hand on the Hands page opens it in a pane beside the list; drag the line between them to share the room."),
      translatable("On a narrower window, the hand opens in the replay window instead."),
      translatable("A right-click opens a hand full screen in the replay window."),
    ],
    links: [HANDS],
  },
  {
    id: "reports-beginner",
    question: translatable("What does Reports show?"),
    answer: [
      translatable("Results: your totals, win rate and luck, with the results chart."),
      translatable("Where you win: your results split by position, stakes, table size or the hand you held."),
      translatable("When you win: by month, weekday, hour, or how long you had been playing."),
      translatable("Tournaments: your results by buy-in."),
      translatable("Leak finder: your own stats beside the usual ranges, with what they may cost you. Each part can be narrowed to a game, days, a table size and a site."),
    ],
    links: [link("reports", translatable("Reports"))],
  },
  {
    id: "ideas-board",
    question: translatable("Where do I suggest an idea?"),
    answer: [
      translatable("On the ideas board: open it with the card at the top of this page. Others can vote for your idea, and the team answers there."),
      translatable("Before you write, search the board: an idea that is already there gets further with your vote than with a copy."),
    ],
    links: [],
  },
  {
    id: "odds-looks",
    question: translatable("Can the odds calculator look different?"),
    answer: [
      translatable("Yes: the odds calculator has its own choice of table and card design, kept for the next time."),
      translatable("It can be expanded to fill the window; Esc shrinks it again."),
    ],
    links: [ODDS],
  },
  {
    id: "language-time-theme",
    question: translatable("Where do I change the language, the time zone or the theme?"),
    answer: [
      translatable("All three are in Settings, under General. A new language reloads the window on Settings."),
      translatable("The time zone decides which day a hand counts for; Automatic follows this computer."),
      translatable("The theme is light, dark, or System, which follows your desktop; every window changes at once."),
    ],
    links: [SETTINGS],
  },
  {
    id: "popup-preview",
    question: translatable("Why does the pop-up on Customize show showdowns?"),
    answer: [
      translatable("The preview’s pop-up shows what it can hold in the replayer, where a player’s last showdowns are listed after the hand."),
      translatable("Over a live table there are no showdowns in the pop-up: only stats and your note, as PokerStars’ rules ask."),
    ],
    links: [CUSTOMIZE],
  },
  {
    id: "new-computer",
    question: translatable("I’m moving to another computer"),
    answer: [
      translatable("In Settings → Your data, back up your data to one file: hands, notes, labels and settings."),
      translatable("Install Tarsk HUD on the new computer and restore that file there, in the same place; it asks which accounts are yours."),
    ],
    links: [SETTINGS],
  },
  {
    id: "lagging",
    question: translatable("Tarsk HUD is slow or lagging"),
    answer: [
      translatable("A big import, and the first start after an update, keep Tarsk HUD busy for a few minutes: do them when you are not playing. Settings → Speed checks how heavy the database has become."),
      translatable("Its “What helps” lists what makes it light again: keep hand history files you no longer need out of the poker client’s folder, and take out imports you no longer need."),
    ],
    links: [SETTINGS],
  },
];
