// A keyboard key drawn inline, for shortcuts.
import type { ReactNode } from "react";

/** The key. */
export function KeyCap({ children }: { children: ReactNode }) {
  return (
    <kbd className="inline-flex min-w-6 items-center justify-center rounded-md border border-border border-b-2 bg-surface-raised px-1.5 font-sans text-xs">
      {children}
    </kbd>
  );
}
