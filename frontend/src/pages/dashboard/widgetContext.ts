// What the board hands every widget: the page's scope and answer, the
// widget's picked sites, its width and whether it is edited or a preview.
import type { SiteId } from "../../frame/settings";
import type { Layout } from "./layout";
import type { DashboardAnswer, Scope } from "./scope";
import type { WidgetId } from "./widgetCatalogue";

export interface WidgetContext {
  widget: WidgetId;
  scope: Scope;
  answer: DashboardAnswer;
  bounds: { from: number | null; to: number | null };
  /** The picked sites; empty for all. */
  sites: SiteId[];
  setSites: (sites: SiteId[]) => void;
  sitesInUse: SiteId[];
  /** The widget's width in px. */
  width: number;
  /** The height the user gave the widget in px, or null while it takes its content's. */
  heightPx: number | null;
  editing: boolean;
  /** A scaled-down preview in the gallery: no outward links. */
  preview: boolean;
  layout: Layout;
  onLayout: (layout: Layout) => void;
  /** Tells the board how tall the content is, in px. */
  onRows?: (px: number) => void;
}
