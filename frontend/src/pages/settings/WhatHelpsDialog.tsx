// The "What helps" dialog: how many hands there are, where that stands on the
// gauge, what the level means, and tips that fit the level.
import { formatNumber, formatSize } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { LinkButton } from "../../ui/LinkButton";
import { gaugePosition, speedLevel, type SpeedLevel } from "./speedLevels";
import { LEVELS } from "./speedTexts";
import type { DataSummary } from "../../frame/frameShapes";

export interface WhatHelpsDialogProps {
  open: boolean;
  summary: DataSummary | null;
  onClose: () => void;
  /** Opens Import hands; absent while that screen is not there. */
  onOpenImport?: () => void;
  /** Opens the bug report; absent when it cannot be opened. */
  onReportBug?: () => void;
}

const ORDER: readonly SpeedLevel[] = ["smooth", "slower", "heavy"];

function Gauge({ hands, level }: { hands: number; level: SpeedLevel }) {
  const share = gaugePosition(hands);
  return (
    <div className="mt-4">
      <div className="relative h-2.5">
        <div className="flex h-full gap-0.5 overflow-hidden rounded-full">
          {ORDER.map((band) => (
            <span key={band} className={cx("flex-1 opacity-70", LEVELS[band].fill)} />
          ))}
        </div>
        <span
          data-testid="gauge-marker"
          data-share={share}
          style={{ left: `clamp(0px, calc(${share * 100}% - 0.5rem), calc(100% - 1rem))` }}
          className="absolute -top-1 size-4 rounded-full border-2 border-surface bg-text shadow"
        />
      </div>
      <div className="mt-2 grid grid-cols-3 text-xs">
        {ORDER.map((band, index) => (
          <span
            key={band}
            className={cx(
              index === 1 && "text-center",
              index === 2 && "text-right",
              band === level ? `font-semibold ${LEVELS[band].tone}` : "text-text-muted",
            )}
          >
            {t(LEVELS[band].label)}
          </span>
        ))}
      </div>
    </div>
  );
}

function Tips({ level, onOpenImport, onReportBug, onClose }: { level: SpeedLevel | null } & Pick<WhatHelpsDialogProps, "onOpenImport" | "onReportBug" | "onClose">) {
  const quiet = t("A big import, and the first start after an update, keep Tarsk HUD busy for a few minutes: do them when you are not playing.");
  const room = t("Keep 10 GB or more free on the disk: the database and its backups need room.");
  const heavy = level === "slower" || level === "heavy";
  return (
    <ul className="mt-2 list-disc space-y-2 pl-5 text-sm">
      {heavy && (
        <>
          <li>
            {t(
              "Move hand history files you no longer need out of the poker client’s folder into one of your own: your hands stay in Tarsk HUD, and it has fewer files to look through while you play.",
            )}
          </li>
          <li>
            {t("Take out imports you no longer need, in Settings → Import hands: their hands leave Tarsk HUD.")}{" "}
            {onOpenImport !== undefined && (
              <LinkButton
                onClick={() => {
                  onClose();
                  onOpenImport();
                }}
              >
                {t("Open Import hands")}
              </LinkButton>
            )}
          </li>
        </>
      )}
      <li>{quiet}</li>
      <li>{room}</li>
      {!heavy && (
        <li>
          {t("If it still lags, close other heavy apps, or tell us with Report a bug.")}{" "}
          {onReportBug !== undefined && (
            <LinkButton
              onClick={() => {
                onClose();
                onReportBug();
              }}
            >
              {t("Report a bug")}
            </LinkButton>
          )}
        </li>
      )}
    </ul>
  );
}

/** The dialog. */
export function WhatHelpsDialog({ open, summary, onClose, onOpenImport, onReportBug }: WhatHelpsDialogProps) {
  const hands = summary?.hands ?? null;
  const level = hands === null ? null : speedLevel(hands);
  const headline =
    summary === null
      ? t("Counting your hands…")
      : hands === null
        ? t("Your hands could not be counted.")
        : t("{{n}} hands in Tarsk HUD, taking {{size}} on disk.", { n: formatNumber(hands), size: formatSize(summary.bytes), count: hands });
  return (
    <Dialog open={open} title={t("Is Tarsk HUD lagging?")} size="md" onDismiss={onClose}>
      <p className="text-sm font-semibold">{headline}</p>
      {hands !== null && level !== null && (
        <>
          <Gauge hands={hands} level={level} />
          <p className="mt-4 text-sm text-text-muted">{t(LEVELS[level].explanation)}</p>
        </>
      )}
      <h3 className="mt-5 text-sm font-semibold">{t("What helps")}</h3>
      <Tips level={level} onOpenImport={onOpenImport} onReportBug={onReportBug} onClose={onClose} />
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {t("Close")}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
