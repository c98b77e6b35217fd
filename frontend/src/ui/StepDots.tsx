// Numbered circles joined by bars, filled with accent up to the current step.
import { Fragment } from "react";
import { t } from "../frame/i18n/strings";
import { cx } from "./classes";

export interface StepDotsProps {
  current: number;
  total: number;
  className?: string;
}

/** "Step {{current}} of {{total}}" drawn as dots. */
export function StepDots({ current, total, className }: StepDotsProps) {
  const steps = Array.from({ length: total }, (_, index) => index + 1);
  return (
    <div role="img" aria-label={t("Step {{current}} of {{total}}", { current, total })} className={cx("flex items-center gap-1", className)}>
      {steps.map((step) => (
        <Fragment key={step}>
          {step > 1 && <span className={cx("h-0.5 w-6 rounded-full", step <= current ? "bg-accent" : "bg-contrast/15")} />}
          <span
            className={cx(
              "flex size-6 items-center justify-center rounded-full text-xs font-medium",
              step <= current ? "bg-accent text-white" : "bg-contrast/10 text-text-muted",
            )}
          >
            {step}
          </span>
        </Fragment>
      ))}
    </div>
  );
}
