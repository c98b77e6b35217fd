// The replayer header's cards menu: whose cards the table shows, in this hand
// and the next. The button names the mode when it is not "As played".
import { useCallback, useEffect, useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { useDismiss } from "../../ui/useDismiss";
import { cx } from "../../ui/classes";
import { FOCUS } from "../../ui/focus";
import { Icon } from "../../ui/Icon";
import { CARDS_MODE_DESCRIPTIONS, CARDS_MODE_LABELS, CARDS_MODES, type CardsMode } from "../model/cardView";

export function CardsModeMenu({ mode, onChange }: { mode: CardsMode; onChange: (mode: CardsMode) => void }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);

  useDismiss(open, box, close);
  useEffect(() => {
    if (open) box.current?.querySelector<HTMLElement>("[role=menuitemradio]")?.focus();
  }, [open]);

  const plain = mode === "asPlayed";
  return (
    <div ref={box} className="relative">
      <button
        type="button"
        title={t("Whose cards show, in this hand and the next")}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className={cx(
          "inline-flex h-8 items-center gap-1.5 rounded-lg px-3 text-sm font-medium transition-colors",
          FOCUS,
          plain ? "bg-contrast/5 text-text hover:bg-contrast/10" : "bg-accent text-white hover:bg-accent-hover",
        )}
        data-cards-menu
      >
        <Icon name={mode === "all" ? "eye" : "eye-off"} size={15} />
        {plain ? t("Cards") : `${t("Cards")} · ${t(CARDS_MODE_LABELS[mode])}`}
      </button>
      {open && (
        <div role="menu" aria-label={t("Cards")} className="absolute top-full right-0 z-30 mt-1 flex w-72 flex-col gap-0.5 rounded-xl border border-border bg-surface p-1.5 shadow-xl">
          {CARDS_MODES.map((choice) => (
            <button
              key={choice}
              type="button"
              role="menuitemradio"
              aria-checked={choice === mode}
              onClick={() => {
                setOpen(false);
                onChange(choice);
              }}
              className={cx("flex items-start gap-2 rounded-lg px-2 py-1.5 text-left hover:bg-contrast/5", FOCUS)}
            >
              <Icon name="check" size={15} className={cx("mt-0.5 shrink-0 text-accent", choice !== mode && "invisible")} />
              <span className="flex flex-col">
                <span className="text-sm font-medium">{t(CARDS_MODE_LABELS[choice])}</span>
                <span className="text-xs text-text-muted">{t(CARDS_MODE_DESCRIPTIONS[choice])}</span>
              </span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
