// A list box of at most 288 px with a check mark at the chosen option. Up and
// Down move the active option, Enter chooses it, the pointer makes an option
// active; with a search, a field (focused at open) filters the options and
// shows the search's empty text when nothing matches. A pinned option always
// stands first, and typing makes the first unpinned option active.
import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { cx } from "./classes";
import { FOCUS_RING } from "./focus";
import { Icon } from "./Icon";
import type { Option } from "./option";

export interface OptionSearch<V extends string = string> {
  matching: (options: readonly Option<V>[], typed: string) => Option<V>[];
  placeholder: string;
  empty: (typed: string) => string;
}

export interface OptionListProps<V extends string> {
  label: string;
  value: V | null;
  options: readonly Option<V>[];
  onChoose: (value: V) => void;
  search?: OptionSearch<V>;
  /** The value of an option that always stands first, whatever is typed. */
  pinned?: V;
  className?: string;
}

/** The list box. */
export function OptionList<V extends string>({ label, value, options, onChoose, search, pinned, className }: OptionListProps<V>) {
  const [typed, setTyped] = useState("");
  const id = useId();
  const list = useRef<HTMLUListElement>(null);
  const field = useRef<HTMLInputElement>(null);
  const shown = useMemo(() => {
    const pin = options.filter((option) => option.value === pinned);
    const rest = options.filter((option) => option.value !== pinned);
    return [...pin, ...(search === undefined || typed.trim() === "" ? rest : search.matching(rest, typed))];
  }, [options, pinned, search, typed]);
  const [active, setActive] = useState(() => Math.max(0, shown.findIndex((option) => option.value === value)));

  useEffect(() => {
    if (search !== undefined) field.current?.focus();
    else list.current?.focus();
  }, [search]);

  useEffect(() => {
    list.current?.querySelector<HTMLElement>(`[data-index="${active}"]`)?.scrollIntoView?.({ block: "nearest" });
  }, [active]);

  const type = (text: string) => {
    setTyped(text);
    setActive(pinned !== undefined && options.some((option) => option.value === pinned) ? 1 : 0);
  };

  const key = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const step = event.key === "ArrowDown" ? 1 : -1;
      setActive((index) => Math.min(Math.max(index + step, 0), Math.max(0, shown.length - 1)));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const option = shown[Math.min(active, shown.length - 1)];
      if (option !== undefined) onChoose(option.value);
    }
  };

  const nothing = search !== undefined && typed.trim() !== "" && shown.every((option) => option.value === pinned);
  return (
    <div className={cx("flex flex-col", className)} onKeyDown={key}>
      {search !== undefined && (
        <div className="border-b border-border p-2">
          <input
            ref={field}
            type="search"
            value={typed}
            spellCheck={false}
            aria-label={search.placeholder}
            aria-controls={id}
            placeholder={search.placeholder}
            onChange={(event) => type(event.target.value)}
            className={cx("h-8 w-full rounded-md border border-border bg-surface px-2 text-sm", FOCUS_RING)}
          />
        </div>
      )}
      <ul
        ref={list}
        id={id}
        role="listbox"
        aria-label={label}
        tabIndex={search === undefined ? 0 : -1}
        aria-activedescendant={shown[active] === undefined ? undefined : `${id}-${active}`}
        className="max-h-72 overflow-y-auto p-1 outline-none"
      >
        {shown.map((option, index) => (
          <li
            key={option.value}
            id={`${id}-${index}`}
            data-index={index}
            role="option"
            aria-selected={option.value === value}
            onPointerMove={() => setActive(index)}
            onClick={() => onChoose(option.value)}
            className={cx(
              "flex cursor-pointer items-center gap-2 rounded-md px-2 py-1.5 text-sm",
              index === active ? "bg-contrast/5 text-text" : "text-text",
            )}
          >
            <span className="flex w-4 justify-center text-accent">{option.value === value && <Icon name="check" size={14} />}</span>
            {option.icon !== undefined && <Icon name={option.icon} size={14} />}
            <span className="truncate">{option.label}</span>
          </li>
        ))}
      </ul>
      {nothing && <p className="px-3 pb-3 text-sm text-text-muted">{search.empty(typed.trim())}</p>}
    </div>
  );
}
