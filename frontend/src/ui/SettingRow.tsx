// One row of a section: the label (with a hint below it) on the left, the control
// on the right. A row may be named after its setting, so that it can be scrolled to.
import type { ReactNode } from "react";
import { cx } from "./classes";

export interface SettingRowProps {
  label: ReactNode;
  hint?: ReactNode;
  /** The setting the row shows; becomes its data-setting attribute. */
  name?: string;
  /** Ties the label to the control of that id. */
  htmlFor?: string;
  className?: string;
  children?: ReactNode;
}

/** A labelled row with its control. */
export function SettingRow({ label, hint, name, htmlFor, className, children }: SettingRowProps) {
  return (
    <div data-setting={name} className={cx("flex flex-wrap items-center justify-between gap-x-6 gap-y-3 px-5 py-4", className)}>
      <div className="min-w-0 flex-1 basis-64">
        {htmlFor === undefined ? (
          <div className="text-sm font-medium">{label}</div>
        ) : (
          <label htmlFor={htmlFor} className="text-sm font-medium">
            {label}
          </label>
        )}
        {hint !== undefined && <div className="mt-0.5 text-sm text-text-muted">{hint}</div>}
      </div>
      <div className="flex shrink-0 items-center gap-2">{children}</div>
    </div>
  );
}
