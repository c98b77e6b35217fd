// The inline feedback of a failed action: one line beside the control that
// failed, read out when it appears.
import type { ReactNode } from "react";
import { cx } from "./classes";
import { Icon } from "./Icon";

/** An alert line in the negative colour. */
export function AlertLine({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <p role="alert" className={cx("flex items-start gap-1.5 text-sm text-negative", className)}>
      <Icon name="circle-alert" size={16} className="mt-0.5 shrink-0" />
      <span>{children}</span>
    </p>
  );
}
