// A table header cell whose button sorts the column; an up or down arrow in
// accent shows the sorted one.
import type { ReactNode, ThHTMLAttributes } from "react";
import { t } from "../frame/i18n/strings";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";

export interface SortHeaderProps extends Omit<ThHTMLAttributes<HTMLTableCellElement>, "title" | "align"> {
  label: string;
  /** What the column sorts by, in words; the label in lower case when absent. */
  title?: string;
  sorted?: "ascending" | "descending";
  onSort: () => void;
  align?: "start" | "end";
  /** Drawn before the label inside the button. */
  before?: ReactNode;
  /** "div" for a list laid out without a table element (it then takes the column header role). */
  as?: "th" | "div";
  /** A tooltip of the whole cell, besides its button's. */
  hint?: string;
}

/** The sortable header cell. */
export function SortHeader({ label, title, sorted, onSort, align = "start", before, as = "th", hint, className, ...rest }: SortHeaderProps) {
  const Cell = as as "th";
  return (
    <Cell
      title={hint}
      role={as === "div" ? "columnheader" : undefined}
      aria-sort={sorted ?? "none"}
      className={cx("font-medium", align === "end" && "text-right", className)}
      {...rest}
    >
      <button
        type="button"
        title={t("Sort by {{column}}", { column: title ?? label.toLowerCase() })}
        onClick={onSort}
        className={cx(
          "inline-flex items-center gap-1 rounded hover:text-text",
          align === "end" && "flex-row-reverse",
          sorted !== undefined ? "text-text" : "text-text-muted",
          FOCUS,
        )}
      >
        {before}
        {label}
        {sorted !== undefined && <Icon name={sorted === "ascending" ? "arrow-up" : "arrow-down"} size={12} className="text-accent" />}
      </button>
    </Cell>
  );
}
