// The habits view, "Your habits": the user's everyday actions as plain-language
// rates, overall or seat by seat, set beside two stretches of days and the
// usual ranges, with the findings at a glance, the hands behind a rate and a
// CSV of the table. A host shows it (the Reports page in its Expert mode).
import { useMemo, useState, type ReactNode } from "react";
import { autoSeparator, csvText, type Cell } from "../../../frame/export/csv";
import { exportFileName } from "../../../frame/export/exportFile";
import { formatNumber, formatPercent, formatShortDate, formatSignedFixed, type Currency } from "../../../frame/format";
import { t } from "../../../frame/i18n/strings";
import { usePokerClientRules } from "../../../frame/pokerClientRules";
import { useQuery } from "../../../frame/queries/useQuery";
import type { SiteId } from "../../../frame/settings";
import { SITE_NAMES } from "../../../frame/siteNames";
import { useClock } from "../../../frame/time/clock";
import { dateFormatter, siteTimeMoment } from "../../../frame/time/dates";
import type { UserThresholds } from "../../../hud/catalogue";
import { Button } from "../../../ui/Button";
import { cx } from "../../../ui/classes";
import { DateRangePicker } from "../../../ui/DateRangePicker";
import { Dialog, DialogFooter } from "../../../ui/Dialog";
import { GuidedTour } from "../../../ui/GuidedTour";
import { HelpTooltip } from "../../../ui/HelpTooltip";
import { SegmentedControl } from "../../../ui/SegmentedControl";
import { Select } from "../../../ui/Select";
import { readPeriod, type HandFilter, type Period } from "../../../hands/handFilter";
import { periodPresets } from "../../../hands/handFilterBar";
import { positionLabel } from "../../../hands/handFormats";
import type { HandsPageAnswer } from "../../../hands/handSummary";
import { CURRENCY_LABELS } from "../../dashboard/dashboardTexts";
import { CountedList } from "../HowCounted";
import { columnHelp, countedTerms, type HabitsColumn } from "./habitsHelp";
import { habitsTourSteps } from "./habitsTour";
import {
  changeOf,
  defaultCompare,
  findings,
  firstRow,
  habitHandsFilter,
  per100,
  rateOf,
  seatCell,
  sections,
  SETTLE_HANDS,
  stretchesOf,
  usualRange,
  PER_100_FROM,
  type Compare,
  type HabitCount,
  type Sort,
  type UsualRange } from "./habitsLogic";
import { GROUP_HEADINGS, SPOTS, type Spot } from "./spots";

export interface HabitsViewProps {
  /** The games the user has hands of. */
  games: ("cash" | "tournament")[];
  sites: SiteId[];
  preferredCurrency: Currency | null;
  thresholds?: UserThresholds | null;
  openHands: (filter: HandFilter) => void;
  saveFile?: (name: string, text: string, type: "text/csv") => void;
  /** Whether the user has been through the guided tour; it opens by itself until then. */
  tourDone?: boolean;
  onTourDone?: () => void;
  /** Shown in the header beside "Tutorial" (the host's mode switch). */
  headerAction?: ReactNode;
}

const share = (value: number) => formatPercent(Math.round(value * 100));
const ADVICE_NOTICE = "Hidden while a poker client is open: PokerStars, Winamax and Party Poker allow no strategy advice beside their tables. Close the client to see it.";

export function HabitsView({ games, sites, preferredCurrency, thresholds = null, openHands, saveFile, tourDone = true, onTourDone, headerAction }: HabitsViewProps) {
  const clock = useClock();
  const rules = usePokerClientRules();
  const [game, setGame] = useState<"cash" | "tournament">(games[0] ?? "cash");
  const [period, setPeriod] = useState<Period>("all");
  const [site, setSite] = useState<SiteId | null>(null);
  const [money, setMoney] = useState<string | null>(null);
  const [position, setPosition] = useState<string | null>(null);
  const [compare, setCompare] = useState<Compare | null>(null);
  const [sort, setSort] = useState<Sort>("chances");
  const [view, setView] = useState<"all" | "seat">("all");
  const [picked, setPicked] = useState<{ spot: Spot; seat: string | null } | null>(null);
  const [losses, setLosses] = useState(false);
  const [tourStep, setTourStep] = useState<number | null>(tourDone ? null : 0);
  const [counting, setCounting] = useState(false);
  const comparing = compare ?? defaultCompare(period);
  const stretches = stretchesOf(period, comparing, clock.today);
  const [firstMoney, setFirstMoney] = useState<string | null>(null);
  const chosenMoney = game === "cash" ? (money ?? firstMoney) : null;
  const args = {
    scope: { game, period, money: chosenMoney, position: view === "seat" ? null : position, seats: null, site },
    stretches: stretches === null ? null : { recent: stretches.recent, earlier: stretches.earlier },
    clock,
  };
  const answer = useQuery("habits", args);
  // The money is the one picked, else the preferred currency when listed, else the first listed;
  // a cash answer over two money kinds with none chosen is not shown, and is asked again for one.
  const kinds = answer?.moneyKinds ?? [];
  if (game === "cash" && chosenMoney === null && kinds.length > 0 && firstMoney === null) {
    const preferred = kinds.find((kind) => kind.money === preferredCurrency)?.money ?? kinds[0].money;
    setFirstMoney(preferred);
  }
  const usable = answer !== null && (game === "tournament" || chosenMoney !== null || kinds.length <= 1) ? answer : null;
  const showRanges = !rules.anyClientOpen;
  const seats = usable?.commonestSeats ?? 6;
  const rangeOf = (row: HabitCount, seat: string | null = position): UsualRange | null => (showRanges ? usualRange(row.spot, game, seats, seat, thresholds) : null);
  const shown = useMemo(() => (usable === null ? null : sections(usable.spots, sort)), [usable, sort]);
  const visible = shown === null ? [] : shown.sections.flatMap((section) => section.rows);
  const seatOf = (spot: Spot, seat: string) => usable?.seats.find((entry) => entry.position === seat)?.spots.find((entry) => entry.spot === spot);
  const pickedRow: HabitCount | null =
    picked === null ? firstRow(visible) : view === "seat" && picked.seat !== null ? (seatOf(picked.spot, picked.seat) ?? null) : (visible.find((row) => row.spot === picked.spot) ?? null);
  const pickedSeat = view === "seat" ? (picked?.seat ?? null) : position;
  const scope = { game, period, money: chosenMoney, site };
  const rowFilter = pickedRow === null ? null : habitHandsFilter(scope, pickedRow.spot, t(SPOTS[pickedRow.spot].label), pickedSeat);
  const newest = useQuery("handsPage", rowFilter === null || pickedRow!.did === 0 ? null : { filter: rowFilter, order: "newest", page: 0, size: 10, clock });
  const worst = useQuery("handsPage", rowFilter === null || pickedRow!.did === 0 ? null : { filter: { ...rowFilter, result: "lost" }, order: "biggestLosses", page: 0, size: 10, clock });
  const anyGg = site === "ggpoker" || (site === null && sites.includes("ggpoker"));

  const labelOfStretch = (which: "recent" | "earlier") => {
    if (stretches === null) return "";
    const day = dateFormatter({ month: "short", day: "numeric" }, "UTC");
    const at = (text: string) => day.format(Date.parse(`${text}T12:00:00Z`));
    if (which === "recent") {
      if (!stretches.named) return t("the last {{count}} days", { count: stretches.days });
      return stretches.recent.from === stretches.recent.to ? at(stretches.recent.to) : t("{{from}} to {{to}}", { from: at(stretches.recent.from!), to: at(stretches.recent.to) });
    }
    if (comparing === "earlier") return t("all earlier hands");
    return stretches.named ? t("the same number of days before") : t("the {{count}} days before", { count: stretches.days });
  };

  const changeText = (row: HabitCount) => {
    const change = changeOf(row);
    if (!change.enough) return "–";
    return `${share(change.earlier ?? 0)} → ${share(change.recent ?? 0)}${change.clear ? (change.by > 0 ? " ▲" : " ▼") : ""}`;
  };
  const rangeText = (range: UsualRange | null) => (range === null ? "–" : `${range.near ? "≈ " : ""}${formatNumber(range.low)}–${formatNumber(range.high)}%`);

  const download = () => {
    if (shown === null || saveFile === undefined) return;
    const separator = autoSeparator();
    const anyChange = visible.some((row) => changeOf(row).enough);
    const header: Cell[] = ["", t("Spot"), `${t("How often")} %`, t("Times"), t("Chances"), t("Result (bb)"), t("bb/100"), ...(showRanges ? [`${t("Usually")} %`] : []), ...(anyChange ? [`${t("Before → now")} %`] : [])];
    const lines: Cell[][] = [];
    for (const section of shown.sections) {
      section.rows.forEach((row, index) => {
        const range = rangeOf(row);
        const change = changeOf(row);
        const hundred = per100(row);
        const decimal = (value: number) => (separator === ";" ? String(value).replace(".", ",") : String(value));
        lines.push([
          index === 0 ? t(GROUP_HEADINGS[section.heading]) : "",
          t(SPOTS[row.spot].label),
          Math.round(rateOf(row) * 1000) / 10,
          row.did,
          row.could,
          Math.round(row.netBb * 100) / 100,
          hundred === null ? null : Math.round(hundred * 100) / 100,
          ...(showRanges ? [range === null ? null : `${decimal(range.low)}–${decimal(range.high)}`] : []),
          ...(anyChange ? [change.enough ? `${decimal(Math.round((change.earlier ?? 0) * 1000) / 10)} → ${decimal(Math.round((change.recent ?? 0) * 1000) / 10)}` : null] : []),
        ]);
      });
    }
    saveFile(exportFileName(`${t("My report")} ${game === "cash" ? "Cash" : "Tournaments"}`, "csv"), csvText(header, lines, separator), "text/csv");
  };

  const positions = usable?.seats.map((entry) => entry.position) ?? [];
  const glance = usable === null || usable.hands === 0 ? null : usable.hands < SETTLE_HANDS ? "settle" : findings(visible, (row) => rangeOf(row));
  const firstKey = shown?.sections.find((section) => section.heading === "key")?.rows[0] ?? null;
  const tourSteps = habitsTourSteps({
    hands: usable?.hands ?? null,
    keySentence: firstKey === null ? null : t(SPOTS[firstKey.spot].sentence, { share: share(rateOf(firstKey)) }),
    pickedHabit: pickedRow === null ? null : t(SPOTS[pickedRow.spot].label),
    adviceHidden: rules.anyClientOpen,
  });
  const closeTour = () => {
    setTourStep(null);
    onTourDone?.();
  };
  const stretchNames = { earlier: labelOfStretch("earlier"), recent: labelOfStretch("recent") };
  const heading = (column: HabitsColumn, text: string, unit?: string) => (
    <HelpTooltip help={columnHelp(column, stretchNames)}>
      {text}
      {unit !== undefined && <span className="block font-normal">{unit}</span>}
    </HelpTooltip>
  );

  return (
    <div className="flex flex-col gap-4" data-testid="habits-view">
      <header className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold">{t("Reports")}</h1>
          <p className="text-sm text-text-muted">{t("Your habits: how often you raise, call, fold and bet, and how that is changing")}</p>
        </div>
        <div className="flex items-center gap-2">
          {headerAction}
          <Button variant="secondary" size="sm" data-tour="tutorial" title={t("A step-by-step tour of this page")} onClick={() => setTourStep(0)}>
            {t("Tutorial")}
          </Button>
        </div>
      </header>
      <div className="flex flex-wrap items-end gap-3 rounded-xl border border-border bg-surface p-3" data-tour="scope">
        {games.length > 1 && (
          <SegmentedControl
            label={t("Game")}
            value={game}
            options={[
              { value: "cash", label: t("Cash") },
              { value: "tournament", label: t("Tournaments") },
            ]}
            onChange={(next) => {
              setGame(next);
              setPosition(null);
              setPicked(null);
            }}
          />
        )}
        <DateRangePicker label={t("Period")} value={period} presets={periodPresets()} today={clock.today} onChange={(next) => setPeriod(readPeriod(next))} />
        <Select
          label={t("Poker site")}
          value={site ?? "all"}
          options={[{ value: "all", label: t("All poker sites") }, ...sites.map((one) => ({ value: one, label: SITE_NAMES[one] }))]}
          onChange={(value) => {
            setSite(value === "all" ? null : (value as SiteId));
            setPicked(null);
          }}
        />
        {game === "cash" && kinds.length > 1 && (
          <Select label={t("Money")} value={chosenMoney ?? kinds[0].money} options={kinds.map((kind) => ({ value: kind.money, label: t(CURRENCY_LABELS[kind.money as Currency | "play"] ?? kind.money) }))} onChange={setMoney} />
        )}
        <div className="flex flex-col gap-1">
          <span className="text-xs font-medium text-text-muted">{t("Position")}</span>
          <div className="flex flex-wrap gap-1">
            {[null, ...positions].map((seat) => (
              <Button
                key={seat ?? "all"}
                size="sm"
                variant={position === seat ? "primary" : "secondary"}
                disabled={view === "seat"}
                title={view === "seat" ? t("By position, the columns are the positions: switch to All positions to pick one here.") : undefined}
                onClick={() => {
                  setPosition(seat);
                  setLosses(false);
                }}
              >
                {seat === null ? t("All") : positionLabel(seat)}
              </Button>
            ))}
          </div>
        </div>
        <Select<Compare>
          label={t("Compare with")}
          value={comparing}
          options={[
            { value: "before", label: period === "7d" ? t("The week before") : period === "30d" || period === "all" ? t("The month before") : t("The same days before") },
            { value: "earlier", label: t("All earlier hands") },
            { value: "none", label: t("Nothing") },
          ]}
          onChange={setCompare}
        />
      </div>
      <div className="grid gap-4 xl:grid-cols-[minmax(0,1fr)_20rem]">
        <section className="flex flex-col rounded-xl border border-border bg-surface">
          <header className="flex flex-wrap items-center gap-3 border-b border-border px-4 py-3">
            <h2 className="text-sm font-semibold">{t("Your habits")}</h2>
            <Button size="sm" variant="ghost" className="mr-auto" onClick={() => setCounting(true)}>
              {t("How it’s counted")}
            </Button>
            <span data-tour="view">
            <SegmentedControl
              label={t("Show the habits")}
              size="sm"
              value={view}
              options={[
                { value: "all", label: t("All positions") },
                { value: "seat", label: t("By position") },
              ]}
              onChange={(next) => {
                setView(next);
                setPicked((current) => (current === null ? null : { spot: current.spot, seat: null }));
                setLosses(false);
              }}
            />
            </span>
            <Select<Sort>
              label={t("Sort the habits")}
              size="sm"
              value={sort}
              options={[
                { value: "chances", label: t("Most chances first") },
                { value: "often", label: t("Most often first") },
                { value: "change", label: t("Biggest change first") },
              ]}
              onChange={setSort}
            />
            {usable !== null && (
              <span className="text-xs text-text-muted" data-testid="habits-count">
                {t("{{count}} hands", { count: usable.hands })}
                {shown !== null && shown.hidden > 0 && ` · ${t("{{count}} rare spots hidden (under {{min}} chances)", { count: shown.hidden, min: 5 })}`}
              </span>
            )}
            {usable !== null && usable.hands > 0 && !anyGg && saveFile !== undefined && (
              <Button size="sm" variant="secondary" title={t("Your habits as shown, with the filters above, as a CSV file that Excel opens")} onClick={download}>
                {t("Download my report")}
              </Button>
            )}
          </header>
          <div className="overflow-x-auto p-2">
            {usable === null ? (
              <p className="p-4 text-sm text-text-muted">{t("Reading your hands…")}</p>
            ) : usable.hands === 0 ? (
              <p className="p-4 text-sm text-text-muted">{t("No hands of yours with these filters.")}</p>
            ) : visible.length === 0 ? (
              <p className="p-4 text-sm text-text-muted">{t("Every spot here came up fewer than {{min}} times: play a few more hands to see them.", { min: 5 })}</p>
            ) : view === "all" ? (
              <table className="w-full text-sm" data-testid="habits-table">
                <thead className="text-xs text-text-muted" data-tour="columns">
                  <tr>
                    <th className="px-2 py-1 text-left align-bottom">{heading("spot", t("Spot"))}</th>
                    <th className="px-2 py-1 text-left align-bottom">{heading("often", t("How often"), t("of the times you could"))}</th>
                    <th className="px-2 py-1 text-right align-bottom">{heading("times", t("Times"))}</th>
                    <th className="px-2 py-1 text-right align-bottom">{heading("result", t("Result"), t("bb"))}</th>
                    <th className="px-2 py-1 text-right align-bottom">{heading("per100", t("Per 100 hands"), t("bb/100"))}</th>
                    {showRanges && <th className="px-2 py-1 text-right align-bottom">{heading("usually", t("Usually"))}</th>}
                    {stretches !== null && <th className="px-2 py-1 text-right align-bottom">{heading("change", t("Before → now"))}</th>}
                  </tr>
                </thead>
                {shown!.sections.map((section, index) => (
                  <tbody key={section.heading} data-tour={index === 0 ? "key-habits" : undefined}>
                    <tr>
                      <th colSpan={7} className="px-2 pb-1 pt-3 text-left text-xs font-semibold uppercase tracking-wide text-text-muted">
                        {t(GROUP_HEADINGS[section.heading])}
                      </th>
                    </tr>
                    {section.rows.map((row) => {
                      const range = rangeOf(row);
                      const info = SPOTS[row.spot];
                      const noResult = info.kind !== null;
                      const hundred = per100(row);
                      const percent = Math.round(rateOf(row) * 100);
                      return (
                        <tr
                          key={row.spot}
                          data-spot={row.spot}
                          className={cx("cursor-pointer border-t border-border hover:bg-contrast/5", pickedRow?.spot === row.spot && "bg-accent/10")}
                          onClick={() => {
                            setPicked({ spot: row.spot, seat: null });
                            setLosses(false);
                          }}
                        >
                          <td className="px-2 py-1.5">{t(info.label)}</td>
                          <td className="px-2 py-1.5" title={t("{{did}} of {{could}} chances", { did: formatNumber(row.did), could: formatNumber(row.could) })}>
                            <span className="flex items-center gap-2">
                              <span className="relative h-2 w-20 rounded bg-surface-raised">
                                {range !== null && <span className="absolute inset-y-0 border-x border-dashed border-text-muted/60" style={{ left: `${range.low}%`, width: `${range.high - range.low}%` }} />}
                                <span className="absolute inset-y-0 left-0 rounded bg-accent" style={{ width: `${percent}%` }} />
                              </span>
                              <span className={cx("tabular-nums", range !== null && percent > range.high && "text-negative")}>{share(rateOf(row))}</span>
                            </span>
                          </td>
                          <td className="whitespace-nowrap px-2 py-1.5 text-right tabular-nums">{`${formatNumber(row.did)} / ${formatNumber(row.could)}`}</td>
                          <td className={cx("px-2 py-1.5 text-right tabular-nums", !noResult && (row.netBb > 0 ? "text-positive" : row.netBb < 0 ? "text-negative" : "text-text-muted"))}>
                            {noResult ? "–" : Math.round(row.netBb * 10) === 0 ? "0" : formatSignedFixed(row.netBb, 1)}
                          </td>
                          <td className="px-2 py-1.5 text-right tabular-nums">{noResult || hundred === null || row.did < PER_100_FROM ? "–" : formatSignedFixed(hundred, 1)}</td>
                          {showRanges && <td className="whitespace-nowrap px-2 py-1.5 text-right tabular-nums">{rangeText(range)}</td>}
                          {stretches !== null && (
                            <td
                              className="px-2 py-1.5 text-right tabular-nums"
                              title={
                                changeOf(row).enough
                                  ? `${t("In {{stretch}}: {{share}} ({{did}} of {{could}} times).", { stretch: labelOfStretch("earlier"), share: share(changeOf(row).earlier ?? 0), did: row.earlierDid, could: row.earlierCould })} ${t("In {{stretch}}: {{share}} ({{did}} of {{could}} times).", { stretch: labelOfStretch("recent"), share: share(changeOf(row).recent ?? 0), did: row.recentDid, could: row.recentCould })}${changeOf(row).clear ? "" : ` ${t("About the same: a gap this small comes and goes by chance over this many times.")}`}`
                                  : t("Too few times to compare: each stretch needs at least 30 chances.")
                              }
                            >
                              {changeText(row)}
                            </td>
                          )}
                        </tr>
                      );
                    })}
                  </tbody>
                ))}
              </table>
            ) : (
              <>
                <table className="w-full text-sm" data-testid="habits-table">
                  <thead className="text-xs text-text-muted" data-tour="columns">
                    <tr>
                      <th className="px-2 py-1 text-left">{heading("spot", t("Spot"))}</th>
                      {positions.map((seat) => (
                        <th key={seat} className="px-2 py-1 text-right">
                          {positionLabel(seat)}
                        </th>
                      ))}
                    </tr>
                  </thead>
                  <tbody data-tour="key-habits">
                    {visible.map((row) => (
                      <tr key={row.spot} className="border-t border-border">
                        <td className="px-2 py-1.5">{t(SPOTS[row.spot].label)}</td>
                        {positions.map((seat) => {
                          const cell = seatOf(row.spot, seat);
                          const state = seatCell(row.spot, seat, cell);
                          const tip =
                            state === "never"
                              ? t("This spot can’t happen in {{seat}}.", { seat: positionLabel(seat) })
                              : state === "few"
                                ? t("Too few times: {{count}} chances in {{seat}}, {{needed}} needed.", { count: cell?.could ?? 0, seat: positionLabel(seat), needed: 20 })
                                : t("{{seat}}: {{did}} of {{could}} chances.", { seat: positionLabel(seat), did: cell!.did, could: cell!.could });
                          return (
                            <td key={seat} className="px-1 py-1 text-right">
                              <button
                                type="button"
                                title={tip}
                                className={cx("w-full rounded px-1 py-0.5 tabular-nums hover:bg-contrast/5", picked?.spot === row.spot && picked.seat === seat && "bg-accent/10")}
                                onClick={() => {
                                  setPicked({ spot: row.spot, seat });
                                  setLosses(false);
                                }}
                              >
                                {state === "shown" ? share(rateOf(cell!)) : "–"}
                              </button>
                            </td>
                          );
                        })}
                      </tr>
                    ))}
                  </tbody>
                </table>
                <p className="px-2 pt-2 text-xs text-text-muted">{t("“–”: the spot can’t happen in that seat, or came up under {{min}} times there. Click a cell to see it beside.", { min: 20 })}</p>
              </>
            )}
          </div>
        </section>
        <aside className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4" aria-label={t("This spot")} data-testid="habit-spot" data-tour="spot">
          <h2 className="text-sm font-semibold">{t("This spot")}</h2>
          {pickedRow === null ? (
            <p className="text-sm text-text-muted">{t("No spot to show with these filters.")}</p>
          ) : (
            <SpotPanel
              row={pickedRow}
              seat={pickedSeat}
              range={rangeOf(pickedRow, pickedSeat)}
              showRanges={showRanges}
              changeText={stretches === null ? null : changeText(pickedRow)}
              losses={losses}
              setLosses={setLosses}
              newest={newest}
              worst={worst}
              open={(worstCount) => rowFilter !== null && openHands(worstCount === null ? rowFilter : { ...rowFilter, habit: { ...rowFilter.habit!, worst: worstCount } })}
            />
          )}
        </aside>
      </div>
      {glance !== null && (
        <section className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4" data-testid="habits-glance" data-tour="findings">
          <h2 className="text-sm font-semibold">{t("Your habits at a glance")}</h2>
          {rules.anyClientOpen ? (
            <p className="text-sm text-text-muted">{t(ADVICE_NOTICE)}</p>
          ) : glance === "settle" ? (
            <p className="text-sm text-text-muted">{t("Play a few hundred more hands for these to settle: over so few, a share still jumps about.")}</p>
          ) : glance.length === 0 ? (
            <p className="text-sm text-text-muted">{t("Nothing stands out: no clear change, and every habit inside its usual range.")}</p>
          ) : (
            <div className="grid gap-3 md:grid-cols-3">
              {glance.map((finding) => {
                const info = SPOTS[finding.row.spot];
                const sentence = t(info.sentence, { share: share(rateOf(finding.row)) });
                let line: string;
                if (finding.kind === "change")
                {
                  const values = {
                    habit: t(info.label),
                    before: share(finding.change.earlier ?? 0),
                    now: share(finding.change.recent ?? 0),
                    earlier: labelOfStretch("earlier"),
                    recent: labelOfStretch("recent"),
                  };
                  line =
                    finding.change.by > 0
                      ? t("“{{habit}}” went up from {{before}} in {{earlier}} to {{now}} in {{recent}}.", values)
                      : t("“{{habit}}” went down from {{before}} in {{earlier}} to {{now}} in {{recent}}.", values);
                }
                else if (finding.kind === "range")
                  line = finding.under
                    ? t("{{sentence}}, less than the usual {{low}}–{{high}}%.", { sentence, low: finding.range.low, high: finding.range.high })
                    : t("{{sentence}}, more than the usual {{low}}–{{high}}%.", { sentence, low: finding.range.low, high: finding.range.high });
                else line = t("{{sentence}}.", { sentence });
                return (
                  <div key={finding.kind} className="flex flex-col gap-1 rounded-lg border border-border p-3">
                    <span className="text-xl font-semibold tabular-nums">
                      {finding.kind === "change" ? `${share(finding.change.earlier ?? 0)} → ${share(finding.change.recent ?? 0)}` : share(rateOf(finding.row))}
                    </span>
                    <span className="text-sm">{line}</span>
                  </div>
                );
              })}
            </div>
          )}
          <p className="text-xs text-text-muted">{t("Only your own numbers: how often, beside your earlier hands and the usual ranges. Nobody else is counted, and none of this shows over a table.")}</p>
        </section>
      )}
      <Dialog open={counting} title={t("How Your habits are counted")} size="md" onDismiss={() => setCounting(false)} closeButton>
        <div className="flex flex-col gap-3 text-sm">
          <p className="text-text-muted">
            {t(
              "Every hand you played is read once, when it comes in: for each everyday spot, whether it could have happened (somebody raised before you, say) and whether you did it (you called). Everything below adds those up over the hands the bar on top picks: the game, the period, the money and the seat.",
            )}
          </p>
          <CountedList items={countedTerms()} />
          <p className="text-text-muted">{t("Only your own hands are counted: nobody else is, and none of this shows over a table.")}</p>
        </div>
        <DialogFooter>
          <Button onClick={() => setCounting(false)}>{t("Close")}</Button>
        </DialogFooter>
      </Dialog>
      {tourStep !== null && <GuidedTour label={t("How to use your habits")} steps={tourSteps} step={tourStep} onStep={setTourStep} onClose={closeTour} />}
    </div>
  );
}

interface SpotPanelProps {
  row: HabitCount;
  seat: string | null;
  range: UsualRange | null;
  showRanges: boolean;
  changeText: string | null;
  losses: boolean;
  setLosses: (on: boolean) => void;
  newest: HandsPageAnswer | null;
  worst: HandsPageAnswer | null;
  open: (worst: number | null) => void;
}

function SpotPanel({ row, seat, range, showRanges, changeText, losses, setLosses, newest, worst, open }: SpotPanelProps) {
  const info = SPOTS[row.spot];
  const list = losses ? worst : newest;
  const worstCount = worst?.hands.length ?? 10;
  return (
    <div className="flex flex-col gap-3 text-sm">
      <div>
        <p className="font-semibold">
          {t(info.label)}
          {seat !== null && ` · ${positionLabel(seat)}`}
        </p>
        <p className="text-text-muted">{t(info.explanation)}</p>
      </div>
      <dl className="grid grid-cols-2 gap-2">
        <div>
          <dt className="text-xs text-text-muted">{t("How often")}</dt>
          <dd className="font-semibold tabular-nums">{share(rateOf(row))}</dd>
          <dd className="text-xs text-text-muted">{t("of {{count}} chances", { count: row.could })}</dd>
        </div>
        <div>
          <dt className="text-xs text-text-muted">{t("Times")}</dt>
          <dd className="font-semibold tabular-nums">{formatNumber(row.did)}</dd>
          <dd className="text-xs text-text-muted">{t("of {{count}} chances", { count: row.could })}</dd>
        </div>
        {showRanges && (
          <div>
            <dt className="text-xs text-text-muted">{t("Usually")}</dt>
            <dd className="font-semibold tabular-nums">{range === null ? "–" : `${range.near ? "≈ " : ""}${range.low}–${range.high}%`}</dd>
            {range === null && <dd className="text-xs text-text-muted">{t("no usual range for this spot")}</dd>}
          </div>
        )}
        {changeText !== null && (
          <div>
            <dt className="text-xs text-text-muted">{t("Before → now")}</dt>
            <dd className="font-semibold tabular-nums">{changeText}</dd>
          </div>
        )}
      </dl>
      {row.did > 0 && (
        <>
          <h3 className="text-xs font-semibold text-text-muted">{losses ? t("Lost the most") : t("Newest hands")}</h3>
          {list === null ? (
            <p className="text-text-muted">{t("Reading your hands…")}</p>
          ) : (
            <ul className="flex flex-col gap-1" data-testid="habit-hands">
              {list.hands.map((hand) => {
                const bb = hand.hero === null || hand.bigBlind <= 0 ? null : (hand.hero.netAsPlayed ?? hand.hero.net) / hand.bigBlind;
                return (
                  <li key={hand.id} className="flex justify-between gap-2 tabular-nums">
                    <span className="text-text-muted">{formatShortDate(siteTimeMoment(hand.playedAt))}</span>
                    <span>{hand.hero === null ? "" : positionLabel(hand.hero.position)}</span>
                    <span className="font-mono">{hand.hero?.cards.join(" ") ?? ""}</span>
                    {losses && bb !== null && <span className={bb < 0 ? "text-negative" : "text-positive"}>{formatSignedFixed(bb, 1)}</span>}
                  </li>
                );
              })}
            </ul>
          )}
          {losses ? (
            <p className="text-xs text-text-muted">{t("A hand’s result depends on the cards you held as much as on the choice, so these say little about the habit: they are hands to look at again.")}</p>
          ) : (
            info.kind === null && (
              <div>
                <h3 className="text-xs font-semibold text-text-muted">{t("What these hands won")}</h3>
                <p className="text-xs text-text-muted">
                  {t("{{bb}} bb over {{count}} hands. It depends on the cards you held as much as on the choice, so it says little about the habit.", {
                    bb: formatSignedFixed(row.netBb, 1),
                    count: row.did,
                  })}
                </p>
              </div>
            )
          )}
          <Button size="sm" data-testid="habit-open-hands" onClick={() => open(losses ? worstCount : null)}>
            {losses ? t("Show these {{count}} in Hands", { count: worstCount }) : t("Show all {{count}} in Hands", { count: row.did })}
          </Button>
          {worst !== null && worst.hands.length > 0 && info.kind !== "fold" && (
            <Button size="sm" variant="ghost" onClick={() => setLosses(!losses)}>
              {losses ? t("Show the newest hands") : t("Show the {{count}} hands that lost the most", { count: worst.hands.length })}
            </Button>
          )}
        </>
      )}
    </div>
  );
}
