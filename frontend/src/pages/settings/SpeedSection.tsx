// The "Speed" section: how many hands Tarsk HUD holds and how heavy that is,
// with the "What helps" dialog.
import { useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber, formatSize } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { Section } from "../../ui/Section";
import { SettingRow } from "../../ui/SettingRow";
import { speedLevel } from "./speedLevels";
import { LEVELS } from "./speedTexts";
import { WhatHelpsDialog } from "./WhatHelpsDialog";

/** The section. */
export function SpeedSection() {
  const { dataSummary, navigate, isBuilt } = useFrame();
  const [helpOpen, setHelpOpen] = useState(false);
  const hands = dataSummary?.hands ?? null;
  const level = hands === null ? null : speedLevel(hands);
  const look = level === null ? null : LEVELS[level];

  const detail =
    hands === null || dataSummary === null ? (
      t("Too many hands can slow some pages down: see how many it holds, and what helps.")
    ) : (
      <span className="inline-flex flex-wrap items-center gap-x-1.5">
        {look !== null && level !== "smooth" && (
          <span className={`inline-flex items-center gap-1 font-medium ${look.tone}`}>
            <Icon name={look.icon} size={14} />
            {t(look.label)} ·
          </span>
        )}
        {t("{{n}} hands, {{size}} on disk", { n: formatNumber(hands), size: formatSize(dataSummary.bytes), count: hands })}
      </span>
    );

  return (
    <Section icon="gauge" title={t("Speed")}>
      <SettingRow label={t("Is Tarsk HUD lagging?")} hint={detail}>
        <Button variant="secondary" size="sm" onClick={() => setHelpOpen(true)}>
          {t("What helps")}
        </Button>
      </SettingRow>
      <WhatHelpsDialog
        open={helpOpen}
        summary={dataSummary}
        onClose={() => setHelpOpen(false)}
        onOpenImport={isBuilt("import") ? () => navigate("import") : undefined}
        onReportBug={isBuilt("help") ? () => navigate("help", { focus: "bug-report" }) : undefined}
      />
    </Section>
  );
}
