// The filters of the hands filter bar, built from the filter as the page sees
// it and the last answer: which filters show, their options, and the filter
// each choice gives. Pure functions over the page's texts.
import { formatMoney, formatNumber } from "../frame/format";
import { t, translatable } from "../frame/i18n/strings";
import { SITE_NAMES } from "../frame/siteNames";
import type { SiteId } from "../frame/settings";
import type { Filter } from "../ui/filters";
import type { Option } from "../ui/option";
import { readPeriod, stakesMatch, type HandFilter, type StakesOption } from "./handFilter";
import type { StakesSeen } from "./handSummary";
import { tableSizeText } from "./handFormats";

const PERIOD_PRESETS = [
  { value: "today", label: translatable("Today") },
  { value: "7d", label: translatable("Last 7 days") },
  { value: "30d", label: translatable("Last 30 days") },
  { value: "year", label: translatable("This year") },
  { value: "all", label: translatable("All time") },
];

/** The period presets in the page's language. */
export function periodPresets(): Option[] {
  return PERIOD_PRESETS.map((preset) => ({ value: preset.value, label: t(preset.label) }));
}

/** The stakes key of a stake: currency, ":" and the big blind in cents, or the big blind alone. */
/** The filter on the number of players dealt in: any, or 2 to 10. */
export function playerCountFilter(value: string, onChange: (players: string) => void): Filter {
  return {
    kind: "options",
    id: "players",
    name: t("Players"),
    value,
    defaultValue: "any",
    options: [
      { value: "any", label: t("Player count") },
      ...Array.from({ length: 9 }, (_, index) => ({ value: String(index + 2), label: t("{{count}} players", { count: index + 2 }) })),
    ],
    onChange,
  };
}

function stakesKey(stakes: StakesSeen): string {
  return stakes.currency === null ? String(stakes.bigBlind) : `${stakes.currency}:${stakes.bigBlind}`;
}

/** The options of the stakes filter: the two blinds in money form. */
export function stakesOptions(stakes: readonly StakesSeen[]): StakesOption[] {
  return stakes.map((stake) => ({
    value: stakesKey(stake),
    label:
      stake.currency === null
        ? `${formatNumber(stake.smallBlind)}/${formatNumber(stake.bigBlind)}`
        : `${formatMoney(stake.smallBlind, stake.currency)}/${formatMoney(stake.bigBlind, stake.currency)}`,
    bigBlind: stake.bigBlind,
  }));
}

const POSITIONS: [string, string][] = [
  ["any", translatable("Position")],
  ["early", translatable("Early (UTG–UTG+2)")],
  ["middle", translatable("Middle (MP–HJ)")],
  ["btn", "BTN"],
  ["sb", "SB"],
  ["bb", "BB"],
  ["utg", "UTG"],
  ["utg1", "UTG+1"],
  ["utg2", "UTG+2"],
  ["mp", "MP"],
  ["lj", "LJ"],
  ["hj", "HJ"],
  ["co", "CO"],
];

const labelled = (pairs: [string, string][]): Option[] => pairs.map(([value, label]) => ({ value, label: t(label) }));

export interface HandsFilterContext {
  /** The sites in use, in the fixed order. */
  sitesInUse: readonly SiteId[];
  stakes: readonly StakesSeen[];
  anyImported: boolean;
  today: string;
  /** Leave the period out (a session's hands). */
  withoutPeriod?: boolean;
  /** Show the stakes filter (the Sessions page shows it only for a session of several stakes). */
  stakesShown?: boolean;
}

/** The filters of the bar for the filter `seen`; `change` receives the whole new filter. */
export function handsFilters(seen: HandFilter, context: HandsFilterContext, change: (filter: HandFilter) => void): Filter[] {
  const set = (changes: Partial<HandFilter>) => change({ ...seen, ...changes });
  const filters: Filter[] = [];
  if (context.withoutPeriod !== true)
    filters.push({
      kind: "dates",
      id: "period",
      name: t("Period"),
      value: seen.period,
      defaultValue: "all",
      presets: periodPresets(),
      today: context.today,
      onChange: (period) => set({ period: readPeriod(period) }),
    });
  const sites = [...context.sitesInUse];
  if (seen.site !== null && !sites.includes(seen.site)) sites.push(seen.site);
  filters.push({
    kind: "options",
    id: "site",
    name: t("Poker site"),
    value: (seen.sites?.length ?? 0) > 0 ? "several" : (seen.site ?? "all"),
    defaultValue: "all",
    options: [{ value: "all", label: t("All poker sites") }, ...sites.map((site) => ({ value: site, label: SITE_NAMES[site] }))],
    valueLabel: (seen.sites?.length ?? 0) > 0 ? seen.sites!.map((site) => SITE_NAMES[site]).join(", ") : undefined,
    onChange: (value) => set({ site: value === "all" ? null : (value as SiteId), sites: undefined }),
  });
  const stakesShown = context.stakesShown ?? (context.stakes.length > 0 && seen.game !== "tournament");
  if (stakesShown || seen.stakes !== "all") {
    const options = stakesOptions(context.stakes);
    filters.push({
      kind: "options",
      id: "stakes",
      name: t("Stakes"),
      value: seen.stakes,
      defaultValue: "all",
      options: [{ value: "all", label: t("Stakes") }, ...options],
      search:
        options.length > 6
          ? {
              placeholder: t("Search stakes, e.g. NL10 or 0.05"),
              matching: (list, typed) => list.filter((option) => stakesMatch(options.find((one) => one.value === option.value) ?? { ...option, bigBlind: -1 }, typed)),
              empty: (typed) => t("No stakes match “{{typed}}”", { typed }),
            }
          : undefined,
      onChange: (stakes) => set({ stakes }),
    });
  }
  filters.push({
    kind: "options",
    id: "position",
    name: t("Position"),
    value: seen.position,
    defaultValue: "any",
    options: labelled(POSITIONS),
    onChange: (position) => set({ position }),
  });
  filters.push(playerCountFilter(seen.players, (players) => set({ players })));
  filters.push({
    kind: "options",
    id: "result",
    name: t("Result"),
    value: seen.result,
    defaultValue: "any",
    options: labelled([
      ["any", translatable("Result")],
      ["won", translatable("Won")],
      ["lost", translatable("Lost")],
    ]),
    onChange: (result) => set({ result }),
  });
  filters.push({
    kind: "options",
    id: "showdown",
    name: t("Showdown"),
    value: seen.showdown,
    defaultValue: "any",
    options: labelled([
      ["any", translatable("Showdown")],
      ["yes", translatable("With showdown")],
      ["no", translatable("No showdown")],
    ]),
    onChange: (showdown) => set({ showdown }),
  });
  if (context.anyImported || seen.source !== "all")
    filters.push({
      kind: "options",
      id: "source",
      name: t("Source"),
      value: seen.source,
      defaultValue: "all",
      options: labelled([
        ["all", translatable("Source")],
        ["folder", translatable("From PokerStars folder")],
        ["imported", translatable("Imported")],
      ]),
      onChange: (source) => set({ source, importId: null }),
    });
  return filters;
}

export interface HandsChip {
  id: string;
  label: string;
  title: string;
  remove: Partial<HandFilter>;
}

const MONEY_LABELS: Record<string, string> = {
  eur: translatable("Euros only"),
  usd: translatable("US dollars only"),
  gbp: translatable("Pounds only"),
  cad: translatable("Canadian dollars only"),
  play: translatable("Play money only"),
};

/** The chips of the parts other pages set, each with the part it removes. */
export function handsChips(seen: HandFilter, tournamentName: string | null): HandsChip[] {
  const chips: HandsChip[] = [];
  if (seen.importId !== null)
    chips.push({ id: "import", label: t("Only the last import"), title: t("Show hands from every import"), remove: { importId: null, source: "all" } });
  if (seen.tournamentId !== null)
    chips.push({
      id: "tournament",
      label: tournamentName !== null ? t("Only {{name}}", { name: tournamentName }) : t("Only tournament #{{id}}", { id: seen.tournamentId }),
      title: t("Show hands from every tournament"),
      remove: { tournamentId: null },
    });
  if (seen.player !== null)
    chips.push({ id: "player", label: t("With {{player}}", { player: seen.player }), title: t("Show hands with every player"), remove: { player: null } });
  if (seen.report !== null)
    chips.push({
      id: "report",
      label: t("Report row: {{row}}", { row: seen.report.label ?? "" }),
      title: t("Show hands from outside this report row"),
      remove: { report: null },
    });
  if (seen.habit !== null)
    chips.push({
      id: "habit",
      label: (seen.habit.worst ?? null) !== null ? t("Lost the most: {{habit}}", { habit: seen.habit.label ?? seen.habit.spot }) : t("Habit: {{habit}}", { habit: seen.habit.label ?? seen.habit.spot }),
      title: t("Show hands from outside this habit"),
      remove: { habit: null },
    });
  if (seen.money !== null && MONEY_LABELS[seen.money] !== undefined)
    chips.push({ id: "money", label: t(MONEY_LABELS[seen.money]), title: t("Show hands in every kind of money"), remove: { money: null } });
  if (seen.seats !== "any")
    chips.push({
      id: "seats",
      label: t("Only {{size}} tables", { size: tableSizeText(Number(seen.seats)) }),
      title: t("Show hands from tables of every size"),
      remove: { seats: "any" },
    });
  return chips;
}

/** The filter after choosing a game in the leading switch: tournaments also reset stakes and money. */
export function withGame(seen: HandFilter, game: "cash" | "tournament"): HandFilter {
  return game === "tournament" ? { ...seen, game, stakes: "all", money: null } : { ...seen, game };
}
