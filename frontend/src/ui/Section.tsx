// A section of a settings-like page: an icon and a heading on the left (above on
// narrow screens) and a framed body.
import type { ReactNode } from "react";
import { cx } from "./classes";
import { Icon, type IconName } from "./Icon";

export interface SectionProps {
  icon: IconName;
  title: ReactNode;
  className?: string;
  children?: ReactNode;
}

/** A titled section with a framed body. */
export function Section({ icon, title, className, children }: SectionProps) {
  return (
    <section className={cx("grid gap-3 lg:grid-cols-[10rem_1fr] lg:gap-8", className)}>
      <h2 className="flex items-center gap-2 self-start text-base font-semibold lg:pt-4">
        <Icon name={icon} size={18} className="text-text-muted" />
        {title}
      </h2>
      <div className="divide-y divide-border rounded-xl border border-border bg-surface">{children}</div>
    </section>
  );
}
