// The Statistics page's saved choices, the settings value "statistics": read
// leniently, every invalid field at its default, and written whole.
import { SITE_IDS, type SiteId } from "../../frame/settings";
import { readPeriod, type Period } from "../../hands/handFilter";

export type StatisticsMode = "beginner" | "intermediate" | "expert";
/** The period the page shows. */
export type PeriodChoice = Period;
type MoneyKind = "eur" | "usd" | "gbp" | "cad" | "play";

export interface StatisticsValue {
  game: "cash" | "tournament";
  seats: "all" | "most" | number;
  lessonsDone: boolean;
  lessonsFinished: number[];
  mode: StatisticsMode;
  period: PeriodChoice;
  money: MoneyKind | null;
  site: SiteId | null;
  colors: { cold: string | null; hot: string | null };
}

export const LESSON_COUNT = 8;
const MONEY: readonly MoneyKind[] = ["eur", "usd", "gbp", "cad", "play"];
const COLOR = /^#[0-9a-fA-F]{6}$/;

function readColor(value: unknown): string | null {
  return typeof value === "string" && COLOR.test(value) ? value.toLowerCase() : null;
}

/** The stored record as the page reads it. */
export function readStatisticsValue(value: unknown): StatisticsValue {
  const record = typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
  const seats = record.seats;
  const finished = Array.isArray(record.lessonsFinished) ? record.lessonsFinished : [];
  const colors = typeof record.colors === "object" && record.colors !== null ? (record.colors as Record<string, unknown>) : {};
  return {
    game: record.game === "tournament" ? "tournament" : "cash",
    seats: seats === "all" ? "all" : Number.isInteger(seats) && (seats as number) >= 2 && (seats as number) <= 10 ? (seats as number) : "most",
    lessonsDone: record.lessonsDone === true,
    lessonsFinished: [...new Set(finished.filter((n): n is number => Number.isInteger(n) && n >= 0 && n < LESSON_COUNT))].sort((a, b) => a - b),
    mode: record.mode === "intermediate" || record.mode === "expert" ? record.mode : "beginner",
    period: readPeriod(record.period),
    money: MONEY.includes(record.money as MoneyKind) ? (record.money as MoneyKind) : null,
    site: SITE_IDS.includes(record.site as SiteId) ? (record.site as SiteId) : null,
    colors: { cold: readColor(colors.cold), hot: readColor(colors.hot) },
  };
}

/** The period in force: the stored one after the lessons in the Gauges and Table views; all time otherwise. */
export function periodInForce(value: StatisticsValue): PeriodChoice {
  return value.lessonsDone && value.mode !== "beginner" ? value.period : "all";
}

/**
 * The money in force: none for tournaments; else the wanted money (the stored
 * one, else the shown currency) while no kinds are known, when none is wanted
 * or when it is known; else the first known kind when it is a money kind.
 */
export function moneyInForce(
  value: StatisticsValue,
  shownCurrency: string | null,
  knownKinds: readonly string[] | null,
): string | null {
  if (value.game === "tournament") return null;
  const wanted = value.money ?? shownCurrency;
  if (knownKinds === null || wanted === null || knownKinds.includes(wanted)) return wanted;
  const first = knownKinds[0];
  return first !== undefined && (MONEY as readonly string[]).includes(first) ? first : null;
}
