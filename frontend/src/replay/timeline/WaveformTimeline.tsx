// The waveform timeline: one column per step, a bar as tall as the chips the
// step moved (a street shows its cards, a fold a cross, a check a tick, a show
// an eye), the stages reached drawn as chapters under the bars, and what is
// still to come dashed or, with the scrubber, a track to drag through the hand.
// Only the steps up to the furthest one reached are drawn. It keeps the current
// step in view and scrolls by itself while the pointer rests near an end.
import { memo, useEffect, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type PointerEvent as ReactPointerEvent } from "react";
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { useElementSize } from "../../ui/useElementSize";
import { PlayingCard } from "../cards/PlayingCard";
import type { ReplayFrame } from "../model/frames";
import { STAGE_LABELS, STAGES, stageAt, stageStarts } from "../model/steps";
import { formatAmount, useAmounts } from "../settings/amounts";
import { lookOf, type PlayerLooks } from "../table/playerLooks";
import { columnTone, namedAmount, stepWord, TONE_COLORS } from "./stepWords";
import { BAR_AREA, CARD_WIDTH, COLUMN_GAP, INNER_SPACE, barHeights, columnWidths, edgeScroll, scrollToShow } from "./waveformLayout";

const TRACK = 14;
const EDGE_FADE = 40;
const CARD_DEAL_MS = 90;

export interface WaveformTimelineProps {
  frames: readonly ReplayFrame[];
  looks: PlayerLooks;
  index: number;
  furthest: number;
  onSeek: (index: number) => void;
  scrubber: boolean;
  /** The room's background, fixed to the window so that the timeline blends with the page. */
  background: string;
}

export function WaveformTimeline({ frames, looks, index, furthest, onSeek, scrubber, background }: WaveformTimelineProps) {
  const amounts = useAmounts();
  const size = useElementSize<HTMLDivElement>();
  const scroller = useRef<HTMLDivElement>(null);
  const widths = useMemo(() => columnWidths(frames, size.width), [frames, size.width]);
  const lefts = useMemo(() => {
    let at = INNER_SPACE;
    return widths.map((width) => {
      const left = at;
      at += width + COLUMN_GAP;
      return left;
    });
  }, [widths]);
  const total = (lefts[lefts.length - 1] ?? 0) + (widths[widths.length - 1] ?? 0) + INNER_SPACE;
  const heights = useMemo(() => barHeights(frames, furthest), [frames, furthest]);
  const starts = useMemo(() => stageStarts(frames), [frames]);
  const [hovered, setHovered] = useState<number | null>(null);
  const [dragging, setDragging] = useState(false);
  const [edges, setEdges] = useState({ left: false, right: false });

  // Keep the current step's column 160 px inside the view: at once the first time, smoothly afterwards.
  const placed = useRef(false);
  useLayoutEffect(() => {
    const box = scroller.current;
    if (box === null || lefts[index] === undefined || size.width === 0) return;
    const target = scrollToShow(box.scrollLeft, box.clientWidth, lefts[index], widths[index]);
    if (target !== box.scrollLeft) {
      if (placed.current && typeof box.scrollTo === "function") box.scrollTo({ left: target, behavior: "smooth" });
      else box.scrollLeft = target;
    }
    placed.current = true;
  }, [index, lefts, widths, size.width]);

  const updateEdges = () => {
    const box = scroller.current;
    if (box === null) return;
    setEdges({ left: box.scrollLeft > 0, right: box.scrollLeft + box.clientWidth < box.scrollWidth - 1 });
  };
  useEffect(updateEdges, [total, size.width]);

  // Scrolling while the pointer rests near an end that can scroll; it stops when a frame moves nothing.
  const pointerAt = useRef<number | null>(null);
  const rolling = useRef(0);
  const roll = () => {
    const box = scroller.current;
    if (box === null || pointerAt.current === null) return;
    const step = edgeScroll(pointerAt.current, box.clientWidth);
    const before = box.scrollLeft;
    box.scrollLeft += step;
    if (step !== 0 && box.scrollLeft !== before) rolling.current = requestAnimationFrame(roll);
    else rolling.current = 0;
  };
  useEffect(() => () => cancelAnimationFrame(rolling.current), []);

  const columnAt = (clientX: number): number => {
    const box = scroller.current;
    if (box === null) return index;
    const x = clientX - box.getBoundingClientRect().left + box.scrollLeft;
    let found = 0;
    lefts.forEach((left, column) => {
      if (x >= left) found = column;
    });
    return found;
  };

  const onPointerMove = (event: ReactPointerEvent<HTMLDivElement>) => {
    const box = scroller.current;
    if (box === null) return;
    pointerAt.current = event.clientX - box.getBoundingClientRect().left;
    if (rolling.current === 0 && edgeScroll(pointerAt.current, box.clientWidth) !== 0) rolling.current = requestAnimationFrame(roll);
    if (dragging) onSeek(columnAt(event.clientX));
  };

  const current = stageAt(starts, index);
  const centreOf = (column: number) => (lefts[column] ?? 0) + (widths[column] ?? 0) / 2;
  const firstUnreached = furthest + 1;
  const mask = `linear-gradient(to right, ${edges.left ? "transparent" : "black"}, black ${EDGE_FADE}px, black calc(100% - ${EDGE_FADE}px), ${edges.right ? "transparent" : "black"})`;

  return (
    <div ref={size.box} className="relative w-full" data-timeline="waveform">
      <StepLine frame={frames[index]} index={index} looks={looks} amounts={amounts} />
      <div
        ref={scroller}
        className="relative overflow-x-auto overflow-y-hidden [scrollbar-width:none] [&::-webkit-scrollbar]:hidden"
        style={{ background, backgroundAttachment: "fixed", WebkitMaskImage: mask, maskImage: mask } as CSSProperties}
        onScroll={updateEdges}
        onPointerMove={onPointerMove}
        onPointerLeave={() => {
          pointerAt.current = null;
          setHovered(null);
        }}
      >
        <div className="relative" style={{ width: Math.max(total, size.width), height: (scrubber ? TRACK + 6 : 0) + BAR_AREA + 30 }}>
          {scrubber && (
            <div
              className="absolute cursor-pointer"
              style={{ left: INNER_SPACE, right: INNER_SPACE, top: 0, height: TRACK }}
              onPointerDown={(event) => {
                event.currentTarget.setPointerCapture(event.pointerId);
                setDragging(true);
                onSeek(columnAt(event.clientX));
              }}
              onPointerUp={() => setDragging(false)}
              onPointerCancel={() => setDragging(false)}
              data-scrubber
            >
              <div className="absolute inset-x-0 top-1/2 h-1.5 -translate-y-1/2 rounded-full bg-contrast/10" />
              <div className="absolute top-1/2 left-0 h-1.5 -translate-y-1/2 rounded-full bg-accent" style={{ width: Math.max(0, centreOf(index) - INNER_SPACE) }} />
              {hovered !== null && hovered > furthest && (
                <div
                  className="absolute top-1/2 h-1.5 -translate-y-1/2 rounded-full bg-gradient-to-r from-accent/40 to-transparent"
                  style={{ left: (lefts[firstUnreached] ?? 0) - INNER_SPACE, width: centreOf(hovered) - (lefts[firstUnreached] ?? 0) }}
                />
              )}
              <div
                className={cx("absolute top-1/2 -translate-x-1/2 -translate-y-1/2 rounded-full bg-accent shadow ring-2 ring-white transition-[width,height]", dragging ? "size-4" : "size-3")}
                style={{ left: centreOf(index) - INNER_SPACE }}
              />
            </div>
          )}
          <div className="absolute inset-x-0" style={{ top: scrubber ? TRACK + 6 : 0, height: BAR_AREA }} role="list" aria-label={t("Timeline")}>
            {frames.map((frame, column) => (
              <Column
                key={column}
                frame={frame}
                column={column}
                left={lefts[column]}
                width={widths[column]}
                height={heights[column]}
                drawn={column <= furthest}
                current={column === index}
                after={column > index}
                hovered={hovered === column}
                onHover={setHovered}
                onSeek={onSeek}
              />
            ))}
          </div>
          <div className="absolute inset-x-0" style={{ top: (scrubber ? TRACK + 6 : 0) + BAR_AREA + 4, height: 24 }}>
            {STAGES.map((stage, order) => {
              const start = starts.get(stage);
              if (start === undefined || start > furthest) return null;
              const next = STAGES.slice(order + 1).map((later) => starts.get(later)).find((value) => value !== undefined && value > start);
              let end = Math.min(furthest, (next ?? frames.length) - 1);
              const lastChapter = next === undefined || next > furthest;
              if (lastChapter && !scrubber && hovered !== null && hovered > furthest) end = hovered;
              const left = lefts[start] ?? 0;
              const right = (lefts[end] ?? left) + (widths[end] ?? 0);
              return (
                <button
                  key={stage}
                  type="button"
                  className={cx("absolute top-0 flex h-6 flex-col items-start text-left text-[11px] leading-none", stage === current ? "font-semibold text-text" : "text-text-muted hover:text-text")}
                  style={{ left, width: right - left }}
                  onClick={() => onSeek(start)}
                  data-chapter={stage}
                >
                  <span className={cx("mb-1 block h-0.5 w-full rounded-full", stage === current ? "bg-accent" : "bg-contrast/25")} />
                  <span className="truncate">{t(STAGE_LABELS[stage])}</span>
                </button>
              );
            })}
            {!scrubber && firstUnreached < frames.length && (
              <span
                className="absolute top-0 h-0 border-t-2 border-dashed border-contrast/20"
                style={{ left: lefts[firstUnreached], width: total - INNER_SPACE - (lefts[firstUnreached] ?? 0) }}
                data-to-come
              />
            )}
          </div>
        </div>
      </div>
      {hovered !== null && hovered <= furthest && scroller.current !== null && (
        <div
          className="pointer-events-none absolute z-10 -translate-x-1/2 rounded-lg bg-surface-raised px-2.5 py-1.5 text-xs whitespace-nowrap text-text shadow-lg ring-1 ring-border"
          style={{ left: centreOf(hovered) - scroller.current.scrollLeft, bottom: (scrubber ? 20 : 0) + BAR_AREA + 36 }}
          data-bubble
        >
          <span className="mr-1.5 font-semibold tabular-nums text-text-muted">{hovered + 1}</span>
          {frames[hovered].caption}
        </div>
      )}
    </div>
  );
}

interface ColumnProps {
  frame: ReplayFrame;
  column: number;
  left: number;
  width: number;
  height: number | null;
  drawn: boolean;
  current: boolean;
  after: boolean;
  hovered: boolean;
  onHover: (column: number) => void;
  onSeek: (column: number) => void;
}

// A column is drawn again only when its own state changes: a step redraws the two columns it leaves and reaches.
const Column = memo(function Column({ frame, column, left, width, height, drawn, current, after, hovered, onHover, onSeek }: ColumnProps) {
  const tone = TONE_COLORS[columnTone(frame)];
  const label = drawn ? t("Step {{n}}: {{caption}}", { n: column + 1, caption: frame.caption }) : t("Step {{n}}", { n: column + 1 });
  const event = frame.event;
  return (
    <button
      type="button"
      role="listitem"
      aria-label={label}
      aria-current={current ? "step" : undefined}
      className={cx(
        "absolute top-0 flex h-full flex-col items-center justify-end rounded-md pb-0.5 transition-opacity",
        current && "bg-contrast/10 ring-2 ring-accent ring-inset",
        drawn && after && !hovered && "opacity-30",
      )}
      style={{ left, width }}
      onPointerEnter={() => onHover(column)}
      onClick={() => onSeek(column)}
      data-step-column={column}
    >
      {drawn &&
        (event.kind === "street" ? (
          <span className="mb-1 flex gap-0.5">
            {event.cards.map((card, at) => (
              <span key={card} className="animate-card-deal" style={{ animationDelay: `${at * CARD_DEAL_MS}ms` }}>
                <PlayingCard card={card} width={CARD_WIDTH} />
              </span>
            ))}
          </span>
        ) : event.kind === "fold" ? (
          <Icon name="x" size={16} className="mb-2 text-text-muted" />
        ) : event.kind === "check" ? (
          <Icon name="check" size={16} className="mb-2 text-text-muted" />
        ) : event.kind === "show" ? (
          <Icon name="eye" size={16} className="mb-2" style={{ color: tone }} />
        ) : event.kind === "deal" ? (
          <span className="mb-1.5 text-sm font-bold text-text">P</span>
        ) : height !== null ? (
          <>
            {frame.allIn && <Icon name="flame" size={13} className="mb-0.5" style={{ color: tone }} />}
            {event.kind === "collect" && <Icon name="trophy" size={13} className="mb-0.5" style={{ color: tone }} />}
            <span className="w-[60%] max-w-6 rounded-t-[3px]" style={{ height: `${height}%`, background: tone }} />
          </>
        ) : null)}
    </button>
  );
});

// The line above the bars: the step's number, who acts, the action's word and its amount.
function StepLine({ frame, index, looks, amounts }: { frame: ReplayFrame | undefined; index: number; looks: PlayerLooks; amounts: ReturnType<typeof useAmounts> }) {
  if (frame === undefined) return <div className="h-6" />;
  const look = lookOf(looks, frame.actor);
  const { word } = stepWord(frame);
  const amount = namedAmount(frame);
  return (
    <div className="flex h-6 items-baseline gap-2 px-1.5 text-sm" aria-live="polite" data-step-line>
      <span className="font-semibold tabular-nums text-text-muted">{index + 1}</span>
      {frame.actor !== null && (
        <span className="font-semibold" style={{ color: look.color }}>
          {look.name}
        </span>
      )}
      <span className="text-text">{word}</span>
      {amount !== null && <span className="font-semibold tabular-nums text-text">{formatAmount(amount, amounts)}</span>}
    </div>
  );
}
