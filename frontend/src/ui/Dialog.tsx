// A modal dialog over a darkened, blurred backdrop. It takes the focus to its
// title when it opens; Escape asks the owner to dismiss it and never closes it
// by itself, so a dialog without `onDismiss` cannot be closed by the user at
// all. A click on the backdrop dismisses only when asked to.
import { useEffect, useId, useRef, type KeyboardEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { t } from "../frame/i18n/strings";
import { cx } from "./classes";
import { IconButton } from "./IconButton";
import { StepDots } from "./StepDots";

type DialogSize = "sm" | "md" | "lg" | "xl" | "full";

const WIDTHS: Record<DialogSize, string> = {
  sm: "w-[min(28rem,calc(100vw-2rem))]",
  md: "w-[min(38rem,calc(100vw-2rem))]",
  lg: "w-[min(56rem,calc(100vw-2rem))]",
  xl: "w-[min(62rem,calc(100vw-2rem))]",
  full: "w-[calc(100vw-8rem)] h-[calc(100vh-8rem)]",
};

export interface DialogProps {
  open: boolean;
  title: ReactNode;
  /** Shows step dots above the title. */
  step?: { current: number; total: number };
  headerAction?: ReactNode;
  size?: DialogSize;
  onDismiss?: () => void;
  /** Adds a round "Close" button at the top right (with `onDismiss`). */
  closeButton?: boolean;
  dismissOnOutsideClick?: boolean;
  /** Keeps the dialog open but invisible, backdrop included. */
  concealed?: boolean;
  className?: string;
  children?: ReactNode;
}

/** The dialog while `open`; nothing otherwise. */
export function Dialog({
  open,
  title,
  step,
  headerAction,
  size = "lg",
  onDismiss,
  closeButton = false,
  dismissOnOutsideClick = false,
  concealed = false,
  className,
  children,
}: DialogProps) {
  const titleId = useId();
  const heading = useRef<HTMLHeadingElement>(null);

  useEffect(() => {
    if (open) heading.current?.focus();
  }, [open]);

  if (!open) return null;

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== "Escape") return;
    event.stopPropagation();
    event.preventDefault();
    onDismiss?.();
  };

  return createPortal(
    <div
      className={cx(
        "fixed inset-0 z-50 flex items-center justify-center bg-black/50 p-4 backdrop-blur-sm",
        concealed && "invisible",
      )}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && dismissOnOutsideClick) onDismiss?.();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        onKeyDown={onKeyDown}
        className={cx(
          "relative flex max-h-[calc(100vh-2rem)] flex-col overflow-y-auto rounded-2xl border border-border bg-surface p-6 text-text shadow-2xl",
          WIDTHS[size],
          className,
        )}
      >
        {step !== undefined && <StepDots current={step.current} total={step.total} className="mb-4" />}
        <div className="flex items-start gap-3 pr-10">
          <h2 id={titleId} ref={heading} tabIndex={-1} className="flex-1 text-lg font-semibold outline-none">
            {title}
          </h2>
          {headerAction}
        </div>
        {closeButton && onDismiss !== undefined && (
          <IconButton
            icon="x"
            label={t("Close")}
            onClick={onDismiss}
            className="absolute top-3 right-3 size-12! rounded-full"
          />
        )}
        <div className="mt-4">{children}</div>
      </div>
    </div>,
    document.body,
  );
}

/** The row of buttons at the foot of a dialog, on the right. */
export function DialogFooter({ children }: { children: ReactNode }) {
  return <div className="mt-6 flex justify-end gap-2">{children}</div>;
}
