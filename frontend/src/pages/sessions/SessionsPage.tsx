// The page "sessions": the user's sessions a page at a time under a filter
// bar, with sortable columns, ticked sessions saved as one text file, and one
// session opened beside the list (wide) or in its place (narrow) with its hands.
import { useCallback, useDeferredValue, useMemo, useRef, useState } from "react";
import { useElementSize } from "../../ui/useElementSize";
import { useFrame } from "../../frame/FrameContext";
import { formatDuration, formatNumber, formatShortDate, formatSignedAmount } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { useQuery } from "../../frame/queries/useQuery";
import { SITE_NAMES } from "../../frame/siteNames";
import type { SiteId } from "../../frame/settings";
import { useClock } from "../../frame/time/clock";
import { dateFormatter } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { EmptyState } from "../../ui/EmptyState";
import { ExportButton } from "../../ui/ExportButton";
import { FilterBar } from "../../ui/FilterBar";
import type { Filter } from "../../ui/filters";
import { Icon } from "../../ui/Icon";
import { MascotCard } from "../../ui/MascotCard";
import { Pager } from "../../ui/Pager";
import { Panel } from "../../ui/Panel";
import { RestingNotice } from "../../ui/RestingNotice";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { SortHeader } from "../../ui/SortHeader";
import { SwapTransition } from "../../ui/SwapTransition";
import { effectiveFilter, handFilter, readPeriod, type GameKind, type HandFilter } from "../../hands/handFilter";
import { periodPresets, playerCountFilter, stakesOptions } from "../../hands/handFilterBar";
import { SessionDetail } from "./SessionDetail";
import { saveHistories } from "./sessionSave";
import {
  clampedPage,
  DEFAULT_SESSION_FILTER,
  nextSessionOrder,
  saveState,
  sessionBbPer100,
  sessionFilterSet,
  sessionPlace,
  sessionsPageArgs,
  SESSIONS_PAGE_SIZE,
  tick,
  type SessionFilter,
  type SessionOrder,
  type SessionRow,
  type SessionSort,
  type SessionsPageAnswer,
  type Selection,
} from "./sessionLogic";
import { ReadingHands } from "../../hands/ReadingHands";

const WIDE_PX = 1400;
const WINAMAX_NO_SHARING = "Winamax’s rules allow no sharing of its hands with anyone, a coach included.";
const WINAMAX_LEFT_OUT = "Winamax hands are left out: its rules allow no sharing of its hands with anyone, a coach included.";


/** The page "sessions". */
export function SessionsPage() {
  const frame = useFrame();
  const { shared } = frame;
  const rules = usePokerClientRules();
  const clock = useClock();
  const { box, width } = useElementSize();
  const wide = width >= WIDE_PX;
  const [filter, setFilter] = useState<SessionFilter>(DEFAULT_SESSION_FILTER);
  const [order, setOrder] = useState<SessionOrder>({ sort: "when", descending: true });
  const [page, setPage] = useState(0);
  const [openId, setOpenId] = useState<number | null>(shared.sessionToOpen);
  const [detailShown, setDetailShown] = useState(shared.sessionToOpen !== null);
  const [handsFilter, setHandsFilter] = useState<HandFilter>(handFilter());
  const [selection, setSelection] = useState<Selection>(new Map());
  const lastTotal = useRef<number | null>(null);
  const kind: GameKind = shared.gameKind;

  // The resting sites leave the filter as they leave the hands list.
  const effective = useMemo(
    () =>
      effectiveFilter(
        handFilter({ site: filter.site, sites: filter.sites }),
        { anyClientOpen: false, ggpokerOpen: rules.ggpokerOpen, partyPokerOpen: rules.partyPokerOpen },
        shared.sitesInUse,
      ),
    [filter.site, filter.sites, rules.ggpokerOpen, rules.partyPokerOpen, shared.sitesInUse],
  );
  const shown = useMemo(() => ({ ...filter, site: effective.filter.site, sites: effective.filter.sites }), [filter, effective]);
  const sent = useDeferredValue(shown);
  const resting: SiteId[] = [...(rules.ggpokerOpen ? (["ggpoker"] as SiteId[]) : []), ...(rules.partyPokerOpen ? (["partypoker"] as SiteId[]) : [])];
  const args = useMemo(
    () => sessionsPageArgs(sent, kind, order, clampedPage(page, lastTotal.current), clock),
    [sent, kind, order, page, clock],
  );
  const answer = useQuery("sessionsPage", args);
  if (answer !== null) lastTotal.current = answer.total;
  const shownPage = args.page;

  const change = useCallback((next: SessionFilter) => {
    setFilter(next);
    setPage(0);
  }, []);
  const open = (row: SessionRow) => {
    setOpenId(row.id);
    setHandsFilter(handFilter({ players: filter.players }));
    setDetailShown(true);
  };

  const save = saveState(selection, resting);
  const saveButton =
    frame.saveText !== undefined && save.counted > 0 && !save.hidden ? (
      <ExportButton
        label={save.counted === 1 ? t("Save hand history") : t("Save hand histories of {{count}} sessions", { count: save.counted })}
        title={
          save.disabled
            ? t(WINAMAX_NO_SHARING)
            : `${t("Every hand of the sessions ticked, as their poker sites wrote them, in one .txt file")}${save.anyWinamax ? ` ${t(WINAMAX_LEFT_OUT)}` : ""}`
        }
        disabled={save.disabled}
        onExport={() => saveHistories(save.saved, frame.saveText)}
      />
    ) : null;

  const filters = sessionFilters(filter, answer, clock.today, shared.sitesInUse, change);
  const gameSwitch = answer !== null && ((answer.anyCash && answer.anyTournament) || filter.game !== "all");
  const filterBar = (
    <FilterBar
      filters={filters}
      leading={
        gameSwitch && (
          <SegmentedControl
            label={t("Game")}
            value={kind}
            options={[
              { value: "cash", label: t("Cash games") },
              { value: "tournament", label: t("Tournaments") },
            ]}
            onChange={(game) => {
              shared.setGameKind(game as GameKind);
              change(game === "tournament" ? { ...filter, game: "tournament", stakes: "all" } : { ...filter, game: "cash", buyIn: "all" });
            }}
          />
        )
      }
      onClear={sessionFilterSet(filter) ? () => change(DEFAULT_SESSION_FILTER) : undefined}
    />
  );

  const detail =
    openId !== null && detailShown ? (
      <SessionDetail
        id={openId}
        resting={resting}
        handsFilter={handsFilter}
        onHandsFilter={setHandsFilter}
        clock={clock}
        wide={wide}
        onClose={() => setDetailShown(false)}
        save={frame.saveText}
      />
    ) : null;

  const list =
    answer === null ? null : (
      <Panel
        title={t("Sessions")}
        action={
          <div className="flex items-center gap-2">
            {answer.total < answer.all && (
              <span className="text-sm text-text-muted" data-testid="sessions-match">
                {t("{{total}} of {{all}} match", { total: formatNumber(answer.total), all: formatNumber(answer.all) })}
              </span>
            )}
            {selection.size > 0 && (
              <Button variant="ghost" size="sm" onClick={() => setSelection(new Map())}>
                {t("Clear {{count}} selected", { count: selection.size })}
              </Button>
            )}
            {saveButton}
          </div>
        }
      >
        {effective.resting !== null ? (
          <RestingNotice site={effective.resting === "partypoker" ? "partypoker" : "ggpoker"} review />
        ) : answer.total === 0 ? (
          <div className="flex flex-col items-center gap-2 py-8 text-center text-sm text-text-muted">
            <p>{t("No sessions match.")}</p>
            {sessionFilterSet(filter) && (
              <>
                <p>{t("None of your sessions pass the filters above.")}</p>
                <Button variant="secondary" size="sm" onClick={() => change(DEFAULT_SESSION_FILTER)}>
                  {t("Clear filters")}
                </Button>
              </>
            )}
          </div>
        ) : (
          <div className="flex flex-col gap-3">
            <SessionsTable
              rows={answer.sessions}
              order={order}
              onOrder={(sort) => {
                setOrder(nextSessionOrder(order, sort));
                setPage(0);
              }}
              openId={detailShown ? openId : null}
              onOpen={open}
              selection={selection}
              onTick={(rows, on) => setSelection(tick(selection, rows, on))}
            />
            <hr className="border-border" />
            <Pager
              page={shownPage}
              pageSize={SESSIONS_PAGE_SIZE}
              total={answer.total}
              noun={t("sessions", { count: answer.total })}
              onChange={setPage}
            />
          </div>
        )}
      </Panel>
    );

  return (
    <div ref={box} className="flex flex-col gap-4" data-testid="sessions-page">
      <h1 className="text-2xl font-semibold">{t("Sessions")}</h1>
      {answer === null ? (
        <ReadingHands />
      ) : answer.all === 0 ? (
        <EmptyState
          image={<Icon name="spade" size={56} strokeWidth={1.5} className="text-text-muted" />}
          title={t("No sessions yet")}
          text={t(
            "Sessions are made from your hands: cash play on one site, in one kind of money, without a break of more than half an hour; or one tournament. Once hands come in, they show up here.",
          )}
        >
          <Button onClick={() => frame.navigate("hands")}>{t("Hands")}</Button>
        </EmptyState>
      ) : wide ? (
        <div className="grid grid-cols-2 gap-6">
          <div className="flex min-w-0 flex-col gap-4">
            {filterBar}
            {list}
          </div>
          <div className="min-w-0">
            {detail ?? (
              <MascotCard
                title={t("Pick a session")}
                hint={t("Choose one from the list")}
                text={t("Its hands are dealt out here: the cards you held, where you sat and how each one went. Click a hand to replay it.")}
              />
            )}
          </div>
        </div>
      ) : (
        <div className="relative overflow-hidden">
          <SwapTransition swap={detail === null ? "list" : "detail"} of="list" offstage="left" className={detail === null ? "" : "absolute inset-x-0 top-0"}>
            <div className="flex flex-col gap-4">
              {filterBar}
              {list}
            </div>
          </SwapTransition>
          {detail !== null && (
            <SwapTransition swap="detail" of="detail" offstage="right">
              <div className="flex flex-col gap-4">
                <Button variant="ghost" size="sm" className="self-start" onClick={() => setDetailShown(false)}>
                  <Icon name="arrow-left" />
                  {t("Back")}
                </Button>
                {detail}
              </div>
            </SwapTransition>
          )}
        </div>
      )}
    </div>
  );
}

function sessionFilters(
  filter: SessionFilter,
  answer: SessionsPageAnswer | null,
  today: string,
  sitesInUse: readonly SiteId[],
  change: (filter: SessionFilter) => void,
): Filter[] {
  const set = (changes: Partial<SessionFilter>) => change({ ...filter, ...changes });
  const stakes = stakesOptions(answer?.stakes ?? []);
  const buyIns = answer?.buyIns ?? [];
  const gameSwitch = answer !== null && ((answer.anyCash && answer.anyTournament) || filter.game !== "all");
  const filters: Filter[] = [
    { kind: "dates", id: "period", name: t("Period"), value: filter.period, defaultValue: "all", presets: periodPresets(), today, onChange: (period) => set({ period: readPeriod(period) }) },
  ];
  if (stakes.length > 0 && (filter.game !== "tournament" || filter.stakes !== "all"))
    filters.push({
      kind: "options",
      id: "stakes",
      name: t("Stakes"),
      value: filter.stakes,
      defaultValue: "all",
      options: [{ value: "all", label: t("Stakes") }, ...stakes],
      onChange: (value) => set({ stakes: value }),
    });
  if (filter.buyIn !== "all" || (buyIns.length > 0 && (filter.game === "tournament" || (filter.game === "all" && !gameSwitch && stakes.length === 0))))
    filters.push({
      kind: "options",
      id: "buyIn",
      name: t("Stakes"),
      value: filter.buyIn,
      defaultValue: "all",
      options: [{ value: "all", label: t("Stakes") }, ...buyIns.map((buyIn) => ({ value: buyIn, label: buyIn }))],
      search:
        buyIns.length > 6
          ? {
              placeholder: t("Search stakes, e.g. 0.50"),
              matching: (options, typed) => options.filter((option) => option.label.toLowerCase().includes(typed.trim().toLowerCase())),
              empty: (typed) => t("No stakes match “{{typed}}”", { typed }),
            }
          : undefined,
      onChange: (value) => set({ buyIn: value }),
    });
  const sites = [...sitesInUse];
  if (filter.site !== null && !sites.includes(filter.site)) sites.push(filter.site);
  filters.push({
    kind: "options",
    id: "site",
    name: t("Poker site"),
    value: filter.site ?? "all",
    defaultValue: "all",
    options: [{ value: "all", label: t("All poker sites") }, ...sites.map((site) => ({ value: site, label: SITE_NAMES[site] }))],
    onChange: (value) => set({ site: value === "all" ? null : (value as SiteId), sites: undefined }),
  });
  filters.push(playerCountFilter(filter.players, (players) => set({ players })));
  filters.push({
    kind: "options",
    id: "result",
    name: t("Result"),
    value: filter.result,
    defaultValue: "any",
    options: [
      { value: "any", label: t("Result") },
      { value: "won", label: t("Winning") },
      { value: "lost", label: t("Losing") },
    ],
    onChange: (result) => set({ result }),
  });
  return filters;
}

interface SessionsTableProps {
  rows: readonly SessionRow[];
  order: SessionOrder;
  onOrder: (sort: SessionSort) => void;
  openId: number | null;
  onOpen: (row: SessionRow) => void;
  selection: Selection;
  onTick: (rows: readonly SessionRow[], on: boolean) => void;
}

function SessionsTable({ rows, order, onOrder, openId, onOpen, selection, onTick }: SessionsTableProps) {
  const time = dateFormatter({ hour: "numeric", minute: "2-digit" });
  const sorted = (sort: SessionSort) => (order.sort === sort ? (order.descending ? "descending" : "ascending") : undefined);
  const header = (sort: SessionSort, label: string, title: string, align: "start" | "end" = "start", className?: string) => (
    <SortHeader label={label} title={title} sorted={sorted(sort)} onSort={() => onOrder(sort)} align={align} className={cx("px-2 py-2", className)} />
  );
  const allTicked = rows.length > 0 && rows.every((row) => selection.has(row.id));
  return (
    <div className="@container overflow-x-auto">
      <table className="w-full border-collapse text-sm tabular-nums" data-testid="sessions-table">
        <thead className="text-xs text-text-muted">
          <tr className="border-b border-border text-left">
            <th className="w-8 px-2 py-2">
              <input type="checkbox" className="accent-accent" aria-label={t("Select the sessions on this page")} checked={allTicked} onChange={(event) => onTick(rows, event.target.checked)} />
            </th>
            {header("when", t("When"), t("when they started"))}
            <th className="hidden px-2 py-2 font-medium @[46.5rem]:table-cell">{t("Site")}</th>
            {header("stakes", t("Game"), t("what the game cost: the big blind, or the buy-in"))}
            {header("hands", t("Hands"), t("how many hands were played"), "end", "hidden @[30.5rem]:table-cell")}
            {header("time", t("Time"), t("how long it lasted"), "end", "hidden @[35.5rem]:table-cell")}
            <th className="hidden px-2 py-2 text-right font-medium @[40.5rem]:table-cell">{t("bb/100")}</th>
            {header("result", t("Result"), t("result"), "end")}
            <th className="w-6 px-1 py-2">
              <span className="sr-only">{t("Open")}</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => {
            const { place, detail } = sessionPlace(row);
            return (
              <tr
                key={row.id}
                tabIndex={0}
                data-session={row.id}
                aria-selected={row.id === openId}
                onClick={() => onOpen(row)}
                onKeyDown={(event) => {
                  if (event.target !== event.currentTarget) return;
                  if (event.key === "Enter" || event.key === " ") {
                    event.preventDefault();
                    onOpen(row);
                  } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
                    event.preventDefault();
                    const next = (event.key === "ArrowDown" ? event.currentTarget.nextElementSibling : event.currentTarget.previousElementSibling) as HTMLElement | null;
                    next?.focus();
                  }
                }}
                className={cx(
                  "cursor-pointer border-b border-border last:border-b-0 focus-visible:outline-2 focus-visible:-outline-offset-2 focus-visible:outline-accent",
                  row.id === openId ? "bg-accent/10" : "hover:bg-contrast/5",
                )}
              >
                <td className="px-2 py-2" onClick={(event) => event.stopPropagation()}>
                  <input
                    type="checkbox"
                    className="accent-accent"
                    aria-label={t("Select the session of {{day}}, {{time}}", { day: formatShortDate(row.startedMs), time: time.format(row.startedMs) })}
                    checked={selection.has(row.id)}
                    onChange={(event) => onTick([row], event.target.checked)}
                  />
                </td>
                <td className="px-2 py-2 whitespace-nowrap">
                  <span className="block">{time.format(row.startedMs)}</span>
                  <span className="block text-xs text-text-muted">{formatShortDate(row.startedMs)}</span>
                </td>
                <td className="hidden px-2 py-2 text-text-muted @[46.5rem]:table-cell">{SITE_NAMES[row.site]}</td>
                <td className="max-w-56 px-2 py-2">
                  <span className="flex items-center gap-1 truncate" title={row.tables.join(", ")}>
                    {row.tournament !== null && <Icon name="trophy" size={12} className="shrink-0 text-text-muted" />}
                    <span className="truncate">{place}</span>
                  </span>
                  <span className="block truncate text-xs text-text-muted">{detail}</span>
                </td>
                <td className="hidden px-2 py-2 text-right @[30.5rem]:table-cell">{formatNumber(row.hands)}</td>
                <td className="hidden px-2 py-2 text-right @[35.5rem]:table-cell">{formatDuration(row.durationMinutes)}</td>
                <td className="hidden px-2 py-2 text-right @[40.5rem]:table-cell">{sessionBbPer100(row)}</td>
                <td className={cx("px-2 py-2 text-right whitespace-nowrap", row.net > 0 ? "text-positive" : row.net < 0 ? "text-negative" : "text-text-muted")}>
                  {formatSignedAmount(row.net, row.netCurrency)}
                </td>
                <td className="px-1 py-2 text-text-muted">
                  <Icon name="chevron-right" size={14} />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}

