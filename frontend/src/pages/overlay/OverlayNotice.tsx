// A short notice over the table, with its buttons and "Close": the HUD turned
// compact on a crowded table, or a hint on moving panels. It closes by itself
// after a while, though not while the pointer is over it.
import { useEffect, useRef, type CSSProperties, type ReactNode, type Ref } from "react";
import { t } from "../../frame/i18n/strings";

const NOTICE_MS = 5000;
const HOVER_GRACE_MS = 500;

export interface NoticeAction {
  label: string;
  onClick: () => void;
}

export interface OverlayNoticeProps {
  /** Where it sits in the table. */
  style: CSSProperties;
  elementRef: Ref<HTMLDivElement>;
  actions?: readonly NoticeAction[];
  onClose: () => void;
  testId?: string;
  children: ReactNode;
}

export function OverlayNotice({ style, elementRef, actions = [], onClose, testId, children }: OverlayNoticeProps) {
  const hovered = useRef(false);
  // The first onClose serves: it only says to close.
  useEffect(() => {
    const timer = setTimeout(function closeUnlessHovered() {
      if (hovered.current) return void setTimeout(closeUnlessHovered, HOVER_GRACE_MS);
      onClose();
    }, NOTICE_MS);
    return () => clearTimeout(timer);
  }, []);
  return (
    <div
      ref={elementRef}
      role="status"
      className="absolute flex max-w-[360px] flex-wrap items-center gap-2 rounded-lg border border-white/15 bg-black/85 px-3 py-2 text-xs text-white shadow-xl"
      style={style}
      data-testid={testId}
      onPointerEnter={() => (hovered.current = true)}
      onPointerLeave={() => (hovered.current = false)}
    >
      <span>{children}</span>
      {actions.map((action) => (
        <button key={action.label} type="button" className="rounded bg-white/15 px-2 py-0.5 hover:bg-white/25" onClick={action.onClick}>
          {action.label}
        </button>
      ))}
      <button type="button" className="rounded px-2 py-0.5 hover:bg-white/15" onClick={onClose}>
        {t("Close")}
      </button>
    </div>
  );
}
