// A large empty-page card: soft coloured glows, the mascot, the title, the
// text, the hint in an accent pill behind a left arrow, and a faded preview.
import { useState, type ReactNode } from "react";
import { cx } from "./classes";
import { Icon } from "./Icon";
import { takeMascot, type Mascot } from "./mascot";

const FACES: Record<Mascot, { face: string; tint: string }> = {
  panda: { face: "🐼", tint: "bg-contrast/10" },
  fox: { face: "🦊", tint: "bg-tone-warm/20" },
  frog: { face: "🐸", tint: "bg-positive/20" },
  shiba: { face: "🐕", tint: "bg-accent/15" },
};

export interface MascotCardProps {
  /** The mascot; the next in turn when absent. */
  mascot?: Mascot;
  title: ReactNode;
  text?: ReactNode;
  hint?: ReactNode;
  preview?: ReactNode;
  className?: string;
}

/** The mascot's round face alone, as pictures of empty states show it. */
export function MascotFace({ mascot }: { mascot: Mascot }) {
  const face = FACES[mascot];
  return (
    <span aria-hidden data-mascot={mascot} className={cx("flex size-24 items-center justify-center rounded-full text-5xl", face.tint)}>
      {face.face}
    </span>
  );
}

/** The empty-page card. */
export function MascotCard({ mascot, title, text, hint, preview, className }: MascotCardProps) {
  const [chosen] = useState(() => mascot ?? takeMascot());
  const face = FACES[chosen];
  return (
    <div className={cx("relative overflow-hidden rounded-xl border border-border bg-surface p-8 text-center", className)} data-mascot={chosen}>
      <div aria-hidden className="pointer-events-none absolute -top-16 -left-16 size-48 rounded-full bg-accent/10 blur-3xl" />
      <div aria-hidden className="pointer-events-none absolute -right-16 -bottom-16 size-48 rounded-full bg-positive/10 blur-3xl" />
      <div className="relative flex flex-col items-center gap-3">
        <span aria-hidden className={cx("flex size-24 items-center justify-center rounded-full text-5xl", face.tint)}>
          {face.face}
        </span>
        <h2 className="text-lg font-semibold">{title}</h2>
        {hint !== undefined && (
          <span className="inline-flex items-center gap-1.5 rounded-full bg-accent/10 px-3 py-1 text-sm text-accent">
            <Icon name="arrow-left" size={14} />
            {hint}
          </span>
        )}
        {text !== undefined && <p className="max-w-sm text-sm text-text-muted">{text}</p>}
        {preview !== undefined && <div className="pointer-events-none mt-2 w-full opacity-40" aria-hidden>{preview}</div>}
      </div>
    </div>
  );
}
