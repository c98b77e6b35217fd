// The panel at the lower right of every page while an import runs: how far
// it is, and the way to stop it.
import { formatNumber } from "../format/numbers";
import { t } from "../i18n/strings";
import { Button } from "../../ui/Button";
import type { ImportRun } from "./useImportRunner";

export function ImportProgressCard({ run, onCancel }: { run: ImportRun; onCancel: () => void }) {
  if (run.kind !== "running") return null;
  const { progress, cancelling } = run;
  const share = progress !== null && progress.filesTotal > 0 ? progress.filesDone / progress.filesTotal : 0;
  return (
    <section
      aria-label={t("Import")}
      data-testid="import-progress"
      className="fixed right-6 bottom-6 z-30 flex w-80 flex-col gap-3 rounded-xl border border-border bg-surface-raised p-4 shadow-lg"
    >
      <h2 className="text-sm font-semibold">{cancelling ? t("Stopping…") : t("Importing")}</h2>
      <p className="text-sm text-text-muted">
        {progress === null
          ? t("Looking for hand histories…")
          : `${t("Reading {{done}} of {{n}} files", { done: formatNumber(progress.filesDone), n: formatNumber(progress.filesTotal), count: progress.filesTotal })} · ${t("{{n}} hands", { n: formatNumber(progress.imported), count: progress.imported })}`}
      </p>
      <div className="h-1.5 overflow-hidden rounded-full bg-surface" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(share * 100)}>
        <div className="h-full rounded-full bg-accent transition-[width]" style={{ width: `${share * 100}%` }} />
      </div>
      <div className="flex justify-end">
        <Button variant="secondary" size="sm" disabled={cancelling} onClick={onCancel}>
          {t("Cancel")}
        </Button>
      </div>
    </section>
  );
}
