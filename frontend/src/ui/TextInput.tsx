// A 40 px text field, optionally with an icon on its left.
import type { InputHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS_RING } from "./focus";
import { Icon, type IconName } from "./Icon";

export interface TextInputProps extends InputHTMLAttributes<HTMLInputElement> {
  leadingIcon?: IconName;
}

/** A 40 px text field; an invalid one (aria-invalid) gets a warm border. */
export function TextInput({ type = "text", leadingIcon, className, ...rest }: TextInputProps) {
  const input = (
    <input
      type={type}
      className={cx(
        "h-10 w-full rounded-lg border border-border bg-surface px-3 text-sm text-text placeholder:text-text-muted aria-invalid:border-tone-warm disabled:opacity-50",
        FOCUS_RING,
        leadingIcon !== undefined && "pl-9",
        leadingIcon === undefined && className,
      )}
      {...rest}
    />
  );
  if (leadingIcon === undefined) return input;
  return (
    <span className={cx("relative block", className)}>
      <Icon name={leadingIcon} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-text-muted" />
      {input}
    </span>
  );
}
