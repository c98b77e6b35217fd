// The gallery "Add widgets": every widget as a live, scaled-down preview in a
// grid of tiles; a click adds a widget to the board or takes it off.
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { Dialog } from "../../ui/Dialog";
import { useWidgetContexts } from "./Board";
import { addWidget, removeWidget, type Layout } from "./layout";
import type { DashboardAnswer, Scope } from "./scope";
import { GROUP_LABELS, WIDGET_GROUPS, WIDGETS, type WidgetId } from "./widgetCatalogue";
import { WIDGET_VIEWS } from "./widgets";

export interface WidgetGalleryProps {
  open: boolean;
  layout: Layout;
  scope: Scope;
  answer: DashboardAnswer;
  bounds: { from: number | null; to: number | null };
  /** The new layout, and the widget added (null when one was removed). */
  onChange: (layout: Layout, added: WidgetId | null) => void;
  onClose: () => void;
}

const TILE_PX = 280;
const SCALE = 0.5;

export function WidgetGallery({ open, layout, scope, answer, bounds, onChange, onClose }: WidgetGalleryProps) {
  const contextOf = useWidgetContexts({ layout, scope, answer, bounds, editing: false, preview: true, onChange: (next) => onChange(next, null) });
  if (!open) return null;
  return (
    <Dialog open title={t("Add widgets")} size="full" onDismiss={onClose} closeButton dismissOnOutsideClick>
      <div className="flex flex-col gap-6 overflow-auto" data-testid="widget-gallery">
        {WIDGET_GROUPS.map((group) => (
          <section key={group} className="flex flex-col gap-3">
            <h3 className="text-sm font-semibold text-text-muted">{t(GROUP_LABELS[group])}</h3>
            <div className="grid grid-cols-[repeat(auto-fill,minmax(280px,1fr))] gap-4">
              {WIDGETS.filter((info) => info.group === group).map((info) => {
                const on = layout.places.some((entry) => entry.widget === info.id);
                const View = WIDGET_VIEWS[info.id];
                const wide = info.addedWidth >= 16;
                const name = t(info.title);
                return (
                  <div
                    key={info.id}
                    className={cx(
                      "group relative h-[220px] overflow-hidden rounded-xl border border-border hover:border-accent",
                      wide && "col-span-2",
                      on && "bg-[repeating-linear-gradient(135deg,transparent_0_8px,color-mix(in_oklab,var(--color-contrast)_14%,transparent)_8px_9px)]",
                    )}
                  >
                    <div className="pointer-events-none origin-top-left opacity-90" style={{ transform: `scale(${SCALE})`, width: `${100 / SCALE}%` }} inert>
                      <View ctx={contextOf(info.id, (wide ? TILE_PX * 2 : TILE_PX) / SCALE)} />
                    </div>
                    <div className="absolute inset-x-0 bottom-0 flex flex-col gap-0.5 bg-surface/95 px-3 py-2">
                      <span className="text-sm font-semibold">{name}</span>
                      <span className="text-xs text-text-muted">{t(info.description)}</span>
                      {on && <span className="text-xs font-medium text-accent">{t("On the dashboard")}</span>}
                    </div>
                    <button
                      type="button"
                      className="absolute inset-0 rounded-xl"
                      aria-label={on ? t("Remove {{name}}", { name }) : t("Add {{name}}", { name })}
                      title={`${on ? t("Remove from dashboard") : t("Add to dashboard")}: ${name}. ${t(info.description)}`}
                      onClick={() => {
                        if (on) onChange({ ...layout, places: removeWidget(layout.places, info.id) }, null);
                        else onChange({ ...layout, places: addWidget(layout.places, info.id) }, info.id);
                      }}
                    />
                  </div>
                );
              })}
            </div>
          </section>
        ))}
      </div>
    </Dialog>
  );
}
