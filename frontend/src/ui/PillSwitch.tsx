// A rounded radio group whose coloured pill slides under the chosen option in
// 300 ms; at least 7.5 rem (md) or 6 rem (sm) per option.
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";
import type { Option } from "./option";

export interface PillOption<V extends string> extends Option<V> {
  /** The pill's colour class under this option (accent when absent). */
  pill?: string;
}

export interface PillSwitchProps<V extends string> {
  label: string;
  value: V;
  options: readonly PillOption<V>[];
  onChange: (value: V) => void;
  size?: "sm" | "md";
}

/** The pill switch. */
export function PillSwitch<V extends string>({ label, value, options, onChange, size = "md" }: PillSwitchProps<V>) {
  const index = Math.max(0, options.findIndex((option) => option.value === value));
  const width = size === "md" ? 7.5 : 6;
  return (
    <div role="radiogroup" aria-label={label} className="relative inline-flex rounded-full bg-contrast/5 p-1">
      <span
        aria-hidden
        className={cx("absolute top-1 bottom-1 rounded-full transition-transform duration-300 motion-reduce:transition-none", options[index]?.pill ?? "bg-accent")}
        style={{ width: `${width}rem`, transform: `translateX(${index * width}rem)` }}
      />
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          onClick={() => onChange(option.value)}
          style={{ width: `${width}rem` }}
          className={cx(
            "relative inline-flex items-center justify-center gap-1.5 rounded-full",
            size === "md" ? "h-8 text-sm" : "h-6 text-xs",
            option.value === value ? "text-white" : "text-text-muted hover:text-text",
            FOCUS,
          )}
        >
          {option.icon !== undefined && <Icon name={option.icon} size={14} />}
          {option.label}
        </button>
      ))}
    </div>
  );
}
