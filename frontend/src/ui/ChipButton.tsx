// A 32 px pill button on a faint fill that turns accent while pressed.
import type { ButtonHTMLAttributes } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";

/** A small pill button on a faint fill; accent while pressed (aria-pressed). */
export function ChipButton({ className, type = "button", ...rest }: ButtonHTMLAttributes<HTMLButtonElement>) {
  return (
    <button
      type={type}
      className={cx(
        "inline-flex h-8 shrink-0 items-center gap-1.5 rounded-full bg-contrast/5 px-3 text-sm text-text transition-colors enabled:hover:bg-contrast/10 disabled:cursor-not-allowed disabled:opacity-50 aria-pressed:bg-accent aria-pressed:text-white [&_svg]:size-3.5",
        FOCUS,
        className,
      )}
      {...rest}
    />
  );
}
