// The captions a client writes over its table, drawn over the PokerStars-like
// picture for the first sample hand: names and stacks on the seat plates, the
// pot, the dealer button, the hand's strength and the action buttons. Every
// place and size is in the picture's own 997 x 687 frame and scales with the
// drawn width.
import type { CSSProperties, ReactNode } from "react";

const PICTURE_WIDTH = 997;

interface Plate {
  name: string;
  stack: string | null; // null: sitting out
  left: number;
  right: number;
  top: number;
  hero?: boolean;
}

const PLATES: Plate[] = [
  { name: "riverrat88", stack: "47,477", left: 402, right: 532, top: 80 },
  { name: "foldmaster", stack: "14,900", left: 810, right: 940, top: 146 },
  { name: "NitPicker42", stack: "48,716", left: 843, right: 973, top: 359 },
  { name: "Tarsk Hero", stack: "8,000", left: 465, right: 595, top: 487, hero: true },
  { name: "luckyduck", stack: "32,752", left: 24, right: 154, top: 361 },
  { name: "tarskfish77", stack: null, left: 56, right: 186, top: 146 },
];

const ACTIONS: { label: string; amount?: string; left: number }[] = [
  { label: "Fold", left: 663 },
  { label: "Call", amount: "200", left: 774 },
  { label: "Raise to", amount: "400", left: 885 },
];

const SIZES: { label: string; x: number }[] = [
  { label: "Min", x: 700 },
  { label: "50%", x: 784 },
  { label: "Pot", x: 868 },
  { label: "Max", x: 951 },
];

/** The captions over the PokerStars picture, for a table area `width` pixels wide. */
export function SimDressing({ width }: { width: number }) {
  const k = width / PICTURE_WIDTH;
  const px = (value: number) => value * k;
  // A one-line text centred on a point of the picture.
  const centred = (x: number, y: number, fontSize: number, extra: CSSProperties = {}): CSSProperties => ({
    position: "absolute",
    left: px(x),
    top: px(y),
    transform: "translate(-50%, -50%)",
    fontSize: px(fontSize),
    whiteSpace: "nowrap",
    ...extra,
  });
  const text = (key: string, style: CSSProperties, children: ReactNode) => (
    <span key={key} style={style}>
      {children}
    </span>
  );
  return (
    <div
      data-sim-dressing
      aria-hidden="true"
      className="pointer-events-none absolute inset-0 overflow-hidden font-sans leading-none text-white select-none"
    >
      {text(
        "pot",
        centred(499, 212, 14, {
          padding: `${px(3)}px ${px(10)}px`,
          borderRadius: 9999,
          background: "rgb(0 0 0 / 55%)",
        }),
        "Pot: 756",
      )}
      <span
        style={{
          ...centred(541, 168, 13),
          width: px(24),
          height: px(24),
          display: "flex",
          alignItems: "center",
          justifyContent: "center",
          borderRadius: "50%",
          background: "white",
          color: "black",
          fontWeight: 700,
          boxShadow: `0 ${px(1)}px ${px(3)}px rgb(0 0 0 / 60%)`,
        }}
      >
        D
      </span>
      {PLATES.map((plate) => (
        <div
          key={plate.name}
          data-sim-plate={plate.name}
          style={{
            position: "absolute",
            left: px(plate.left),
            top: px(plate.top - 6),
            width: px(plate.right - plate.left),
            display: "flex",
            flexDirection: "column",
            alignItems: "center",
            gap: px(11),
          }}
        >
          <span style={{ fontSize: px(15), fontWeight: plate.hero ? 700 : undefined, color: plate.hero ? "white" : "rgb(255 255 255 / 80%)" }}>
            {plate.name}
          </span>
          {plate.stack !== null ? (
            <span style={{ fontSize: px(16) }}>{plate.stack}</span>
          ) : (
            <span style={{ fontSize: px(17), color: "rgb(255 255 255 / 55%)" }}>Sitting Out</span>
          )}
        </div>
      ))}
      {text(
        "strength",
        { position: "absolute", left: px(906), top: px(504), fontSize: px(12.5), whiteSpace: "nowrap", color: "rgb(255 255 255 / 85%)" },
        "High card Ace",
      )}
      {SIZES.map((size) => text(size.label, centred(size.x, 557, 12.5), size.label))}
      {text("amount", centred(700, 595, 16), "400")}
      <div style={{ position: "absolute", left: px(661), top: px(615), width: px(336), height: px(70), background: "rgb(24, 24, 32)" }} />
      {ACTIONS.map((action) => (
        <div
          key={action.label}
          data-sim-action={action.label}
          style={{
            position: "absolute",
            left: px(action.left),
            top: px(617),
            width: px(105),
            height: px(66),
            borderRadius: px(7),
            display: "flex",
            flexDirection: "column",
            alignItems: "center",
            justifyContent: "center",
            fontSize: px(19),
            lineHeight: 1.1,
            background: "linear-gradient(to bottom, #d4312e, #8f1513)",
            boxShadow: `inset 0 ${px(1)}px 0 rgb(255 255 255 / 25%), 0 ${px(1)}px ${px(2)}px rgb(0 0 0 / 60%)`,
          }}
        >
          <span>{action.label}</span>
          {action.amount !== undefined && <span>{action.amount}</span>}
        </div>
      ))}
    </div>
  );
}
