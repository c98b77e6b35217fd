// A row of filters: the leading content, a chip per active filter, extra
// chips, a "More filters" button when some filters are at their default (it
// shows them in a box below) and "Clear" when a clear action is given.
import { useState, type ReactNode } from "react";
import { t } from "../frame/i18n/strings";
import { Button } from "./Button";
import { cx } from "./classes";
import { FilterChip } from "./FilterChip";
import { filterActive, type Filter } from "./filters";
import { Icon } from "./Icon";

export interface FilterBarProps {
  filters: readonly Filter[];
  leading?: ReactNode;
  chips?: ReactNode;
  onClear?: () => void;
  defaultMoreOpen?: boolean;
  className?: string;
}

/** The filter bar. */
export function FilterBar({ filters, leading, chips, onClear, defaultMoreOpen = false, className }: FilterBarProps) {
  const [more, setMore] = useState(defaultMoreOpen);
  const active = filters.filter(filterActive);
  const waiting = filters.filter((filter) => !filterActive(filter));
  return (
    <div className={cx("flex flex-col gap-2", className)} data-testid="filter-bar">
      <div className="flex flex-wrap items-center gap-2">
        {leading}
        {active.map((filter) => (
          <FilterChip key={filter.id} filter={filter} />
        ))}
        {chips}
        {waiting.length > 0 && (
          <Button variant="ghost" size="sm" aria-expanded={more} onClick={() => setMore(!more)}>
            <Icon name="list-filter" />
            {t("More filters")}
          </Button>
        )}
        {onClear !== undefined && (
          <Button variant="ghost" size="sm" onClick={onClear}>
            <Icon name="funnel-x" />
            {t("Clear")}
          </Button>
        )}
      </div>
      {more && waiting.length > 0 && (
        <div className="flex flex-wrap gap-2 rounded-xl border border-dashed border-border p-2">
          {waiting.map((filter) => (
            <FilterChip key={filter.id} filter={filter} />
          ))}
        </div>
      )}
    </div>
  );
}
