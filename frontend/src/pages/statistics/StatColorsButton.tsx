// The Gauges view's "Colors" button: the cold and hot tones of the main
// window's statistics, from the usual ones to the user's own.
import { useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { USUAL_COLD_COLOR, USUAL_HOT_COLOR } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { PopoverCard } from "../../ui/PopoverCard";

interface StatColors {
  cold: string | null;
  hot: string | null;
}

export interface StatColorsButtonProps {
  colors: StatColors;
  onChange: (colors: StatColors) => void;
}

/** The button and its popover. */
export function StatColorsButton({ colors, onChange }: StatColorsButtonProps) {
  const anchor = useRef<HTMLSpanElement>(null);
  const [open, setOpen] = useState(false);
  const choice = (label: string, value: string | null, usual: string, set: (color: string) => void) => {
    const shown = value ?? usual;
    return (
      <label className="flex items-center justify-between gap-3 text-sm">
        <span>
          {label}
          {shown === usual && <span className="ml-2 text-xs text-text-muted">{t("Usual")}</span>}
        </span>
        <input type="color" aria-label={label} value={shown} onChange={(event) => set(event.target.value.toLowerCase())} className="h-8 w-12 cursor-pointer rounded border border-border bg-transparent" />
      </label>
    );
  };
  return (
    <>
      <span ref={anchor} className="inline-flex">
        <Button variant="secondary" size="sm" title={t("Stat colors")} onClick={() => setOpen(!open)}>
          <Icon name="palette" />
          {t("Colors")}
        </Button>
      </span>
      {open && (
        <PopoverCard anchor={anchor} label={t("Stat colors")} width={300} align="end" onClose={() => setOpen(false)}>
          <div className="flex flex-col gap-3 p-4">
            <h3 className="font-semibold">{t("Stat colors")}</h3>
            <p className="text-xs text-text-muted">{t("The colors of the gauges and of the key stats on the dashboard. The HUD keeps its own, in Customize HUD.")}</p>
            {choice(t("Tight or passive"), colors.cold, USUAL_COLD_COLOR, (cold) => onChange({ ...colors, cold }))}
            {choice(t("Loose or aggressive"), colors.hot, USUAL_HOT_COLOR, (hot) => onChange({ ...colors, hot }))}
            {(colors.cold !== null || colors.hot !== null) && (
              <Button variant="ghost" size="sm" onClick={() => onChange({ cold: null, hot: null })}>
                {t("Back to the usual colors")}
              </Button>
            )}
          </div>
        </PopoverCard>
      )}
    </>
  );
}

/** The style that makes the stored colours the window's cold and hot tones; none while both are the usual ones. */
export function statColorStyle(value: unknown): Record<string, string> | undefined {
  const colors = (value as { colors?: { cold?: unknown; hot?: unknown } } | null)?.colors;
  const valid = (color: unknown) => (typeof color === "string" && /^#[0-9a-fA-F]{6}$/.test(color) ? color : null);
  const cold = valid(colors?.cold);
  const hot = valid(colors?.hot);
  if (cold === null && hot === null) return undefined;
  const style: Record<string, string> = {};
  if (cold !== null) style["--color-tone-cold"] = cold;
  if (hot !== null) style["--color-tone-hot"] = hot;
  return style;
}
