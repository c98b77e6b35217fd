// A button that opens a menu 18 rem wide under its right edge, with menu
// checkboxes or radios that show their state, a title and a short
// description. A press outside or Escape closes it, and that Escape goes no
// further.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { useDismiss } from "./useDismiss";
import { cx } from "./classes";
import { FOCUS } from "./focus";
import { Icon } from "./Icon";

interface MenuItem {
  id: string;
  kind: "checkbox" | "radio";
  checked: boolean;
  title: string;
  description?: string;
}

export interface MenuButtonProps {
  label: string;
  title?: string;
  items: readonly MenuItem[];
  onChange: (id: string, checked: boolean) => void;
  className?: string;
  children: ReactNode;
}

/** The menu button. */
export function MenuButton({ label, title, items, onChange, className, children }: MenuButtonProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);

  useDismiss(open, box, close);
  useEffect(() => {
    if (open) box.current?.querySelector<HTMLElement>("[role^=menuitem]")?.focus();
  }, [open]);

  return (
    <div ref={box} className={cx("relative inline-block", className)}>
      <button
        type="button"
        title={title}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className={cx("inline-flex h-8 items-center gap-1.5 rounded-full bg-contrast/5 px-3 text-sm hover:bg-contrast/10 [&_svg]:size-3.5", FOCUS)}
      >
        {children}
      </button>
      {open && (
        <div role="menu" aria-label={label} className="absolute top-full right-0 z-40 mt-2 w-72 rounded-xl border border-border bg-surface p-1 shadow-xl">
          {items.map((item) => (
            <button
              key={item.id}
              type="button"
              role={item.kind === "checkbox" ? "menuitemcheckbox" : "menuitemradio"}
              aria-checked={item.checked}
              onClick={() => onChange(item.id, !item.checked)}
              className={cx("flex w-full items-start gap-2 rounded-lg px-2 py-2 text-left hover:bg-contrast/5", FOCUS)}
            >
              <span
                className={cx(
                  "mt-0.5 flex size-4 shrink-0 items-center justify-center border",
                  item.kind === "radio" ? "rounded-full" : "rounded",
                  item.checked ? "border-accent bg-accent text-white" : "border-border",
                )}
              >
                {item.checked && <Icon name="check" size={12} />}
              </span>
              <span className="min-w-0">
                <span className="block text-sm">{item.title}</span>
                {item.description !== undefined && <span className="block text-xs text-text-muted">{item.description}</span>}
              </span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
