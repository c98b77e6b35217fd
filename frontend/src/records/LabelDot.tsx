// A label's colour as a small round dot with a faint ring, named for screen readers.
import { cx } from "../ui/classes";

export function LabelDot({ color, name, size = "small", className }: { color: string; name: string; size?: "small" | "medium"; className?: string }) {
  return (
    <span
      role="img"
      aria-label={name}
      title={name}
      className={cx("inline-block shrink-0 rounded-full ring-1 ring-contrast/20", size === "small" ? "size-2.5" : "size-3", className)}
      style={{ backgroundColor: color }}
    />
  );
}
