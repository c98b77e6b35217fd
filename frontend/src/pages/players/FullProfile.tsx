// The large profile of one player: hands together, when last seen, the eight
// key statistics as dials, and tabs with every statistic and the hands in
// which the player showed cards.
import { useEffect, useState } from "react";
import { formatNumber } from "../../frame/format";
import { formatAmount, type Currency } from "../../frame/format/money";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { callCommand, inDesktopShell } from "../../frame/commands";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { CATEGORIES, categoryTitle, statName, statsOfCategory, STATS, type StatId } from "../../hud/catalogue";
import { StatExplanation, TONE_TEXT } from "../../hud/StatExplanation";
import { Dialog } from "../../ui/Dialog";
import { cx } from "../../ui/classes";
import { StatisticDial } from "../statistics/StatisticDial";
import { counterIn, KEY_STATS, statLook, statText, statValue, type PlayerRow } from "./playersLogic";
import type { SiteId } from "../../frame/settings";

interface ShownHand {
  id: number | string;
  playedAt: { local: string; zone: string };
  smallBlind: number;
  bigBlind: number;
  currency: Currency | null;
  board: string[];
  shown: { player: string; cards: string[] }[];
  collected: { player: string; amount: number }[];
}

export interface FullProfileProps {
  row: PlayerRow;
  seats: number | null;
  you: boolean;
  clientOpen: boolean;
  onClose: () => void;
}

type Tab = "stats" | "showdowns";

const DIAL_MAX = (id: StatId) => (STATS[id].format === "percent" ? 100 : 6);

export function FullProfile({ row, seats, you, clientOpen, onClose }: FullProfileProps) {
  const [explained, setExplained] = useState<StatId | null>(null);
  const [tab, setTab] = useState<Tab>("stats");
  const seen = row.lastSeen === null ? null : siteTimeMoment(row.lastSeen);
  const shownTab = clientOpen ? "stats" : tab;
  const seenText =
    seen === null
      ? "–"
      : `${dateFormatter({ month: "short", day: "numeric", year: "numeric" }).format(seen)}, ${dateFormatter({ hour: "numeric", minute: "2-digit" }).format(seen)}`;
  return (
    <Dialog open title={row.name} size="xl" onDismiss={explained === null ? onClose : undefined} closeButton dismissOnOutsideClick>
      <div className="flex flex-col gap-5" data-testid="full-profile">
        <dl className="flex flex-wrap items-center gap-6 text-sm">
          <div>
            <dt className="text-xs text-text-muted">{t("Hands together")}</dt>
            <dd className="text-lg font-semibold tabular-nums">{formatNumber(row.counters.hands)}</dd>
          </div>
          <div>
            <dt className="text-xs text-text-muted">{t("Last seen")}</dt>
            <dd className="text-lg font-semibold">{seenText}</dd>
          </div>
          {you && <span className="rounded bg-accent/15 px-1.5 text-xs text-accent">{t("You")}</span>}
        </dl>
        <div className="grid grid-cols-2 gap-3 @container lg:grid-cols-4">
          {KEY_STATS.map((id) => {
            const stat = STATS[id];
            const counter = counterIn(row.counters, id);
            const look = statLook(row.counters, id, seats);
            const value = statValue(row.counters, id);
            const text = statText(row.counters, id);
            const name = statName(stat);
            const sample =
              counter.total === 0 && counter.count === 0
                ? t("No chances yet")
                : stat.format === "percent"
                  ? t("{{n}} of {{total}}", { n: formatNumber(counter.count), total: formatNumber(counter.total) })
                  : `${formatNumber(counter.count)} : ${formatNumber(counter.total)}`;
            return (
              <StatisticDial
                key={id}
                value={value === Infinity ? DIAL_MAX(id) : value}
                max={DIAL_MAX(id)}
                low={look.bands[0]}
                high={look.bands[1]}
                higherIsHot={stat.higherIs === "hot"}
                steady={!look.faded}
                valueText={text}
                label={stat.label}
                name={name}
                sample={sample}
                ariaLabel={
                  counter.total > 0 && stat.format === "percent"
                    ? t("{{name}}: {{value}}, {{n}} of {{total}}. What it means", { name, value: text, n: formatNumber(counter.count), total: formatNumber(counter.total) })
                    : t("{{name}}: {{value}}. What it means", { name, value: text })
                }
                onOpen={() => setExplained(id)}
              />
            );
          })}
        </div>
        <div>
          <div role="tablist" aria-label={t("Details")} className="mb-3 flex gap-1 border-b border-border">
            <TabButton selected={shownTab === "stats"} onClick={() => setTab("stats")}>
              {t("Stats")}
            </TabButton>
            {!clientOpen && (
              <TabButton selected={shownTab === "showdowns"} onClick={() => setTab("showdowns")}>
                {t("Showdowns")}
              </TabButton>
            )}
          </div>
          {shownTab === "stats" ? <AllStats row={row} seats={seats} onOpen={setExplained} /> : <ShownHands site={row.site} player={row.name} />}
        </div>
      </div>
      <StatExplanation id={explained} seats={seats} onClose={() => setExplained(null)} />
    </Dialog>
  );
}

function TabButton({ selected, onClick, children }: { selected: boolean; onClick: () => void; children: string }) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={selected}
      onClick={onClick}
      className={cx("-mb-px border-b-2 px-3 py-2 text-sm", selected ? "border-accent font-semibold text-text" : "border-transparent text-text-muted hover:text-text")}
    >
      {children}
    </button>
  );
}

/** Every statistic of the catalogue, by category, coloured as the list colours them. */
function AllStats({ row, seats, onOpen }: { row: PlayerRow; seats: number | null; onOpen: (id: StatId) => void }) {
  return (
    <div className="grid gap-4 sm:grid-cols-2" role="tabpanel">
      {CATEGORIES.map((category) => (
        <section key={category}>
          <h3 className="mb-1 text-xs font-semibold text-text-muted uppercase">{categoryTitle(category)}</h3>
          <table className="w-full text-sm tabular-nums">
            <tbody>
              {statsOfCategory(category).map((stat) => {
                const counter = counterIn(row.counters, stat.id);
                const look = statLook(row.counters, stat.id, seats);
                return (
                  <tr key={stat.id} className="cursor-pointer border-b border-border hover:bg-contrast/5" onClick={() => onOpen(stat.id)}>
                    <td className="w-16 py-1 text-text-muted">{stat.label}</td>
                    <td className="truncate py-1">{statName(stat)}</td>
                    <td className={cx("py-1 text-right font-semibold", TONE_TEXT[look.tone], look.faded && "opacity-50")}>{statText(row.counters, stat.id)}</td>
                    <td className="w-24 py-1 text-right text-xs text-text-muted">
                      {stat.format === "percent" && counter.total > 0 ? `${formatNumber(counter.count)}/${formatNumber(counter.total)}` : ""}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </section>
      ))}
    </div>
  );
}

/** The newest hands in which the player showed cards (none outside the desktop application). */
function ShownHands({ site, player }: { site: SiteId; player: string }) {
  const [hands, setHands] = useState<ShownHand[] | null>(null);
  useEffect(() => {
    let gone = false;
    const asked: Promise<ShownHand[]> = inDesktopShell() ? callCommand("get_shown_hands", { site, player }) : Promise.resolve([]);
    asked.then(
      (answer) => !gone && setHands(answer),
      (error: unknown) => {
        logError("Could not look for the hands a player showed", error);
        if (!gone) setHands([]);
      },
    );
    return () => {
      gone = true;
    };
  }, [site, player]);
  if (hands === null) return <p className="text-sm text-text-muted">{t("Looking through the hands…")}</p>;
  if (hands.length === 0) return <p className="text-sm text-text-muted">{t("{{player}} has not shown their cards in your hands yet.", { player })}</p>;
  return (
    <ul className="flex flex-col gap-2 text-sm" role="tabpanel">
      {hands.map((hand) => {
        const cards = hand.shown.find((one) => one.player === player)?.cards ?? [];
        const won = hand.collected.filter((one) => one.player === player).reduce((sum, one) => sum + one.amount, 0);
        return (
          <li key={String(hand.id)} className="flex flex-wrap items-center gap-3 rounded-lg bg-contrast/5 px-3 py-2">
            <span className="text-text-muted">{dateFormatter({ month: "short", day: "numeric", hour: "numeric", minute: "2-digit" }).format(siteTimeMoment(hand.playedAt))}</span>
            <span className="font-mono" aria-label={t("Showed {{cards}}", { cards: cards.join(" ") })}>
              {cards.join(" ")}
            </span>
            <span className="font-mono text-text-muted" aria-label={t("Board {{cards}}", { cards: hand.board.join(" ") })}>
              {hand.board.join(" ")}
            </span>
            <span className={cx("ml-auto", won > 0 ? "text-positive" : "text-text-muted")}>
              {won > 0 ? t("Won {{amount}}", { amount: formatAmount(won, hand.currency) }) : t("Did not win")}
            </span>
          </li>
        );
      })}
    </ul>
  );
}
