// The widgets about the user's play and the people and hands around it:
// today beside all time, the hand matrix, regulars, recent notes and recent
// hands, and the top leaks.
import { useEffect, useState } from "react";
import { callCommand } from "../../../frame/commands";
import type { SiteId } from "../../../frame/settings";
import { shiftDay } from "../results";
import { formatNumber, formatPercent, formatRelativeTime, formatShortDate, formatSignedFixed } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { usePokerClientRules } from "../../../frame/pokerClientRules";
import type { QueryArgs } from "../../../frame/queries/queryTable";
import { useQuery } from "../../../frame/queries/useQuery";
import type { Currency } from "../../../frame/format";
import { SITE_NAMES } from "../../../frame/siteNames";
import { dayOf, siteTimeMoment } from "../../../frame/time/dates";
import { cx } from "../../../ui/classes";
import { handFilter } from "../../../hands/handFilter";
import { cellTint, colorScale, gridHoldings, tintStyle } from "../../matrix/matrixLogic";
import { statText } from "../../players/playersLogic";
import { statName, STATS, type PlayerCounters, type UserThresholds } from "../../../hud/catalogue";
import { leaksOf, statBandsAt } from "../leaks";
import { scopeHandsFilter, sitesPart } from "../scope";
import { Empty, Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { isTournaments, rowsThatFit, scopeCurrency, signedMoney } from "./common";
import type { HeroStatistics, HeroSummary } from "../../../frame/generated/commands";

export type HeroStatisticsAnswer = HeroStatistics;

/** The arguments of "heroStatistics" for the scope. */
export function heroArgs(ctx: WidgetContext, extra: { seats?: number | null; most?: boolean; preferred?: Currency | null }): QueryArgs<"heroStatistics"> {
  const tournaments = isTournaments(ctx);
  return {
    game: tournaments ? "tournament" : "cash",
    seats: extra.seats ?? null,
    most: extra.most ?? false,
    preferred: extra.preferred ?? null,
    money: tournaments ? null : ctx.scope.money,
    ...sitesPart(ctx.sites),
    clock: ctx.scope.clock,
  };
}

export function Today({ ctx }: { ctx: WidgetContext }) {
  const preferred = ctx.scope.money !== null && ctx.scope.money !== "play" ? ctx.scope.money : null;
  const answer = useQuery("heroStatistics", heroArgs(ctx, { preferred }));
  const tournaments = isTournaments(ctx);
  const currency = scopeCurrency(ctx);
  const percent = (value: number | null) => (value === null ? "–" : formatPercent(value));
  const rows = (summary: HeroSummary) =>
    tournaments
      ? [
          formatNumber(summary.tournaments),
          signedMoney(summary.tournamentNetCents, (summary.tournamentCurrency as typeof currency) ?? currency),
          summary.roi === null ? "–" : formatSignedFixed(summary.roi, 0) + "%",
          percent(summary.inTheMoney),
        ]
      : [
          formatNumber(summary.hands),
          summary.bbPer100 === null ? "–" : formatSignedFixed(summary.bbPer100, 1),
          summary.cashKind === null ? "–" : signedMoney(summary.chipsWon, summary.cashKind === "play" ? null : (summary.cashKind as typeof currency)),
          percent(summary.flopsSeen),
          percent(summary.wonWithoutShowdown),
        ];
  const labels = tournaments
    ? [t("Tournaments"), t("Net won"), t("ROI"), t("In the money")]
    : [t("Hands"), t("bb/100"), t("Net won"), t("Flops seen"), t("Won without showdown")];
  return (
    <WidgetCard ctx={ctx} page={{ id: "hero-statistics", label: t("Statistics") }}>
      {answer === null ? (
        <Reading />
      ) : answer.summary.hands === 0 ? (
        <Empty text={t("No hands of yours here yet.")} />
      ) : (
        <table className="w-full text-sm">
          <thead className="text-xs text-text-muted">
            <tr>
              <th />
              <th className="px-2 py-1 text-right">{t("Today")}</th>
              <th className="px-2 py-1 text-right">{t("All time")}</th>
            </tr>
          </thead>
          <tbody>
            {labels.map((label, index) => (
              <tr key={label} className="border-t border-border">
                <td className="px-2 py-1.5 text-text-muted">{label}</td>
                <td className="px-2 py-1.5 text-right tabular-nums">{rows(answer.today)[index]}</td>
                <td className="px-2 py-1.5 text-right tabular-nums">{rows(answer.summary)[index]}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </WidgetCard>
  );
}

const RANKS = "AKQJT98765432";

export function HandMatrixWidget({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const game = isTournaments(ctx) ? "tournament" : "cash";
  const cells = useQuery("handMatrix", { game, position: "all", ...sitesPart(ctx.sites) });
  const byHand = new Map((cells ?? []).map((cell) => [cell.hand, cell]));
  const scale = colorScale(cells ?? [], "net");
  const size = Math.min(ctx.width - 34, Math.max(Math.min(448, ctx.width - 34), 320));
  return (
    <WidgetCard ctx={ctx} controls={<span className="text-xs text-text-muted">{t("All time")}</span>} page={{ id: "hand-matrix", label: t("Hand matrix") }}>
      {cells === null ? (
        <Reading />
      ) : cells.length === 0 ? (
        <Empty text={t("No hands of yours here yet.")} />
      ) : (
        <div className="flex flex-col gap-2">
          <div className="grid gap-px" style={{ width: size, gridTemplateColumns: `repeat(${RANKS.length}, minmax(0, 1fr))` }}>
            {gridHoldings().map((hand) => {
              const cell = byHand.get(hand);
              const style = tintStyle(cellTint(cell, "net", scale));
              return cell === undefined ? (
                <span key={hand} className="aspect-square rounded-[2px] bg-surface-raised" />
              ) : (
                <button
                  key={hand}
                  type="button"
                  title={hand}
                  aria-label={hand}
                  className="aspect-square rounded-[2px] bg-surface-raised"
                  style={style === undefined ? undefined : { background: style }}
                  onClick={() => frame?.shared.openHands(handFilter({ heroCards: hand, game, position: "any", ...sitesPart(ctx.sites) }))}
                />
              );
            })}
          </div>
          <p className="text-xs text-text-muted">{t("Big blinds won with each hand. Click one for its hands.")}</p>
        </div>
      )}
    </WidgetCard>
  );
}

export function Regulars({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const own = frame?.accounts.screenNames ?? [];
  const answer = useQuery("playersPage", {
    query: { search: "", minHands: 0, sort: "hands", descending: true, label: null, notes: "any", notedSince: null, ...sitesPart(ctx.sites) },
    format: isTournaments(ctx) ? "tournament" : "cash",
    seats: null,
    page: 0,
    size: 30 + own.length,
  });
  const players = (answer?.players ?? []).filter((player) => !own.includes(player.name)).slice(0, 30);
  const wide = ctx.width >= 420;
  return (
    <WidgetCard
      ctx={ctx}
      controls={<span className="text-xs text-text-muted">{t("All time")}</span>}
      page={{ id: "players", label: t("All players") }}
    >
      {answer === null ? (
        <Reading />
      ) : players.length === 0 ? (
        <Empty text={t("No players yet: everyone you play with shows up here.")} />
      ) : (
        <table className="w-full text-sm">
          <thead className="text-xs text-text-muted">
            <tr>
              <th className="px-2 py-1 text-left">{t("Player")}</th>
              <th className="px-2 py-1 text-right">{t("Hands")}</th>
              <th className="px-2 py-1 text-right" title={t("When you last played with them")}>
                {t("Last seen")}
              </th>
              {wide && ["VPIP", "PFR", "3B"].map((label) => <th key={label} className="px-2 py-1 text-right">{label}</th>)}
            </tr>
          </thead>
          <tbody>
            {players.map((player) => (
              <tr
                key={`${player.site}/${player.name}`}
                className="cursor-pointer border-t border-border hover:bg-contrast/5"
                title={t("{{name}}: on the Players page", { name: player.name })}
                onClick={() => frame?.shared.openPlayer({ site: player.site, name: player.name })}
              >
                <td className="max-w-40 truncate px-2 py-1.5">{player.name}</td>
                <td className="px-2 py-1.5 text-right tabular-nums">{formatNumber(player.counters.hands)}</td>
                <td className="px-2 py-1.5 text-right text-text-muted">{player.lastSeen === null ? "–" : formatShortDate(siteTimeMoment(player.lastSeen))}</td>
                {wide &&
                  (["vpip", "pfr", "threeBet"] as const).map((key) => (
                    <td key={key} className="px-2 py-1.5 text-right tabular-nums">
                      {statText(player.counters, key)}
                    </td>
                  ))}
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </WidgetCard>
  );
}

interface StoredNote {
  note: string;
  updatedAt: string;
}

/** The notes the back end keeps, keyed by site, "/" and player; null while they load. */
function useNotes(): { notes: Record<string, StoredNote> | null } {
  const [notes, setNotes] = useState<Record<string, StoredNote> | null>(null);
  useEffect(() => {
    let live = true;
    callCommand("get_player_notes").then(
      (answer) => live && setNotes(answer ?? {}),
      () => live && setNotes({}),
    );
    return () => {
      live = false;
    };
  }, []);
  return { notes };
}

export function RecentNotes({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const { notes } = useNotes();
  const list = Object.entries(notes ?? {})
    .map(([key, value]) => {
      const cut = key.indexOf("/");
      return { site: key.slice(0, cut) as SiteId, name: key.slice(cut + 1), ...value };
    })
    .filter((entry) => (ctx.sites.length === 0 || ctx.sites.includes(entry.site)) && entry.site !== "partypoker" && entry.site !== "ggpoker")
    .sort((a, b) => b.updatedAt.localeCompare(a.updatedAt) || a.name.localeCompare(b.name))
    .slice(0, 30);
  const today = ctx.scope.clock.today;
  const when = (stamp: string) => {
    const moment = Date.parse(stamp);
    const day = dayOf(moment);
    if (day === today) return t("Today");
    if (day === shiftDay(today, -1)) return t("Yesterday");
    return formatShortDate(moment);
  };
  return (
    <WidgetCard ctx={ctx} page={{ id: "players", label: t("Go to Players") }}>
      {notes === null ? (
        <p className="text-sm text-text-muted">{t("Reading your notes…")}</p>
      ) : list.length === 0 ? (
        <div className="flex flex-col items-center gap-2">
          <Empty
            text={
              ctx.sites.length > 0
                ? t("No notes on players on {{site}}.", { site: ctx.sites.map((site) => SITE_NAMES[site]).join(", ") })
                : t("No notes yet. Write one on a player’s profile, on the Players page.")
            }
          />
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {list.map((entry) => (
            <li key={`${entry.site}/${entry.name}`}>
              <button
                type="button"
                className="flex w-full flex-col rounded px-1 text-left hover:bg-contrast/5"
                aria-label={t("Open {{name}}", { name: entry.name })}
                onClick={() => frame?.shared.openPlayer({ site: entry.site, name: entry.name })}
              >
                <span className="flex justify-between gap-2 text-sm">
                  <span className="truncate font-medium">{entry.name}</span>
                  <span className="text-xs text-text-muted">{when(entry.updatedAt)}</span>
                </span>
                <span className="line-clamp-2 text-xs text-text-muted">{entry.note}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </WidgetCard>
  );
}

export function RecentHands({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const filter = { ...scopeHandsFilter(ctx.scope, ctx.sites), money: null };
  const answer = useQuery("handsPage", { filter, order: "newest", page: 0, size: 40, clock: ctx.scope.clock });
  const money = ctx.scope.money;
  const hands = (answer?.hands ?? [])
    .filter((hand) => money === null || isTournaments(ctx) || (money === "play" ? hand.currency === null : hand.currency === money))
    .slice(0, rowsThatFit(ctx, 33, 100));
  return (
    <WidgetCard ctx={ctx} page={{ id: "hands", label: t("All hands") }}>
      {answer === null ? (
        <Reading />
      ) : hands.length === 0 ? (
        <Empty text={isTournaments(ctx) ? t("No tournament hands in this period.") : t("No hands in this period.")} />
      ) : (
        <table className="w-full text-sm">
          <tbody>
            {hands.map((hand) => {
              const bb = hand.hero === null || hand.bigBlind <= 0 ? null : (hand.hero.netAsPlayed ?? hand.hero.net) / hand.bigBlind;
              return (
                <tr
                  key={hand.id}
                  className="cursor-pointer border-t border-border first:border-t-0 hover:bg-contrast/5"
                  onClick={() => frame?.shared.openHands(filter)}
                >
                  <td className="px-2 py-1.5 text-text-muted">{formatRelativeTime(siteTimeMoment(hand.playedAt))}</td>
                  <td className="px-2 py-1.5 font-mono">{hand.hero?.cards.join(" ") ?? "–"}</td>
                  <td className="px-2 py-1.5 text-text-muted">{SITE_NAMES[hand.site]}</td>
                  <td className={cx("px-2 py-1.5 text-right tabular-nums", bb === null ? "" : bb > 0 ? "text-positive" : bb < 0 ? "text-negative" : "text-text-muted")}>
                    {bb === null ? "–" : t("{{bb}} bb", { bb: formatSignedFixed(bb, 1) })}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
    </WidgetCard>
  );
}

export function Leaks({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const rules = usePokerClientRules();
  const hidden = rules.anyClientOpen || rules.waitingForFirstAnswer;
  const answer = useQuery("heroStatistics", hidden ? null : heroArgs(ctx, {}));
  if (hidden) {
    return (
      <WidgetCard ctx={ctx}>
        <p className="text-sm text-text-muted">
          {t("Hidden while a poker client is open: PokerStars, Winamax and Party Poker allow no strategy advice beside their tables. Close the client to see it.")}
        </p>
      </WidgetCard>
    );
  }
  const thresholds = ((frame?.pageValues.hud ?? null) as UserThresholds | null) ?? null;
  const leaks = answer === null ? [] : leaksOf(answer.overall as unknown as PlayerCounters, statBandsAt(thresholds, answer.commonestSeats));
  return (
    <WidgetCard ctx={ctx} page={{ id: "hero-statistics", label: t("Statistics") }}>
      {answer === null ? (
        <Reading />
      ) : leaks.length === 0 ? (
        <Empty text={t("Every stat is inside the usual range.")} />
      ) : (
        <ul className="flex flex-col gap-2 text-sm">
          {leaks.map((leak) => (
            <li key={leak.id} className="flex items-center justify-between gap-2">
              <span className="truncate">{statName(STATS[leak.id])}</span>
              <span className="shrink-0 tabular-nums">
                {leak.valueText} <span className="text-text-muted">({leak.rangeText})</span>{" "}
                <span className={leak.under ? "text-tone-cold" : "text-tone-hot"}>{leak.under ? t("Under") : t("Over")}</span>
              </span>
            </li>
          ))}
        </ul>
      )}
    </WidgetCard>
  );
}
