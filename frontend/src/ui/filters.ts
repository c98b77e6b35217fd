// The filters of a filter bar: a list of options or a period, each with its
// value and the default value that counts as "not filtering".
import type { PeriodValue } from "./DateRangePicker";
import type { Option } from "./option";
import type { OptionSearch } from "./OptionList";

interface FilterBase {
  id: string;
  name: string;
}

export interface OptionsFilter extends FilterBase {
  kind: "options";
  value: string;
  defaultValue: string;
  options: readonly Option[];
  onChange: (value: string) => void;
  search?: OptionSearch;
  /** The value's label on the chip when it is not among the options (such as several sites). */
  valueLabel?: string;
}

interface DatesFilter extends FilterBase {
  kind: "dates";
  value: PeriodValue;
  defaultValue: PeriodValue;
  presets: readonly Option[];
  today: string;
  onChange: (value: PeriodValue) => void;
}

export type Filter = OptionsFilter | DatesFilter;

/** True when the filter's value differs from its default. */
export function filterActive(filter: Filter): boolean {
  return JSON.stringify(filter.value) !== JSON.stringify(filter.defaultValue);
}
