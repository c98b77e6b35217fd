// The players list: only the rows in view (and 12 on each side once the
// scroll rests) are drawn, inside a body as tall as the whole list. Each
// drawn row keeps its element for as long as the list is shown: a row that
// scrolls out is moved, by its own position, to the place of the one that
// scrolls in and takes its texts, so a scroll changes a few texts rather than
// building rows, and no row is ever moved in the document. The rows are
// contained boxes of fixed-width cells set side by side as inline blocks
// rather than flexible boxes: a changed text then lays out its own cell alone,
// where a flexible row laid out all its cells again, which without a graphics
// processor made a scroll's frame several times dearer. While a scroll
// outruns the view, nothing new is drawn: rows drawn for one frame would be
// out of view by the next. The rows are not left to content-visibility: the
// engine then laid out again every row that came near the view, changed or
// not, and a fast scroll over drawn rows cost twice as much a frame.
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, useSyncExternalStore, type RefObject } from "react";
import { t } from "../../frame/i18n/strings";
import { SITE_NAMES } from "../../frame/siteNames";
import { bandsForTableSize, statName, STATS, type BandsByStat } from "../../hud/catalogue";
import { TONE_TEXT } from "../../hud/StatExplanation";
import { LabelDot } from "../../records/LabelDot";
import { labelName, labelOf, playerKey, type LabelColor, type PlayerLabels, type PlayerNotes } from "../../records/playerRecords";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { SortHeader } from "../../ui/SortHeader";
import { Tooltip } from "../../ui/Tooltip";
import { Avatar } from "./PlayerProfile";
import { drawnRowCount, LIST_STATS, nextPlayersSort, outrunsView, ROW_PX, rowsNearView, settledSlots, visibleRows, type PlayerRow } from "./playersLogic";
import { rowLook } from "./rowLooks";
import type { PlayerList } from "./usePlayerList";
import { useRestingScroll } from "./useRestingScroll";

export interface PlayersTableProps {
  list: PlayerList;
  scroller: RefObject<HTMLDivElement | null>;
  labelsShown: boolean;
  labels: PlayerLabels | null;
  notes: PlayerNotes | null;
  seats: number | null;
  screenNames: readonly string[];
  /** The key of the player whose profile is open, if any. */
  openKey: string | null;
  active: number | null;
  sort: { sort: string; descending: boolean };
  onSort: (sort: { sort: string; descending: boolean }) => void;
  onOpen: (row: PlayerRow, index: number) => void;
}

const HIDE_CB = "hidden @[44rem]:inline-block";
const HIDE_WTSD = "hidden @[48rem]:inline-block";
const HIDE_SITE = "hidden @[54rem]:inline-block";
const HIDE_SEEN = "hidden @[62rem]:inline-block";
// Faded values take a paler colour rather than opacity: without a graphics
// processor every element drawn at partial opacity is painted into a layer
// of its own and blended back, which made each frame of a scroll far dearer.
const FADED_TEXT = "text-text/50";
// The widths of the columns; the player's column takes the rest.
const LABEL_W = "w-6 shrink-0";
const SITE_W = "w-28 shrink-0";
const HANDS_W = "w-20 shrink-0";
const STAT_W = "w-16 shrink-0";
const SEEN_W = "w-24 shrink-0";
const NOTE_W = "w-10 shrink-0";
// A cell's look; `cell` adds its display, which a column hidden on narrow
// boxes takes from its hiding class alone (a plain inline-block beside
// "hidden" would win over it and show the column).
const CELL = "truncate px-2 align-top";
const cell = (hide?: string) => hide ?? "inline-block";
// The fixed columns' widths summed at each width of the box (the hands, four
// statistics always shown and the note; then CB, WTSD, the site and the last
// sighting as they show): the player's column takes what they leave.
const FIXED_WIDTHS = "[--fixed:23.5rem] @[44rem]:[--fixed:27.5rem] @[48rem]:[--fixed:31.5rem] @[54rem]:[--fixed:38.5rem] @[62rem]:[--fixed:44.5rem]";
const NAME_W = "w-[calc(100%_-_var(--fixed))]";
const NAME_W_LABELLED = "w-[calc(100%_-_var(--fixed)_-_1.5rem)]";
const hiding = (key: string) => (key === "cbet" ? HIDE_CB : key === "wtsd" ? HIDE_WTSD : undefined);

export const PlayersTable = memo(function PlayersTable(props: PlayersTableProps) {
  const { list, scroller, labelsShown, labels, notes, seats, screenNames, openKey, active, sort, onSort, onOpen } = props;
  const [scroll, setScroll] = useState({ top: 0, height: 0, step: 0, at: 0, outrun: false });
  // A measure that finds the box as it was draws nothing again, as when a
  // new list comes in at the top of a list already at the top.
  const measure = useCallback(() => {
    const element = scroller.current;
    if (element === null) return;
    const top = element.scrollTop;
    const height = element.clientHeight;
    const at = performance.now();
    setScroll((was) => {
      if (was.top === top && was.height === height) return was;
      const step = was.height === height ? top - was.top : 0;
      return { top, height, step, at, outrun: outrunsView(step, was.step, at - was.at, height) };
    });
  }, [scroller]);
  useLayoutEffect(measure, [measure, list.key]);
  useEffect(() => {
    const element = scroller.current;
    if (element === null) return;
    element.addEventListener("scroll", measure, { passive: true });
    return () => element.removeEventListener("scroll", measure);
  }, [scroller, measure]);
  // A page that arrives draws the list's rows again; only those it fills change.
  useSyncExternalStore(list.subscribe, list.version);
  const { first, last } = visibleRows(scroll.top, scroll.height, list.total);
  const { need } = list;
  useEffect(() => need(first, last), [need, first, last, list.key]);
  const bands = useMemo(() => bandsForTableSize(null, seats), [seats]);

  // Each drawn row has a slot, its place in the list modulo the number of
  // rows drawn; the slots are drawn in their own order, so that a row
  // changing places only moves by its position, never in the document.
  // The overscan is drawn once the scroll rests.
  const settled = useRestingScroll(scroll);
  const count = drawnRowCount(scroll.height);
  const shown = useRef<{ key: string | null; count: number; slots: (number | undefined)[]; rows: (PlayerRow | undefined)[] }>({
    key: null,
    count: 0,
    slots: [],
    rows: [],
  });
  // Once the overscan has caught up, an element left without a row shows nothing.
  const before = settled === scroll || shown.current.key !== list.key || shown.current.count !== count ? [] : shown.current.slots;
  const view = rowsNearView(scroll.top, scroll.height, list.total);
  const around = visibleRows(settled.top, settled.height, list.total);
  // While the scroll outruns the view, every element keeps what it shows
  // (a list at rest has no elements held from before).
  const outrun = scroll.outrun && before.length === count;
  const slots = outrun ? before : settledSlots({ first, last }, view, around, count, before);
  const shownRows: (PlayerRow | undefined)[] = [];
  useLayoutEffect(() => {
    shown.current = { key: list.key, count, slots, rows: shownRows };
  });
  const rows = [];
  for (let slot = 0; slot < slots.length; slot++) {
    const index = slots[slot];
    if (index === undefined) continue;
    // An element kept out of sight keeps its row as it was: a page that
    // arrives meanwhile fills it once it comes back into the window.
    const kept = outrun || (before[slot] === index && !(index >= view.first && index < view.last) && !(index >= around.first && index < around.last));
    const row = kept ? shown.current.rows[slot] : list.row(index);
    shownRows[slot] = row;
    const key = row === undefined ? null : playerKey(row.site, row.name);
    rows.push(
      <PlayerListRow
        key={slot}
        row={row}
        labelsShown={labelsShown}
        bands={bands}
        label={labelsShown && row !== undefined ? labelOf(labels, row) : null}
        note={key === null ? null : (notes?.[key]?.note ?? null)}
        index={index}
        marked={(key !== null && openKey === key) || active === index}
        you={row !== undefined && screenNames.includes(row.name)}
        onOpen={onOpen}
      />,
    );
  }

  return (
    <div role="table" aria-rowcount={list.total + 1} className="w-full text-sm tabular-nums">
      <PlayersTableHead labelsShown={labelsShown} sort={sort} onSort={onSort} />
      <div role="rowgroup" className={cx("relative", FIXED_WIDTHS)} style={{ height: list.total * ROW_PX }}>
        {rows}
      </div>
    </div>
  );
});

// The header row; it does not change while the list scrolls.
const PlayersTableHead = memo(function PlayersTableHead({ labelsShown, sort, onSort }: Pick<PlayersTableProps, "labelsShown" | "sort" | "onSort">) {
  const header = (key: string, label: string, title?: string, className?: string) => (
    <SortHeader
      key={key}
      label={label}
      title={title}
      sorted={sort.sort === key ? (sort.descending ? "descending" : "ascending") : undefined}
      onSort={() => onSort(nextPlayersSort(sort.sort, sort.descending, key))}
      as="div"
      className={cx("px-2", className)}
    />
  );
  return (
    <div role="rowgroup" className="sticky top-0 z-10 bg-surface text-xs text-text-muted">
      <div role="row" aria-rowindex={1} className="flex items-center border-b border-border text-left" style={{ height: ROW_PX }}>
        {labelsShown && <div className={LABEL_W} aria-hidden />}
        {header("name", t("Player"), undefined, "min-w-0 flex-1")}
        <div role="columnheader" className={cx(SITE_W, "px-2 font-medium", HIDE_SITE)} title={t("Where you met them")}>
          {t("Site")}
        </div>
        {header("hands", t("Hands"), t("Hands together"), cx(HANDS_W, "text-right"))}
        {LIST_STATS.map((key) => header(key, STATS[key].label, statName(STATS[key]), cx(STAT_W, "text-right", hiding(key))))}
        {header("lastSeen", t("Last seen"), t("When you last played with them"), cx(SEEN_W, HIDE_SEEN))}
        <div role="columnheader" className={cx(NOTE_W, "px-2")}>
          <Icon name="sticky-note" size={14} aria-label={t("Note")} />
        </div>
      </div>
    </div>
  );
});

interface PlayerListRowProps {
  /** The row's data, or undefined while its page has not arrived. */
  row: PlayerRow | undefined;
  labelsShown: boolean;
  bands: BandsByStat;
  label: LabelColor | null;
  note: string | null;
  index: number;
  marked: boolean;
  you: boolean;
  onOpen: (row: PlayerRow, index: number) => void;
}

// A drawn row, placed by its index; drawn again only when its own props
// change, so a scroll draws just the rows that come into view. A row whose
// page has not arrived has the same cells, empty, with a pulsing bar for the
// name: when its page comes, the row takes its texts rather than being built.
const PlayerListRow = memo(function PlayerListRow({ row, labelsShown, bands, label, note, index, marked, you, onOpen }: PlayerListRowProps) {
  const place = { top: index * ROW_PX, height: ROW_PX, contain: "strict" } as const;
  const look = row === undefined ? null : rowLook(row, bands);
  return (
    <div
      role="row"
      aria-rowindex={index + 2}
      style={place}
      data-player={row?.name}
      data-waiting={row === undefined ? "" : undefined}
      onClick={row === undefined ? undefined : () => onOpen(row, index)}
      className={cx(
        "absolute inset-x-0 border-b border-border leading-[43px] whitespace-nowrap",
        row !== undefined && (marked ? "cursor-pointer bg-accent/10 shadow-[inset_3px_0_0_var(--color-accent)]" : "cursor-pointer hover:bg-contrast/5"),
      )}
    >
      {labelsShown && (
        <div role="cell" className={cx(LABEL_W, "inline-block pl-2 align-top")}>
          {label !== null && <LabelDot color={label.color} name={t("Label: {{name}}", { name: labelName(label) })} className="align-middle" />}
        </div>
      )}
      <div role="cell" className={cx(labelsShown ? NAME_W_LABELLED : NAME_W, "inline-block overflow-hidden px-2 align-top")}>
        {row === undefined || look === null ? (
          <span className="inline-block h-3 w-1/2 animate-pulse-tint rounded bg-contrast/10 align-middle" />
        ) : (
          <>
            <Avatar name={row.name} size={28} look={look.avatar} inline />
            <button
              type="button"
              className={cx(
                "ml-2 inline-block truncate text-left align-middle leading-5 font-medium hover:underline",
                you ? "max-w-[calc(100%_-_5.5rem)]" : "max-w-[calc(100%_-_2.25rem)]",
              )}
              onClick={(event) => {
                event.stopPropagation();
                onOpen(row, index);
              }}
            >
              {row.name}
            </button>
            {you && <span className="ml-2 rounded bg-accent/15 px-1.5 align-middle text-xs leading-5 text-accent">{t("You")}</span>}
          </>
        )}
      </div>
      <div role="cell" className={cx(SITE_W, CELL, cell(HIDE_SITE), "text-text-muted")}>
        {row === undefined ? null : SITE_NAMES[row.site]}
      </div>
      <div role="cell" className={cx(HANDS_W, CELL, cell(), "text-right")}>
        {look?.hands}
      </div>
      {LIST_STATS.map((id, at) => {
        const stat = look?.stats[at];
        return (
          <div role="cell" key={id} className={cx(STAT_W, CELL, cell(hiding(id)), "text-right", stat !== undefined && (stat.faded ? FADED_TEXT : TONE_TEXT[stat.tone]))}>
            {stat?.text}
          </div>
        );
      })}
      <div role="cell" className={cx(SEEN_W, CELL, cell(HIDE_SEEN), "text-text-muted")}>
        {look?.seen}
      </div>
      <div role="cell" className={cx(NOTE_W, "inline-block px-2 text-center align-top text-text-muted")} data-testid="player-note-mark">
        {row === undefined ? null : note === null ? (
          <span className="text-text-muted/50">·</span>
        ) : (
          <Tooltip content={<span className="whitespace-pre-line">{note}</span>} className="align-middle">
            <Icon name="sticky-note" size={14} aria-label={t("Has a note")} className="text-accent" />
          </Tooltip>
        )}
      </div>
    </div>
  );
});
