// The dashboard's widgets: their ids in the gallery's order, titles,
// descriptions, gallery groups, size limits in rem and the width they take when
// added. The texts are English keys, translated where they are shown.
import { translatable } from "../../frame/i18n/strings";

export type WidgetId =
  | "keyNumbers"
  | "resultsGraph"
  | "recent"
  | "allInEv"
  | "resultsBy"
  | "calendar"
  | "whenYouWin"
  | "sessionLength"
  | "records"
  | "statGauges"
  | "leaks"
  | "positions"
  | "handMatrix"
  | "today"
  | "regulars"
  | "recentNotes"
  | "recentHands"
  | "betaFeedback";

export type WidgetGroup = "Results" | "Your play" | "Players and hands" | "Feedback";

export interface WidgetInfo {
  id: WidgetId;
  title: string;
  description: string;
  group: WidgetGroup;
  /** Width limits in rem; null for none. */
  minRem: number;
  maxRem: number | null;
  /** Height limit in rem; null for none. */
  maxHeightRem: number | null;
  /** Columns taken when added to the board. */
  addedWidth: number;
  /** Which sites its picker offers: every site, only those that keep other players, or none. */
  picker: "all" | "others" | "none";
}

const widget = (
  id: WidgetId,
  title: string,
  description: string,
  group: WidgetGroup,
  minRem: number,
  maxRem: number | null,
  maxHeightRem: number | null,
  addedWidth: number,
  picker: WidgetInfo["picker"] = "all",
): WidgetInfo => ({ id, title, description, group, minRem, maxRem, maxHeightRem, addedWidth, picker });

export const WIDGETS: readonly WidgetInfo[] = [
  widget("keyNumbers", translatable("Key numbers"), translatable("Net won, win rate or ROI, volume and time"), "Results", 18, null, null, 24),
  widget("resultsGraph", translatable("Net won graph"), translatable("The running total over hands or tournaments"), "Results", 24, null, 40, 16),
  widget("recent", translatable("Recent sessions"), translatable("The latest sessions or tournaments and their results"), "Results", 34, null, 56, 16),
  widget("allInEv", translatable("All-in EV graph"), translatable("Net won against all-in EV, with the showdown and non-showdown lines"), "Results", 24, null, 44, 16),
  widget("resultsBy", translatable("Results by stakes"), translatable("Win rate at each stakes or table size"), "Results", 26, 40, null, 8),
  widget("calendar", translatable("Calendar"), translatable("Each day played, colored by its result"), "Results", 18, 48, 36, 8),
  widget("whenYouWin", translatable("When you win"), translatable("Win rate by day of the week or hour of the day"), "Results", 28, 40, null, 16),
  widget("sessionLength", translatable("Session length"), translatable("Win rate by how long you had been playing"), "Results", 18, 40, null, 8),
  widget("records", translatable("Best and worst"), translatable("Best and worst sessions, streaks and biggest pots"), "Results", 18, null, null, 8),
  widget("statGauges", translatable("Key stats"), translatable("Your key stats in the HUD colors, each against its color bands"), "Your play", 18, null, null, 16),
  widget("leaks", translatable("Top leaks"), translatable("The stats furthest outside the usual ranges"), "Your play", 18, 48, 26, 8),
  widget("positions", translatable("Win rate by position"), translatable("Win rate from each position"), "Your play", 18, 40, null, 8),
  widget("handMatrix", translatable("Hand matrix"), translatable("Your results with every starting hand"), "Your play", 22, 34, 48, 8),
  widget("today", translatable("Today vs all time"), translatable("Today’s numbers beside all time"), "Your play", 26, 44, null, 8),
  widget("regulars", translatable("Regulars"), translatable("The players you have met most"), "Players and hands", 24, 40, 48, 8, "others"),
  widget("recentNotes", translatable("Recent notes"), translatable("Your latest notes on players"), "Players and hands", 18, 40, 48, 8, "others"),
  widget("recentHands", translatable("Recent hands"), translatable("Your latest hands, a click from the replayer"), "Players and hands", 26, null, 56, 16),
  widget("betaFeedback", translatable("Beta feedback"), translatable("Report a bug or wish for a feature: every bug you report, we pet a panda"), "Feedback", 23, 34, null, 8, "none"),
];

export const WIDGET_GROUPS: readonly WidgetGroup[] = ["Results", "Your play", "Players and hands", "Feedback"];

const BY_ID = new Map<string, WidgetInfo>(WIDGETS.map((info) => [info.id, info]));

export function isWidgetId(value: unknown): value is WidgetId {
  return typeof value === "string" && BY_ID.has(value);
}

export function widgetInfo(id: WidgetId): WidgetInfo {
  return BY_ID.get(id)!;
}

/** Group headings as keys, so the string check finds them. */
export const GROUP_LABELS: Record<WidgetGroup, string> = {
  Results: translatable("Results"),
  "Your play": translatable("Your play"),
  "Players and hands": translatable("Players and hands"),
  Feedback: translatable("Feedback"),
};
