// A radio group of equal-width buttons on a faint track; the chosen one is
// accent with white text. Arrow keys move the choice.
import { useRef, type KeyboardEvent } from "react";
import { cx } from "./classes";
import { FOCUS_RING } from "./focus";
import { Icon } from "./Icon";
import type { Option } from "./option";

export interface SegmentedControlProps<V extends string> {
  label: string;
  value: V;
  options: readonly Option<V>[];
  onChange: (value: V) => void;
  size?: "sm" | "md";
  className?: string;
}

/** A radio group of equal-width buttons on a faint track; the chosen one is accent. */
export function SegmentedControl<V extends string>({ label, value, options, onChange, size = "md", className }: SegmentedControlProps<V>) {
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);
  const move = (event: KeyboardEvent, index: number) => {
    const step = event.key === "ArrowRight" || event.key === "ArrowDown" ? 1 : event.key === "ArrowLeft" || event.key === "ArrowUp" ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const next = (index + step + options.length) % options.length;
    onChange(options[next].value);
    buttons.current[next]?.focus();
  };
  return (
    <div role="radiogroup" aria-label={label} className={cx("inline-flex gap-0.5 rounded-lg bg-contrast/5 p-0.5", className)}>
      {options.map((option, index) => {
        const chosen = option.value === value;
        return (
          <button
            key={option.value}
            ref={(element) => {
              buttons.current[index] = element;
            }}
            type="button"
            role="radio"
            aria-checked={chosen}
            tabIndex={chosen ? 0 : -1}
            onClick={() => onChange(option.value)}
            onKeyDown={(event) => move(event, index)}
            className={cx(
              "inline-flex flex-1 basis-0 items-center justify-center gap-1.5 rounded-md px-3 whitespace-nowrap transition-colors",
              FOCUS_RING,
              size === "md" ? "h-8 text-sm" : "h-6 text-xs",
              chosen ? "bg-accent text-white" : "text-text-muted hover:text-text",
            )}
          >
            {option.icon !== undefined && <Icon name={option.icon} size={14} />}
            {option.label}
          </button>
        );
      })}
    </div>
  );
}
