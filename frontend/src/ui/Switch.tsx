// An on/off switch: a checkbox with the switch role, 40 x 24 px, whose knob
// moves 16 px to the right and whose track turns accent when on.
import type { InputHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS_RING } from "./focus";

export interface SwitchProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "onChange" | "type"> {
  checked: boolean;
  onChange: (on: boolean) => void;
}

/** An on/off switch, 40 x 24 px, accent when on. */
export function Switch({ checked, onChange, className, ...rest }: SwitchProps) {
  return (
    <span className={cx("relative inline-flex h-6 w-10 shrink-0", className)}>
      <input
        type="checkbox"
        role="switch"
        checked={checked}
        onChange={(event) => onChange(event.target.checked)}
        className={cx(
          "peer absolute inset-0 size-full cursor-pointer appearance-none rounded-full bg-contrast/20 transition-colors checked:bg-accent disabled:cursor-not-allowed disabled:opacity-50",
          FOCUS_RING,
        )}
        {...rest}
      />
      <span className="pointer-events-none absolute top-1 left-1 size-4 rounded-full bg-white shadow-sm transition-transform peer-checked:translate-x-4" />
    </span>
  );
}
