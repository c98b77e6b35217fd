// The board: a 24-column grid of widgets through the grid-layout library,
// compacted upward. In edit mode widgets are dragged anywhere and resized by
// their side and bottom edges, a column or row at a time; a change is stored
// when the drag or resize ends; Escape cancels a resize. Pushing past a
// widget's limits names the limit. Under 768 px the widgets are stacked.
import { Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import GridLayout, { verticalCompactor, type Layout as GridItems, type LayoutItem } from "react-grid-layout";
import "react-grid-layout/css/styles.css";
import "react-resizable/css/styles.css";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";
import { useElementSize } from "../../ui/useElementSize";
import {
  COLUMNS,
  GAP_PX,
  ROW_PX,
  ROW_STEP_PX,
  STACK_BELOW_PX,
  columnLimits,
  columnWidth,
  compact,
  firstFrameWidgets,
  fitPlace,
  remPx,
  rowsFor,
  widgetRows,
  type Layout,
  type Place,
} from "./layout";
import { edgeOf, ResizeTrack, rowsPx, spanPx, type ResizeHint } from "./resizeHint";
import type { DashboardAnswer, Scope } from "./scope";
import type { WidgetContext } from "./widgetContext";
import type { WidgetId } from "./widgetCatalogue";
import { WIDGET_VIEWS } from "./widgets";

export interface BoardProps {
  layout: Layout;
  editing: boolean;
  onChange: (layout: Layout) => void;
  scope: Scope;
  answer: DashboardAnswer;
  bounds: { from: number | null; to: number | null };
}

/** The widget context the board and the gallery give a widget. */
export function useWidgetContexts(props: Omit<BoardProps, "editing"> & { editing: boolean; preview: boolean }) {
  const { shared } = useFrame();
  const { layout, onChange } = props;
  return useCallback(
    (widget: WidgetId, width: number, onRows?: (px: number) => void): WidgetContext => ({
      widget,
      heightPx: (() => {
        const h = layout.places.find((entry) => entry.widget === widget)?.h;
        return h === undefined || props.preview ? null : h * ROW_STEP_PX - GAP_PX;
      })(),
      scope: props.scope,
      answer: props.answer,
      bounds: props.bounds,
      sites: layout.widgets.counted?.[widget]?.sites ?? [],
      setSites: (sites: SiteId[]) => {
        const counted = { ...(layout.widgets.counted ?? {}) };
        if (sites.length === 0) delete counted[widget];
        else counted[widget] = { sites };
        const { counted: _before, ...rest } = layout.widgets;
        onChange({ ...layout, widgets: Object.keys(counted).length === 0 ? rest : { ...rest, counted } });
      },
      sitesInUse: shared.sitesInUse,
      width,
      editing: props.editing,
      preview: props.preview,
      layout,
      onLayout: onChange,
      onRows,
    }),
    [layout, onChange, props.scope, props.answer, props.bounds, props.editing, props.preview, shared.sitesInUse],
  );
}

/** False for the board's first frame, true once that frame is on screen. */
function useAfterFirstFrame(): boolean {
  const [after, setAfter] = useState(false);
  useEffect(() => {
    let timer = 0;
    // The first callback runs before the first frame is painted, the second after it.
    let frame = requestAnimationFrame(() => {
      frame = requestAnimationFrame(() => {
        timer = window.setTimeout(() => setAfter(true), 0);
      });
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, []);
  return after;
}

export function Board(props: BoardProps) {
  const { layout, editing, onChange } = props;
  const { box, width } = useElementSize();
  const [contentRows, setContentRows] = useState<Partial<Record<WidgetId, number>>>({});
  const [resizing, setResizing] = useState<{ widget: string; w: number; hint: ResizeHint | null } | null>(null);
  const track = useRef<ResizeTrack | null>(null);
  // Raised when a resize is cancelled: the grid starts again from the stored places.
  const [epoch, setEpoch] = useState(0);
  const contextOf = useWidgetContexts({ ...props, preview: false });
  // The top row (the key numbers) is drawn first; the rest follows in the next frames.
  const everyWidget = useAfterFirstFrame();
  const first = useMemo(() => firstFrameWidgets(layout.places), [layout.places]);
  const drawn = (widget: WidgetId) => everyWidget || first.has(widget);
  const rem = remPx();
  const column = columnWidth(width);
  const stacked = width > 0 && width < STACK_BELOW_PX;

  const rowsTeller = useMemo(() => {
    const tellers = new Map<WidgetId, (px: number) => void>();
    return (widget: WidgetId) => {
      let teller = tellers.get(widget);
      if (teller === undefined) {
        teller = (px: number) => setContentRows((current) => (current[widget] === rowsFor(px) ? current : { ...current, [widget]: rowsFor(px) }));
        tellers.set(widget, teller);
      }
      return teller;
    };
  }, []);

  const items: GridItems = useMemo(() => {
    const sized = layout.places.map((entry) => {
        const limits = columnLimits(entry.widget, column, entry.w, rem);
        const fitted = fitPlace(entry, limits);
        const content = contentRows[entry.widget] ?? 4;
        const h = widgetRows(entry.widget, content, entry.h, rem);
        return {
          i: entry.widget,
          x: fitted.x,
          y: entry.y,
          w: fitted.w,
          h,
          minW: limits.min,
          maxW: limits.max,
          minH: content,
          maxH: Math.max(content, widgetRows(entry.widget, content, 200, rem)),
        } satisfies LayoutItem;
      });
    // Placed upward here with the heights of now, so the grid starts from the packed layout.
    const packed = new Map(compact(sized.map((item) => ({ widget: item.i as WidgetId, x: item.x, y: item.y, w: item.w, h: item.h }))).map((box) => [box.widget, box.y]));
    return sized.map((item) => ({ ...item, y: packed.get(item.i as WidgetId) ?? item.y }));
  }, [layout.places, column, contentRows, rem]);

  const store = (changed: GridItems) => {
    const places: Place[] = layout.places.map((entry) => {
      const item = changed.find((candidate) => candidate.i === entry.widget);
      if (item === undefined) return entry;
      const content = contentRows[entry.widget] ?? 4;
      const next: Place = { widget: entry.widget, x: item.x, y: item.y, w: item.w };
      if (item.h > content) next.h = item.h;
      return next;
    });
    onChange({ ...layout, places });
  };

  const resizeActive = resizing !== null;
  useEffect(() => {
    if (!resizeActive) return;
    const onKey = (event: KeyboardEvent) => {
      const current = track.current;
      if (event.key !== "Escape" || current === null || current.cancelled) return;
      event.preventDefault();
      event.stopPropagation();
      const { x, y } = current.cancel();
      // The resize handle follows the pointer until the button is let go: end it here.
      document.dispatchEvent(new MouseEvent("mouseup", { bubbles: true, clientX: x, clientY: y }));
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [resizeActive]);

  if (stacked || width === 0) {
    const ordered = [...layout.places].sort((a, b) => a.y - b.y || a.x - b.x);
    return (
      <div ref={box} className="flex flex-col gap-4" data-testid="dashboard-board">
        {width > 0 &&
          ordered.map((entry) => {
            const View = WIDGET_VIEWS[entry.widget];
            return (
              <Suspense key={entry.widget} fallback={null}>
                {drawn(entry.widget) && <View ctx={contextOf(entry.widget, width)} />}
              </Suspense>
            );
          })}
      </div>
    );
  }

  return (
    <div ref={box} data-testid="dashboard-board">
      <GridLayout
        key={epoch}
        width={width}
        layout={items}
        gridConfig={{ cols: COLUMNS, rowHeight: ROW_PX, margin: [GAP_PX, GAP_PX], containerPadding: [0, 0] }}
        dragConfig={{ enabled: editing, threshold: 4, cancel: "button,.no-drag,.react-resizable-handle" }}
        resizeConfig={{ enabled: editing, handles: ["w", "e", "s"] }}
        compactor={verticalCompactor}
        onDragStop={(changed) => store(changed)}
        onResizeStart={(_layout, _old, item, _placeholder, event) => {
          const edge = edgeOf(event.target);
          if (item === null || edge === null || !(event instanceof MouseEvent)) return;
          const limits = { minW: item.minW ?? 1, maxW: item.maxW ?? COLUMNS, minH: item.minH ?? 1, maxH: item.maxH ?? item.h };
          track.current = new ResizeTrack(item.i, {
            edge,
            pointerX: event.clientX,
            pointerY: event.clientY,
            widthPx: spanPx(item.w, column),
            heightPx: rowsPx(item.h),
            limits,
            columnPx: column,
          });
          setResizing({ widget: item.i, w: item.w, hint: null });
        }}
        onResize={(_layout, _old, item, _placeholder, event) => {
          if (item === null) return;
          const current = track.current;
          const hint = current !== null && event instanceof MouseEvent ? current.move(event.clientX, event.clientY) : null;
          setResizing({ widget: item.i, w: item.w, hint });
        }}
        onResizeStop={(changed) => {
          const keeps = track.current?.keeps ?? true;
          track.current = null;
          setResizing(null);
          if (keeps) store(changed);
          else setEpoch((value) => value + 1);
        }}
      >
        {items.map((item) => {
          const View = WIDGET_VIEWS[item.i as WidgetId];
          const itemWidth = item.w * column + (item.w - 1) * GAP_PX;
          return (
            <div key={item.i} className={editing ? "cursor-grab rounded-xl ring-1 ring-accent/40" : undefined}>
              {/* A widget waiting for its first answer holds back only itself, never the key numbers beside it. */}
              <Suspense fallback={null}>
                {drawn(item.i as WidgetId) && <View ctx={contextOf(item.i as WidgetId, itemWidth, rowsTeller(item.i as WidgetId))} />}
              </Suspense>
              {resizing?.widget === item.i && (
                <>
                  <span className="pointer-events-none absolute left-1/2 top-2 -translate-x-1/2 rounded-full bg-accent px-2 py-0.5 text-xs font-medium text-white">
                    {t("{{span}} of {{columns}} columns", { span: resizing.w, columns: COLUMNS })}
                  </span>
                  {resizing.hint !== null && <LimitHint hint={resizing.hint} />}
                </>
              )}
            </div>
          );
        })}
      </GridLayout>
    </div>
  );
}

const LIMIT_TEXTS = {
  "Max width": () => t("Max width"),
  "Min width": () => t("Min width"),
  "Max height": () => t("Max height"),
  "Min height": () => t("Min height"),
} as const;

/** The limit a resize pushes against, over the widget, tinted by how far the pointer went past it. */
function LimitHint({ hint }: { hint: ResizeHint }) {
  const tint = Math.round(25 + 60 * hint.strength);
  return (
    <div
      role="status"
      data-testid="resize-limit"
      className="pointer-events-none absolute inset-0 flex items-center justify-center rounded-xl ring-2 ring-tone-warm"
      style={{ backgroundColor: `color-mix(in srgb, var(--color-tone-warm) ${Math.round(tint / 3)}%, transparent)` }}
    >
      <span
        className="rounded-full px-3 py-1 text-sm font-semibold text-text"
        style={{ backgroundColor: `color-mix(in srgb, var(--color-tone-warm) ${tint}%, var(--color-surface))` }}
      >
        {LIMIT_TEXTS[hint.text]()}
      </span>
    </div>
  );
}
