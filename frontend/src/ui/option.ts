import type { IconName } from "./Icon";

/** One choice of a Select or SegmentedControl. */
export interface Option<V extends string = string> {
  value: V;
  label: string;
  icon?: IconName;
}
