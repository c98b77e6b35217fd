// The page "players": everyone the user has played with, searched and
// filtered, in a virtual list that draws only the rows in view, with a
// profile of one player (key statistics and where the two played together).
import { memo, type CSSProperties, useCallback, useDeferredValue, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useElementSize } from "../../ui/useElementSize";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { DelayedReveal } from "../../ui/DelayedReveal";
import { EmptyState } from "../../ui/EmptyState";
import { Icon } from "../../ui/Icon";
import { KeyCap } from "../../ui/KeyCap";
import { Select } from "../../ui/Select";
import { SortHeader } from "../../ui/SortHeader";
import { Switch } from "../../ui/Switch";
import { Tooltip } from "../../ui/Tooltip";
import { LabelDot } from "../../records/LabelDot";
import { labelName, labelOf, notesDigest, playerKey, type LabelColor } from "../../records/playerRecords";
import { useLabels, usePlayerNotes } from "../../records/recordStores";
import { tableSizeText } from "../hands/handFormats";
import { Avatar, PlayerProfile } from "./PlayerProfile";
import {
  labelSent,
  LIST_STATS,
  nextPlayersSort,
  ROW_PX,
  readStatColors,
  statLook,
  statText,
  visibleRows,
  type PlayerRow,
  type PlayersRequest,
} from "./playersLogic";
import { usePlayerList } from "./usePlayerList";
import { StatColorsButton } from "./StatColorsButton";
import { statName, STATS } from "../../hud/catalogue";
import { TONE_TEXT } from "../../hud/StatExplanation";

const WIDE_PX = 1400;
const SEARCH_DELAY_MS = 200;
const KEPT_SITES: readonly SiteId[] = ["pokerstars", "winamax"];

function useDebounced<T>(value: T, delay: number): T {
  const [kept, setKept] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setKept(value), delay);
    return () => clearTimeout(timer);
  }, [value, delay]);
  return kept;
}

const dayOfSighting = (lastSeen: PlayerRow["lastSeen"]) =>
  lastSeen === null ? "–" : dateFormatter({ month: "short", day: "numeric" }).format(siteTimeMoment(lastSeen));

/** The page "players". */
export function PlayersPage() {
  const frame = useFrame();
  const { shared } = frame;
  const rules = usePokerClientRules();
  const page = useElementSize<HTMLDivElement>();
  const wide = page.width >= WIDE_PX;
  const [search, setSearch] = useState("");
  const [sort, setSort] = useState({ sort: "hands", descending: true });
  const [minHands, setMinHands] = useState(0);
  const [hasNote, setHasNote] = useState(false);
  const [label, setLabel] = useState<number | null>(null);
  const { labels, actions: labelActions } = useLabels(true);
  const { notes, save: saveNote } = usePlayerNotes(true, { keepCurrent: true });
  const [site, setSite] = useState<SiteId | null>(null);
  const [selected, setSelected] = useState<{ site: SiteId; name: string } | null>(shared.playerToOpen);
  const [profileOpen, setProfileOpen] = useState(shared.playerToOpen !== null);
  const [active, setActive] = useState<number | null>(null);
  const searched = useDebounced(search, SEARCH_DELAY_MS);
  const labelsShown = !rules.anyClientOpen;
  const sentLabel = labelSent(label, labelsShown, labels);
  const wanted = useMemo<PlayersRequest>(
    () => ({ search: searched, minHands, sort: sort.sort, descending: sort.descending, hasNote, label: sentLabel, site, seats: shared.playersSeats }),
    [searched, minHands, sort, hasNote, sentLabel, site, shared.playersSeats],
  );
  const request = useDeferredValue(wanted);
  // A note written or a label put on anyone asks the list again, so its marks and filters follow.
  const recordsKey = useMemo(() => `${notesDigest(notes)}\n${JSON.stringify(labels?.players ?? {})}`, [notes, labels]);
  const list = usePlayerList(request, recordsKey);
  const first = list.first;
  const screenNames = frame.accounts.screenNames;

  const scroller = useRef<HTMLDivElement>(null);
  const searchField = useRef<HTMLInputElement>(null);
  const [scroll, setScroll] = useState({ top: 0, height: 0 });
  const { first: firstRow, last: lastRow } = visibleRows(scroll.top, scroll.height, list.total);
  const { need } = list;
  useEffect(() => need(firstRow, lastRow), [need, firstRow, lastRow, list.key]);

  // A new list starts at the top with no active row.
  useEffect(() => {
    if (scroller.current !== null) scroller.current.scrollTop = 0;
    setActive(null);
  }, [list.key]);

  const measureScroll = useCallback(() => {
    const element = scroller.current;
    if (element !== null) setScroll({ top: element.scrollTop, height: element.clientHeight });
  }, []);
  useLayoutEffect(measureScroll, [measureScroll, first]);

  const open = useCallback((row: PlayerRow, index: number | null) => {
    setSelected({ site: row.site, name: row.name });
    setProfileOpen(true);
    if (index !== null) setActive(index);
  }, []);

  const selectedIndex = (() => {
    if (selected === null) return null;
    for (let index = firstRow; index < lastRow; index++) {
      const row = list.row(index);
      if (row !== undefined && row.site === selected.site && row.name === selected.name) return index;
    }
    return null;
  })();

  const moveTo = useCallback(
    (index: number) => {
      const clamped = Math.min(Math.max(index, 0), Math.max(0, list.total - 1));
      setActive(clamped);
      need(clamped, clamped + 1);
      const element = scroller.current;
      if (element !== null) {
        const top = clamped * ROW_PX;
        const headerPx = ROW_PX;
        if (top < element.scrollTop) element.scrollTop = top;
        else if (top + ROW_PX + headerPx + 40 > element.scrollTop + element.clientHeight)
          element.scrollTop = top + ROW_PX + headerPx + 40 - element.clientHeight;
      }
      const row = list.row(clamped);
      if (row !== undefined && profileOpen) setSelected({ site: row.site, name: row.name });
    },
    [list, need, profileOpen],
  );

  useEffect(() => {
    const key = (event: KeyboardEvent) => {
      if (document.querySelector("[role=dialog][aria-modal=true]") !== null) return;
      const target = event.target as HTMLElement;
      const inSearch = target === searchField.current;
      const typing = !inSearch && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.isContentEditable);
      if (event.key === "Escape") {
        if (inSearch) searchField.current?.blur();
        else if (profileOpen && !typing) setProfileOpen(false);
        return;
      }
      if (typing) return;
      if (event.key === "/" && !inSearch) {
        event.preventDefault();
        searchField.current?.focus();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        if (inSearch) searchField.current?.blur();
        const step = event.key === "ArrowDown" ? 1 : -1;
        const from = active ?? selectedIndex;
        moveTo(from === null ? 0 : from + step);
      } else if (event.key === "Enter" && active !== null && target.tagName !== "BUTTON" && target.tagName !== "A") {
        const row = list.row(active);
        if (row !== undefined) {
          event.preventDefault();
          open(row, active);
        }
      }
    };
    window.addEventListener("keydown", key);
    return () => window.removeEventListener("keydown", key);
  }, [active, selectedIndex, moveTo, list, open, profileOpen]);

  const noPlayersAtAll = first !== null && first.shelves !== null && first.shelves.everyone === 0 && site === null && shared.playersSeats === null && minHands === 0;
  const filtersSet = search !== "" || hasNote || label !== null || minHands > 0 || site !== null;
  const clearFilters = () => {
    setSearch("");
    setHasNote(false);
    setLabel(null);
    setMinHands(0);
    setSite(null);
  };
  const everyone = first?.shelves?.everyone ?? 0;
  const bySeats = new Map((first?.handsBySeats ?? []).map((entry) => [entry.seats, entry.hands]));
  const sizeLabel = (size: number | null) => {
    const base = size === null ? t("All tables") : tableSizeText(size);
    if (first === null) return base;
    const hands = size === null ? [...bySeats.values()].reduce((sum, count) => sum + count, 0) : (bySeats.get(size) ?? 0);
    return hands === 0 ? t("{{size}} · no hands", { size: base }) : t("{{size}} · {{n}} hands", { size: base, n: formatNumber(hands), count: hands });
  };
  const sites = KEPT_SITES.filter((one) => shared.sitesInUse.includes(one));
  if (sites.length === 0) sites.push("pokerstars");
  if (site !== null && !sites.includes(site)) sites.push(site);
  const docked = wide && !noPlayersAtAll;
  const colors = readStatColors(frame.pageValues.players);
  const toneStyle = {
    ...(colors.cold !== null && { "--color-tone-cold": colors.cold }),
    ...(colors.hot !== null && { "--color-tone-hot": colors.hot }),
  } as CSSProperties;

  const sortHeader = (key: string, label: string, title?: string, className?: string) => (
    <SortHeader
      label={label}
      title={title}
      sorted={sort.sort === key ? (sort.descending ? "descending" : "ascending") : undefined}
      onSort={() => setSort(nextPlayersSort(sort.sort, sort.descending, key))}
      className={cx("bg-surface px-2 py-2", className)}
    />
  );

  const rows = [];
  for (let index = firstRow; index < lastRow; index++) {
    const row = list.row(index);
    const isOpen = row !== undefined && selected !== null && profileOpen && row.site === selected.site && row.name === selected.name;
    rows.push(
      row === undefined ? (
        <tr key={`wait-${index}`} style={{ height: ROW_PX }} className="border-b border-border">
          <td colSpan={12} className="px-2">
            <span className="block h-3 w-1/2 animate-pulse rounded bg-contrast/10" />
          </td>
        </tr>
      ) : (
        <PlayerListRow
          key={`${row.site}\n${row.name}`}
          row={row}
          labelsShown={labelsShown}
          seats={shared.playersSeats}
          label={labelsShown ? labelOf(labels, row) : null}
          note={notes?.[playerKey(row.site, row.name)]?.note ?? null}
          index={index}
          marked={isOpen || active === index}
          you={screenNames.includes(row.name)}
          onOpen={open}
        />
      ),
    );
  }

  return (
    <div ref={page.box} className="flex flex-col gap-4" style={toneStyle} data-testid="players-page">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold">{t("Players")}</h1>
          <p className="text-sm text-text-muted" data-testid="players-count">
            {first === null ? t("Counting your hands…") : t("{{n}} players you have played with", { n: formatNumber(everyone), count: everyone })}
          </p>
        </div>
        <div className="flex items-end gap-3">
        <StatColorsButton
          colors={colors}
          description={t("The colors of the players' stats, here and in each player's profile. The HUD keeps its own, in Customize HUD.")}
          onChange={(next) => frame.setPageValue("players", { colors: next }, "Could not save the Players settings")}
        />
        <label className="relative block w-72">
          <Icon name="search" size={14} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-text-muted" />
          <input
            ref={searchField}
            type="search"
            value={search}
            spellCheck={false}
            aria-label={t("Search names and notes")}
            placeholder={t("Search names and notes")}
            onChange={(event) => setSearch(event.target.value)}
            className="h-10 w-full rounded-lg border border-border bg-surface pr-10 pl-9 text-sm placeholder:text-text-muted focus-visible:outline-2 focus-visible:outline-accent"
            data-testid="players-search"
          />
          <span className="absolute top-1/2 right-2 -translate-y-1/2">
            <KeyCap>/</KeyCap>
          </span>
        </label>
        </div>
      </div>
      <div className="flex flex-wrap items-center gap-3">
        <Select
          label={t("Poker site")}
          size="sm"
          value={site ?? "all"}
          options={[{ value: "all", label: t("All poker sites") }, ...sites.map((one) => ({ value: one, label: SITE_NAMES[one] }))]}
          onChange={(value) => setSite(value === "all" ? null : (value as SiteId))}
        />
        <Select
          label={t("Table size")}
          size="sm"
          value={shared.playersSeats === null ? "all" : String(shared.playersSeats)}
          options={[{ value: "all", label: sizeLabel(null) }, ...Array.from({ length: 9 }, (_, index) => ({ value: String(index + 2), label: sizeLabel(index + 2) }))]}
          onChange={(value) => shared.setPlayersSeats(value === "all" ? null : Number(value))}
        />
        <Select
          label={t("Hands at least")}
          size="sm"
          value={String(minHands)}
          options={[{ value: "0", label: t("Any") }, ...[10, 50, 100, 500].map((count) => ({ value: String(count), label: `${formatNumber(count)}+` }))]}
          onChange={(value) => setMinHands(Number(value))}
        />
        <label className="flex items-center gap-2 text-sm">
          <Switch checked={hasNote} onChange={setHasNote} aria-label={t("Has a note")} />
          {t("Has a note")}
        </label>
        {rules.anyClientOpen ? (
          <span className="text-xs text-text-muted">{t("Labels are hidden while a poker client is open.")}</span>
        ) : (
          labels !== null &&
          labels.colors.length > 0 && (
            <div role="group" aria-label={t("Label")} className="flex items-center gap-1 rounded-full border border-border px-2 py-1" data-testid="label-filter">
              {labels.colors.map((one) => (
                <button
                  key={one.id}
                  type="button"
                  aria-pressed={label === one.id}
                  title={t("Only {{label}}", { label: labelName(one) })}
                  onClick={() => setLabel(label === one.id ? null : one.id)}
                  className={cx(
                    "flex size-6 items-center justify-center rounded-full",
                    label === one.id && "ring-2 ring-accent",
                    label !== null && label !== one.id && "opacity-40",
                  )}
                >
                  <LabelDot color={one.color} name={t("Only {{label}}", { label: labelName(one) })} />
                </button>
              ))}
            </div>
          )
        )}
        {filtersSet && (
          <Button variant="ghost" size="sm" onClick={clearFilters}>
            <Icon name="funnel-x" />
            {t("Clear filters")}
          </Button>
        )}
        {first !== null && (
          <span className="ml-auto text-sm text-text-muted" data-testid="players-shown">
            {first.total === everyone
              ? t("{{count}} players", { count: first.total })
              : t("{{shown}} of {{all}}", { shown: formatNumber(first.total), all: formatNumber(everyone) })}
          </span>
        )}
      </div>
      <div className={cx("grid gap-4", docked && "grid-cols-[minmax(0,1fr)_26rem]")}>
        <div className="flex min-w-0 flex-col gap-2">
          <div
            ref={scroller}
            onScroll={measureScroll}
            className="@container h-[calc(100vh-17rem)] min-h-80 overflow-auto rounded-xl border border-border bg-surface"
            data-testid="players-list"
          >
            {first === null ? (
              <DelayedReveal>
                <p className="p-8 text-center text-sm text-text-muted">{t("Counting your hands…")}</p>
              </DelayedReveal>
            ) : noPlayersAtAll ? (
              <EmptyState
                image={<Icon name="users" size={56} strokeWidth={1.5} className="text-text-muted" />}
                title={t("No players yet")}
                text={t("Everyone you play with shows up here, with their stats, once your hands are in.")}
              >
                <Button onClick={() => frame.navigate("hands")}>{t("Go to Hands")}</Button>
              </EmptyState>
            ) : first.total === 0 ? (
              <div className="flex flex-col items-center gap-3 p-8 text-center text-sm text-text-muted">
                {shared.playersSeats !== null && everyone === 0 && minHands === 0 ? (
                  <>
                    <p>{t("No players at {{size}} tables: you have no hands there.", { size: tableSizeText(shared.playersSeats) })}</p>
                    <Button variant="secondary" size="sm" onClick={() => shared.setPlayersSeats(null)}>
                      {t("Show all tables")}
                    </Button>
                  </>
                ) : (
                  <>
                    <p>{t("No players match.")}</p>
                    {filtersSet && (
                      <Button variant="secondary" size="sm" onClick={clearFilters}>
                        {t("Clear filters")}
                      </Button>
                    )}
                  </>
                )}
              </div>
            ) : (
              <table className="w-full border-collapse text-sm tabular-nums">
                <thead className="sticky top-0 z-10 text-xs text-text-muted">
                  <tr className="border-b border-border text-left" style={{ height: ROW_PX }}>
                    {labelsShown && <th className="w-6 bg-surface" aria-hidden />}
                    {sortHeader("name", t("Player"))}
                    <th className="hidden bg-surface px-2 font-medium @[54rem]:table-cell" title={t("Where you met them")}>
                      {t("Site")}
                    </th>
                    {sortHeader("hands", t("Hands"), t("Hands together"), "text-right")}
                    {LIST_STATS.map((key) =>
                      sortHeader(key, STATS[key].label, statName(STATS[key]), cx("text-right", key === "cbet" && "hidden @[44rem]:table-cell", key === "wtsd" && "hidden @[48rem]:table-cell")),
                    )}
                    {sortHeader("lastSeen", t("Last seen"), t("When you last played with them"), "hidden @[62rem]:table-cell")}
                    <th className="bg-surface px-2">
                      <Icon name="sticky-note" size={14} aria-label={t("Note")} />
                    </th>
                  </tr>
                </thead>
                <tbody>
                  {firstRow > 0 && <tr style={{ height: firstRow * ROW_PX }} aria-hidden />}
                  {rows}
                  {lastRow < list.total && <tr style={{ height: (list.total - lastRow) * ROW_PX }} aria-hidden />}
                </tbody>
              </table>
            )}
          </div>
          <p className="flex flex-wrap gap-4 text-xs text-text-muted">
            <span className="flex items-center gap-1">
              <KeyCap>↑</KeyCap>
              <KeyCap>↓</KeyCap> {t("move")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>Enter</KeyCap> {t("open")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>Esc</KeyCap> {t("close")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>/</KeyCap> {t("search")}
            </span>
          </p>
        </div>
        {(docked || (profileOpen && selected !== null)) && (
          <PlayerProfile
            player={profileOpen ? selected : null}
            seats={shared.playersSeats}
            docked={docked}
            place={selectedIndex}
            total={list.total}
            you={selected !== null && screenNames.includes(selected.name)}
            clientOpen={rules.anyClientOpen}
            onClose={() => setProfileOpen(false)}
            onStep={(by) => selectedIndex !== null && moveTo(selectedIndex + by)}
            onHands={(filter) => shared.openHands(filter)}
            labels={labels}
            labelActions={labelActions}
            note={selected === null ? null : (notes?.[playerKey(selected.site, selected.name)] ?? null)}
            saveNote={saveNote}
          />
        )}
      </div>
    </div>
  );
}

interface PlayerListRowProps {
  row: PlayerRow;
  labelsShown: boolean;
  seats: number | null;
  label: LabelColor | null;
  note: string | null;
  index: number;
  marked: boolean;
  you: boolean;
  onOpen: (row: PlayerRow, index: number) => void;
}

// One row of the list; drawn again only when its own props change, so a
// scroll draws just the rows that come into view.
const PlayerListRow = memo(function PlayerListRow({ row, labelsShown, seats, label, note, index, marked, you, onOpen }: PlayerListRowProps) {
  return (
    <tr
      style={{ height: ROW_PX }}
      data-player={row.name}
      onClick={() => onOpen(row, index)}
      className={cx(
        "cursor-pointer border-b border-border",
        marked ? "bg-accent/10 shadow-[inset_3px_0_0_var(--color-accent)]" : "hover:bg-contrast/5",
      )}
    >
      {labelsShown && <td className="w-6 pl-2">{label !== null && <LabelDot color={label.color} name={t("Label: {{name}}", { name: labelName(label) })} />}</td>}
      <td className="max-w-56 px-2">
        <span className="flex items-center gap-2">
          <Avatar name={row.name} size={28} />
          <button
            type="button"
            className="truncate text-left font-medium hover:underline"
            onClick={(event) => {
              event.stopPropagation();
              onOpen(row, index);
            }}
          >
            {row.name}
          </button>
          {you && <span className="rounded bg-accent/15 px-1.5 text-xs text-accent">{t("You")}</span>}
        </span>
      </td>
      <td className="hidden px-2 text-text-muted @[54rem]:table-cell">{SITE_NAMES[row.site]}</td>
      <td className="px-2 text-right">{formatNumber(row.counters.hands)}</td>
      {LIST_STATS.map((key) => {
        const look = statLook(row.counters, key, seats);
        return (
          <td
            key={key}
            className={cx(
              "px-2 text-right",
              TONE_TEXT[look.tone],
              look.faded && "opacity-50",
              key === "cbet" && "hidden @[44rem]:table-cell",
              key === "wtsd" && "hidden @[48rem]:table-cell",
            )}
          >
            {statText(row.counters, key)}
          </td>
        );
      })}
      <td className="hidden px-2 text-text-muted @[62rem]:table-cell">{dayOfSighting(row.lastSeen)}</td>
      <td className="px-2 text-center text-text-muted" data-testid="player-note-mark">
        {note === null ? (
          <span className="opacity-50">·</span>
        ) : (
          <Tooltip content={<span className="whitespace-pre-line">{note}</span>}>
            <Icon name="sticky-note" size={14} aria-label={t("Has a note")} className="text-accent" />
          </Tooltip>
        )}
      </td>
    </tr>
  );
});
