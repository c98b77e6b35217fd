// Key stats: the user's key statistics as dials in the HUD colours and the
// colour bands of one table size (the most played unless one is picked), with
// a dialog to choose and order them.
import { useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { formatNumber } from "../../../frame/format";
import { t } from "../../../frame/i18n/strings";
import { useQuery } from "../../../frame/queries/useQuery";
import { bandsTop, CATALOGUE, counterOf, statBands, statConfidence, statName, statText, STATS, type PlayerCounters, type StatId, type UserThresholds } from "../../../hud/catalogue";
import { Button } from "../../../ui/Button";
import { Dialog, DialogFooter } from "../../../ui/Dialog";
import { Icon } from "../../../ui/Icon";
import { IconButton } from "../../../ui/IconButton";
import { Select } from "../../../ui/Select";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { tableSizeText } from "../../../hands/handFormats";
import { StatisticDial } from "../../statistics/StatisticDial";
import { dropIndex, MOST_STATS, moveStat, moveStatTo, seatOptions, shownKeyStats, storedChoice, tickStat } from "../keyStats";
import { Empty, Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { KEY_STATS } from "../../../hud/catalogue";
import { heroArgs } from "./PlayWidgets";

export function StatGauges({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const choice = ctx.layout.widgets.statGauges;
  const picked = choice?.seats ?? null;
  const stats = shownKeyStats(choice);
  const [choosing, setChoosing] = useState(false);
  const answer = useQuery("heroStatistics", heroArgs(ctx, { seats: picked, most: picked === null }));
  const thresholds = ((frame?.pageValues.hud ?? null) as UserThresholds | null) ?? null;
  const save = (nextStats: readonly StatId[], seats: number | null) => {
    const stored = storedChoice(nextStats, seats);
    const { statGauges: _old, ...rest } = ctx.layout.widgets;
    ctx.onLayout({ ...ctx.layout, widgets: stored === undefined ? rest : { ...rest, statGauges: stored } });
  };
  const seats = answer?.seats ?? answer?.commonestSeats ?? null;
  const options = answer === null ? [] : seatOptions(answer.handsBySeats, picked);
  const controls = answer !== null && !ctx.preview && (
    <>
      <Select
        label={t("Table size")}
        size="sm"
        className="no-drag"
        value={picked === null ? "most" : String(picked)}
        options={[
          { value: "most", label: t("Most played ({{size}})", { size: answer.commonestSeats === null ? "–" : tableSizeText(answer.commonestSeats) }) },
          ...options.map((entry) => ({
            value: String(entry.seats),
            label:
              entry.hands === 0
                ? t("{{size}} · no hands", { size: tableSizeText(entry.seats) })
                : t("{{size}} · {{n}} hands", { size: tableSizeText(entry.seats), n: formatNumber(entry.hands) }),
          })),
        ]}
        onChange={(value) => save(stats, value === "most" ? null : Number(value))}
      />
      <Button variant="ghost" size="sm" className="no-drag" onClick={() => setChoosing(true)}>
        {t("Choose the key stats")}
      </Button>
    </>
  );
  return (
    <WidgetCard ctx={ctx} controls={controls} page={{ id: "hero-statistics", label: t("Statistics") }}>
      {answer === null ? (
        <Reading />
      ) : answer.overall.hands === 0 ? (
        <Empty text={t("No hands of yours here yet.")} />
      ) : (
        <div className="grid grid-cols-[repeat(auto-fill,minmax(10rem,1fr))] gap-3" data-testid="key-stats">
          {stats.map((id) => {
            const stat = STATS[id];
            const counter = counterOf(answer.overall as unknown as PlayerCounters, id);
            const [low, high] = statBands(id, thresholds, seats);
            const value = counter.total === 0 && stat.format === "percent" ? null : statValueOf(stat.format, counter);
            const confidence = statConfidence(stat, counter);
            return (
              <StatisticDial
                key={id}
                value={value}
                max={bandsTop(stat)}
                low={low}
                high={high}
                higherIsHot={stat.higherIs === "hot"}
                steady={confidence === "medium" || confidence === "high"}
                valueText={statText(stat, counter)}
                label={stat.label}
                name={statName(stat)}
                sample={t("{{count}} chances", { count: counter.total })}
                ariaLabel={`${statName(stat)}: ${statText(stat, counter)}`}
              />
            );
          })}
        </div>
      )}
      {choosing && <ChooseStats stats={stats} onChange={(next) => save(next, picked)} onClose={() => setChoosing(false)} />}
    </WidgetCard>
  );
}

function statValueOf(format: "percent" | "ratio", counter: { count: number; total: number }): number | null {
  if (format === "ratio") return counter.total === 0 ? (counter.count === 0 ? null : counter.count) : counter.count / counter.total;
  return counter.total === 0 ? null : (counter.count / counter.total) * 100;
}

/** The list's order while a row is dragged by its handle; stored when the row is let go. */
function useDragOrder(stats: StatId[], onChange: (stats: StatId[]) => void) {
  const [drag, setDrag] = useState<{ id: StatId; order: StatId[] } | null>(null);
  const list = useRef<HTMLOListElement>(null);
  const handle = (id: StatId) => ({
    onPointerDown: (event: ReactPointerEvent<HTMLElement>) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.currentTarget.setPointerCapture?.(event.pointerId);
      setDrag({ id, order: stats });
    },
    onPointerMove: (event: ReactPointerEvent<HTMLElement>) => {
      if (drag === null || drag.id !== id || list.current === null) return;
      const middles = [...list.current.children].map((row) => {
        const box = row.getBoundingClientRect();
        return box.top + box.height / 2;
      });
      const to = dropIndex(middles, drag.order.indexOf(id), event.clientY);
      if (to !== drag.order.indexOf(id)) setDrag({ id, order: moveStatTo(drag.order, id, to) });
    },
    onPointerUp: () => {
      if (drag === null) return;
      setDrag(null);
      if (drag.order.some((entry, index) => entry !== stats[index])) onChange(drag.order);
    },
    onPointerCancel: () => setDrag(null),
  });
  return { order: drag?.order ?? stats, dragged: drag?.id ?? null, list, handle };
}

function ChooseStats({ stats, onChange, onClose }: { stats: StatId[]; onChange: (stats: StatId[]) => void; onClose: () => void }) {
  const { order, dragged, list, handle } = useDragOrder(stats, onChange);
  return (
    <Dialog open title={t("Choose the key stats")} size="lg" onDismiss={onClose} closeButton>
      <p className="text-sm text-text-muted">{t("Tick the stats to show. Drag one by its handle, or move it with the arrows, to change the order.")}</p>
      <div className="mt-4 grid gap-6 md:grid-cols-2">
        <section>
          <h3 className="mb-2 text-sm font-semibold">{t("Shown, in this order")}</h3>
          <ol ref={list} className="flex flex-col gap-1" data-testid="key-stats-order">
            {order.map((id, index) => (
              <li
                key={id}
                className={`flex items-center gap-2 rounded-md border px-2 py-1 text-sm ${dragged === id ? "border-accent bg-accent/10 shadow-sm" : "border-border"}`}
              >
                <span
                  {...handle(id)}
                  role="img"
                  aria-label={t("Drag to change the order")}
                  title={t("Drag to change the order")}
                  className="cursor-grab touch-none text-text-muted active:cursor-grabbing"
                  data-testid="key-stat-handle"
                >
                  <Icon name="grip-vertical" className="size-4" />
                </span>
                <span className="w-6 text-text-muted tabular-nums">{index + 1}</span>
                <span className="flex-1 truncate">{statName(STATS[id])}</span>
                <IconButton icon="arrow-up" size="sm" label={t("Move up")} disabled={index === 0} onClick={() => onChange(moveStat(stats, id, -1))} />
                <IconButton icon="arrow-down" size="sm" label={t("Move down")} disabled={index === stats.length - 1} onClick={() => onChange(moveStat(stats, id, 1))} />
              </li>
            ))}
          </ol>
          <p className="mt-2 text-xs text-text-muted">{t("It shows {{most}} stats at most.", { most: MOST_STATS })}</p>
        </section>
        <section>
          <h3 className="mb-2 text-sm font-semibold">{t("All stats")}</h3>
          <ul className="flex max-h-96 flex-col gap-0.5 overflow-auto">
            {CATALOGUE.map((stat) => {
              const id = (Object.keys(STATS) as StatId[]).find((key) => STATS[key] === stat)!;
              return (
                <li key={id}>
                  <label className="flex items-center gap-2 rounded px-2 py-1 text-sm hover:bg-contrast/5">
                    <input type="checkbox" checked={stats.includes(id)} onChange={() => onChange(tickStat(stats, id))} />
                    <span className="w-12 font-mono text-xs text-text-muted">{stat.label}</span>
                    {statName(stat)}
                  </label>
                </li>
              );
            })}
          </ul>
        </section>
      </div>
      <DialogFooter>
        <Button variant="secondary" onClick={() => onChange([...KEY_STATS])}>
          {t("Reset to the usual 12")}
        </Button>
        <Button onClick={onClose}>{t("Done")}</Button>
      </DialogFooter>
    </Dialog>
  );
}
