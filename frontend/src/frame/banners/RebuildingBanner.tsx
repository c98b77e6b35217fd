// The note above every page while the derived data is being made again.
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
