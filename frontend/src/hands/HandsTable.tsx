// The table of hands shared by the Hands and Sessions pages: the fixed
// columns, the optional ones the user chose as far as they fit, sortable
// headers, and rows that open their hand on a click, Enter or Space, with the
// up and down arrows moving between them.
import type { KeyboardEvent } from "react";
import { useElementSize } from "../ui/useElementSize";
import { formatSignedAmount, type Currency } from "../frame/format";
import { t } from "../frame/i18n/strings";
import { SITE_NAMES } from "../frame/siteNames";
import type { HandColumn } from "../frame/sharedPages";
import { dateFormatter, siteTimeMoment } from "../frame/time/dates";
import { cx } from "../ui/classes";
import { Icon } from "../ui/Icon";
import { SortHeader } from "../ui/SortHeader";
import { CardFace } from "../pages/odds/CardFace";
import { bigBlindsText, positionLabel, stakesText, tableSizeText } from "./handFormats";
import { nextOrder, ORDER_GROUPS, orderArrow, showsBigBlinds, type HandOrder, type SortColumn } from "./handOrders";
import {
  finalHand,
  netInBigBlinds,
  orderedCards,
  preflopLine,
  preflopSpot,
  streetCards,
  streetLine,
  type HandSummary,
} from "./handSummary";
import { COLUMN_TEXTS, columnsShown, FIXED_WIDTH } from "./handColumns";

export interface HandsTableProps {
  hands: readonly HandSummary[];
  chosen: readonly HandColumn[];
  order: HandOrder;
  onOrder: (order: HandOrder) => void;
  shownCurrency: Currency | null;
  openId: number | null;
  onOpen: (hand: HandSummary, index: number) => void;
  /** A right-click on a row: the hand full screen. */
  onFullScreen?: (hand: HandSummary, index: number) => void;
}

/** The hands table. */
export function HandsTable({ hands, chosen, order, onOrder, shownCurrency, openId, onOpen, onFullScreen }: HandsTableProps) {
  const { box, width, measured } = useElementSize();
  const shown = columnsShown(chosen, measured ? width : null);
  const header = (column: SortColumn, label: string, align: "start" | "end" = "start", extra?: string) => (
    <SortHeader
      label={extra === undefined ? label : `${label} · ${extra}`}
      title={t(ORDER_GROUPS[column].title)}
      hint={column === "flop" || column === "turn" || column === "river" ? t("Cards dealt after you folded are faded.") : undefined}
      sorted={orderArrow(order, column)}
      onSort={() => onOrder(nextOrder(order, column))}
      align={align}
      className="px-2 py-2"
    />
  );
  const flopExtra = order === "flopSuited" ? t("suits") : order === "flopConnected" ? t("straight") : undefined;
  const move = (event: KeyboardEvent<HTMLTableRowElement>, hand: HandSummary, index: number) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onOpen(hand, index);
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const row = event.currentTarget;
      const next = (event.key === "ArrowDown" ? row.nextElementSibling : row.previousElementSibling) as HTMLElement | null;
      next?.focus();
    }
  };
  return (
    <div ref={box} className="w-full overflow-x-auto">
      <table className="w-full border-collapse text-sm tabular-nums" style={{ minWidth: FIXED_WIDTH }} data-testid="hands-table">
        <thead className="text-xs text-text-muted">
          <tr className="border-b border-border text-left">
            {header("when", t("When"))}
            {shown.site && header("site", t("Site"))}
            {header("table", t("Table"))}
            {header("cards", t("Cards"))}
            {shown.seat && header("seat", t("Seat"))}
            {shown.optional.includes("preflop") && header("preflop", t(COLUMN_TEXTS.preflop.label))}
            {shown.optional.includes("finalHand") && <th className="px-2 py-2 font-medium">{t(COLUMN_TEXTS.finalHand.label)}</th>}
            {shown.optional.includes("flop") && header("flop", t(COLUMN_TEXTS.flop.label), "start", flopExtra)}
            {shown.optional.includes("turn") && header("turn", t(COLUMN_TEXTS.turn.label))}
            {shown.optional.includes("river") && header("river", t(COLUMN_TEXTS.river.label))}
            {header("result", t("Result"), "end")}
          </tr>
        </thead>
        <tbody>
          {hands.map((hand, index) => (
            <HandRow
              key={hand.id}
              hand={hand}
              shown={shown}
              open={hand.id === openId}
              bigBlinds={showsBigBlinds(order)}
              shownCurrency={shownCurrency}
              onOpen={() => onOpen(hand, index)}
              onFullScreen={onFullScreen === undefined ? undefined : () => onFullScreen(hand, index)}
              onKeyDown={(event) => move(event, hand, index)}
            />
          ))}
        </tbody>
      </table>
    </div>
  );
}

interface HandRowProps {
  hand: HandSummary;
  shown: ReturnType<typeof columnsShown>;
  open: boolean;
  bigBlinds: boolean;
  shownCurrency: Currency | null;
  onOpen: () => void;
  onFullScreen?: () => void;
  onKeyDown: (event: KeyboardEvent<HTMLTableRowElement>) => void;
}

function HandRow({ hand, shown, open, bigBlinds, shownCurrency, onOpen, onFullScreen, onKeyDown }: HandRowProps) {
  const moment = siteTimeMoment(hand.playedAt);
  const hero = hand.hero;
  const currency = hand.currency === null ? null : (shownCurrency ?? hand.currency);
  const net = hero?.net ?? 0;
  const bb = bigBlinds ? netInBigBlinds(hand) : null;
  const final = shown.optional.includes("finalHand") ? finalHand(hand) : null;
  const tableName = hand.tournament !== null && hand.table === "" ? t("Tournament #{{id}}", { id: hand.tournament.id }) : hand.table;
  const street = (name: "flop" | "turn" | "river") => (
    <td className="px-2 py-2 align-top">
      <span className="flex gap-0.5">
        {streetCards(hand, name).map(({ card, faded }) => (
          <CardFace key={card} card={card} width={20} className={faded ? "opacity-40" : undefined} />
        ))}
      </span>
      <span className="block truncate text-xs text-text-muted">{streetLine(hero?.postflop?.[name])}</span>
    </td>
  );
  return (
    <tr
      tabIndex={0}
      data-hand={hand.id}
      aria-selected={open}
      onClick={onOpen}
      onContextMenu={
        onFullScreen === undefined
          ? undefined
          : (event) => {
              event.preventDefault();
              onFullScreen();
            }
      }
      onKeyDown={onKeyDown}
      className={cx(
        "cursor-pointer border-b border-border last:border-b-0 focus-visible:outline-2 focus-visible:-outline-offset-2 focus-visible:outline-accent",
        open ? "bg-accent/10" : "hover:bg-contrast/5",
      )}
    >
      <td className="px-2 py-2 align-top whitespace-nowrap">
        <span className="block">{dateFormatter({ hour: "numeric", minute: "2-digit" }).format(moment)}</span>
        <span className="block text-xs text-text-muted">{dateFormatter({ month: "short", day: "numeric" }).format(moment)}</span>
      </td>
      {shown.site && <td className="px-2 py-2 align-top text-text-muted">{SITE_NAMES[hand.site]}</td>}
      <td className="max-w-48 px-2 py-2 align-top">
        <span className="block truncate" title={tableName}>
          {tableName}
        </span>
        <span className="flex items-center gap-1 truncate text-xs text-text-muted">
          {stakesText(hand)} · {tableSizeText(hand.maxSeats)}
          {hand.source === "imported" && (
            <>
              {" · "}
              <Icon name="folder-input" size={12} />
              {t("Imported")}
            </>
          )}
        </span>
      </td>
      <td className="px-2 py-2 align-top">
        <span className="flex gap-0.5">
          {orderedCards(hero?.cards ?? []).map((card) => (
            <CardFace key={card} card={card} width={22} />
          ))}
        </span>
      </td>
      {shown.seat && <td className="px-2 py-2 align-top text-text-muted">{hero === null ? "" : positionLabel(hero.position)}</td>}
      {shown.optional.includes("preflop") && (
        <td className="px-2 py-2 align-top">
          <span className="block truncate">{preflopLine(hero)}</span>
          <span className="block truncate text-xs text-text-muted">{preflopSpot(hero)}</span>
        </td>
      )}
      {final !== null && (
        <td className="px-2 py-2 align-top">
          <span className={cx("block truncate", final.muted && "text-text-muted")}>{final.main}</span>
          {final.detail !== null && <span className="block truncate text-xs text-text-muted">{final.detail}</span>}
        </td>
      )}
      {shown.optional.includes("flop") && street("flop")}
      {shown.optional.includes("turn") && street("turn")}
      {shown.optional.includes("river") && street("river")}
      <td className="px-2 py-2 text-right align-top whitespace-nowrap">
        <span className="inline-flex items-center gap-1">
          {hero?.showdown === true && (
            <span title={t("Went to showdown")} className="text-text-muted">
              <Icon name="eye" size={12} aria-label={t("Went to showdown")} />
            </span>
          )}
          <span className={net > 0 ? "text-positive" : net < 0 ? "text-negative" : "text-text-muted"}>{formatSignedAmount(net, currency)}</span>
        </span>
        {bb !== null && <span className="block text-xs text-text-muted">{bigBlindsText(bb)}</span>}
      </td>
    </tr>
  );
}
