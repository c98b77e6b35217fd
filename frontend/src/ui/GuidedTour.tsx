// A guided tour over a page: one card at a time beside the part of the page it
// talks about, which is ringed. The page marks its parts with `data-tour`; a
// step without a target stands in the middle of the window. The arrow keys move
// between steps; Escape, the cross, "Skip" and "Done" close it.
import { useEffect, useId, useLayoutEffect, useState } from "react";
import { createPortal } from "react-dom";
import { t } from "../frame/i18n/strings";
import { Button } from "./Button";
import { IconButton } from "./IconButton";

export interface TourStep {
  /** The `data-tour` mark of the part the step talks about, if any. */
  target: string | null;
  title: string;
  text: string;
}

export interface GuidedTourProps {
  label: string;
  steps: readonly TourStep[];
  /** The step shown, from 0. */
  step: number;
  onStep: (step: number) => void;
  onClose: () => void;
}

const CARD_PX = 352;
const MARGIN_PX = 12;

interface Box {
  top: number;
  left: number;
  width: number;
  height: number;
}

function targetOf(step: TourStep | undefined): Element | null {
  return step?.target == null ? null : document.querySelector(`[data-tour="${step.target}"]`);
}

/** Where the card goes: below the target when there is room, else above, else in the middle. */
function cardPlace(target: Box | null, cardHeight: number, viewport: { width: number; height: number }): { top: number; left: number } {
  const left = (at: number) => Math.max(MARGIN_PX, Math.min(at, viewport.width - CARD_PX - MARGIN_PX));
  if (target === null) return { top: Math.max(MARGIN_PX, (viewport.height - cardHeight) / 2), left: left((viewport.width - CARD_PX) / 2) };
  const below = target.top + target.height + MARGIN_PX;
  if (below + cardHeight <= viewport.height - MARGIN_PX) return { top: below, left: left(target.left) };
  const above = target.top - MARGIN_PX - cardHeight;
  if (above >= MARGIN_PX) return { top: above, left: left(target.left) };
  return { top: Math.max(MARGIN_PX, viewport.height - cardHeight - MARGIN_PX), left: left(target.left + target.width - CARD_PX) };
}

export function GuidedTour({ label, steps, step, onStep, onClose }: GuidedTourProps) {
  const titleId = useId();
  const [box, setBox] = useState<Box | null>(null);
  const [card, setCard] = useState<HTMLElement | null>(null);
  const [, redraw] = useState(0);
  const current = steps[Math.min(step, steps.length - 1)];
  const last = step >= steps.length - 1;

  // Brings the step's part into view, then follows it while the page scrolls or resizes.
  useLayoutEffect(() => {
    const target = targetOf(current);
    target?.scrollIntoView?.({ block: "nearest" });
    const measure = () => {
      const found = targetOf(current);
      if (found === null) return setBox(null);
      const rect = found.getBoundingClientRect();
      setBox({ top: rect.top, left: rect.left, width: rect.width, height: rect.height });
    };
    measure();
    const again = () => {
      measure();
      redraw((value) => value + 1);
    };
    window.addEventListener("resize", again);
    window.addEventListener("scroll", again, true);
    return () => {
      window.removeEventListener("resize", again);
      window.removeEventListener("scroll", again, true);
    };
  }, [current]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
      else if (event.key === "ArrowRight" && !last) onStep(step + 1);
      else if (event.key === "ArrowLeft" && step > 0) onStep(step - 1);
      else return;
      event.preventDefault();
      event.stopPropagation();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [step, last, onStep, onClose]);

  useEffect(() => card?.focus(), [card, step]);

  if (current === undefined) return null;
  const place = cardPlace(box, card?.offsetHeight ?? 200, { width: window.innerWidth, height: window.innerHeight });
  return createPortal(
    <>
      {box !== null && (
        <div
          aria-hidden
          data-testid="tour-ring"
          className="pointer-events-none fixed z-40 rounded-xl ring-4 ring-accent/70 transition-all duration-200 motion-reduce:transition-none"
          style={{ top: box.top - 4, left: box.left - 4, width: box.width + 8, height: box.height + 8 }}
        />
      )}
      <section
        ref={setCard}
        role="dialog"
        aria-label={label}
        aria-describedby={titleId}
        tabIndex={-1}
        data-testid="guided-tour"
        className="fixed z-50 flex flex-col gap-3 rounded-xl border border-border bg-surface-raised p-4 text-text shadow-xl outline-none"
        style={{ top: place.top, left: place.left, width: CARD_PX }}
      >
        <div className="flex items-start justify-between gap-2">
          <span className="text-xs font-medium text-text-muted">{t("Step {{step}} of {{steps}}", { step: step + 1, steps: steps.length })}</span>
          <IconButton icon="x" size="sm" label={t("Skip the walkthrough")} onClick={onClose} />
        </div>
        <h2 id={titleId} className="text-base font-semibold">
          {current.title}
        </h2>
        <p className="text-sm text-text-muted">{current.text}</p>
        <div className="flex items-center gap-2">
          {!last && (
            <Button size="sm" variant="ghost" onClick={onClose}>
              {t("Skip")}
            </Button>
          )}
          <span className="flex-1" />
          {step > 0 && (
            <Button size="sm" variant="secondary" onClick={() => onStep(step - 1)}>
              {t("Back")}
            </Button>
          )}
          <Button size="sm" onClick={() => (last ? onClose() : onStep(step + 1))}>
            {last ? t("Done") : step === 0 ? t("Show me") : t("Next")}
          </Button>
        </div>
      </section>
    </>,
    document.body,
  );
}
