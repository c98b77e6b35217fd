// A choice shown as pictures: the chosen one's picture and label in a button
// between Previous and Next, the button opening a grid of every choice's
// larger picture. A press outside or Escape closes the grid.
import { useCallback, useRef, useState, type ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { useDismiss } from "../../ui/useDismiss";
import { cx } from "../../ui/classes";
import { FOCUS } from "../../ui/focus";
import { IconButton } from "../../ui/IconButton";

export interface PictureChoice<V extends string> {
  value: V;
  label: string;
  /** The choice's description, as its title. */
  title: string;
  /** Its picture in the button, and in the grid. */
  small: ReactNode;
  large: ReactNode;
}

export interface PicturePickerProps<V extends string> {
  label: string;
  value: V;
  choices: readonly PictureChoice<V>[];
  onChange: (value: V) => void;
}

export function PicturePicker<V extends string>({ label, value, choices, onChange }: PicturePickerProps<V>) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  const at = Math.max(0, choices.findIndex((choice) => choice.value === value));
  const chosen = choices[at];

  useDismiss(open, box, close);

  const step = (by: number) => onChange(choices[(at + by + choices.length) % choices.length].value);
  return (
    <div ref={box} className="relative flex items-center gap-1">
      <IconButton icon="chevron-left" label={t("Previous")} size="sm" onClick={() => step(-1)} />
      <button
        type="button"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        title={chosen?.title}
        onClick={() => setOpen(!open)}
        className={cx("flex h-9 min-w-0 flex-1 items-center gap-2 rounded-lg border border-border bg-surface px-2 text-sm hover:bg-surface-raised", FOCUS)}
      >
        {chosen?.small}
        <span className="truncate">{chosen?.label}</span>
      </button>
      <IconButton icon="chevron-right" label={t("Next")} size="sm" onClick={() => step(1)} />
      {open && (
        <div role="listbox" aria-label={label} className="absolute top-full right-0 left-0 z-20 mt-1 grid grid-cols-2 gap-2 rounded-xl border border-border bg-surface p-2 shadow-xl">
          {choices.map((choice) => (
            <button
              key={choice.value}
              type="button"
              role="option"
              aria-selected={choice.value === value}
              title={choice.title}
              onClick={() => {
                onChange(choice.value);
                setOpen(false);
              }}
              className={cx(
                "flex flex-col items-center gap-1 rounded-lg p-1.5 text-xs hover:bg-contrast/5",
                FOCUS,
                choice.value === value && "bg-accent/15 ring-2 ring-accent",
              )}
            >
              {choice.large}
              <span className="truncate">{choice.label}</span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
