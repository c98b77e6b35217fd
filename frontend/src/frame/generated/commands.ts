// Generated from the back end's command declarations (src/app/commands/): do
// not edit. The app suite's CommandTypes test checks that this file is what
// the declarations give; after changing a command, write it again with
//   TARSK_WRITE_COMMAND_TYPES=1 build/test/tests_app --gtest_filter='CommandTypes.*'

/**
 * The records whose JSON form a module of the back end owns (a stored form, or
 * the parsed hand its readers make), by the back end's name for them: the front
 * end declares their types in frame/moduleForms.ts, so a name it lacks fails
 * the build.
 */
export interface ModuleForms {}

/** What a page sends: a command reads its arguments and keeps nothing of them, so lists may be read-only. */
export type Sent<T> = T extends object ? { readonly [K in keyof T]: Sent<T[K]> } : T;

export type SiteId = "pokerstars" | "winamax" | "partypoker" | "ggpoker";

export interface UpdateInfo {
  version: string;
  currentVersion: string;
  notes: string | null;
  required: boolean;
}

export type PermissionId = "accessibility";

export interface PermissionStatus {
  id: PermissionId;
  status: string;
}

export type Currency = "eur" | "usd" | "gbp" | "cad";

export interface CurrencyPlayed {
  currency: Currency;
  cashHands: number;
  tournaments: number;
}

export type Period = "today" | "7d" | "30d" | "year" | "all" | { from: string; to: string };

export interface Clock {
  nowMs: number;
  today: string;
}

export type GameFormat = "cash" | "tournament";

export interface TournamentTitle {
  name: string | null;
  game: string;
  players: number | null;
}

export interface SessionTournament {
  id: number;
  buyIn: string;
  buyInCents: number | null;
  currency: Currency | null;
  level: number;
  title: TournamentTitle | null;
}

export interface Stakes {
  smallBlind: number;
  bigBlind: number;
}

export interface SessionRow {
  id: number;
  site: SiteId;
  format: GameFormat;
  currency: Currency | null;
  tournament: SessionTournament | null;
  startedMs: number;
  endedMs: number;
  durationMinutes: number;
  hands: number;
  tables: string[];
  stakes: Stakes[];
  maxSeats: number[];
  net: number;
  netCurrency: Currency | null;
  netBb: number;
}

export interface TournamentResult {
  id: string;
  sessionId: number;
  tournamentId: number;
  site: SiteId;
  buyIn: string;
  buyInCents: number | null;
  currency: Currency | null;
  entries: number;
  costCents: number | null;
  startedAt: string;
  startedMs: number;
  durationMinutes: number;
  hands: number;
  place: number | null;
  finished: boolean;
  prizeCents: number | null;
  bountiesCents: number;
  prizeUnknown: boolean;
  netCents: number | null;
  title: TournamentTitle | null;
  fromSummary: boolean;
}

export interface Dashboard {
  cash: SessionRow[];
  tournaments: TournamentResult[];
  anyCash: boolean;
  anyTournaments: boolean;
  recentCash: boolean;
  recentTournaments: boolean;
}

export interface DataSummary {
  hands: number | null;
  bytes: number;
}

export interface LabelColor {
  id: number;
  name: string | null;
  preset: string | null;
  color: string;
  position: number;
}

export interface PlayerLabels {
  colors: LabelColor[];
  players: Record<string, number>;
}

export type CheckStatus = "ok" | "actionNeeded";

export interface SiteCheck {
  site: SiteId;
  status: CheckStatus;
  handHistory: CheckStatus;
  handHistoryPath?: string;
  winePrefix?: string;
  tournamentSummaries: CheckStatus;
  otherLanguage?: boolean;
  summariesOtherLanguage?: boolean;
}

export type PictureOutcome = "done" | "cancelled" | "unavailable";

export interface FolderPaths {
  log: string | null;
  data: string | null;
}

export interface Counter {
  count: number;
  total: number;
}

export interface PlayerCounters {
  hands: number;
  vpip: Counter;
  pfr: Counter;
  threeBet: Counter;
  foldToThreeBet: Counter;
  cbet: Counter;
  foldToCbet: Counter;
  af: Counter;
  wtsd: Counter;
  wsd: Counter;
  fourBet: Counter;
  foldToFourBet: Counter;
  squeeze: Counter;
  limp: Counter;
  steal: Counter;
  foldToSteal: Counter;
  checkRaise: Counter;
  wwsf: Counter;
  afFlop: Counter;
  afTurn: Counter;
  afRiver: Counter;
  turnCbet: Counter;
  foldToTurnCbet: Counter;
  vpipEp: Counter;
  vpipMp: Counter;
  vpipCo: Counter;
  vpipBtn: Counter;
  vpipSb: Counter;
  vpipBb: Counter;
  pfrEp: Counter;
  pfrMp: Counter;
  pfrCo: Counter;
  pfrBtn: Counter;
  pfrSb: Counter;
  pfrBb: Counter;
  stealCo: Counter;
  stealBtn: Counter;
  stealSb: Counter;
  foldToStealBtn: Counter;
  foldToStealSb: Counter;
  cbetIp: Counter;
  cbetOop: Counter;
  foldToCbetIp: Counter;
  foldToCbetOop: Counter;
}

export interface LastSeen {
  local: string;
  zone: string;
}

export interface PlayerRow {
  site: SiteId;
  name: string;
  counters: PlayerCounters;
  lastSeen: LastSeen | null;
}

export interface PlayerNote {
  note: string;
  updatedAt: string;
}

export type ReportGame = "cash" | "tournament";

export interface HabitsScope {
  game: ReportGame;
  period: Period;
  money?: string | null;
  position?: string | null;
  seats?: number | null;
  site?: SiteId | null;
}

export interface DayRange {
  from?: string | null;
  to: string;
}

export interface HabitStretches {
  recent: DayRange;
  earlier: DayRange;
}

export type HabitSpot = "open" | "limp" | "callRaise" | "threeBet" | "foldRaise" | "reRaisedCall" | "reRaisedFold" | "reRaisedRaise" | "bbDefend" | "bbFold" | "cbet" | "cbetCheck" | "flopFold" | "flopCall" | "flopRaise" | "showdown" | "wonShowdown" | "wonNoShowdown" | "allIn";

export interface HabitCount {
  spot: HabitSpot;
  could: number;
  did: number;
  netBb: number;
  netBbSquares: number;
  evBb: number;
  earlierCould: number;
  earlierDid: number;
  recentCould: number;
  recentDid: number;
}

export interface HabitSeat {
  position: string;
  hands: number;
  spots: HabitCount[];
}

export interface MoneyCount {
  money: string;
  hands: number;
}

export interface Habits {
  hands: number;
  spots: HabitCount[];
  seats: HabitSeat[];
  commonestSeats: number | null;
  pendingAllIns: number;
  moneyKinds: MoneyCount[];
}

export type GameFilter = "all" | "cash" | "tournament";

export type ReportGrouping = "position" | "stakes" | "tableSize" | "month" | "holding" | "weekday" | "hour" | "sessionLength" | "preflopSpot" | "stackDepth" | "tournamentFormat" | "session" | "day";

export interface ReportCut {
  grouping: ReportGrouping;
  key: string;
}

export interface ReportSlice {
  cuts: ReportCut[];
  positions: string[];
}

export interface HabitSlice {
  spot: string;
  worst?: number | null;
}

export interface HandFilter {
  period: Period;
  game: GameFilter;
  stakes: string;
  position: string;
  players: string;
  seats: string;
  result: string;
  showdown: string;
  heroCards: string;
  source: string;
  importId?: number | null;
  tournamentId?: number | null;
  player?: string | null;
  report?: ReportSlice | null;
  money?: string | null;
  habit?: HabitSlice | null;
  site?: SiteId | null;
  sites?: SiteId[] | null;
}

export type HandOrder = "newest" | "oldest" | "biggestWins" | "biggestLosses" | "siteAz" | "siteZa" | "tableAz" | "tableZa" | "cardsStrongest" | "cardsWeakest" | "seatEarly" | "seatLate" | "preflopMost" | "preflopLeast" | "flopHighest" | "flopLowest" | "flopSuited" | "flopConnected" | "turnHighest" | "turnLowest" | "riverHighest" | "riverLowest";

export interface HandKey {
  id: number;
  site: SiteId;
}

export interface MatrixCell {
  hand: string;
  dealt: number;
  netBb: number;
  won: number;
}

export interface SiteHands {
  site: SiteId;
  hands: number;
}

export interface StakesSeen {
  currency: Currency | null;
  smallBlind: number;
  bigBlind: number;
}

export interface HandsPage {
  total: number;
  all: number;
  hands: ModuleForms["HandSummary"][];
  shownCurrency: Currency | null;
  stakes: StakesSeen[];
  anyImported: boolean;
  anyTournament: boolean;
  anyCash: boolean;
  tournamentTitle: TournamentTitle | null;
}

export interface HeroSummary {
  hands: number;
  bbPer100: number | null;
  chipsWon: number;
  cashKind: string | null;
  flopsSeen: number | null;
  wonWithoutShowdown: number | null;
  tournaments: number;
  tournamentNetCents: number;
  tournamentCurrency: Currency;
  roi: number | null;
  roiLeftOut: number;
  inTheMoney: number | null;
}

export interface SeatsCount {
  seats: number;
  hands: number;
}

export interface HeroStatistics {
  overall: PlayerCounters;
  ep: PlayerCounters;
  mp: PlayerCounters;
  co: PlayerCounters;
  btn: PlayerCounters;
  sb: PlayerCounters;
  bb: PlayerCounters;
  summary: HeroSummary;
  today: HeroSummary;
  inPeriod: HeroSummary;
  firstDay: string | null;
  lastDay: string | null;
  handsBySeats: SeatsCount[];
  commonestSeats: number | null;
  seats: number | null;
  money: string | null;
  moneyKinds: MoneyCount[];
}

export type IdeaStatus = "review" | "planned" | "progress" | "shipped" | "declined" | "confirmed" | "fixed" | "cantReproduce" | "notBug";

export type IdeaKind = "idea" | "bug";

export interface RefusedHand {
  file: string;
  line: number;
  reason: string;
}

export type SkipReason = "notHandHistory" | "otherLanguage" | "tooBig" | "clientOpen" | "unreadable" | "damaged" | "encrypted" | "nestedArchive";

export interface SkippedFile {
  file: string;
  why: SkipReason;
}

export interface ImportReport {
  filesRead: number;
  imported: number;
  duplicates: number;
  notYours: number;
  notYoursPlayedBy: string[];
  notYoursSites: Record<string, SiteId[]>;
  refused: RefusedHand[];
  summaries: number;
  summariesSkipped: number;
  skipped: SkippedFile[];
  importId: number | null;
  cancelled: boolean;
  tooManyFiles: boolean;
}

export interface ImportSummary {
  id: number;
  importedAt: string;
  files: string[];
  hands: number;
}

export type LocateOutcome = { kind: "located" } | { kind: "cancelled" } | { kind: "refused"; problem: string };

export type LogLevel = "error" | "warning";

export interface LabTable {
  table: string;
  site: SiteId;
  sidePanel: boolean;
  scale: number;
  boxes: boolean;
}

export interface Fraction {
  x: number;
  y: number;
}

export type PanelSize = "xs" | "s" | "m" | "l" | "xl" | "xxl";

export interface PanelRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface OpenTable {
  site: SiteId;
  name: string | null;
  tournamentId: number | null;
  table: string | null;
  buyIn: string | null;
  level: number | null;
  smallBlind: number;
  bigBlind: number;
  currency: Currency | null;
  players: number;
  maxSeats: number;
  heroStack: number | null;
}

export interface OverlayStatus {
  tables: number;
  canReadTitles: boolean;
  simulated: boolean;
  open: OpenTable[];
  winamaxPlayground: boolean;
}

export interface PickedAttachment {
  name: string;
  attachment: ModuleForms["IdeaAttachment"] | null;
  error: string | null;
}

export interface TablesTogether {
  format: GameFormat;
  seats: number;
  hands: number;
}

export interface TournamentTogether {
  tournamentId: number;
  buyIn: string | null;
  startedAt: string | null;
  hands: number;
  title: TournamentTitle | null;
}

export interface PlayedTogether {
  tables: TablesTogether[];
  tournaments: TournamentTogether[];
}

export interface OwnTournament {
  site: SiteId;
  id: number;
  player: string;
}

export interface PlayerQuery {
  search: string;
  minHands: number;
  sort: string;
  descending: boolean;
  label?: number | null;
  notes?: string | null;
  notedSince?: string | null;
  site?: SiteId | null;
  sites?: SiteId[] | null;
}

export interface LabelCount {
  label: number;
  players: number;
}

export interface PlayerShelves {
  everyone: number;
  withNotes: number;
  recentlyNoted: number;
  labels: LabelCount[];
}

export interface PlayersPage {
  total: number;
  players: PlayerRow[];
  handsBySeats: SeatsCount[];
  shelves: PlayerShelves;
}

export interface ReportScope {
  game: ReportGame;
  period: Period;
  seats?: number | null;
  money?: string | null;
  site?: SiteId | null;
  sites?: SiteId[] | null;
}

export interface ReportGroup {
  key: string;
  hands: number;
  net: number;
  netBb: number;
  evBb: number;
  sawFlop: number;
  showdowns: number;
  wonAtShowdown: number;
}

export interface Report {
  rows: ReportGroup[];
  total: ReportGroup;
  pendingAllIns: number;
  tableSizes: number[];
  moneyKinds: MoneyCount[];
}

export interface BuilderQuery {
  grouping: ReportGrouping;
  then?: ReportGrouping | null;
  positions: string[];
  showdown?: boolean | null;
}

export interface BuilderGroup {
  key: string;
  parent: string | null;
  hands: number;
  net: number;
  netBb: number;
  evBb: number;
  netBbSquares: number;
  evBbSquares: number;
  sawFlop: number;
  showdowns: number;
  wonAtShowdown: number;
  wonWithoutShowdown: number;
  showdownBb: number;
  preflop: number;
  vpip: number;
  pfr: number;
  unopened: number;
  limps: number;
  threeBetChances: number;
  threeBets: number;
  rfiChances: number;
  rfis: number;
  coldCallChances: number;
  coldCalls: number;
  stealsFaced: number;
  stealsCalled: number;
  stealsThreeBet: number;
  cbetChances: number;
  cbets: number;
  cbetIpChances: number;
  cbetsIp: number;
  cbetOopChances: number;
  cbetsOop: number;
  riverCbetChances: number;
  riverCbets: number;
  checkRaisesFaced: number;
  foldsToCheckRaise: number;
  postflopAggressive: number;
  postflopActions: number;
  pfrChances: number;
}

export interface BuilderSession {
  key: string;
  startedMs: number;
  endedMs: number;
}

export interface BuilderReport {
  rows: BuilderGroup[];
  total: BuilderGroup;
  pendingAllIns: number;
  commonestSeats: number | null;
  sessions: BuilderSession[];
}

export type RestoreProblem = { kind: "notABackup" } | { kind: "newer"; found: number; supported: number } | { kind: "damaged" };

export type RestoreOutcome = { kind: "restored" } | { kind: "cancelled" } | { kind: "refused"; problem: RestoreProblem };

export interface ResultPoint {
  hands: number;
  net: number;
  ev: number;
  showdown: number;
  nonShowdown: number;
  at: string | null;
  session: number | null;
  evByPosition: number[];
}

export type BugReportOutcome = "sent" | "reportsOff" | "unavailable" | "notDelivered";

export interface SessionFilter {
  period: Period;
  game: GameFilter;
  stakes: string;
  buyIn?: string | null;
  players: string;
  result: string;
  site?: SiteId | null;
  sites?: SiteId[] | null;
}

export type SessionSort = "when" | "result" | "stakes" | "hands" | "time";

export interface SessionOrder {
  sort: SessionSort;
  descending: boolean;
}

export interface SessionsPage {
  total: number;
  all: number;
  sessions: SessionRow[];
  stakes: StakesSeen[];
  buyIns: string[];
  anyTournament: boolean;
  anyCash: boolean;
}

export type ShareRect = { x: number; y: number; width: number; height: number } | [number, number, number, number];

export interface ShownRate {
  currency: Currency;
  rate: number;
}

export type MenuItemKind = "item" | "standard" | "separator";

export type StandardMenuItem = "about" | "quit" | "closeWindow" | "minimize" | "maximize" | "fullScreen" | "undo" | "redo" | "cut" | "copy" | "paste" | "selectAll";

export interface MenuItem {
  kind: MenuItemKind;
  id?: string | null;
  text?: string | null;
  shortcut?: string | null;
  standard?: StandardMenuItem | null;
}

export interface Menu {
  title: string;
  items: MenuItem[];
}

export interface ImportProgress {
  filesDone: number;
  filesTotal: number;
  imported: number;
}

/** Every command a page may call: its arguments and its answer. */
export interface Commands {
  "add_screen_name": { args: Sent<{ name: string; ownAccount: boolean; site?: SiteId | null }>; answer: unknown };
  "all_ins_pending": { args: Sent<{ limit: number }>; answer: ModuleForms["Hand"][] };
  "answer_restored_account": { args: Sent<{ name: string; mine: boolean }>; answer: unknown };
  "back_up_data": { args: Sent<{ stamp: string }>; answer: string | null };
  "cancel_import": { args: Record<string, never>; answer: null };
  "check_for_update": { args: Record<string, never>; answer: UpdateInfo | null };
  "check_permissions": { args: Record<string, never>; answer: PermissionStatus[] };
  "clear_practice_hands": { args: Record<string, never>; answer: null };
  "count_pots": { args: Sent<{ holdings: string[][]; board: string[]; pots: number[][] }>; answer: number[][] };
  "currencies_played": { args: Record<string, never>; answer: CurrencyPlayed[] };
  "dashboard": { args: Sent<{ period: Period; clock?: Clock | null }>; answer: Dashboard };
  "data_summary": { args: Record<string, never>; answer: DataSummary };
  "data_version": { args: Record<string, never>; answer: string };
  "database_problem": { args: Record<string, never>; answer: unknown };
  "delete_all_data": { args: Record<string, never>; answer: null };
  "delete_label_color": { args: Sent<{ id: number }>; answer: PlayerLabels };
  "delete_practice_hand": { args: Sent<{ id: number }>; answer: null };
  "delete_site_data": { args: Sent<{ site: SiteId }>; answer: unknown };
  "detect_sites": { args: Record<string, never>; answer: SiteCheck[] };
  "download_update": { args: Record<string, never>; answer: null };
  "email_an_idea": { args: Record<string, never>; answer: null };
  "finish_table_video": { args: Sent<{ fileName?: string | null }>; answer: PictureOutcome };
  "folder_paths": { args: Record<string, never>; answer: FolderPaths };
  "get_flags": { args: Record<string, never>; answer: unknown };
  "get_hand": { args: Sent<{ id: number; site?: SiteId | null }>; answer: ModuleForms["Hand"] | null };
  "get_hand_history": { args: Sent<{ id: number; site?: SiteId | null }>; answer: string | null };
  "get_mucked": { args: Sent<{ id: number; site?: SiteId | null }>; answer: string[] };
  "get_player": { args: Sent<{ site: SiteId; name: string; format?: GameFormat | null; seats?: number | null }>; answer: PlayerRow | null };
  "get_player_notes": { args: Record<string, never>; answer: Record<string, PlayerNote> };
  "get_session": { args: Sent<{ id: number }>; answer: SessionRow | null };
  "get_settings": { args: Record<string, never>; answer: unknown };
  "get_shown_hands": { args: Sent<{ site: SiteId; player: string }>; answer: ModuleForms["Hand"][] };
  "habits": { args: Sent<{ scope: HabitsScope; stretches?: HabitStretches | null; clock?: Clock | null }>; answer: Habits };
  "hand_ids": { args: Sent<{ filter: HandFilter; order: HandOrder; limit: number; within?: number | null; clock?: Clock | null }>; answer: HandKey[] };
  "hand_matrix": { args: Sent<{ game: GameFilter; position: string; site?: SiteId | null; sites?: SiteId[] | null }>; answer: MatrixCell[] };
  "hands_by_site": { args: Record<string, never>; answer: SiteHands[] };
  "hands_page": { args: Sent<{ filter: HandFilter; order: HandOrder; page: number; size: number; within?: number | null; clock?: Clock | null }>; answer: HandsPage };
  "hero_statistics": { args: Sent<{ game: GameFilter; seats?: number | null; most: boolean; period?: Period | null; preferred?: Currency | null; money?: string | null; site?: SiteId | null; sites?: SiteId[] | null; clock?: Clock | null }>; answer: HeroStatistics };
  "idea_attach": { args: Record<string, never>; answer: ModuleForms["IdeaAttachment"] };
  "idea_follow": { args: Sent<{ id: string; following: boolean }>; answer: boolean };
  "idea_get": { args: Sent<{ id: string }>; answer: ModuleForms["Idea"] };
  "idea_post": { args: Sent<{ idea: ModuleForms["NewIdea"] }>; answer: ModuleForms["Idea"] };
  "idea_reply": { args: Sent<{ id: string; text: string; status: IdeaStatus; fixedIn?: string | null }>; answer: ModuleForms["Idea"] };
  "idea_vote": { args: Sent<{ id: string; voted: boolean }>; answer: ModuleForms["IdeaVote"] };
  "ideas_available": { args: Record<string, never>; answer: boolean };
  "ideas_list": { args: Sent<{ query: ModuleForms["IdeasQuery"] }>; answer: ModuleForms["IdeasPage"] };
  "ideas_me": { args: Record<string, never>; answer: ModuleForms["IdeasMe"] };
  "ideas_os": { args: Record<string, never>; answer: string };
  "ideas_set_name": { args: Sent<{ name: string }>; answer: ModuleForms["IdeasMe"] };
  "ideas_similar": { args: Sent<{ kind: IdeaKind; title: string; description: string }>; answer: ModuleForms["IdeaSummary"][] };
  "import_hands": { args: Sent<{ paths: string[] }>; answer: ImportReport };
  "install_update": { args: Record<string, never>; answer: null };
  "keep_all_in_ev": { args: Sent<{ worth: ([number, number] | [number, number, SiteId | null])[] }>; answer: null };
  "list_imports": { args: Record<string, never>; answer: ImportSummary[] };
  "locate_hand_history": { args: Sent<{ site: SiteId }>; answer: LocateOutcome };
  "locate_site": { args: Sent<{ site: SiteId }>; answer: LocateOutcome };
  "log_from_frontend": { args: Sent<{ level: LogLevel; what: string; detail: string }>; answer: null };
  "open_data_folder": { args: Record<string, never>; answer: null };
  "open_lab": { args: Sent<{ lab: LabTable }>; answer: null };
  "open_laliga_blocks": { args: Record<string, never>; answer: null };
  "open_log_folder": { args: Record<string, never>; answer: null };
  "open_poker_sites_page": { args: Record<string, never>; answer: null };
  "overlay_bar_moved": { args: Sent<{ at?: Fraction | null }>; answer: null };
  "overlay_cursor": { args: Sent<{ resize: boolean }>; answer: null };
  "overlay_customize_hud": { args: Sent<{ seats?: number | null }>; answer: null };
  "overlay_drag_key": { args: Sent<{ key: string }>; answer: null };
  "overlay_dragging": { args: Sent<{ dragging: boolean }>; answer: null };
  "overlay_hero_seat": { args: Sent<{ seat?: number | null }>; answer: null };
  "overlay_hud_template": { args: Sent<{ id: string }>; answer: null };
  "overlay_hud_width": { args: Sent<{ format: string; width: number }>; answer: null };
  "overlay_keyboard": { args: Sent<{ take: boolean }>; answer: null };
  "overlay_panel_dropped": { args: Sent<{ seat: number; at: Fraction }>; answer: null };
  "overlay_panel_reset": { args: Sent<{ seat: number }>; answer: null };
  "overlay_panel_size": { args: Sent<{ size: PanelSize }>; answer: null };
  "overlay_panels": { args: Sent<{ panels: PanelRect[] }>; answer: null };
  "overlay_reset_positions": { args: Record<string, never>; answer: null };
  "overlay_save_hud_template": { args: Sent<{ name: string }>; answer: null };
  "overlay_state": { args: Record<string, never>; answer: unknown };
  "overlay_status": { args: Record<string, never>; answer: OverlayStatus };
  "overlay_table_only_positions": { args: Sent<{ on: boolean }>; answer: null };
  "pick_hand_histories": { args: Sent<{ folders: boolean }>; answer: string[] | null };
  "pick_idea_attachments": { args: Sent<{ room: number }>; answer: PickedAttachment[] };
  "place_panel": { args: Sent<{ site: SiteId; tableSize: number; seat: number; at: Fraction }>; answer: unknown };
  "place_panels": { args: Sent<{ site: SiteId; tableSize: number; positions: Record<string, Fraction> }>; answer: unknown };
  "played_together": { args: Sent<{ site: SiteId; player: string }>; answer: PlayedTogether };
  "player_labels": { args: Record<string, never>; answer: PlayerLabels };
  "players_counters": { args: Sent<{ players: string[]; format?: GameFormat | null; seats?: number | null; tournament?: OwnTournament | null; site?: SiteId | null }>; answer: Record<string, PlayerCounters> };
  "players_page": { args: Sent<{ query: PlayerQuery; format?: GameFormat | null; seats?: number | null; page: number; size: number }>; answer: PlayersPage };
  "poker_clients_running": { args: Record<string, never>; answer: SiteId[] };
  "practice_hands": { args: Record<string, never>; answer: ModuleForms["PracticeHand"][] };
  "read_site_again": { args: Sent<{ site: SiteId }>; answer: unknown };
  "remove_import": { args: Sent<{ id: number }>; answer: null };
  "remove_screen_name": { args: Sent<{ name: string; site?: SiteId | null }>; answer: unknown };
  "rename_practice_hand": { args: Sent<{ id: number; name: string }>; answer: ModuleForms["PracticeHand"] | null };
  "report": { args: Sent<{ scope: ReportScope; grouping: ReportGrouping; clock?: Clock | null }>; answer: Report };
  "report_builder": { args: Sent<{ scope: ReportScope; builder: BuilderQuery; clock?: Clock | null }>; answer: BuilderReport };
  "request_permission": { args: Sent<{ id: PermissionId }>; answer: null };
  "reset_panel_positions": { args: Record<string, never>; answer: unknown };
  "reset_table_positions": { args: Sent<{ site: SiteId; tableSize: number }>; answer: unknown };
  "restore_backup": { args: Record<string, never>; answer: RestoreOutcome };
  "restore_practice_hand": { args: Sent<{ hand: ModuleForms["PracticeHand"] }>; answer: null };
  "results_chart": { args: Sent<{ scope: ReportScope; clock?: Clock | null }>; answer: ResultPoint[] };
  "save_label_color": { args: Sent<{ id?: number | null; name: string; color: string }>; answer: PlayerLabels };
  "save_practice_hand": { args: Sent<{ name: string; spot: ModuleForms["PracticeSpot"] }>; answer: ModuleForms["PracticeHand"] };
  "save_shared_file": { args: Record<string, never>; answer: boolean };
  "screen_name_suggestions": { args: Sent<{ site?: SiteId | null }>; answer: string[] };
  "send_bug_report": { args: Sent<{ description: string }>; answer: BugReportOutcome };
  "session_hand_histories": { args: Sent<{ sessions: number[] }>; answer: string };
  "sessions_page": { args: Sent<{ filter: SessionFilter; order: SessionOrder; page: number; size: number; clock?: Clock | null }>; answer: SessionsPage };
  "set_hero_seat": { args: Sent<{ site: SiteId; tableSize: number; seat?: number | null }>; answer: unknown };
  "set_hud": { args: Sent<{ on: boolean }>; answer: unknown };
  "set_player_label": { args: Sent<{ site: SiteId; player: string; label?: number | null }>; answer: PlayerLabels };
  "set_player_note": { args: Sent<{ site: SiteId; player: string; note: string }>; answer: PlayerNote | null };
  "set_site_hud": { args: Sent<{ site: SiteId; on: boolean; warned?: boolean | null }>; answer: unknown };
  "settings_reset": { args: Record<string, never>; answer: string | null };
  "share_table_picture": { args: Sent<{ rect: ShareRect; destination: string; fileName: string }>; answer: PictureOutcome };
  "shown_rate": { args: Sent<{ id: number; site?: SiteId | null }>; answer: ShownRate | null };
  "simulator_running": { args: Record<string, never>; answer: boolean };
  "sites_played": { args: Record<string, never>; answer: SiteId[] };
  "start_table_video": { args: Sent<{ rect: ShareRect; pace?: number | null }>; answer: PictureOutcome };
  "table_video_header": { args: Sent<{ rect: ShareRect }>; answer: null };
  "toggle_simulator": { args: Record<string, never>; answer: boolean };
  "tournaments": { args: Sent<{ period: Period; seats?: number | null; site?: SiteId | null; clock?: Clock | null }>; answer: TournamentResult[] };
  "update_settings": { args: Sent<{ patch: Record<string, unknown> }>; answer: unknown };
  "app:version": { args: Record<string, never>; answer: string };
  "event:emit": { args: Sent<{ event: string; payload?: unknown | null }>; answer: null };
  "event:emit_to": { args: Sent<{ target: string; event: string; payload?: unknown | null }>; answer: null };
  "menu:set": { args: Sent<{ menus: Menu[] }>; answer: null };
  "window:ask_before_close": { args: Sent<{ ask: boolean }>; answer: null };
  "window:bring_forward": { args: Sent<{ on: boolean }>; answer: null };
  "window:close": { args: Record<string, never>; answer: null };
  "window:open_replay": { args: Sent<{ target: number | "example"; site?: SiteId | null; fullScreen?: boolean | null; title?: string | null }>; answer: string };
  "window:set_title": { args: Sent<{ title: string }>; answer: null };
}

/** How each command runs, which windows may call it, and the request headers of a raw body. */
export const COMMANDS = {
  "add_screen_name": { mode: "async", windows: ["main"] },
  "all_ins_pending": { mode: "async", windows: ["main"] },
  "answer_restored_account": { mode: "async", windows: ["main"] },
  "back_up_data": { mode: "async", windows: ["main"] },
  "cancel_import": { mode: "sync", windows: ["main"] },
  "check_for_update": { mode: "async", windows: ["main"] },
  "check_permissions": { mode: "sync", windows: ["main"] },
  "clear_practice_hands": { mode: "async", windows: ["main"] },
  "count_pots": { mode: "async", windows: ["main", "replay"] },
  "currencies_played": { mode: "async", windows: ["main"] },
  "dashboard": { mode: "async", windows: ["main"] },
  "data_summary": { mode: "async", windows: ["main"] },
  "data_version": { mode: "async", windows: ["main"] },
  "database_problem": { mode: "sync", windows: ["main"] },
  "delete_all_data": { mode: "async", windows: ["main"] },
  "delete_label_color": { mode: "async", windows: ["main"] },
  "delete_practice_hand": { mode: "async", windows: ["main"] },
  "delete_site_data": { mode: "async", windows: ["main"] },
  "detect_sites": { mode: "async", windows: ["main"] },
  "download_update": { mode: "async", windows: ["main"] },
  "email_an_idea": { mode: "sync", windows: ["main"] },
  "finish_table_video": { mode: "async", windows: ["main", "replay"] },
  "folder_paths": { mode: "sync", windows: ["main"] },
  "get_flags": { mode: "sync", windows: ["main"] },
  "get_hand": { mode: "async", windows: ["main", "replay"] },
  "get_hand_history": { mode: "async", windows: ["replay"] },
  "get_mucked": { mode: "async", windows: ["main", "replay"] },
  "get_player": { mode: "async", windows: ["main"] },
  "get_player_notes": { mode: "async", windows: ["main", "replay", "overlay-*"] },
  "get_session": { mode: "async", windows: ["main"] },
  "get_settings": { mode: "sync", windows: ["main", "replay", "hud"] },
  "get_shown_hands": { mode: "async", windows: ["main", "replay"] },
  "habits": { mode: "async", windows: ["main"] },
  "hand_ids": { mode: "async", windows: ["main"] },
  "hand_matrix": { mode: "async", windows: ["main"] },
  "hands_by_site": { mode: "async", windows: ["main"] },
  "hands_page": { mode: "async", windows: ["main"] },
  "hero_statistics": { mode: "async", windows: ["main"] },
  "idea_attach": { mode: "async", windows: ["main"], rawBody: ["x-file-name", "x-file-type"] },
  "idea_follow": { mode: "async", windows: ["main"] },
  "idea_get": { mode: "async", windows: ["main"] },
  "idea_post": { mode: "async", windows: ["main"] },
  "idea_reply": { mode: "async", windows: ["main"] },
  "idea_vote": { mode: "async", windows: ["main"] },
  "ideas_available": { mode: "sync", windows: ["main"] },
  "ideas_list": { mode: "async", windows: ["main"] },
  "ideas_me": { mode: "async", windows: ["main"] },
  "ideas_os": { mode: "sync", windows: ["main"] },
  "ideas_set_name": { mode: "async", windows: ["main"] },
  "ideas_similar": { mode: "async", windows: ["main"] },
  "import_hands": { mode: "async", windows: ["main"] },
  "install_update": { mode: "async", windows: ["main"] },
  "keep_all_in_ev": { mode: "async", windows: ["main"] },
  "list_imports": { mode: "async", windows: ["main"] },
  "locate_hand_history": { mode: "async", windows: ["main"] },
  "locate_site": { mode: "async", windows: ["main"] },
  "log_from_frontend": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "open_data_folder": { mode: "async", windows: ["main"] },
  "open_lab": { mode: "async", windows: ["lab"] },
  "open_laliga_blocks": { mode: "sync", windows: ["main"] },
  "open_log_folder": { mode: "async", windows: ["main"] },
  "open_poker_sites_page": { mode: "sync", windows: ["main"] },
  "overlay_bar_moved": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_cursor": { mode: "async", windows: ["overlay-*"] },
  "overlay_customize_hud": { mode: "async", windows: ["overlay-*"] },
  "overlay_drag_key": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_dragging": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hero_seat": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hud_template": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_hud_width": { mode: "async", windows: ["overlay-*"] },
  "overlay_keyboard": { mode: "async", windows: ["overlay-*"] },
  "overlay_panel_dropped": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panel_reset": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panel_size": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_panels": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_reset_positions": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_save_hud_template": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_state": { mode: "async", windows: ["main", "overlay-*"] },
  "overlay_status": { mode: "sync", windows: ["main"] },
  "overlay_table_only_positions": { mode: "async", windows: ["main", "overlay-*"] },
  "pick_hand_histories": { mode: "async", windows: ["main"] },
  "pick_idea_attachments": { mode: "async", windows: ["main"] },
  "place_panel": { mode: "async", windows: ["main"] },
  "place_panels": { mode: "async", windows: ["main"] },
  "played_together": { mode: "async", windows: ["main"] },
  "player_labels": { mode: "async", windows: ["main", "replay"] },
  "players_counters": { mode: "async", windows: ["main", "replay"] },
  "players_page": { mode: "async", windows: ["main"] },
  "poker_clients_running": { mode: "async", windows: ["main", "replay", "hud"] },
  "practice_hands": { mode: "async", windows: ["main"] },
  "read_site_again": { mode: "async", windows: ["main"] },
  "remove_import": { mode: "async", windows: ["main"] },
  "remove_screen_name": { mode: "async", windows: ["main"] },
  "rename_practice_hand": { mode: "async", windows: ["main"] },
  "report": { mode: "async", windows: ["main"] },
  "report_builder": { mode: "async", windows: ["main"] },
  "request_permission": { mode: "sync", windows: ["main"] },
  "reset_panel_positions": { mode: "async", windows: ["main"] },
  "reset_table_positions": { mode: "async", windows: ["main"] },
  "restore_backup": { mode: "async", windows: ["main"] },
  "restore_practice_hand": { mode: "async", windows: ["main"] },
  "results_chart": { mode: "async", windows: ["main"] },
  "save_label_color": { mode: "async", windows: ["main"] },
  "save_practice_hand": { mode: "async", windows: ["main"] },
  "save_shared_file": { mode: "async", windows: ["main", "replay"], rawBody: ["x-file-name", "x-hands"] },
  "screen_name_suggestions": { mode: "async", windows: ["main"] },
  "send_bug_report": { mode: "async", windows: ["main"] },
  "session_hand_histories": { mode: "async", windows: ["main"] },
  "sessions_page": { mode: "async", windows: ["main"] },
  "set_hero_seat": { mode: "async", windows: ["main"] },
  "set_hud": { mode: "async", windows: ["main"] },
  "set_player_label": { mode: "async", windows: ["main"] },
  "set_player_note": { mode: "async", windows: ["main", "replay", "overlay-*"] },
  "set_site_hud": { mode: "async", windows: ["main"] },
  "settings_reset": { mode: "sync", windows: ["main"] },
  "share_table_picture": { mode: "async", windows: ["main", "replay"] },
  "shown_rate": { mode: "async", windows: ["main", "replay"] },
  "simulator_running": { mode: "sync", windows: ["main", "lab"] },
  "sites_played": { mode: "async", windows: ["main"] },
  "start_table_video": { mode: "async", windows: ["main", "replay"] },
  "table_video_header": { mode: "async", windows: ["main", "replay"] },
  "toggle_simulator": { mode: "async", windows: ["main", "lab"] },
  "tournaments": { mode: "async", windows: ["main"] },
  "update_settings": { mode: "async", windows: ["main", "replay", "hud"] },
  "app:version": { mode: "sync", windows: ["main"] },
  "event:emit": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "event:emit_to": { mode: "sync", windows: ["main", "replay", "hud", "lab", "overlay-*"] },
  "menu:set": { mode: "sync", windows: ["main"] },
  "window:ask_before_close": { mode: "sync", windows: ["hud"] },
  "window:bring_forward": { mode: "sync", windows: ["main", "replay"] },
  "window:close": { mode: "sync", windows: ["hud"] },
  "window:open_replay": { mode: "sync", windows: ["main"] },
  "window:set_title": { mode: "sync", windows: ["replay", "hud"] },
} as const;

/** Every event a window may hear: its payload. */
export interface Events {
  "data:rebuild-failed": { cause: string }; // sent by the back end
  "data:rebuilding": { done: number; total: number }; // sent by the back end
  "database:problem": unknown; // sent by the back end
  "drag-drop": { kind: "enter" | "leave" | "drop"; paths: string[] }; // sent by the shell
  "flags-changed": unknown; // sent by the back end
  "hands:changed": { version: string }; // sent by the back end
  "hud-window:table": number; // sent by the back end
  "import-progress": ImportProgress; // sent by the back end
  "menu:chosen": { id: string }; // sent by the shell
  "overlay:covered": PanelRect[]; // sent by the back end
  "overlay:cursor": { x: number; y: number }; // sent by the back end
  "overlay:pointer": boolean; // sent by the back end
  "overlay:pressed-elsewhere": null; // sent by the back end
  "overlay:state": unknown; // sent by the back end
  "player-labels:changed": null; // sent by the back end
  "player-notes:changed": null; // sent by the back end
  "replay:show-hand": unknown; // sent by the pages
  "settings:hud": unknown; // sent by the back end
  "settings:replayer": unknown; // sent by the back end
  "simulator:running": boolean; // sent by the back end
  "theme:mode-changed": unknown; // sent by the pages
  "update-progress": { downloaded: number; total: number | null }; // sent by the back end
  "window:adopted": unknown; // sent by the shell
  "window:close-requested": null; // sent by the shell
}
