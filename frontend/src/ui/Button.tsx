// The kit's main button: primary (accent fill), secondary (surface with a
// border, accent border while pressed), danger (negative text) and ghost (no
// border, muted text), 32 or 40 px high.
import type { ButtonHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";

type ButtonVariant = "primary" | "secondary" | "danger" | "ghost";

const VARIANTS: Record<ButtonVariant, string> = {
  primary: "bg-accent text-white enabled:hover:bg-accent-hover",
  secondary:
    "border border-border bg-surface text-text enabled:hover:bg-surface-raised aria-pressed:border-accent",
  danger: "border border-border bg-surface text-negative enabled:hover:bg-surface-raised",
  ghost: "text-text-muted enabled:hover:bg-contrast/5 enabled:hover:text-text",
};

const SIZES = {
  sm: "h-8 gap-1.5 px-3 text-sm [&_svg]:size-3.5",
  md: "h-10 gap-2 px-4 text-sm [&_svg]:size-4",
};

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: "sm" | "md";
}

/** A button of the kit; type "button" unless told otherwise. */
export function Button({ variant = "primary", size = "md", type = "button", className, ...rest }: ButtonProps) {
  return (
    <button
      type={type}
      className={cx(
        "inline-flex shrink-0 items-center justify-center rounded-lg font-medium whitespace-nowrap transition-colors disabled:cursor-not-allowed disabled:opacity-50",
        FOCUS,
        VARIANTS[variant],
        SIZES[size],
        className,
      )}
      {...rest}
    />
  );
}
