// "Imported hands": every import with its hands, time and files, and its
// removal after a confirmation in the row.
import { useState } from "react";
import { formatNumber } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import type { ImportSummary } from "../../frame/import/importCommands";
import { dateFormatter } from "../../frame/time/dates";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { shortList } from "./reportLines";

/** The stored UTC time in the user's zone and language; the text as stored when it does not read. */
function importTime(stored: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/.exec(stored);
  if (match === null) return stored;
  const [, year, month, day, hour, minute, second] = match.map(Number);
  const moment = Date.UTC(year, month - 1, day, hour, minute, second);
  return dateFormatter({ month: "short", day: "numeric", year: "numeric", hour: "numeric", minute: "2-digit" }).format(moment);
}

function ImportRow({ entry, onRemove }: { entry: ImportSummary; onRemove: (id: number) => Promise<void> }) {
  const [confirming, setConfirming] = useState(false);
  const [removing, setRemoving] = useState(false);
  const [failed, setFailed] = useState(false);
  const hands = t("{{n}} hands", { n: formatNumber(entry.hands), count: entry.hands });
  const remove = () => {
    setRemoving(true);
    setFailed(false);
    onRemove(entry.id).catch(() => {
      setRemoving(false);
      setFailed(true);
    });
  };
  return (
    <li className="flex flex-col gap-2 py-3" data-testid="import-row">
      <div className="flex items-start justify-between gap-3">
        <div className="min-w-0" title={entry.files.join("\n")}>
          <p className="text-sm font-medium">
            {hands} · {importTime(entry.importedAt)}
          </p>
          <p className="truncate text-sm text-text-muted">{shortList(entry.files, 2)}</p>
        </div>
        {!confirming && (
          <Button variant="ghost" size="sm" aria-label={t("Remove the import of {{hands}}", { hands })} onClick={() => setConfirming(true)}>
            {t("Remove")}
          </Button>
        )}
      </div>
      {confirming && (
        <div role="group" aria-label={t("Confirm removing the import")} className="flex flex-col gap-2 rounded-lg bg-surface-raised p-3">
          <p className="text-sm">
            {t("Remove these {{hands}} and count every stat again without them? Hands also in your PokerStars folder come back from there.", { hands })}
          </p>
          <div className="flex justify-end gap-2">
            <Button variant="secondary" size="sm" disabled={removing} onClick={() => setConfirming(false)}>
              {t("Cancel")}
            </Button>
            <Button variant="danger" size="sm" disabled={removing} onClick={remove}>
              {removing ? t("Removing…") : t("Remove {{hands}}", { hands })}
            </Button>
          </div>
        </div>
      )}
      {failed && <AlertLine>{t("The import could not be removed. Try again.")}</AlertLine>}
    </li>
  );
}

export function ImportsList({ imports, onRemove }: { imports: ImportSummary[] | null; onRemove: (id: number) => Promise<void> }) {
  if (imports === null) return <p className="text-sm text-text-muted">{t("Reading your imports…")}</p>;
  if (imports.length === 0)
    return (
      <p className="text-sm text-text-muted">
        {t("Nothing imported yet. Choose hand history files on the Import hands page, or drop them anywhere on the window.")}
      </p>
    );
  return (
    <ul className="divide-y divide-border" data-testid="imports-list">
      {imports.map((entry) => (
        <ImportRow key={entry.id} entry={entry} onRemove={onRemove} />
      ))}
    </ul>
  );
}
