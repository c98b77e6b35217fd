// A bordered, rounded card with a header (title and action) at least 48 px high.
import type { ReactNode } from "react";
import { cx } from "./classes";

export interface PanelProps {
  title?: ReactNode;
  action?: ReactNode;
  /** Lets the body fill the panel's height. */
  fill?: boolean;
  className?: string;
  children?: ReactNode;
}

/** A card of the page. */
export function Panel({ title, action, fill = false, className, children }: PanelProps) {
  return (
    <section className={cx("flex flex-col rounded-xl border border-border bg-surface", fill && "h-full", className)}>
      {(title !== undefined || action !== undefined) && (
        <header className="flex min-h-12 items-center justify-between gap-3 border-b border-border px-4">
          <h2 className="text-sm font-semibold">{title}</h2>
          {action}
        </header>
      )}
      <div className={cx("p-4", fill && "min-h-0 flex-1")}>{children}</div>
    </section>
  );
}
