// Every widget's view, by its id.
import type { ComponentType } from "react";
import type { WidgetContext } from "../widgetContext";
import type { WidgetId } from "../widgetCatalogue";
import { AllInEv } from "./AllInEv";
import { BetaFeedback } from "./BetaFeedback";
import { Calendar } from "./Calendar";
import { KeyNumbers } from "./KeyNumbers";
import { HandMatrixWidget, Leaks, RecentHands, RecentNotes, Regulars, Today } from "./PlayWidgets";
import { RecentSessions } from "./RecentSessions";
import { Records } from "./Records";
import { Positions, ResultsBy, SessionLength, WhenYouWin } from "./ReportBars";
import { ResultsGraph } from "./ResultsGraph";
import { StatGauges } from "./StatGauges";

export const WIDGET_VIEWS: Record<WidgetId, ComponentType<{ ctx: WidgetContext }>> = {
  keyNumbers: KeyNumbers,
  resultsGraph: ResultsGraph,
  recent: RecentSessions,
  allInEv: AllInEv,
  resultsBy: ResultsBy,
  calendar: Calendar,
  whenYouWin: WhenYouWin,
  sessionLength: SessionLength,
  records: Records,
  statGauges: StatGauges,
  leaks: Leaks,
  positions: Positions,
  handMatrix: HandMatrixWidget,
  today: Today,
  regulars: Regulars,
  recentNotes: RecentNotes,
  recentHands: RecentHands,
  betaFeedback: BetaFeedback,
};
