// Best and worst: the best and worst sessions (or tournaments) of the period,
// the longest winning run, the current run, and the biggest pots won and lost.
import { formatShortDate } from "../../../frame/format";
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { useQuery } from "../../../frame/queries/useQuery";
import { SITE_NAMES } from "../../../frame/siteNames";
import { siteTimeMoment } from "../../../frame/time/dates";
import type { SessionRow } from "../../sessions/sessionLogic";
import { sessionStakes } from "../../sessions/sessionLogic";
import { bigBlindsText } from "../../../hands/handFormats";
import type { HandSummary } from "../../../hands/handSummary";
import { records, type Entry } from "../results";
import { cashRows, scopeHandsFilter, tournamentRows, type TournamentResult } from "../scope";
import { Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { isTournaments, money, scopeCurrency, signedMoney, toneOf } from "./common";

export function Records({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const answer = useQuery("dashboard", { period: ctx.scope.period, clock: ctx.scope.clock });
  const tournaments = isTournaments(ctx);
  const filter = scopeHandsFilter(ctx.scope, ctx.sites);
  const won = useQuery("handsPage", { filter, order: "biggestWins", page: 0, size: 1, clock: ctx.scope.clock });
  const lost = useQuery("handsPage", { filter, order: "biggestLosses", page: 0, size: 1, clock: ctx.scope.clock });
  if (answer === null) {
    return (
      <WidgetCard ctx={ctx} page={{ id: "sessions", label: t("Sessions") }}>
        <Reading />
      </WidgetCard>
    );
  }
  const all = { from: null, to: null };
  const cash: SessionRow[] = tournaments ? [] : cashRows(answer, ctx.scope.money, ctx.sites, all);
  const played: TournamentResult[] = tournaments ? tournamentRows(answer, ctx.scope.money, ctx.sites, all) : [];
  const entries: Entry[] = tournaments
    ? played.map((row) => ({ id: row.sessionId, startedMs: row.startedMs, net: row.netCents ?? 0, prizeUnknown: row.prizeUnknown }))
    : cash.map((row) => ({ id: row.id, startedMs: row.startedMs, net: row.net, prizeUnknown: false }));
  const found = records(entries);
  const currency = scopeCurrency(ctx, tournaments ? played : cash);
  const describe = (entry: Entry) => {
    const date = formatShortDate(entry.startedMs);
    if (tournaments) {
      const row = played.find((candidate) => candidate.sessionId === entry.id)!;
      return [date, row.buyIn, row.place === null ? "–" : `#${row.place}`].join(" · ");
    }
    const row = cash.find((candidate) => candidate.id === entry.id)!;
    return [date, sessionStakes(row), SITE_NAMES[row.site]].join(" · ");
  };
  const openLabel = tournaments ? t("Open this tournament") : t("Open this session");
  const unknownPrize = played.some((row) => row.prizeUnknown);
  const noWin = unknownPrize ? t("Only wins whose prize is not in the hands") : tournaments ? t("no tournament won in this period") : t("no session won in this period");
  const noLoss = tournaments ? t("no tournament lost in this period") : t("no session lost in this period");

  const entryTile = (label: string, entry: Entry | null, missing: string) => (
    <Tile label={label}>
      {entry === null ? (
        <>
          <span className="text-xl font-semibold">–</span>
          <span className="text-xs text-text-muted">{missing}</span>
        </>
      ) : (
        <button type="button" className="flex flex-col rounded text-left hover:bg-contrast/5" title={openLabel} onClick={() => frame?.shared.openSession(entry.id)}>
          <span className={`text-xl font-semibold tabular-nums ${toneOf(entry.net)}`}>{signedMoney(entry.net, currency)}</span>
          <span className="text-xs text-text-muted">{describe(entry)}</span>
        </button>
      )}
    </Tile>
  );

  const runText = (count: number, outcome: "won" | "lost" | "even") => {
    if (count === 1) return outcome === "won" ? t("the latest, won") : outcome === "lost" ? t("the latest, lost") : t("the latest, even");
    return outcome === "won" ? t("won in a row, up to the latest") : outcome === "lost" ? t("lost in a row, up to the latest") : t("even in a row, up to the latest");
  };
  const countText = (count: number) => (tournaments ? t("{{count}} tournaments", { count }) : t("{{count}} sessions", { count }));

  return (
    <WidgetCard ctx={ctx} page={{ id: "sessions", label: t("Sessions") }}>
      <div className="grid grid-cols-[repeat(auto-fill,minmax(10rem,1fr))] gap-4" data-testid="records">
        {found.only !== null ? (
          entryTile(tournaments ? t("The only tournament in this period") : t("The only session in this period"), found.only, "")
        ) : (
          <>
            {entryTile(tournaments ? t("Best tournament") : t("Best session"), found.best, noWin)}
            {entryTile(tournaments ? t("Worst tournament") : t("Worst session"), found.worst, noLoss)}
          </>
        )}
        <Tile label={t("Longest winning run")}>
          <span className="text-xl font-semibold">{found.longestWin === 0 ? t("None") : countText(found.longestWin)}</span>
          <span className="text-xs text-text-muted">
            {found.longestWin === 0 ? noWin : t("won in a row, of {{played}} played", { played: entries.length })}
          </span>
        </Tile>
        {found.current !== null && (
          <Tile label={t("Current run")}>
            <span className="text-xl font-semibold">{countText(found.current.count)}</span>
            <span className="text-xs text-text-muted">{runText(found.current.count, found.current.outcome)}</span>
          </Tile>
        )}
        <PotTile label={t("Biggest pot won")} waiting={won === null} hand={won?.hands[0] ?? null} wanted={1} shown={won?.shownCurrency ?? null} missing={t("No pot won in this period")} ctx={ctx} />
        <PotTile label={t("Biggest pot lost")} waiting={lost === null} hand={lost?.hands[0] ?? null} wanted={-1} shown={lost?.shownCurrency ?? null} missing={t("No pot lost in this period")} ctx={ctx} />
      </div>
    </WidgetCard>
  );
}

function Tile({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="flex min-w-0 flex-col gap-1">
      <span className="text-xs font-medium text-text-muted">{label}</span>
      {children}
    </div>
  );
}

function PotTile({ label, waiting, hand, wanted, shown, missing, ctx }: { label: string; waiting: boolean; hand: HandSummary | null; wanted: 1 | -1; shown: HandSummary["currency"]; missing: string; ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const net = hand?.hero?.netAsPlayed ?? hand?.hero?.net ?? 0;
  // Until its hand is found the tile says so, rather than that there is none.
  if (waiting) {
    return (
      <Tile label={label}>
        <span className="text-xl font-semibold" data-waiting="">
          …
        </span>
      </Tile>
    );
  }
  if (hand === null || hand.hero === null || Math.sign(net) !== wanted) {
    return (
      <Tile label={label}>
        <span className="text-xl font-semibold">–</span>
        <span className="text-xs text-text-muted">{missing}</span>
      </Tile>
    );
  }
  const bb = hand.bigBlind > 0 ? net / hand.bigBlind : 0;
  const currency = shown ?? hand.currency;
  const amount = currency === null ? t("{{money}} chips", { money: money(hand.hero.net, null) }) : signedMoney(hand.hero.net, currency);
  const day = formatShortDate(siteTimeMoment(hand.playedAt));
  const bbText = bigBlindsText(bb);
  return (
    <Tile label={label}>
      <button
        type="button"
        className="flex flex-col rounded text-left hover:bg-contrast/5"
        aria-label={t("{{label}}: {{bb}}, {{money}}, {{day}}. Replay it", { label, bb: bbText, money: amount, day })}
        title={t("Replay this hand")}
        onClick={() => frame?.shared.openHands({ ...scopeHandsFilter(ctx.scope, ctx.sites), period: ctx.scope.period, heroCards: "" , result: wanted > 0 ? "won" : "lost" })}
      >
        <span className={`text-xl font-semibold tabular-nums ${toneOf(bb)}`}>
          {hand.hero.cards.join(" ")} · {bbText}
        </span>
        <span className="text-xs text-text-muted">{[amount, day, SITE_NAMES[hand.site]].join(" · ")}</span>
      </button>
    </Tile>
  );
}
