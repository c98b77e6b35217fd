// The action log beside the table: the deal, each street and each show as a
// row of its own, the players' actions between them as small tables. The
// current step is highlighted and kept in view; a click on a row, or Enter or
// Space on it, goes to that step.
import { useLayoutEffect, useMemo, useRef, type KeyboardEvent, type ReactNode } from "react";
import { RichText } from "../../frame/i18n/RichText";
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { PlayingCard } from "../cards/PlayingCard";
import type { ReplayFrame } from "../model/frames";
import { formatAmount, useAmounts, type AmountsFrame } from "../settings/amounts";
import { lookOf, type PlayerLooks } from "../table/playerLooks";
import { stepWord, TONE_COLORS } from "./stepWords";

export interface ActionLogProps {
  frames: readonly ReplayFrame[];
  looks: PlayerLooks;
  heroPlayer: string | null;
  index: number;
  onSeek: (index: number) => void;
}

type Group = { kind: "row"; at: number } | { kind: "table"; rows: number[] };

// Deals, streets and shows stand alone; the actions between them are grouped.
function groups(frames: readonly ReplayFrame[]): Group[] {
  const out: Group[] = [];
  frames.forEach((frame, at) => {
    const kind = frame.event.kind;
    if (kind === "deal" || kind === "street" || kind === "show") {
      out.push({ kind: "row", at });
      return;
    }
    const last = out[out.length - 1];
    if (last?.kind === "table") last.rows.push(at);
    else out.push({ kind: "table", rows: [at] });
  });
  return out;
}

function Cards({ cards }: { cards: readonly string[] }) {
  return (
    <span className="inline-flex gap-0.5 align-middle">
      {cards.map((card) => (
        <PlayingCard key={card} card={card} size="sm" />
      ))}
    </span>
  );
}

function details(frame: ReplayFrame, amounts: AmountsFrame): ReactNode {
  const event = frame.event;
  if (event.kind === "raise")
    return (
      <>
        {formatAmount(event.by, amounts)} <span className="text-text-muted">→</span> {formatAmount(event.to, amounts)}
      </>
    );
  if (event.kind === "post" || event.kind === "call" || event.kind === "bet" || event.kind === "uncalled" || event.kind === "collect")
    return formatAmount(event.amount, amounts);
  return null;
}

/** The log. */
// A deal, a street or a show: its word and its cards.
function standAlone(frame: ReplayFrame, looks: PlayerLooks, heroPlayer: string | null, amounts: AmountsFrame): ReactNode {
  const event = frame.event;
  if (event.kind === "deal")
    return (
      <>
        <span className="font-semibold">{t("Dealt")}</span>
        {event.cards !== null && <Cards cards={event.cards} />}
        {event.antes > 0 && <span className="text-text-muted">{t("antes {{amount}} in the pot", { amount: formatAmount(event.antes, amounts) })}</span>}
      </>
    );
  if (event.kind === "street")
    return (
      <>
        <span className="font-semibold">{stepWord(frame).word}</span>
        <Cards cards={event.cards} />
      </>
    );
  if (event.kind !== "show") return null;
  const look = lookOf(looks, frame.actor);
  const name = (children: ReactNode) => (
    <span className="font-semibold" style={{ color: look.color }}>
      {children}
    </span>
  );
  return (
    <>
      <span>
        {frame.actor === heroPlayer ? (
          <RichText text="<name>You</name> show" tags={{ name }} />
        ) : (
          <RichText text="<name>{{name}}</name> shows" values={{ name: look.name }} tags={{ name }} />
        )}
      </span>
      {event.cards.length > 0 && <Cards cards={event.cards} />}
    </>
  );
}

export function ActionLog({ frames, looks, heroPlayer, index, onSeek }: ActionLogProps) {
  const amounts = useAmounts();
  const list = useRef<HTMLDivElement>(null);
  const grouped = useMemo(() => groups(frames), [frames]);

  useLayoutEffect(() => {
    const box = list.current;
    const row = box?.querySelector<HTMLElement>(`[data-log-step="${index}"]`);
    if (box === null || box === undefined || row === null || row === undefined) return;
    const top = row.offsetTop - box.offsetTop;
    if (top < box.scrollTop) box.scrollTop = top;
    else if (top + row.offsetHeight > box.scrollTop + box.clientHeight) box.scrollTop = top + row.offsetHeight - box.clientHeight;
  }, [index]);

  // What each row shows is made once per hand and amounts: a step changes only
  // which row is current, so the rows' insides are not drawn again.
  const insides = useMemo(() => {
    const made = new Map<number, ReactNode>();
    for (const group of grouped) {
      if (group.kind === "table") {
        for (const at of group.rows) {
          const frame = frames[at];
          const look = lookOf(looks, frame.actor);
          const { word, tone } = stepWord(frame, true);
          made.set(
            at,
            <>
              <td className="rounded-l-md py-1 pl-2">
                <span className="inline-block max-w-28 truncate rounded px-1.5 py-0.5 text-xs font-semibold" style={{ color: look.color, background: `color-mix(in oklch, ${look.color} 16%, transparent)` }}>
                  {look.name}
                </span>
              </td>
              <td className="py-1">
                <span className="rounded px-1.5 py-0.5 text-xs font-semibold" style={{ color: TONE_COLORS[tone], background: `color-mix(in oklch, ${TONE_COLORS[tone]} 14%, transparent)` }}>
                  {word}
                </span>
              </td>
              <td className="rounded-r-md py-1 pr-2 text-right tabular-nums">{details(frame, amounts)}</td>
            </>,
          );
        }
        continue;
      }
      made.set(group.at, <div className="flex flex-wrap items-center gap-2 px-2 py-1.5">{standAlone(frames[group.at], looks, heroPlayer, amounts)}</div>);
    }
    return made;
  }, [grouped, frames, looks, heroPlayer, amounts]);

  const rowProps = (at: number) => ({
    tabIndex: 0,
    "aria-label": frames[at].caption,
    "aria-current": at === index ? ("step" as const) : undefined,
    onClick: () => onSeek(at),
    onKeyDown: (event: KeyboardEvent) => {
      if (event.key !== "Enter" && event.key !== " ") return;
      event.preventDefault();
      event.stopPropagation();
      onSeek(at);
    },
    "data-log-step": at,
    className: cx(
      "cursor-pointer rounded-md outline-none focus-visible:ring-2 focus-visible:ring-accent",
      at === index ? "bg-accent/15" : "hover:bg-contrast/5",
      at > index && "opacity-55",
    ),
  });

  return (
    <div ref={list} role="list" aria-label={t("Action log")} className="flex h-full flex-col gap-2 overflow-y-auto p-3 text-sm" data-action-log>
      {grouped.map((group, order) =>
        group.kind === "table" ? (
          <table key={order} className="w-full border-separate border-spacing-y-0.5">
            <tbody>
              {group.rows.map((at) => (
                <tr key={at} role="listitem" {...rowProps(at)}>
                  {insides.get(at)}
                </tr>
              ))}
            </tbody>
          </table>
        ) : (
          <div key={order} role="listitem" {...rowProps(group.at)}>
            {insides.get(group.at)}
          </div>
        ),
      )}
    </div>
  );
}
