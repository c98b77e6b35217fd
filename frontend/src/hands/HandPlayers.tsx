// The players seated at an opened hand, one compact row each: the hands the
// user has seen them play and the statistics the user's HUD shows at a table of
// that size, valued, coloured and faded as the HUD does it. The user's own row
// is marked; a name opens that player on the Players page.
import type { CSSProperties } from "react";
import { useFrameIfAny } from "../frame/FrameContext";
import { formatNumber } from "../frame/format";
import { t } from "../frame/i18n/strings";
import type { SiteId } from "../frame/settings";
import { themeInForce, useThemeState } from "../frame/theme";
import {
  CONFIDENCE_CLASSES,
  confidenceShowsTone,
  counterOf,
  hoverCardLines,
  statConfidence,
  statName,
  statShown,
  STATS,
  statTone,
} from "../hud/catalogue";
import { lookForTable } from "../hud/look";
import { useHudLook } from "../hud/lookStore";
import { TONE_TEXT } from "../hud/StatExplanation";
import { keepsOtherPlayers } from "../records/playerRecords";
import { cx } from "../ui/classes";
import { detailStats, hudTones, seatRows, type CountersByPlayer } from "./handDetail";
import type { ParsedHand } from "./handText";

export function HandPlayers({ hand, site, counters }: { hand: ParsedHand; site: SiteId; counters: CountersByPlayer }) {
  const frame = useFrameIfAny();
  // Drawn again when the theme changes: whether the HUD's colours read depends on it.
  useThemeState();
  const [look] = useHudLook();
  const ids = detailStats(look, hand.maxSeats);
  const bands = lookForTable(look, hand.maxSeats).bands;
  const tones = hudTones(look, themeInForce());
  const style = {
    ...(tones.cold !== null && { "--color-tone-cold": tones.cold }),
    ...(tones.hot !== null && { "--color-tone-hot": tones.hot }),
  } as CSSProperties;
  const rows = seatRows(hand, counters);
  const inTournament = hand.tournament !== null;
  // A player without counters has no hands counted: a dash, never a count of 0;
  // on a site that keeps nothing of other players, the tooltip says why.
  const handsTitle = (you: boolean) =>
    you ? (inTournament ? t("Your hands in this tournament") : undefined) : keepsOtherPlayers(site) ? undefined : t("Nothing of other players is kept on this site");

  return (
    <div className="overflow-x-auto" style={style}>
      <table className="w-full text-xs tabular-nums" data-testid="hand-players">
        <thead className="text-text-muted">
          <tr className="border-b border-border">
            <th scope="col" className="py-1 pr-2 text-left font-medium">
              {t("Player")}
            </th>
            <th scope="col" className="px-2 py-1 text-right font-medium">
              {t("Hands")}
            </th>
            {ids.map((id) => (
              <th key={id} scope="col" className="px-2 py-1 text-right font-medium" title={statName(STATS[id])}>
                {STATS[id].label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.player} data-player={row.player} className={cx("border-b border-border last:border-b-0", row.you && "bg-accent/10")}>
              <td className="max-w-48 py-1 pr-2">
                <span className="flex min-w-0 items-center gap-1.5">
                  {frame !== null ? (
                    <button
                      type="button"
                      className="truncate text-left font-medium hover:underline"
                      title={t("Open {{name}}", { name: row.player })}
                      onClick={() => frame.shared.openPlayer({ site, name: row.player })}
                    >
                      {row.player}
                    </button>
                  ) : (
                    <span className="truncate font-medium">{row.player}</span>
                  )}
                  {row.you && <span className="shrink-0 rounded bg-accent/15 px-1.5 text-accent">{t("You")}</span>}
                </span>
              </td>
              <td className="px-2 py-1 text-right" title={handsTitle(row.you)}>
                {row.counters === null ? "–" : formatNumber(row.counters.hands)}
              </td>
              {ids.map((id) => {
                const stat = STATS[id];
                const counter = counterOf(row.counters, id);
                const confidence = statConfidence(stat, counter);
                const tone = confidenceShowsTone(confidence) ? statTone(stat, counter, bands[id] ?? stat.bands) : "neutral";
                const card = hoverCardLines(stat, counter);
                return (
                  <td key={id} className={cx("px-2 py-1 text-right", TONE_TEXT[tone], CONFIDENCE_CLASSES[confidence])} title={`${card.title}\n${card.sample}`} data-tone={tone}>
                    {statShown(stat, counter, look.statValue)}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
