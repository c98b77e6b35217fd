// One filter of a filter bar. Inactive: a dashed chip with a plus and the
// filter's name. Active: the name, a divider and the value (cut at 14 rem),
// with a "Remove {{name}}" button. A click opens the choices: the options
// other than the default, or the period's calendar.
import { useRef, useState } from "react";
import { t } from "../frame/i18n/strings";
import { cx } from "./classes";
import { periodText, RangeCalendar } from "./DateRangePicker";
import { filterActive, type Filter } from "./filters";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";
import { OptionList } from "./OptionList";
import { PopoverCard } from "./PopoverCard";

/** The chip's value text. */
function chipValue(filter: Filter): string {
  if (filter.kind === "dates") return periodText(filter.value, filter.presets);
  return filter.valueLabel ?? filter.options.find((option) => option.value === filter.value)?.label ?? filter.value;
}

/** The chip of a filter. */
export function FilterChip({ filter }: { filter: Filter }) {
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLButtonElement>(null);
  const active = filterActive(filter);
  const reset = () => (filter.kind === "dates" ? filter.onChange(filter.defaultValue) : filter.onChange(filter.defaultValue));
  return (
    <span
      data-filter={filter.id}
      className={cx(
        "inline-flex h-8 items-center rounded-full text-sm",
        active ? "border border-accent bg-accent/10" : "border border-dashed border-border text-text-muted",
      )}
    >
      <button
        ref={anchor}
        type="button"
        aria-expanded={open}
        aria-haspopup="dialog"
        onClick={() => setOpen(!open)}
        className={cx("inline-flex h-full items-center gap-1.5 rounded-full pr-2 pl-3 hover:text-text", FOCUS)}
      >
        {!active && <Icon name="plus" size={14} />}
        <span>{filter.name}</span>
        {active && (
          <>
            <span className="h-4 w-px bg-border" aria-hidden />
            <span className="max-w-56 truncate font-medium text-text">{chipValue(filter)}</span>
          </>
        )}
      </button>
      {active && (
        <button
          type="button"
          aria-label={t("Remove {{name}}", { name: filter.name })}
          title={t("Remove {{name}}", { name: filter.name })}
          onClick={reset}
          className={cx("mr-1 inline-flex size-6 items-center justify-center rounded-full text-text-muted hover:bg-contrast/10 hover:text-text", FOCUS)}
        >
          <Icon name="x" size={14} />
        </button>
      )}
      {open && (
        <PopoverCard
          anchor={anchor}
          label={filter.name}
          width={filter.kind === "dates" ? 416 : filter.search !== undefined ? 264 : 232}
          onClose={() => setOpen(false)}
        >
          {filter.kind === "dates" ? (
            <RangeCalendar
              value={filter.value}
              presets={filter.presets}
              today={filter.today}
              onChange={(value) => {
                setOpen(false);
                filter.onChange(value);
              }}
            />
          ) : (
            <OptionList
              label={filter.name}
              value={filter.value}
              options={filter.options.filter((option) => option.value !== filter.defaultValue)}
              search={filter.search}
              onChoose={(value) => {
                setOpen(false);
                filter.onChange(value);
              }}
            />
          )}
        </PopoverCard>
      )}
    </span>
  );
}
