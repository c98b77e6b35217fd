// What a statistic means, for the pages that show statistics: a hover card
// with the name, the explanation and the sample behind a value, and a dialog
// that explains one statistic whole, with its colour bands at a table size.
import type { ReactNode } from "react";
import { t } from "../frame/i18n/strings";
import { Dialog } from "../ui/Dialog";
import { Tooltip } from "../ui/Tooltip";
import { cx } from "../ui/classes";
import {
  bandLegend,
  bandsTableSize,
  bandWords,
  bandsText,
  hoverCardLines,
  statBands,
  statDescription,
  statFormula,
  statName,
  statScaleLabels,
  STATS,
  userBands,
  type Counter,
  type StatId,
  type Tone,
  type UserThresholds,
} from "./catalogue";

/** The text colour class of a tone in the main window's theme. */
export const TONE_TEXT: Record<Tone, string> = {
  cold: "text-tone-cold",
  neutral: "text-text",
  hot: "text-tone-hot",
};

/** The body of a statistic's hover card. */
export function StatCard({ id, counter }: { id: StatId; counter: Counter }) {
  const lines = hoverCardLines(STATS[id], counter);
  return (
    <div className="max-w-64 space-y-1 text-left" data-testid="stat-card">
      <p className="font-semibold">{lines.title}</p>
      <p className="text-text-muted">{lines.description}</p>
      {lines.value !== null && <p className="font-semibold tabular-nums">{lines.value}</p>}
      <p className="text-text-muted tabular-nums">{lines.sample}</p>
    </div>
  );
}

/** Wraps a statistic's value or label in its hover card. */
export function StatTooltip({ id, counter, children, className }: { id: StatId; counter: Counter; children: ReactNode; className?: string }) {
  return (
    <Tooltip content={<StatCard id={id} counter={counter} />} className={className}>
      {children}
    </Tooltip>
  );
}

export interface StatExplanationProps {
  /** The statistic explained; the dialog is closed while null. */
  id: StatId | null;
  /** The table size whose bands are shown (6 when unknown). */
  seats?: number | null;
  /** The user's own colour thresholds, which replace the built-in bands where set. */
  thresholds?: UserThresholds | null;
  onClose: () => void;
}

/** The dialog that explains one statistic. */
export function StatExplanation({ id, seats = null, thresholds = null, onClose }: StatExplanationProps) {
  if (id === null) return null;
  const stat = STATS[id];
  const size = bandsTableSize(seats);
  const bands = statBands(id, thresholds, size);
  const own = userBands(id, thresholds, size) !== null;
  const [low, high] = statScaleLabels(stat);
  const [lowWords, highWords] = bandWords(stat);
  const legend = bandLegend(stat, bands);
  const unit = stat.format === "percent" ? "%" : "";
  return (
    <Dialog open title={`${stat.label} · ${statName(stat)}`} size="md" onDismiss={onClose} closeButton dismissOnOutsideClick>
      <div className="space-y-4 text-sm" data-testid="stat-explanation">
        <p>{statDescription(stat)}</p>
        <p className="text-text-muted">
          {own
            ? t("Your own thresholds at {{size}} tables: {{range}}", { size, range: bandsText(stat, bands) })
            : t("Usual at {{size}} tables: {{range}}", { size, range: bandsText(stat, bands) })}
        </p>
        <section>
          <h3 className="mb-1 font-semibold">{t("How it is calculated")}</h3>
          <p>{statFormula(stat)}</p>
          <p className="mt-1 text-text-muted">
            {stat.format === "percent" ? t("A percentage: the times it was done out of the times it could have been.") : t("A ratio, not a percentage.")}
          </p>
        </section>
        <section>
          <h3 className="mb-1 font-semibold">{t("Beside other trackers")}</h3>
          <p>{t("Most trackers show it as {{label}} and count it much the same way; what counts as a chance can differ a little, so numbers from two trackers can differ by a point or two.", { label: stat.label })}</p>
        </section>
        <section>
          <h3 className="mb-1 font-semibold">{t("How to use it")}</h3>
          <p>
            {t("Low numbers lean towards “{{low}}”, high numbers towards “{{high}}”. Trust it only once it rests on enough chances: faded numbers rest on few.", { low, high })}
          </p>
        </section>
        <section>
          <h3 className="mb-1 font-semibold">{t("What the colors mean")}</h3>
          <ul className="space-y-1">
            {legend.map((row, index) => (
              <li key={row.text} className="flex gap-3">
                <span className={cx("w-20 shrink-0 font-semibold tabular-nums", TONE_TEXT[row.tone])}>
                  {row.text}
                  {unit}
                </span>
                <span>{index === 0 ? lowWords : index === 2 ? highWords : t("In between, plain.")}</span>
              </li>
            ))}
          </ul>
          <p className="mt-2 text-text-muted">{t("You can set your own thresholds for each table size under Customize the HUD, Color thresholds.")}</p>
        </section>
      </div>
    </Dialog>
  );
}
