// A field with a small upper-case label (and an aside on its right) above it and
// a hint below it.
import type { ReactNode } from "react";
import { cx } from "./classes";

export interface FieldRowProps {
  label: ReactNode;
  aside?: ReactNode;
  hint?: ReactNode;
  htmlFor?: string;
  className?: string;
  children?: ReactNode;
}

/** A labelled field. */
export function FieldRow({ label, aside, hint, htmlFor, className, children }: FieldRowProps) {
  return (
    <div className={cx("flex flex-col gap-1.5", className)}>
      <div className="flex items-baseline justify-between gap-2">
        <label htmlFor={htmlFor} className="text-xs font-medium tracking-wide text-text-muted uppercase">
          {label}
        </label>
        {aside}
      </div>
      {children}
      {hint !== undefined && <p className="text-xs text-text-muted">{hint}</p>}
    </div>
  );
}
