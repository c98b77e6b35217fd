// The centred column of a page: at most 80 rem wide, or unbounded for wide pages.
import type { ReactNode } from "react";
import { cx } from "./classes";

export interface PageColumnProps {
  width?: "narrow" | "widescreen";
  className?: string;
  children?: ReactNode;
}

/** The page's column. */
export function PageColumn({ width = "narrow", className, children }: PageColumnProps) {
  return <div className={cx("mx-auto w-full", width === "narrow" && "max-w-[80rem]", className)}>{children}</div>;
}
