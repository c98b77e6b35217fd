// A centred picture, title and text for a page or panel with nothing to show,
// with any action below.
import type { ReactNode } from "react";
import { cx } from "./classes";

export interface EmptyStateProps {
  /** A picture 112 px high. */
  image?: ReactNode;
  title: ReactNode;
  text?: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** The empty state. */
export function EmptyState({ image, title, text, className, children }: EmptyStateProps) {
  return (
    <div className={cx("flex flex-col items-center gap-3 px-6 py-12 text-center", className)}>
      {image !== undefined && <div className="flex h-28 items-center justify-center">{image}</div>}
      <h2 className="text-lg font-semibold">{title}</h2>
      {text !== undefined && <p className="max-w-md text-sm text-text-muted">{text}</p>}
      {children}
    </div>
  );
}
