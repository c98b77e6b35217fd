// The CSV writer of exported tables: UTF-8 with a byte-order mark, the
// separator of the user's spreadsheet programs, and a guard so that no cell is
// read as a formula.
import { currentLanguage } from "../i18n/strings";

export type Separator = "," | ";";
export type Cell = string | number | null;

/** Languages whose spreadsheet programs read ";" as the separator (their decimal mark is ","). */
const SEMICOLON_LANGUAGES: ReadonlySet<string> = new Set([
  "pl", "de", "fr", "es", "it", "pt", "nl", "cs", "ro", "ru", "uk", "sv",
]);

/** The characters that make a spreadsheet read a cell as a formula when it begins with one. */
const FORMULA_STARTS = ["=", "+", "-", "@", "\t", "\r"];

/** The separator of the "auto" choice: ";" in the languages above, else ",". */
export function autoSeparator(language: string = currentLanguage()): Separator {
  return SEMICOLON_LANGUAGES.has(language) ? ";" : ",";
}

function numberCell(value: number, separator: Separator): string {
  if (!Number.isFinite(value)) return "";
  if (value === 0) return "0";
  const text = String(value);
  return separator === ";" ? text.replace(".", ",") : text;
}

function cellText(cell: Cell, separator: Separator): string {
  if (cell === null) return "";
  if (typeof cell === "number") return numberCell(cell, separator);
  return FORMULA_STARTS.some((start) => cell.startsWith(start)) ? `'${cell}` : cell;
}

function quoted(text: string, separator: Separator): string {
  const needsQuotes = text.includes(separator) || /["\n\r]/.test(text);
  return needsQuotes ? `"${text.replaceAll('"', '""')}"` : text;
}

/** The file's text: the byte-order mark, then every row ending with a line feed. */
export function csvText(header: readonly Cell[], rows: readonly (readonly Cell[])[], separator: Separator = ","): string {
  const lines = [header, ...rows].map((row) =>
    row.map((cell) => quoted(cellText(cell, separator), separator)).join(separator),
  );
  return `\uFEFF${lines.map((line) => `${line}\n`).join("")}`;
}
