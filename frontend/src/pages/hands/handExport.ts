// The export of the listed hands as text: which sites may be shared, the
// button's texts, and the text itself, each hand written out readably.
import { callCommand } from "../../frame/commands";
import { exportFileName } from "../../frame/export/exportFile";
import type { HandOrder } from "../../hands/handFilter";
import { t } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";
import type { Clock } from "../../frame/time/clock";
import type { HandFilter } from "../../hands/handFilter";
import type { ReplayHand } from "../../replay/model/hand";
import { handsAsText } from "../../replay/share/handAsText";
import { askHandRefs } from "../../replay/window/handLists";

const EXPORT_LIMIT = 500;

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
  const refs = await askHandRefs({ filter: { ...filter, site: null, sites }, order, limit: EXPORT_LIMIT, clock });
  const hands: ReplayHand[] = [];
  for (const ref of refs) {
    const hand = await callCommand("get_hand", ref.site === null ? { id: ref.id } : { id: ref.id, site: ref.site });
    if (hand !== null) hands.push(hand);
  }
  const text = handsAsText(hands);
  if (text === "") return false;
  const name = exportFileName(t("{{count}} hands", { count: hands.length }), "txt");
  return save(name, text, "text/plain");
}
