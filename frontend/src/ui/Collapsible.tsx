// A section with a 56 px header button (icon, title, the summary while closed,
// a turning chevron); the body opens and closes in 200 ms, at once when the
// user asks for reduced motion, and cannot be reached while closed.
import { useId, useState, type ReactNode } from "react";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon, type IconName } from "./Icon";

export interface CollapsibleProps {
  icon?: IconName;
  title: ReactNode;
  summary?: ReactNode;
  defaultOpen?: boolean;
  onOpenChange?: (open: boolean) => void;
  className?: string;
  children: ReactNode;
}

/** The fold-out section. */
export function Collapsible({ icon, title, summary, defaultOpen = false, onOpenChange, className, children }: CollapsibleProps) {
  const [open, setOpen] = useState(defaultOpen);
  const body = useId();
  const toggle = () => {
    setOpen(!open);
    onOpenChange?.(!open);
  };
  return (
    <section className={cx("rounded-xl border border-border bg-surface", className)}>
      <button
        type="button"
        aria-expanded={open}
        aria-controls={body}
        onClick={toggle}
        className={cx("flex h-14 w-full items-center gap-3 rounded-xl px-4 text-left", FOCUS)}
      >
        {icon !== undefined && <Icon name={icon} className="text-text-muted" />}
        <span className="text-sm font-semibold">{title}</span>
        {!open && summary !== undefined && <span className="truncate text-sm text-text-muted">{summary}</span>}
        <Icon name="chevron-down" className={cx("ml-auto text-text-muted transition-transform duration-200 motion-reduce:transition-none", open && "rotate-180")} />
      </button>
      <div
        id={body}
        inert={!open}
        className={cx(
          "grid transition-[grid-template-rows] duration-200 motion-reduce:transition-none",
          open ? "grid-rows-[1fr]" : "grid-rows-[0fr]",
        )}
      >
        <div className="overflow-hidden">
          <div className="px-4 pb-4">{children}</div>
        </div>
      </div>
    </section>
  );
}
