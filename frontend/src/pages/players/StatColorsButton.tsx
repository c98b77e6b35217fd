// The cold and hot colours of the statistics on a page: a button that opens a
// small card with one colour choice for each end and a way back to the usual
// colours.
import { useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { USUAL_COLD_COLOR, USUAL_HOT_COLOR } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { LinkButton } from "../../ui/LinkButton";
import { PopoverCard } from "../../ui/PopoverCard";
import type { StatColors } from "./playersLogic";

export function StatColorsButton({ colors, description, onChange }: { colors: StatColors; description: string; onChange: (colors: StatColors) => void }) {
  const anchor = useRef<HTMLSpanElement>(null);
  const [open, setOpen] = useState(false);
  const choice = (end: "cold" | "hot", label: string, usual: string) => {
    const shown = colors[end] ?? usual;
    return (
      <label className="flex items-center gap-3 text-sm">
        <input
          type="color"
          value={shown}
          aria-label={label}
          onChange={(event) => onChange({ ...colors, [end]: event.target.value.toLowerCase() })}
          className="size-8 cursor-pointer rounded border border-border bg-transparent"
        />
        <span className="flex-1">{label}</span>
        {shown === usual && <span className="text-xs text-text-muted">{t("Usual")}</span>}
      </label>
    );
  };
  return (
    <>
      <span ref={anchor}>
        <Button variant="secondary" size="sm" title={t("Stat colors")} aria-expanded={open} onClick={() => setOpen(!open)} data-testid="stat-colors">
          <Icon name="palette" />
          {t("Colors")}
        </Button>
      </span>
      {open && (
        <PopoverCard anchor={anchor} label={t("Stat colors")} width={288} align="end" onClose={() => setOpen(false)}>
          <div className="flex flex-col gap-3 p-4">
            <p className="font-semibold">{t("Stat colors")}</p>
            <p className="text-xs text-text-muted">{description}</p>
            {choice("cold", t("Tight or passive"), USUAL_COLD_COLOR)}
            {choice("hot", t("Loose or aggressive"), USUAL_HOT_COLOR)}
            {(colors.cold !== null || colors.hot !== null) && (
              <LinkButton className="self-start text-xs" onClick={() => onChange({ cold: null, hot: null })}>
                {t("Back to the usual colors")}
              </LinkButton>
            )}
          </div>
        </PopoverCard>
      )}
    </>
  );
}
