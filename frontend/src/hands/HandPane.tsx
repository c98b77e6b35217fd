// The pane of one opened hand: its table, stakes and time, its place in the
// list, previous and next hand, the hand written out as readable text with its
// money in the shown currency, and the counters of the players seated at it.
// Docked beside the list on a wide window (with the mascot while no hand is
// open), else a dialog over the page.
import { useEffect, useMemo, useState } from "react";
import { callCommand } from "../frame/commands";
import { useDataGeneration } from "../frame/dataGeneration";
import type { Currency } from "../frame/format";
import { t, translatable } from "../frame/i18n/strings";
import { logError } from "../frame/log";
import { askQuery } from "../frame/queries/queryTable";
import type { SiteId } from "../frame/settings";
import { dateFormatter, siteTimeMoment } from "../frame/time/dates";
import type { Clock } from "../frame/time/clock";
import { Button } from "../ui/Button";
import { Dialog } from "../ui/Dialog";
import { IconButton } from "../ui/IconButton";
import { MascotCard } from "../ui/MascotCard";
import { Panel } from "../ui/Panel";
import { convertedInto, loadHandDetail, siteOf, type DetailCalls, type HandDetail } from "./handDetail";
import type { HandFilter, HandOrder } from "./handFilter";
import { blindsText } from "./handFormats";
import { HandPlayers } from "./HandPlayers";
import { handText, type ParsedHand } from "./handText";

export interface OpenHand {
  id: number;
  site: SiteId;
  /** The ids of the list around it (the hand alone until the list arrives). */
  ids: number[];
  /** Its place in the whole list, from 0. */
  at: number;
  filter: HandFilter;
  order: HandOrder;
  within?: number;
}

const OPEN_LIST_LIMIT = 1000;

export interface HandPaneProps {
  open: OpenHand | null;
  docked: boolean;
  clock: Clock;
  onStep: (next: OpenHand) => void;
  onClose: () => void;
}

/** The pane. */
export function HandPane({ open, docked, clock, onStep, onClose }: HandPaneProps) {
  const [ids, setIds] = useState<{ key: string; ids: number[] } | null>(null);
  const listKey = open === null ? null : JSON.stringify([open.filter, open.order, open.within ?? null]);

  useEffect(() => {
    if (open === null || listKey === null) return;
    let dropped = false;
    const args = { filter: open.filter, order: open.order, limit: OPEN_LIST_LIMIT, clock, ...(open.within !== undefined ? { within: open.within } : {}) };
    askQuery("handIds", args).then(
      (list) => !dropped && setIds({ key: listKey, ids: list }),
      (error: unknown) => logError("Could not list the hands to replay", error),
    );
    return () => {
      dropped = true;
    };
    // The list is asked again only when the filter or the order changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [listKey]);

  const detail = useHandDetail(open?.id ?? null, open?.site ?? null);
  const text = useMemo(() => (detail?.status === "shown" ? handText(detail.hand) : null), [detail]);

  if (open === null)
    return docked ? <MascotCard title={t("Pick a hand")} hint={t("Choose one from the list")} className="self-start" /> : null;

  const list = ids !== null && ids.key === listKey ? ids.ids : open.ids;
  const index = list.indexOf(open.id);
  const step = (by: number) => {
    const next = list[index + by];
    if (next !== undefined) onStep({ ...open, id: next, at: open.at + by, ids: list });
  };
  const shown = detail !== null && detail.id === open.id ? detail : null;
  const title = shown?.status === "shown" ? <HandTitle hand={shown.hand} /> : t("Hand");
  const header = (
    <div className="flex items-center gap-2">
      <span className="text-sm text-text-muted" data-testid="hand-place">
        {t("{{at}} of {{total}}", { at: open.at + 1, total: Math.max(list.length, open.at + 1) })}
      </span>
      <IconButton icon="chevron-up" label={t("Previous hand")} size="sm" disabled={index <= 0} onClick={() => step(-1)} />
      <IconButton icon="chevron-down" label={t("Next hand")} size="sm" disabled={index < 0 || index >= list.length - 1} onClick={() => step(1)} />
      {docked && (
        <Button variant="ghost" size="sm" onClick={onClose}>
          {t("Close")}
        </Button>
      )}
    </div>
  );
  const body =
    shown === null ? (
      <p className="text-sm text-text-muted">{t("Reading your hands…")}</p>
    ) : shown.status === "failed" ? (
      <p className="text-sm text-text-muted" data-testid="hand-failed">
        {t("Could not load the hand")}
      </p>
    ) : (
      <div className="flex flex-col gap-3">
        <pre className="max-h-[60vh] overflow-auto text-xs leading-relaxed whitespace-pre-wrap" data-testid="hand-text">
          {text}
        </pre>
        <RateNote detail={shown} />
        {typeof shown.players === "object" && <HandPlayers hand={shown.hand} site={siteOf(shown.hand, open.site)} counters={shown.players} />}
      </div>
    );
  if (docked)
    return (
      <Panel title={title} action={header} className="self-start">
        {body}
      </Panel>
    );
  return (
    <Dialog open title={title} headerAction={header} onDismiss={onClose} closeButton dismissOnOutsideClick>
      {body}
    </Dialog>
  );
}

const CURRENCY_NAMES: Record<Currency, string> = {
  eur: translatable("Euros (€)"),
  usd: translatable("US dollars ($)"),
  gbp: translatable("Pounds (£)"),
  cad: translatable("Canadian dollars (C$)"),
};

const DETAIL_CALLS: DetailCalls = {
  getHand: (args) => callCommand("get_hand", { ...args }),
  shownRate: (args) => callCommand("shown_rate", { ...args }),
  playersCounters: (args) => askQuery("playersCounters", { ...args }),
  report: logError,
};

/**
 * The open hand with its rate and players' counters, asked again when the
 * hands or the rates change; the last answer stays shown until the new one.
 */
function useHandDetail(id: number | null, site: SiteId | null): HandDetail | null {
  const generation = useDataGeneration();
  const [detail, setDetail] = useState<HandDetail | null>(null);
  useEffect(() => {
    if (id === null || site === null) return;
    return loadHandDetail(id, site, DETAIL_CALLS, setDetail);
  }, [id, site, generation]);
  return detail;
}

/** The hand's table · stakes, and below it the time it was played on the user's clock. */
function HandTitle({ hand }: { hand: ParsedHand }) {
  const table = hand.tournament === null ? hand.table : t("Tournament #{{id}}", { id: hand.tournament.id });
  const blinds = blindsText(hand.smallBlind, hand.bigBlind, hand.tournament === null ? hand.currency : null);
  const stakes = hand.tournament?.level === undefined ? blinds : t("Level {{level}} · {{blinds}}", { level: hand.tournament.level, blinds });
  const when = dateFormatter({ dateStyle: "medium", timeStyle: "short" }).format(siteTimeMoment(hand.playedAt));
  return (
    <span className="flex flex-col py-1" data-testid="hand-title">
      <span>{`${table} · ${stakes}`}</span>
      <span className="text-xs font-normal text-text-muted">{when}</span>
    </span>
  );
}

/** Says which currency the amounts were turned into, when they were. */
function RateNote({ detail }: { detail: Extract<HandDetail, { status: "shown" }> }) {
  const currency = convertedInto(detail);
  if (currency === null) return null;
  return (
    <p className="text-xs text-text-muted" data-testid="hand-rate">
      {t("Amounts in {{currency}}, at the rate of the day the hand was played.", { currency: t(CURRENCY_NAMES[currency]) })}
    </p>
  );
}
