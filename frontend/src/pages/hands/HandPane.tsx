// The pane of one opened hand: its table, stakes and time, its place in the
// list, previous and next hand, and the hand written out as readable text. Docked
// beside the list on a wide window (with the mascot while no hand is open),
// else a dialog over the page.
import { useEffect, useState } from "react";
import { callCommand } from "../../frame/commands";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { askQuery } from "../../frame/queries/queryTable";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import { Button } from "../../ui/Button";
import { Dialog } from "../../ui/Dialog";
import { IconButton } from "../../ui/IconButton";
import { MascotCard } from "../../ui/MascotCard";
import { Panel } from "../../ui/Panel";
import type { HandFilter } from "./handFilter";
import { handText, type ParsedHand } from "./handText";

export interface OpenHand {
  id: number;
  site: SiteId;
  /** The ids of the list around it (the hand alone until the list arrives). */
  ids: number[];
  /** Its place in the whole list, from 0. */
  at: number;
  filter: HandFilter;
  order: string;
  within?: number;
}

export const OPEN_LIST_LIMIT = 1000;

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
  const [text, setText] = useState<{ id: number; text: string | null } | null>(null);
  const listKey = open === null ? null : JSON.stringify([open.filter, open.order, open.within ?? null]);

  useEffect(() => {
    if (open === null || listKey === null) return;
    let dropped = false;
    const args: Record<string, unknown> = { filter: open.filter, order: open.order, limit: OPEN_LIST_LIMIT, clock };
    if (open.within !== undefined) args.within = open.within;
    askQuery("handIds", args).then(
      (list) => !dropped && setIds({ key: listKey, ids: list as number[] }),
      (error: unknown) => logError("Could not list the hands to replay", error),
    );
    return () => {
      dropped = true;
    };
    // The list is asked again only when the filter or the order changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [listKey]);

  const id = open?.id ?? null;
  useEffect(() => {
    if (id === null) return;
    let dropped = false;
    callCommand<ParsedHand | null>("get_hand", { id }).then(
      (answer) => !dropped && setText({ id, text: answer === null ? null : handText(answer) }),
      (error: unknown) => {
        logError("Could not load the hand", error);
        if (!dropped) setText({ id, text: null });
      },
    );
    return () => {
      dropped = true;
    };
  }, [id]);

  if (open === null)
    return docked ? <MascotCard title={t("Pick a hand")} hint={t("Choose one from the list")} className="self-start" /> : null;

  const list = ids !== null && ids.key === listKey ? ids.ids : open.ids;
  const index = list.indexOf(open.id);
  const step = (by: number) => {
    const next = list[index + by];
    if (next !== undefined) onStep({ ...open, id: next, at: open.at + by, ids: list });
  };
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
    text === null || text.id !== open.id ? (
      <p className="text-sm text-text-muted">{t("Reading your hands…")}</p>
    ) : text.text === null ? (
      <p className="text-sm text-text-muted">{t("Could not load the hand")}</p>
    ) : (
      <pre className="max-h-[70vh] overflow-auto text-xs leading-relaxed whitespace-pre-wrap" data-testid="hand-text">
        {text.text}
      </pre>
    );
  if (docked)
    return (
      <Panel title={t("Hand")} action={header} className="self-start">
        {body}
      </Panel>
    );
  return (
    <Dialog open title={t("Hand")} headerAction={header} onDismiss={onClose} closeButton dismissOnOutsideClick>
      {body}
    </Dialog>
  );
}
