// The hands page's "Export as text" chip.
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import { ExportButton } from "../../ui/ExportButton";
import { exportHands, exportTexts } from "./handExport";
import type { HandFilter, HandOrder } from "../../hands/handFilter";

export interface HandExportButtonProps {
  filter: HandFilter;
  order: HandOrder;
  total: number;
  chosenSites: readonly SiteId[];
  clock: Clock;
  save: (name: string, text: string, type: "text/plain") => Promise<boolean>;
}

/** The export chip, or nothing where no hand may be shared. */
export function HandExportButton({ filter, order, total, chosenSites, clock, save }: HandExportButtonProps) {
  const texts = exportTexts(total, chosenSites);
  if (texts === null) return null;
  return (
    <ExportButton
      label={texts.label}
      title={texts.title}
      disabled={texts.disabled}
      onExport={() => exportHands(filter, order, chosenSites, clock, save)}
    />
  );
}
