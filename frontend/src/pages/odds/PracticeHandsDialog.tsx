// The kept practice hands: load one back onto the table, rename, delete with
// an undo of the last deletion, delete them all, and search.
import { useEffect, useState } from "react";
import { describeError } from "../../frame/describeError";
import { currentLocale, t } from "../../frame/i18n/strings";
import { zoneInForce } from "../../frame/time/zone";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog } from "../../ui/Dialog";
import { EmptyState } from "../../ui/EmptyState";
import { Icon } from "../../ui/Icon";
import { IconButton } from "../../ui/IconButton";
import { TextInput } from "../../ui/TextInput";
import { MOST_KEPT, handTitle, matchPracticeHands, type PracticeHand } from "./practiceHands";
import { RenameHandForm } from "./RenameHandForm";
import { SpotSummary } from "./SpotSummary";

export interface PracticeHandsDialogProps {
  open: boolean;
  hands: PracticeHand[] | null;
  onLoad: (hand: PracticeHand) => void;
  onRename: (id: number, name: string) => Promise<void>;
  onDelete: (id: number) => Promise<void>;
  onRestore: (hand: PracticeHand) => Promise<void>;
  onClearAll: () => Promise<void>;
  onClose: () => void;
}

/** The saved time in the page's language and zone, or the text itself when it is not a time. */
function savedTime(savedAt: string): string {
  const moment = Date.parse(savedAt);
  if (Number.isNaN(moment)) return savedAt;
  return new Intl.DateTimeFormat(currentLocale(), {
    month: "short",
    day: "numeric",
    year: "numeric",
    hour: "numeric",
    minute: "2-digit",
    timeZone: zoneInForce(),
  }).format(moment);
}

export function PracticeHandsDialog(props: PracticeHandsDialogProps) {
  return (
    <Dialog open={props.open} title={t("Practice hands")} size="lg" onDismiss={props.onClose} closeButton dismissOnOutsideClick>
      {props.open && <PracticeHandsList {...props} />}
    </Dialog>
  );
}

function PracticeHandsList({ hands, onLoad, onRename, onDelete, onRestore, onClearAll }: PracticeHandsDialogProps) {
  const [query, setQuery] = useState("");
  const [renaming, setRenaming] = useState<number | null>(null);
  const [deleted, setDeleted] = useState<PracticeHand | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  useEffect(() => setQuery(""), []);

  const run = (action: () => Promise<void>) => {
    setProblem(null);
    action().catch((error: unknown) => setProblem(describeError(error)));
  };

  const undoNotice = deleted !== null && (
    <div role="status" className="flex items-center justify-between gap-3 rounded-lg bg-surface-raised px-3 py-2 text-sm">
      <span>{t("Deleted “{{name}}”.", { name: handTitle(deleted) })}</span>
      <Button size="sm" variant="secondary" onClick={() => run(() => onRestore(deleted).then(() => setDeleted(null)))}>
        {t("Undo")}
      </Button>
    </div>
  );
  const problemLine = problem !== null && <AlertLine>{problem}</AlertLine>;

  if (hands === null) return <p className="text-sm text-text-muted">{t("Reading your practice hands…")}</p>;
  if (hands.length === 0)
    return (
      <div className="flex flex-col gap-3">
        {undoNotice}
        {problemLine}
        <EmptyState
          image={<Icon name="save" size={28} className="text-text-muted" />}
          title={t("No practice hands yet")}
          text={t(
            "Put two hands or more on the table, then press Save hand: the cards and the chances counted are kept here, to load back onto the table whenever you want to study the spot again.",
          )}
        />
      </div>
    );

  const shown = matchPracticeHands(hands, query);
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center justify-between gap-3 text-sm text-text-muted">
        <span>{t("{{count}} saved, the newest first. The newest {{most}} are kept.", { count: hands.length, most: MOST_KEPT })}</span>
        {!confirming && (
          <Button size="sm" variant="danger" onClick={() => setConfirming(true)}>
            {t("Clear all")}
          </Button>
        )}
      </div>
      {confirming && (
        <div role="alertdialog" aria-label={t("Clear all")} className="flex items-center justify-between gap-3 rounded-lg border border-border p-3 text-sm">
          <span>{t("Delete all {{count}} practice hands? This cannot be undone.", { count: hands.length })}</span>
          <span className="flex gap-2">
            <Button size="sm" variant="secondary" onClick={() => setConfirming(false)}>
              {t("Cancel")}
            </Button>
            <Button
              size="sm"
              variant="danger"
              onClick={() =>
                run(() =>
                  onClearAll().then(() => {
                    setConfirming(false);
                    setDeleted(null);
                  }),
                )
              }
            >
              {t("Delete all")}
            </Button>
          </span>
        </div>
      )}
      {hands.length >= 6 && (
        <TextInput
          leadingIcon="search"
          aria-label={t("Search practice hands")}
          placeholder={t("Search by name, card or hand made")}
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
      )}
      {undoNotice}
      {problemLine}
      {shown.length === 0 ? (
        <p className="text-sm text-text-muted">{t("No practice hand matches “{{query}}”.", { query: query.trim() })}</p>
      ) : (
        <ul className="flex flex-col divide-y divide-border">
          {shown.map((hand) => (
            <li key={hand.id} className="flex flex-col gap-2 py-3">
              <div className="flex items-center gap-3">
                {renaming === hand.id ? (
                  <RenameHandForm
                    hand={hand}
                    onDone={(name) => {
                      if (name === null) setRenaming(null);
                      else run(() => onRename(hand.id, name).then(() => setRenaming(null)));
                    }}
                  />
                ) : (
                  <>
                    <div className="flex min-w-0 flex-1 flex-col">
                      <span className="truncate font-medium">{handTitle(hand)}</span>
                      <span className="text-xs text-text-muted">{savedTime(hand.savedAt)}</span>
                    </div>
                    <Button size="sm" variant="secondary" onClick={() => onLoad(hand)}>
                      {t("Load")}
                    </Button>
                    <IconButton size="sm" icon="pencil" label={t("Rename “{{name}}”", { name: handTitle(hand) })} onClick={() => setRenaming(hand.id)} />
                    <IconButton
                      size="sm"
                      icon="trash"
                      label={t("Delete “{{name}}”", { name: handTitle(hand) })}
                      onClick={() => run(() => onDelete(hand.id).then(() => setDeleted(hand)))}
                    />
                  </>
                )}
              </div>
              <SpotSummary spot={hand.spot} />
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
