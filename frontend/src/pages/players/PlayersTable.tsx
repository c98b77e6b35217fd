// The players list's table: only the rows in view (and 12 on each side) are
// drawn, between two spacer rows that keep the scroll height. It keeps the
// scroll position to itself, so scrolling draws the table alone and not the
// page around it, and the columns have fixed widths, so new rows never make
// the browser measure the whole table again.
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useState, type RefObject } from "react";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { SITE_NAMES } from "../../frame/siteNames";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { bandsForTableSize, statName, STATS, type BandsByStat } from "../../hud/catalogue";
import { TONE_TEXT } from "../../hud/StatExplanation";
import { LabelDot } from "../../records/LabelDot";
import { labelName, labelOf, playerKey, type LabelColor, type PlayerLabels, type PlayerNotes } from "../../records/playerRecords";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { SortHeader } from "../../ui/SortHeader";
import { Tooltip } from "../../ui/Tooltip";
import { Avatar } from "./PlayerProfile";
import { ASSUMED_VIEWPORT_PX, LIST_STATS, nextPlayersSort, OVERSCAN_ROWS, ROW_PX, statLook, statText, visibleRows, type PlayerRow } from "./playersLogic";
import type { PlayerList } from "./usePlayerList";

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

const HIDE_CB = "hidden @[44rem]:table-cell";
const HIDE_WTSD = "hidden @[48rem]:table-cell";
const HIDE_SITE = "hidden @[54rem]:table-cell";
const HIDE_SEEN = "hidden @[62rem]:table-cell";
const hiding = (key: string) => (key === "cbet" ? HIDE_CB : key === "wtsd" ? HIDE_WTSD : undefined);

const dayOfSighting = (lastSeen: PlayerRow["lastSeen"]) =>
  lastSeen === null ? "–" : dateFormatter({ month: "short", day: "numeric" }).format(siteTimeMoment(lastSeen));

export const PlayersTable = memo(function PlayersTable(props: PlayersTableProps) {
  const { list, scroller, labelsShown, labels, notes, seats, screenNames, openKey, active, sort, onSort, onOpen } = props;
  const [scroll, setScroll] = useState({ top: 0, height: 0 });
  const measure = useCallback(() => {
    const element = scroller.current;
    if (element !== null) setScroll({ top: element.scrollTop, height: element.clientHeight });
  }, [scroller]);
  useLayoutEffect(measure, [measure, list.key]);
  useEffect(() => {
    const element = scroller.current;
    if (element === null) return;
    element.addEventListener("scroll", measure, { passive: true });
    return () => element.removeEventListener("scroll", measure);
  }, [scroller, measure]);
  const { first, last } = visibleRows(scroll.top, scroll.height, list.total);
  const { need } = list;
  useEffect(() => need(first, last), [need, first, last, list.key]);
  const bands = useMemo(() => bandsForTableSize(null, seats), [seats]);

  // Rows are keyed by their slot in the drawn window rather than by player:
  // a row that scrolls out is reused for the one that scrolls in, so a scroll
  // changes the texts of a few rows instead of building new ones.
  const drawn = Math.ceil((scroll.height > 0 ? scroll.height : ASSUMED_VIEWPORT_PX) / ROW_PX) + 2 * OVERSCAN_ROWS + 2;
  const slotOf = (index: number) => index % drawn;
  const rows = [];
  for (let index = first; index < last; index++) {
    const row = list.row(index);
    if (row === undefined) {
      rows.push(
        <tr key={`wait-${slotOf(index)}`} style={{ height: ROW_PX }} className="border-b border-border">
          <td colSpan={12} className="px-2">
            <span className="block h-3 w-1/2 animate-pulse rounded bg-contrast/10" />
          </td>
        </tr>,
      );
      continue;
    }
    const key = playerKey(row.site, row.name);
    rows.push(
      <PlayerListRow
        key={slotOf(index)}
        row={row}
        labelsShown={labelsShown}
        bands={bands}
        label={labelsShown ? labelOf(labels, row) : null}
        note={notes?.[key]?.note ?? null}
        index={index}
        marked={openKey === key || active === index}
        you={screenNames.includes(row.name)}
        onOpen={onOpen}
      />,
    );
  }

  return (
    <table className="w-full table-fixed border-collapse text-sm tabular-nums">
      <PlayersTableHead labelsShown={labelsShown} sort={sort} onSort={onSort} />
      <tbody>
        {first > 0 && <tr style={{ height: first * ROW_PX }} aria-hidden />}
        {rows}
        {last < list.total && <tr style={{ height: (list.total - last) * ROW_PX }} aria-hidden />}
      </tbody>
    </table>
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
      className={cx("bg-surface px-2 py-2", className)}
    />
  );
  return (
    <thead className="sticky top-0 z-10 text-xs text-text-muted">
      <tr className="border-b border-border text-left" style={{ height: ROW_PX }}>
        {labelsShown && <th className="w-6 bg-surface" aria-hidden />}
        {header("name", t("Player"))}
        <th className={cx("w-28 bg-surface px-2 font-medium", HIDE_SITE)} title={t("Where you met them")}>
          {t("Site")}
        </th>
        {header("hands", t("Hands"), t("Hands together"), "w-20 text-right")}
        {LIST_STATS.map((key) => header(key, STATS[key].label, statName(STATS[key]), cx("w-16 text-right", hiding(key))))}
        {header("lastSeen", t("Last seen"), t("When you last played with them"), cx("w-24", HIDE_SEEN))}
        <th className="w-10 bg-surface px-2">
          <Icon name="sticky-note" size={14} aria-label={t("Note")} />
        </th>
      </tr>
    </thead>
  );
});

interface PlayerListRowProps {
  row: PlayerRow;
  labelsShown: boolean;
  bands: BandsByStat;
  label: LabelColor | null;
  note: string | null;
  index: number;
  marked: boolean;
  you: boolean;
  onOpen: (row: PlayerRow, index: number) => void;
}

// One row of the list; drawn again only when its own props change, so a
// scroll draws just the rows that come into view.
const PlayerListRow = memo(function PlayerListRow({ row, labelsShown, bands, label, note, index, marked, you, onOpen }: PlayerListRowProps) {
  return (
    <tr
      style={{ height: ROW_PX }}
      data-player={row.name}
      onClick={() => onOpen(row, index)}
      className={cx("cursor-pointer border-b border-border", marked ? "bg-accent/10 shadow-[inset_3px_0_0_var(--color-accent)]" : "hover:bg-contrast/5")}
    >
      {labelsShown && <td className="pl-2">{label !== null && <LabelDot color={label.color} name={t("Label: {{name}}", { name: labelName(label) })} />}</td>}
      <td className="px-2">
        <span className="flex min-w-0 items-center gap-2">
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
      <td className={cx("truncate px-2 text-text-muted", HIDE_SITE)}>{SITE_NAMES[row.site]}</td>
      <td className="px-2 text-right">{formatNumber(row.counters.hands)}</td>
      {LIST_STATS.map((key) => {
        const look = statLook(row.counters, key, null, null, bands[key]);
        return (
          <td key={key} className={cx("px-2 text-right", TONE_TEXT[look.tone], look.faded && "opacity-50", hiding(key))}>
            {statText(row.counters, key)}
          </td>
        );
      })}
      <td className={cx("px-2 text-text-muted", HIDE_SEEN)}>{dayOfSighting(row.lastSeen)}</td>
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
