// An accent-bordered chip with an x; a click removes it.
import { t } from "../frame/i18n/strings";
import { Icon } from "./Icon";

export interface RemovableChipProps {
  title: string;
  onRemove: () => void;
}

/** The chip. */
export function RemovableChip({ title, onRemove }: RemovableChipProps) {
  return (
    <button
      type="button"
      onClick={onRemove}
      aria-label={t("Remove {{name}}", { name: title })}
      className="inline-flex h-8 items-center gap-1.5 rounded-full border border-accent px-3 text-sm text-text hover:bg-accent/10"
    >
      {title}
      <Icon name="x" size={14} />
    </button>
  );
}
