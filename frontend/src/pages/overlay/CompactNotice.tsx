// The notice that a crowded table turned the HUD compact, with a way back. It
// closes by itself after a while, though not while the pointer is over it.
import { useEffect, useRef, type Ref } from "react";
import { t } from "../../frame/i18n/strings";

const NOTICE_MS = 5000;
const HOVER_GRACE_MS = 500;

export interface CompactNoticeProps {
  top: number;
  elementRef: Ref<HTMLDivElement>;
  onRevert: () => void;
  onClose: () => void;
}

export function CompactNotice({ top, elementRef, onRevert, onClose }: CompactNoticeProps) {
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
      className="absolute flex items-center gap-2 rounded-lg border border-white/15 bg-black/85 px-3 py-2 text-xs text-white shadow-xl"
      style={{ right: 4, top }}
      onPointerEnter={() => (hovered.current = true)}
      onPointerLeave={() => (hovered.current = false)}
    >
      {t("Not enough room here, so the HUD is compact.")}
      <button type="button" className="rounded bg-white/15 px-2 py-0.5 hover:bg-white/25" onClick={onRevert}>
        {t("Revert")}
      </button>
      <button type="button" className="rounded px-2 py-0.5 hover:bg-white/15" onClick={onClose}>
        {t("Close")}
      </button>
    </div>
  );
}
