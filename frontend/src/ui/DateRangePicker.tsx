// The period picker: a button with a calendar icon and the period's text,
// opening a 416 px card with the presets on the left (choosing one closes) and
// a month on the right. The first click marks the first day, the second ends
// the range in either order and closes; arrow keys move by a day or a week,
// never past today.
import { useRef, useState } from "react";
import { t } from "../frame/i18n/strings";
import { dateFormatter } from "../frame/time/dates";
import { addDays, monthWeeks, orderedRange } from "./calendar";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";
import { IconButton } from "./IconButton";
import type { Option } from "./option";
import { PopoverCard } from "./PopoverCard";

export type PeriodValue = string | { from: string; to: string };

const DAY_FORMAT = { day: "numeric", month: "short", year: "numeric" } as const;

function utcMoment(day: string): number {
  return Date.parse(`${day}T12:00:00Z`);
}

/** The text of a period: its preset's label, or the range as a date range. */
export function periodText(value: PeriodValue, presets: readonly Option[]): string {
  if (typeof value === "string") return presets.find((preset) => preset.value === value)?.label ?? value;
  const format = dateFormatter(DAY_FORMAT, "UTC");
  if (value.from === value.to) return format.format(utcMoment(value.from));
  return format.formatRange(utcMoment(value.from), utcMoment(value.to));
}

export interface RangeCalendarProps {
  value: PeriodValue;
  presets: readonly Option[];
  today: string;
  onChange: (value: PeriodValue) => void;
}

/** The presets and the month of the picker's card. */
export function RangeCalendar({ value, presets, today, onChange }: RangeCalendarProps) {
  const start = typeof value === "string" ? today : value.to;
  const [month, setMonth] = useState(() => ({ year: Number(start.slice(0, 4)), month: Number(start.slice(5, 7)) }));
  const [first, setFirst] = useState<string | null>(null);
  const [hover, setHover] = useState<string | null>(null);
  const [focused, setFocused] = useState(start);
  const weeks = monthWeeks(month.year, month.month);
  const todayMonth = { year: Number(today.slice(0, 4)), month: Number(today.slice(5, 7)) };
  const atLastMonth = month.year === todayMonth.year && month.month === todayMonth.month;
  const range = first !== null ? orderedRange(first, hover ?? first) : typeof value === "string" ? null : value;
  const monthName = dateFormatter({ month: "long", year: "numeric" }, "UTC").format(
    utcMoment(`${month.year}-${String(month.month).padStart(2, "0")}-15`),
  );
  const weekdays = [t("Mo"), t("Tu"), t("We"), t("Th"), t("Fr"), t("Sa"), t("Su")];
  const step = (by: number) =>
    setMonth(({ year, month: m }) => {
      const index = year * 12 + (m - 1) + by;
      return { year: Math.floor(index / 12), month: (index % 12) + 1 };
    });
  const pick = (day: string) => {
    if (day > today) return;
    if (first === null) {
      setFirst(day);
      return;
    }
    setFirst(null);
    onChange(orderedRange(first, day));
  };
  const key = (event: React.KeyboardEvent) => {
    const moves: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };
    const by = moves[event.key];
    if (by === undefined) return;
    event.preventDefault();
    const next = addDays(focused, by);
    if (next > today) return;
    setFocused(next);
    if (first !== null) setHover(next);
    setMonth({ year: Number(next.slice(0, 4)), month: Number(next.slice(5, 7)) });
  };
  const moveFocus = (element: HTMLButtonElement | null, day: string) => {
    if (element !== null && day === focused && element.ownerDocument.activeElement?.closest("[data-calendar]")) element.focus();
  };
  return (
    <div className="flex gap-3 p-3">
      <div role="radiogroup" aria-label={t("Period")} className="flex w-36 shrink-0 flex-col gap-0.5">
        {presets.map((preset) => (
          <button
            key={preset.value}
            type="button"
            role="radio"
            aria-checked={value === preset.value}
            onClick={() => onChange(preset.value)}
            className={cx(
              "rounded-md px-2 py-1.5 text-left text-sm",
              value === preset.value ? "bg-accent text-white" : "hover:bg-contrast/5",
              FOCUS,
            )}
          >
            {preset.label}
          </button>
        ))}
      </div>
      <div data-calendar className="min-w-0 flex-1" onKeyDown={key}>
        <div className="mb-2 flex items-center justify-between">
          <IconButton icon="chevron-left" label={t("Month before")} size="sm" onClick={() => step(-1)} />
          <span className="text-sm font-medium">{monthName}</span>
          <IconButton icon="chevron-right" label={t("Month after")} size="sm" disabled={atLastMonth} onClick={() => step(1)} />
        </div>
        <table className="w-full text-center text-xs">
          <thead>
            <tr className="text-text-muted">
              {weekdays.map((name) => (
                <th key={name} className="py-1 font-normal">
                  {name}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {weeks.map((week, index) => (
              <tr key={index}>
                {week.map((day, at) =>
                  day === null ? (
                    <td key={at} />
                  ) : (
                    <td key={day} className="p-0">
                      <button
                        ref={(element) => moveFocus(element, day)}
                        type="button"
                        disabled={day > today}
                        tabIndex={day === focused ? 0 : -1}
                        aria-pressed={range !== null && day >= range.from && day <= range.to}
                        onClick={() => pick(day)}
                        onPointerEnter={() => first !== null && setHover(day)}
                        className={cx(
                          "h-8 w-full rounded-md tabular-nums disabled:opacity-30",
                          range !== null && day >= range.from && day <= range.to ? "bg-accent text-white" : "hover:bg-contrast/5",
                          day === today && "font-semibold",
                          FOCUS,
                        )}
                      >
                        {Number(day.slice(8))}
                      </button>
                    </td>
                  ),
                )}
              </tr>
            ))}
          </tbody>
        </table>
        <p className="mt-2 text-xs text-text-muted">
          {first === null
            ? t("Pick the first day, then the last")
            : t("From {{day}}: now the last day", { day: periodText({ from: first, to: first }, presets) })}
        </p>
      </div>
    </div>
  );
}

export interface DateRangePickerProps {
  label: string;
  value: PeriodValue;
  presets: readonly Option[];
  onChange: (value: PeriodValue) => void;
  today: string;
  align?: "start" | "end";
  size?: "sm" | "md";
  defaultOpen?: boolean;
}

/** The period picker. */
export function DateRangePicker({ label, value, presets, onChange, today, align = "start", size = "md", defaultOpen = false }: DateRangePickerProps) {
  const [open, setOpen] = useState(defaultOpen);
  const anchor = useRef<HTMLButtonElement>(null);
  return (
    <>
      <button
        ref={anchor}
        type="button"
        aria-label={label}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className={cx(
          "inline-flex items-center gap-2 rounded-lg border border-border bg-surface px-3 text-sm hover:bg-surface-raised",
          size === "sm" ? "h-8" : "h-10",
          FOCUS,
        )}
      >
        <Icon name="calendar-days" size={14} className="text-text-muted" />
        {periodText(value, presets)}
      </button>
      {open && (
        <PopoverCard anchor={anchor} label={label} width={416} align={align} onClose={() => setOpen(false)}>
          <RangeCalendar
            value={value}
            presets={presets}
            today={today}
            onChange={(next) => {
              onChange(next);
              setOpen(false);
            }}
          />
        </PopoverCard>
      )}
    </>
  );
}
