// The export of the listed hands as text: which sites may be shared, the
// button's texts, and the text itself, each hand written out readably.
import { callCommand } from "../../frame/commands";
import { exportFileName } from "../../frame/export/exportFile";
import type { HandOrder } from "../../hands/handFilter";
import { t } from "../../frame/i18n/strings";
import { askQuery } from "../../frame/queries/queryTable";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import type { HandFilter } from "../../hands/handFilter";
import { handText } from "../../hands/handText";

const EXPORT_LIMIT = 500;
const SEPARATOR = `\n\n${"-".repeat(40)}\n\n`;

const WINAMAX_LEFT_OUT = "Winamax hands are left out: its rules allow no sharing of its hands with anyone, a coach included.";

/** The label, tooltip and state of the export button. */
export function exportTexts(total: number, chosen: readonly SiteId[]): { label: string; title: string; disabled: boolean } | null {
  if (chosen.includes("ggpoker") && chosen.length === 1) return null;
  const capped = total > EXPORT_LIMIT;
  const label = capped ? t("Export {{n}} as text", { n: EXPORT_LIMIT }) : t("Export as text");
  if (chosen.length > 0 && chosen.every((site) => site === "winamax"))
    return { label, title: t("Winamax’s rules allow no sharing of its hands with anyone, a coach included."), disabled: true };
  let title = capped ? t("The first {{n}} hands in this order, as text", { n: EXPORT_LIMIT }) : t("These hands, in this order, as text");
  if (chosen.includes("winamax")) title = `${title} ${t(WINAMAX_LEFT_OUT)}`;
  return { label, title, disabled: false };
}

/** The sites whose hands may leave the computer. */
function sharableSites(chosen: readonly SiteId[]): SiteId[] {
  return chosen.filter((site) => site !== "winamax" && site !== "ggpoker");
}

/** Builds the text of up to 500 listed hands and saves it; false when nothing was left to save. */
export async function exportHands(
  filter: HandFilter,
  order: HandOrder,
  chosen: readonly SiteId[],
  clock: Clock,
  save: (name: string, text: string, type: "text/plain") => Promise<boolean>,
): Promise<boolean> {
  const sites = sharableSites(chosen);
  if (sites.length === 0) return false;
  const ids = await askQuery("handIds", { filter: { ...filter, site: null, sites }, order, limit: EXPORT_LIMIT, clock });
  const texts: string[] = [];
  for (const id of ids) {
    const hand = await callCommand("get_hand", { id });
    if (hand !== null) texts.push(handText(hand));
  }
  if (texts.length === 0) return false;
  const name = exportFileName(t("{{count}} hands", { count: texts.length }), "txt");
  return save(name, `${texts.join(SEPARATOR)}\n`, "text/plain");
}
