// The Beginner view's large bar: the part of the scale around the usual range
// (the green stretch), with a marker at the value and the ends written under it.
import { formatUpTo } from "../../frame/format";
import { zoomedSpan, type Format } from "./statReading";

export interface ZoomedBarProps {
  value: number | null;
  format: Format;
  range: readonly [number, number];
  /** With advice off the bar shows the whole scale and no range. */
  advice: boolean;
  steady: boolean;
}

/** The zoomed bar with its labels. */
export function ZoomedBar({ value, format, range, advice, steady }: ZoomedBarProps) {
  const top = format === "percent" ? 100 : 6;
  const [from, to] = advice ? zoomedSpan(range, value, format) : [0, top];
  const span = to - from || 1;
  const at = (x: number) => Math.min(100, Math.max(0, ((x - from) / span) * 100));
  const digits = format === "ratio" ? 1 : 0;
  const unit = format === "percent" ? "%" : "";
  const centre = at((range[0] + range[1]) / 2);
  const end = (x: number) => `${formatUpTo(x, digits)}${unit}`;
  return (
    <div data-testid="zoomed-bar">
      <div className="relative h-4 rounded-full bg-contrast/10">
        {advice && (
          <div className="absolute inset-y-0 rounded-full bg-positive/60" style={{ left: `${at(range[0])}%`, width: `${at(range[1]) - at(range[0])}%` }} />
        )}
        {value !== null && (
          <div
            className="absolute -inset-y-1 w-1 -translate-x-1/2 rounded bg-text"
            style={{ left: `${at(Number.isFinite(value) ? value : to)}%`, opacity: steady ? 1 : 0.5 }}
          />
        )}
      </div>
      <div className="relative mt-1 h-4 text-xs text-text-muted tabular-nums">
        {(!advice || centre > 16) && <span className="absolute left-0">{end(from)}</span>}
        {advice && (
          <span className="absolute -translate-x-1/2 font-semibold text-positive" style={{ left: `${Math.min(92, Math.max(8, centre))}%` }}>
            {`${formatUpTo(range[0], digits)}–${end(range[1])}`}
          </span>
        )}
        {(!advice || centre < 84) && <span className="absolute right-0">{end(to)}</span>}
      </div>
    </div>
  );
}
