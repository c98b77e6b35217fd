// The platform's own drop-down, with a chevron drawn over its right end.
import type { SelectHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS_RING } from "./focus";
import { Icon } from "./Icon";
import type { Option } from "./option";

export interface SelectProps<V extends string>
  extends Omit<SelectHTMLAttributes<HTMLSelectElement>, "value" | "onChange" | "size"> {
  label: string;
  value: V;
  options: readonly Option<V>[];
  onChange: (value: V) => void;
  size?: "sm" | "md" | "lg";
}

const SELECT_HEIGHTS = { sm: "h-8 text-sm", md: "h-10 text-sm", lg: "h-12 text-base" };

/** A drop-down; `label` is its accessible name. */
export function Select<V extends string>({ label, value, options, onChange, size = "md", className, ...rest }: SelectProps<V>) {
  return (
    <span className={cx("relative inline-flex min-w-0", className)}>
      <select
        aria-label={label}
        value={value}
        onChange={(event) => onChange(event.target.value as V)}
        className={cx(
          "w-full min-w-0 appearance-none truncate rounded-lg border border-border bg-surface pr-9 pl-3 text-text disabled:cursor-not-allowed disabled:opacity-50",
          FOCUS_RING,
          SELECT_HEIGHTS[size],
        )}
        {...rest}
      >
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
      <Icon
        name="chevron-down"
        className="pointer-events-none absolute top-1/2 right-3 -translate-y-1/2 text-text-muted"
      />
    </span>
  );
}
