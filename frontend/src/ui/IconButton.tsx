// A square button holding one icon, whose label is both its accessible name and
// its hover title.
import type { ButtonHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon, type IconName } from "./Icon";

export interface IconButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  icon: IconName;
  label: string;
  variant?: "ghost" | "secondary";
  size?: "sm" | "md";
}

/** A square button with one icon; the label is its accessible name and hover title. */
export function IconButton({ icon, label, variant = "ghost", size = "md", className, ...rest }: IconButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      className={cx(
        "inline-flex shrink-0 items-center justify-center rounded-lg transition-colors disabled:cursor-not-allowed disabled:opacity-35",
        FOCUS,
        size === "sm" ? "size-8" : "size-10",
        variant === "secondary"
          ? "border border-border bg-surface text-text enabled:hover:bg-surface-raised"
          : "text-text-muted enabled:hover:bg-contrast/5 enabled:hover:text-text",
        className,
      )}
      {...rest}
    >
      <Icon name={icon} size={16} />
    </button>
  );
}
