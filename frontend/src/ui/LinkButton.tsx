// A text-only button, underlined on hover, for actions inside running text.
import type { ButtonHTMLAttributes, ReactNode } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";

export interface LinkButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  tone?: "accent" | "muted";
  children?: ReactNode;
}

/** A text-only button, underlined on hover. */
export function LinkButton({ tone = "accent", className, type = "button", ...rest }: LinkButtonProps) {
  return (
    <button
      type={type}
      className={cx(
        "inline-flex items-center gap-1 rounded-sm text-sm underline-offset-2 enabled:hover:underline disabled:opacity-50 [&_svg]:size-[1.1em]",
        FOCUS,
        tone === "accent" ? "text-accent" : "text-text-muted",
        className,
      )}
      {...rest}
    />
  );
}
