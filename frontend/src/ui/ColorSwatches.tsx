// Circular 32 px colour swatches: the presets, then the saved colours that are
// not presets, a check mark in black or white as the colour needs, a remove
// button on removable swatches, a dashed "Custom color" swatch opening the
// colour input, the warning line and "Bring back the default colors".
import { useRef } from "react";
import { t } from "../frame/i18n/strings";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";
import { LinkButton } from "./LinkButton";

export interface ColorSwatchesProps {
  label: string;
  /** "#rrggbb", or null for the theme's usual colour. */
  value: string | null;
  presets: readonly { color: string; label: string }[];
  saved?: readonly string[];
  onChange: (color: string | null) => void;
  onSave?: (color: string) => void;
  onRemove?: (color: string) => void;
  onRestore?: () => void;
  warning?: string;
}

/** True when black reads better than white on the colour. */
function darkInk(color: string): boolean {
  const value = Number.parseInt(color.slice(1), 16);
  const [r, g, b] = [(value >> 16) & 255, (value >> 8) & 255, value & 255];
  return 0.299 * r + 0.587 * g + 0.114 * b > 150;
}

/** The swatches. */
export function ColorSwatches({ label, value, presets, saved = [], onChange, onSave, onRemove, onRestore, warning }: ColorSwatchesProps) {
  const input = useRef<HTMLInputElement>(null);
  const own = saved.filter((color) => !presets.some((preset) => preset.color === color));
  const swatches = [
    ...presets.map((preset) => ({ color: preset.color, label: preset.label, removable: false })),
    ...own.map((color) => ({ color, label: t("Your color {{color}}", { color }), removable: onRemove !== undefined })),
  ];
  return (
    <div className="flex flex-col gap-2">
      <div role="radiogroup" aria-label={label} className="flex flex-wrap items-center gap-2">
        {swatches.map((swatch) => (
          <span key={swatch.color} className="relative">
            <button
              type="button"
              role="radio"
              aria-checked={value === swatch.color}
              aria-label={swatch.label}
              title={swatch.label}
              onClick={() => onChange(swatch.color)}
              style={{ backgroundColor: swatch.color }}
              className={cx("flex size-8 items-center justify-center rounded-full border border-border", FOCUS, darkInk(swatch.color) ? "text-black" : "text-white")}
            >
              {value === swatch.color && <Icon name="check" size={16} />}
            </button>
            {swatch.removable && (
              <button
                type="button"
                aria-label={t("Remove {{label}}", { label: swatch.label })}
                onClick={() => onRemove?.(swatch.color)}
                className="absolute -top-1 -right-1 flex size-4 items-center justify-center rounded-full border border-border bg-surface text-text-muted"
              >
                <Icon name="x" size={10} />
              </button>
            )}
          </span>
        ))}
        <button
          type="button"
          aria-label={t("Custom color")}
          title={t("Custom color")}
          onClick={() => input.current?.click()}
          className={cx("flex size-8 items-center justify-center rounded-full border border-dashed border-border text-text-muted", FOCUS)}
        >
          <Icon name="pipette" size={14} />
        </button>
        <input
          ref={input}
          type="color"
          className="sr-only"
          tabIndex={-1}
          value={value ?? "#888888"}
          onChange={(event) => onChange(event.target.value.toLowerCase())}
          onBlur={(event) => {
            const color = event.target.value.toLowerCase();
            if (!swatches.some((swatch) => swatch.color === color)) onSave?.(color);
          }}
        />
      </div>
      {warning !== undefined && <p className="text-xs text-tone-warm">{warning}</p>}
      {onRestore !== undefined && (
        <LinkButton tone="muted" onClick={onRestore} className="self-start text-xs">
          {t("Bring back the default colors")}
        </LinkButton>
      )}
    </div>
  );
}
