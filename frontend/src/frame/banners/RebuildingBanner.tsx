// The note above every page while the derived data is being made again, and
// the alert that takes its place when making it again stopped on an error.
import { formatNumber } from "../format/numbers";
import { t } from "../i18n/strings";
import type { RebuildingProgress } from "../dataGeneration";
import { Icon } from "../../ui/Icon";

/** The rebuilding note with both numbers in the locale's grouping. */
export function RebuildingBanner({ progress }: { progress: RebuildingProgress }) {
  return (
    <div role="status" className="flex items-center gap-3 rounded-xl border border-border bg-surface p-4 text-sm">
      <Icon name="loader-circle" className="shrink-0 animate-spin text-accent motion-reduce:animate-none" />
      {t("Bringing your hands up to date with this version: {{done}} of {{total}}. The pages show what is done so far.", {
        done: formatNumber(progress.done),
        total: formatNumber(progress.total),
      })}
    </div>
  );
}

/** The rebuild's end on an error, with the back end's cause. */
export function RebuildFailedBanner({ cause }: { cause: string }) {
  return (
    <div role="alert" className="flex items-center gap-3 rounded-xl border border-negative/40 bg-negative/10 p-4 text-sm">
      <Icon name="triangle-alert" className="shrink-0 text-negative" />
      {t("Bringing your hands up to date with this version failed: {{cause}}. The pages show what was done before it stopped.", {
        cause,
      })}
    </div>
  );
}
