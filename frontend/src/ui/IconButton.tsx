// A square button holding one icon, whose label is both its accessible name and
// its tooltip. The tooltip is the page's own, not the element's title: the
// desktop draws a title as a native tooltip that stays on screen when the button
// goes away under a still pointer (a Close button closing its own panel).
import type { ButtonHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon, type IconName } from "./Icon";
import { Tooltip } from "./Tooltip";

export interface IconButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  icon: IconName;
  label: string;
  variant?: "ghost" | "secondary";
  size?: "sm" | "md";
}

/** A square button with one icon; the label is its accessible name and tooltip. */
export function IconButton({ icon, label, variant = "ghost", size = "md", className, ...rest }: IconButtonProps) {
  return (
    <Tooltip content={label} className="shrink-0">
      <button
        type="button"
        aria-label={label}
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
    </Tooltip>
  );
}
