// The page of an overlay window, drawn over one poker table: a HUD panel for
// every seated player at that player's place, the HUD bar with its table
// settings card, and the players' pop-ups. Everything shown comes from the
// back end's state for this table; every change the user makes goes back as
// an overlay command, and the back end answers with a new state. The page
// tells the back end where its panels are, so that the mouse reaches the table
// everywhere else.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import { callCommand } from "../../frame/commands";
import { listenHere } from "../../frame/events";
import { t, translatable } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { Icon } from "../../ui/Icon";
import { Switch } from "../../ui/Switch";
import { cx } from "../../ui/classes";
import { HudPanel, type SeatLayout, type SeatStep } from "../../hud/HudPanel";
import { useWidthStops } from "../../hud/WidthRuler";
import { panelLayout, snapWidth, stopEm, stopOf } from "../../hud/widths";
import { shownStats } from "../../hud/catalogue";
import { PlayerPopup } from "../../hud/PlayerPopup";
import { StatCard } from "../../hud/StatExplanation";
import {
  BAR_SIZE,
  barHome,
  barRect,
  anchorToGap,
  builtInWidth,
  controlsIn,
  freePanelRect,
  isFraction,
  mirroredAt,
  nextSeatStep,
  panelPlaces,
  plateSize,
  reachesControlsBelow,
  seatWindowsCollide,
  windowRects,
  panelRect,
  panelScale,
  placeOf,
  platePoints,
  resolveOverlaps,
  tableLookOf,
  tableRect,
  type Fraction,
  type PanelSizeKey,
  type Rect,
  type Size,
} from "../../hud/geometry";
import { ADJUSTABLE_FORMATS, DEFAULT_PANEL_SIZES, lookForTable, newTemplateName, readHudLook, type DragKey } from "../../hud/look";
import { Tooltip } from "../../ui/Tooltip";
import { crowded, nextCompactSwitch, panelsOf, readOverlayState, turnedSeat, type CompactSwitch, type OverlayState } from "./overlayLogic";

const DRAG_TRAVEL = 3;
const DOUBLE_PRESS_MS = 400;
const NOTICE_MS = 5000;
const REAL_POINTER_MS = 500;
const SIZES: readonly PanelSizeKey[] = ["xs", "s", "m", "l", "xl"];

function send(name: string, args: Record<string, unknown>, failure: string): void {
  callCommand(name, args).catch((error: unknown) => logError(failure, error));
}

function keyHeld(key: DragKey, event: { ctrlKey: boolean; altKey: boolean; shiftKey: boolean; metaKey: boolean }): boolean {
  switch (key) {
    case "none":
      return true;
    case "control":
      return event.ctrlKey;
    case "alt":
      return event.altKey;
    case "shift":
      return event.shiftKey;
    case "meta":
      return event.metaKey;
  }
}

function sameRects(a: readonly Rect[], b: readonly Rect[]): boolean {
  return a.length === b.length && a.every((rect, i) => rect.left === b[i].left && rect.top === b[i].top && rect.width === b[i].width && rect.height === b[i].height);
}

const touches = (a: Rect, b: Rect) => a.left <= b.left + b.width && b.left <= a.left + a.width && a.top <= b.top + b.height && b.top <= a.top + a.height;

function readRects(value: unknown): Rect[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    if (Array.isArray(entry) && entry.length === 4 && entry.every((n) => typeof n === "number")) {
      return [{ left: entry[0], top: entry[1], width: entry[2], height: entry[3] }];
    }
    if (typeof entry === "object" && entry !== null) {
      const { left, top, width, height } = entry as Record<string, unknown>;
      if ([left, top, width, height].every((n) => typeof n === "number")) return [{ left, top, width, height } as Rect];
    }
    return [];
  });
}

const roundRect = (rect: Rect): Rect => ({
  left: Math.round(rect.left * 10) / 10,
  top: Math.round(rect.top * 10) / 10,
  width: Math.round(rect.width * 10) / 10,
  height: Math.round(rect.height * 10) / 10,
});

/** Where an "Around the seat" panel's hole and windows are inside it, in its own pixels. */
interface PanelParts {
  gap: { x: number; y: number } | null;
  gapHeight: number;
  windows: Rect[];
}

function offsetIn(element: HTMLElement, panel: HTMLElement): Rect {
  let left = 0;
  let top = 0;
  for (let at: HTMLElement | null = element; at && at !== panel; at = at.offsetParent as HTMLElement | null) {
    left += at.offsetLeft;
    top += at.offsetTop;
  }
  return { left, top, width: element.offsetWidth, height: element.offsetHeight };
}

function partsOf(panel: HTMLElement): PanelParts {
  const hole = panel.querySelector<HTMLElement>("[data-seat-gap]");
  const gapRect = hole ? offsetIn(hole, panel) : null;
  return {
    gap: gapRect ? { x: gapRect.left + gapRect.width / 2, y: gapRect.top + gapRect.height / 2 } : null,
    gapHeight: gapRect?.height ?? 0,
    windows: Array.from(panel.querySelectorAll<HTMLElement>("[data-seat-window]")).map((window) => offsetIn(window, panel)),
  };
}

interface Drag {
  kind: "panel" | "bar";
  place: number;
  startX: number;
  startY: number;
  origin: Rect;
  moved: boolean;
  at: Rect;
  pointer: number;
  withKey: boolean;
}

/**
 * The overlay page; transparent until it has a table to show. The boot may hand
 * it the state it asked for while the page loaded, so that the first render
 * already draws the panels; the page still listens and asks again.
 */
export function OverlayPage({ initialState = null }: { initialState?: OverlayState | null } = {}) {
  const [state, setState] = useState<OverlayState | null>(initialState);
  const eventSeen = useRef(false);
  const [area, setArea] = useState<Size>({ width: window.innerWidth, height: window.innerHeight });
  const [covered, setCovered] = useState<Rect[]>([]);
  const [pressedElsewhere, setPressedElsewhere] = useState(0);
  const [tableOnly, setTableOnly] = useState<Record<string, Fraction>>({});
  const [dropped, setDropped] = useState<Record<string, Fraction>>({});
  const [putBack, setPutBack] = useState<ReadonlySet<string>>(new Set());
  const [measured, setMeasured] = useState<Record<number, Size>>({});
  const [drag, setDrag] = useState<Drag | null>(null);
  const dragRef = useRef<Drag | null>(null);
  const [popup, setPopup] = useState<{ place: number; player: string; tab: "stats" | "notes" } | null>(null);
  const [cardOpen, setCardOpen] = useState(false);
  const [hidden, setHidden] = useState(false);
  const [compactSwitch, setCompactSwitch] = useState<CompactSwitch>({ swapped: false, reverted: false, noticed: false });
  const [notice, setNotice] = useState(false);
  const [keyDown, setKeyDown] = useState(false);
  const [barSize, setBarSize] = useState<Size>(BAR_SIZE);
  const [notes, setNotes] = useState<Record<string, { note: string; updatedAt?: unknown }>>({});
  const [widthDrag, setWidthDrag] = useState<{ startX: number; start: number; now: number; pointer: number } | null>(null);
  const [heldWidth, setHeldWidth] = useState<{ format: string; width: number } | null>(null);
  const [parts, setParts] = useState<Record<number, PanelParts>>({});
  const lastPress = useRef<{ place: number; at: number } | null>(null);
  const panelElements = useRef(new Map<number, HTMLDivElement>());
  const barElement = useRef<HTMLDivElement>(null);
  const cardElement = useRef<HTMLDivElement>(null);
  const popupElement = useRef<HTMLDivElement>(null);
  const noticeElement = useRef<HTMLDivElement>(null);
  const sentPanels = useRef<Rect[] | null>(null);
  const realPointerAt = useRef(0);
  const hovered = useRef<Element | null>(null);
  const placeKey = useRef("");

  // Subscriptions first, then the state asked for; an event that came meanwhile wins.
  useEffect(() => {
    let gone = false;
    const stops: (() => void)[] = [];
    const subscribe = (event: string, handler: (payload: unknown) => void, failure: string) =>
      listenHere(event, (payload) => {
        if (!gone) handler(payload);
      }).then(
        (stop) => (gone ? stop() : stops.push(stop)),
        (error: unknown) => logError(failure, error),
      );
    const readNotes = (failure: string) =>
      callCommand<unknown>("get_player_notes", {}).then(
        (answer) => !gone && setNotes(notesFrom(answer)),
        (error: unknown) => logError(failure, error),
      );
    void Promise.all([
      subscribe(
        "overlay:state",
        (payload) => {
          const next = readOverlayState(payload);
          if (next) {
            eventSeen.current = true;
            setState(next);
          }
        },
        "Could not listen for what to show",
      ),
      subscribe(
        "overlay:pointer",
        (payload) => {
          if (payload === false) hoverAt(null);
        },
        "Could not listen for the cursor",
      ),
      subscribe(
        "overlay:cursor",
        (payload) => {
          const { x, y } = (payload ?? {}) as { x?: unknown; y?: unknown };
          if (typeof x !== "number" || typeof y !== "number") return;
          if (Date.now() - realPointerAt.current < REAL_POINTER_MS) return;
          hoverAt(document.elementFromPoint(x, y));
        },
        "Could not follow the cursor for hovering",
      ),
      subscribe("overlay:pressed-elsewhere", () => setPressedElsewhere((n) => n + 1), "Could not listen for clicks away from the panels"),
      subscribe("overlay:covered", (payload) => setCovered(readRects(payload)), "Could not listen for what covers the table"),
      subscribe("player-notes:changed", () => void readNotes("Could not read the notes again"), "Could not listen for changed notes"),
    ]).then(() => {
      if (gone) return;
      callCommand<unknown>("overlay_state", {}).then(
        (answer) => {
          const next = readOverlayState(answer);
          // The same state again keeps the one drawn, which is then not laid out twice.
          if (!gone && next && !eventSeen.current) setState((current) => (sameState(current, next) ? current : next));
        },
        (error: unknown) => logError("Could not load what to show", error),
      );
      void readNotes("Could not read the notes");
    });
    return () => {
      gone = true;
      for (const stop of stops) stop();
    };
  }, []);

  // The window's size and its own moves (a move closes what is open, as a click elsewhere does).
  useEffect(() => {
    const resize = () => setArea({ width: window.innerWidth, height: window.innerHeight });
    window.addEventListener("resize", resize);
    let last = `${window.screenX},${window.screenY}`;
    const timer = setInterval(() => {
      const now = `${window.screenX},${window.screenY}`;
      if (now !== last) {
        last = now;
        setPressedElsewhere((n) => n + 1);
      }
    }, 250);
    const pointer = () => (realPointerAt.current = Date.now());
    window.addEventListener("pointermove", pointer, true);
    return () => {
      window.removeEventListener("resize", resize);
      window.removeEventListener("pointermove", pointer, true);
      clearInterval(timer);
    };
  }, []);

  useEffect(() => {
    const update = (event: KeyboardEvent) => setKeyDown(event.ctrlKey || event.altKey || event.shiftKey || event.metaKey);
    window.addEventListener("keydown", update);
    window.addEventListener("keyup", update);
    return () => {
      window.removeEventListener("keydown", update);
      window.removeEventListener("keyup", update);
    };
  }, []);

  // The page's own places belong to one site and table size.
  useEffect(() => {
    const key = state ? `${state.site} ${state.tableSize}` : "";
    if (key !== placeKey.current) {
      placeKey.current = key;
      setTableOnly({});
      setDropped({});
      setPutBack(new Set());
    }
  }, [state]);

  useEffect(() => {
    if (pressedElsewhere === 0) return;
    setPopup(null);
    setCardOpen(false);
  }, [pressedElsewhere]);

  // Leaving the edge cursor behind when the page goes.
  useEffect(() => () => send("overlay_cursor", { resize: false }, "Could not change the cursor"), []);

  const tableLook = state ? tableLookOf(state.site, state.simulated, state.lab) : "pokerstars";
  const table = useMemo(() => tableRect(area, tableLook), [area, tableLook]);
  const storedLook = useMemo(() => readHudLook(state?.hud ?? null), [state?.hud]);
  const look = useMemo(() => lookForTable(storedLook, state?.tableSize ?? null), [storedLook, state?.tableSize]);
  const panels = useMemo(() => (state ? panelsOf(state, tableLook) : []), [state, tableLook]);
  const isCrowded = state ? crowded(tableLook, state.tableSize, panels.length, table.width) : false;

  useEffect(() => {
    const next = nextCompactSwitch(compactSwitch, look.compactWhenCrowded && look.format !== "compact", isCrowded, table.width);
    if (next.swapped && !compactSwitch.swapped && !compactSwitch.noticed) {
      next.noticed = true;
      setNotice(true);
    }
    if (next.swapped !== compactSwitch.swapped || next.noticed !== compactSwitch.noticed) setCompactSwitch(next);
  }, [compactSwitch, look.compactWhenCrowded, look.format, isCrowded, table.width]);

  const noticeHovered = useRef(false);
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(function close() {
      if (noticeHovered.current) return void setTimeout(close, 500);
      setNotice(false);
    }, NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);

  const format = compactSwitch.swapped ? "compact" : look.format;
  const drawLook = useMemo(() => ({ ...look, format }), [look, format]);
  // The width stops are measured once the panels are laid out (they only matter when a width is chosen or dragged),
  // so the hidden panels that measure them never delay the first panels.
  const [laidOut, setLaidOut] = useState(false);
  const builtIn = state ? builtInWidth(state.tableSize, tableLook, format) : null;
  const { stops, ruler } = useWidthStops(drawLook, format, look.bands, laidOut || look.widths?.[format] !== undefined || builtIn !== null);

  // A width sent is held until the state carries it.
  useEffect(() => {
    if (heldWidth && storedLook.widths?.[heldWidth.format as keyof typeof storedLook.widths] === heldWidth.width) setHeldWidth(null);
  }, [storedLook, heldWidth]);

  // The width stop drawn: the dragged width snapped, else the width sent, the user's, the built-in one or the format's default.
  const shownCount = shownStats(look.visibleStats, look.customStats).length;
  const chosenEm = widthDrag ? widthDrag.now / 16 : (heldWidth && heldWidth.format === format ? heldWidth.width : (look.widths?.[format] ?? builtIn));
  const layout = panelLayout(format, shownCount, stops, chosenEm) ?? undefined;
  const stop = stopOf(stops, layout ?? null);

  const scale = panelScale(table, state?.panelSize ?? "m");
  const seatFormat = format === "seatTarsk";
  const plates = useMemo(() => (state ? platePoints(state.tableSize, tableLook) : []), [state?.tableSize, tableLook]);
  // The hole of an "Around the seat" panel is the size of a name plate at this table, in the panel's own pixels.
  const gap = useMemo(() => {
    const plate = plateSize(table);
    return { width: Math.round(plate.width / scale), height: Math.round(plate.height / scale) };
  }, [table, scale]);
  const [seatStep, setSeatStep] = useState<SeatStep>("wide");
  const [beside, setBeside] = useState<ReadonlySet<number>>(new Set());
  const seatKey = `${format} ${state?.tableSize} ${tableLook} ${Math.round(table.width)}x${Math.round(table.height)} ${scale}`;
  const [shownSeatKey, setShownSeatKey] = useState(seatKey);
  if (seatKey !== shownSeatKey) {
    // A new table shape or format starts wide again.
    setShownSeatKey(seatKey);
    setSeatStep("wide");
    setBeside(new Set());
  }
  const seatLayoutOf = (place: number): SeatLayout => ({
    gap,
    mirrored: plates[place] !== undefined && mirroredAt(plates[place]),
    step: seatStep,
    beside: beside.has(place),
  });

  // Every render measures the panels again, so a change of format, font, statistics or width is seen at once.
  useLayoutEffect(() => {
    const next: Record<number, Size> = {};
    const nextParts: Record<number, PanelParts> = {};
    let changed = false;
    for (const panel of panels) {
      const element = panelElements.current.get(panel.place);
      if (!element) continue;
      const size = { width: element.offsetWidth, height: element.offsetHeight };
      next[panel.place] = size;
      const before = measured[panel.place];
      if (!before || before.width !== size.width || before.height !== size.height) changed = true;
      if (seatFormat) nextParts[panel.place] = partsOf(element);
    }
    if (Object.keys(next).length !== Object.keys(measured).length) changed = true;
    if (changed) setMeasured(next);
    if (JSON.stringify(nextParts) !== JSON.stringify(parts)) setParts(nextParts);
    if (barElement.current) {
      const size = { width: barElement.current.offsetWidth, height: barElement.current.offsetHeight };
      if (size.width > 0 && (size.width !== barSize.width || size.height !== barSize.height)) setBarSize(size);
    }
  });

  const sizes = Object.values(measured);
  const reference: Size =
    sizes.length > 0
      ? { width: Math.ceil(Math.max(...sizes.map((s) => s.width)) / 10) * 10, height: Math.ceil(Math.max(...sizes.map((s) => s.height)) / 10) * 10 }
      : DEFAULT_PANEL_SIZES[format];

  const stored = useMemo(() => {
    const all: Record<string, Fraction> = { ...(state?.positions ?? {}), ...tableOnly, ...dropped };
    for (const key of putBack) delete all[key];
    return all;
  }, [state?.positions, tableOnly, dropped, putBack]);

  const places = useMemo(() => {
    if (!state) return new Map<number, Fraction>();
    const size = state.tableSize;
    const sizeOf = (place: number) => measured[place] ?? DEFAULT_PANEL_SIZES[format];
    let standard = panelPlaces(size, reference, {}, tableLook);
    if (seatFormat) {
      // Each panel's hole goes over its own seat's plate.
      standard = standard.map((place, seat) => {
        const hole = parts[seat]?.gap;
        return hole && plates[seat] ? anchorToGap(plates[seat], sizeOf(seat), hole, table, scale) : place;
      });
    }
    const chosen = standard.map((place, seat) => {
      const own = stored[String(seat)];
      return isFraction(own) ? own : place;
    });
    return resolveOverlaps(
      panels.map((panel) => ({
        seat: panel.place,
        place: chosen[panel.place],
        stored: stored[String(panel.place)] !== undefined,
        standard: standard[panel.place],
        plate: plates[panel.place] ?? standard[panel.place],
      })),
      (panel) => panelRect(panel.place, sizeOf(panel.seat), table, scale),
      table,
    );
  }, [state, reference.width, reference.height, stored, tableLook, panels, measured, format, table, scale, seatFormat, parts, plates]);

  const rectOf = useCallback(
    (place: number): Rect => {
      if (drag?.kind === "panel" && drag.place === place && drag.moved) return drag.at;
      return panelRect(places.get(place) ?? { x: 0.5, y: 0.5 }, measured[place] ?? DEFAULT_PANEL_SIZES[format], table, scale);
    },
    [drag, places, measured, format, table, scale],
  );

  // "Around the seat": the windows on the table, one step narrower per render while they collide,
  // and a seat whose windows would reach the controls below gets them beside its hole.
  const seatWindows = (place: number): Rect[] => {
    const own = parts[place];
    if (!own) return [];
    const placeAt = places.get(place) ?? { x: 0.5, y: 0.5 };
    const free = drag?.kind === "panel" && drag.place === place && drag.moved ? drag.at : freePanelRect(placeAt, measured[place] ?? DEFAULT_PANEL_SIZES[format], table, scale);
    return windowRects(free, own.windows, scale);
  };
  useEffect(() => {
    if (!seatFormat || !state || drag !== null || !panels.every((panel) => parts[panel.place] !== undefined)) return;
    const controls = controlsIn(state.tableSize, tableLook, table);
    const below = new Set(beside);
    for (const panel of panels) {
      const own = parts[panel.place];
      if (below.has(panel.place) || !own?.gap) continue;
      const placeAt = places.get(panel.place) ?? { x: 0.5, y: 0.5 };
      const free = freePanelRect(placeAt, measured[panel.place] ?? DEFAULT_PANEL_SIZES[format], table, scale);
      const gapBottom = free.top + (own.gap.y + own.gapHeight / 2) * scale;
      if (seatWindows(panel.place).some((window) => reachesControlsBelow(window, gapBottom, table, controls))) below.add(panel.place);
    }
    if (below.size !== beside.size) return void setBeside(below);
    const next = nextSeatStep(seatStep, seatWindowsCollide(panels.map((panel) => seatWindows(panel.place)), table, controls));
    if (next !== seatStep) setSeatStep(next);
  });

  const allMeasured = panels.every((panel) => measured[panel.place] !== undefined);
  const panelRects = panels.map((panel) => rectOf(panel.place));
  const barAt: Fraction = state?.barAt ?? barHome(panelRects, barSize, table);
  const bar = drag?.kind === "bar" && drag.moved ? drag.at : barRect(barAt, barSize, table);

  // Where the page takes the mouse, in window pixels; sent whenever it changes,
  // before the frame is painted, so that the overlay is shown while it paints.
  useLayoutEffect(() => {
    if (!state || !allMeasured || drag !== null) return;
    const inWindow = (rect: Rect): Rect => roundRect({ ...rect, left: rect.left + table.left, top: rect.top + table.top });
    const rects: Rect[] = hidden
      ? []
      : seatFormat
        ? panels.flatMap((panel) => {
            const windows = parts[panel.place] ? windowRects(rectOf(panel.place), parts[panel.place].windows, scale) : [];
            return (windows.length > 0 ? windows : [rectOf(panel.place)]).map(inWindow);
          })
        : panelRects.map(inWindow);
    for (const element of [popupElement.current, noticeElement.current, barElement.current, cardElement.current]) {
      if (!element) continue;
      const box = element.getBoundingClientRect();
      rects.push(roundRect({ left: box.left, top: box.top, width: box.width, height: box.height }));
    }
    if (sentPanels.current && sameRects(sentPanels.current, rects)) return;
    sentPanels.current = rects;
    send("overlay_panels", { panels: rects }, "Could not say where the panels are");
    if (!laidOut) setLaidOut(true);
  });

  const hoverAt = (element: Element | null) => {
    const before = hovered.current;
    if (before === element) return;
    hovered.current = element;
    const init = { bubbles: true, pointerType: "mouse" } as const;
    before?.dispatchEvent(new PointerEvent("pointerout", { ...init, relatedTarget: element }));
    element?.dispatchEvent(new PointerEvent("pointerover", { ...init, relatedTarget: before }));
  };

  if (!state) return <div className="h-full" data-window="overlay" />;

  const dragKey = storedLook.dragKey;
  const size = state.tableSize;

  const startDrag = (event: ReactPointerEvent<HTMLElement>, kind: "panel" | "bar", place: number, origin: Rect) => {
    const withKey = dragKey !== "none" && keyHeld(dragKey, event);
    const left = event.button === 0 && (kind === "bar" || keyHeld(dragKey, event));
    const right = kind === "panel" && event.button === 2 && event.ctrlKey && (dragKey === "control" || dragKey === "none");
    if (!left && !right) return false;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    const next: Drag = { kind, place, startX: event.clientX, startY: event.clientY, origin, moved: false, at: origin, pointer: event.pointerId, withKey: withKey || right };
    dragRef.current = next;
    setDrag(next);
    return true;
  };

  const moveDrag = (event: ReactPointerEvent) => {
    const current = dragRef.current;
    if (!current || current.pointer !== event.pointerId) return;
    const dx = event.clientX - current.startX;
    const dy = event.clientY - current.startY;
    if (!current.moved && Math.hypot(dx, dy) < DRAG_TRAVEL) return;
    if (!current.moved) send("overlay_dragging", { dragging: true }, "Could not say that a panel is dragged");
    const o = current.origin;
    const at = {
      ...o,
      left: Math.min(Math.max(0, table.width - o.width), Math.max(0, o.left + dx)),
      top: Math.min(Math.max(0, table.height - o.height), Math.max(0, o.top + dy)),
    };
    const next = { ...current, moved: true, at };
    dragRef.current = next;
    setDrag(next);
  };

  const endDrag = (event: ReactPointerEvent): Drag | null => {
    const current = dragRef.current;
    if (!current || current.pointer !== event.pointerId) return null;
    dragRef.current = null;
    setDrag(null);
    if (current.moved) send("overlay_dragging", { dragging: false }, "Could not say that a panel is dragged");
    return current;
  };

  const dropPanel = (current: Drag) => {
    const at = placeOf(current.at, table);
    const key = String(current.place);
    setPutBack((set) => {
      const next = new Set(set);
      next.delete(key);
      return next;
    });
    if (state.tableOnlyPositions) setTableOnly((places) => ({ ...places, [key]: at }));
    else {
      setDropped((places) => ({ ...places, [key]: at }));
      send("overlay_panel_dropped", { seat: current.place, at }, "Could not keep where the panel was put");
    }
  };

  const putPanelBack = (place: number) => {
    const key = String(place);
    setDropped(({ [key]: _gone, ...rest }) => rest);
    setTableOnly(({ [key]: _gone, ...rest }) => rest);
    setPutBack((set) => new Set(set).add(key));
    if (state.positions[key] !== undefined) send("overlay_panel_reset", { seat: place }, "Could not put the panel back");
  };

  const turn = (by: 1 | -1) => {
    const heroPlace = panels.find((panel) => panel.hero)?.place ?? 0;
    send("overlay_hero_seat", { seat: turnedSeat(heroPlace, by, size) }, "Could not keep where you sit");
  };

  const heroPlace = panels.find((panel) => panel.hero)?.place ?? null;
  const templates = storedLook.hudTemplates ?? [];
  const hasStored = Object.keys(state.positions).length > 0 || Object.keys(tableOnly).length > 0;
  const popupPanel = popup ? panels.find((panel) => panel.place === popup.place && panel.player.name === popup.player) : undefined;
  const noteKey = (player: string) => `${state.site}/${player}`;
  const shownNotes = withSampleNote(state, panels, notes);
  const sizeText = size === 2 ? t("Heads-up") : t("{{size}}-max", { size });
  const card = cardOpen && !state.waiting;
  const cardWidth = 320;
  const cardLeft = Math.min(Math.max(0, bar.left + bar.width / 2 - cardWidth / 2), Math.max(0, table.width - cardWidth));
  const cardBelow = bar.top + bar.height + 6;

  return (
    <div
      className="relative h-full overflow-hidden"
      data-window="overlay"
      onContextMenu={(event) => {
        if (event.ctrlKey) event.preventDefault();
      }}
    >
      {ruler}
      <div
        className="absolute overflow-hidden"
        style={{ left: table.left, top: table.top, width: table.width, height: table.height }}
        data-testid="overlay-table"
      >
        {!hidden &&
          panels.map((panel) => {
            const rect = rectOf(panel.place);
            const windowRect = { ...rect, left: rect.left + table.left, top: rect.top + table.top };
            const visible = measured[panel.place] !== undefined && !covered.some((cover) => touches(cover, windowRect));
            const note = shownNotes[noteKey(panel.player.name)];
            return (
              <div
                key={panel.place}
                ref={(element) => {
                  if (element) panelElements.current.set(panel.place, element);
                  else panelElements.current.delete(panel.place);
                }}
                className={cx(
                  "absolute origin-top-left",
                  !visible && "invisible",
                  drag?.kind === "panel" && drag.place === panel.place && drag.moved ? "cursor-grabbing" : keyDown && dragKey !== "none" ? "cursor-grab" : undefined,
                )}
                style={{ left: rect.left, top: rect.top, transform: `scale(${scale})` }}
                data-place={panel.place}
                onPointerDown={(event) => {
                  const now = Date.now();
                  const again = lastPress.current && lastPress.current.place === panel.place && now - lastPress.current.at < DOUBLE_PRESS_MS;
                  lastPress.current = { place: panel.place, at: now };
                  const resetKey = dragKey === "none" ? event.ctrlKey : keyHeld(dragKey, event);
                  if (again && resetKey) {
                    putPanelBack(panel.place);
                    return;
                  }
                  startDrag(event, "panel", panel.place, rect);
                }}
                onPointerMove={moveDrag}
                onPointerUp={(event) => {
                  const done = endDrag(event);
                  const openPopup = (tab: "stats" | "notes") =>
                    setPopup((open) => (open && open.place === panel.place && open.tab === tab ? null : { place: panel.place, player: panel.player.name, tab }));
                  if (done?.moved) return dropPanel(done);
                  if (done?.withKey) return;
                  if (event.button !== 0) return;
                  const onMark = (event.target as Element).closest?.("[data-note-mark]") !== null;
                  openPopup(onMark ? "notes" : "stats");
                }}
              >
                <HudPanel
                  player={panel.player}
                  look={drawLook}
                  bands={look.bands}
                  format={format}
                  hero={panel.hero}
                  note={{ has: (note?.note ?? "") !== "" }}
                  layout={layout}
                  seat={seatFormat ? seatLayoutOf(panel.place) : undefined}
                  wrapValue={(id, content) => (
                    <Tooltip enabled={drag === null && widthDrag === null} hiddenOver={covered} content={<StatCard id={id} counter={panel.player.stats[id]} />}>
                      {content}
                    </Tooltip>
                  )}
                />
                {ADJUSTABLE_FORMATS.includes(format) && (
                  <div
                    role="slider"
                    aria-orientation="horizontal"
                    aria-valuenow={stop ? stopEm(stop) : 0}
                    aria-valuetext={t("{{count}} rows", { count: layout?.rows ?? 1 })}
                    aria-label={t("Drag to make the HUD wider or narrower")}
                    title={t("Drag to make the HUD wider or narrower")}
                    className="absolute top-0 -right-[3.5px] h-full w-[7px] cursor-ew-resize rounded hover:bg-accent/40"
                    data-width-edge
                    onPointerEnter={() => send("overlay_cursor", { resize: true }, "Could not change the cursor")}
                    onPointerLeave={() => widthDrag === null && send("overlay_cursor", { resize: false }, "Could not change the cursor")}
                    onPointerDown={(event) => {
                      event.stopPropagation();
                      if (event.button !== 0) return;
                      event.currentTarget.setPointerCapture?.(event.pointerId);
                      const start = stop?.width ?? event.currentTarget.parentElement?.offsetWidth ?? 160;
                      setWidthDrag({ startX: event.clientX, start, now: start, pointer: event.pointerId });
                      send("overlay_dragging", { dragging: true }, "Could not say that a panel is dragged");
                    }}
                    onPointerMove={(event) => {
                      if (!widthDrag || widthDrag.pointer !== event.pointerId) return;
                      event.stopPropagation();
                      const now = Math.min(120 * 16, Math.max(2 * 16, widthDrag.start + (2 * (event.clientX - widthDrag.startX)) / scale));
                      setWidthDrag({ ...widthDrag, now });
                    }}
                    onPointerUp={(event) => {
                      if (!widthDrag || widthDrag.pointer !== event.pointerId) return;
                      event.stopPropagation();
                      send("overlay_dragging", { dragging: false }, "Could not say that a panel is dragged");
                      send("overlay_cursor", { resize: false }, "Could not change the cursor");
                      const snapped = snapWidth(stops, widthDrag.now / 16);
                      if (snapped && Math.abs(snapped.width - widthDrag.start) > 0.5) {
                        const width = stopEm(snapped);
                        setHeldWidth({ format, width });
                        send("overlay_hud_width", { format, width }, "Could not keep the HUD's width");
                      }
                      setWidthDrag(null);
                    }}
                  />
                )}
              </div>
            );
          })}

        {popupPanel && !hidden && (
          <div ref={popupElement} className="absolute" style={popupPlace(rectOf(popupPanel.place), table, drawLook.popupTemplate)}>
            <PlayerPopup
              player={popupPanel.player}
              hero={popupPanel.hero}
              look={drawLook}
              bands={look.bands}
              tab={popup!.tab}
              note={shownNotes[noteKey(popupPanel.player.name)]?.note ?? ""}
              onSaveNote={(text) => saveNote(state, popupPanel.player.name, text, setNotes)}
              onKeyboard={(take) => send("overlay_keyboard", { take }, "Could not hand the keyboard over for a note")}
              onClose={() => setPopup(null)}
            />
          </div>
        )}

        <div
          ref={barElement}
          className={cx(
            "absolute flex items-center gap-1.5 rounded-md border border-white/15 bg-black/75 px-2 py-1 text-xs whitespace-nowrap text-white shadow-lg select-none",
            drag?.kind === "bar" && drag.moved && "cursor-grabbing",
          )}
          style={{ left: bar.left, top: bar.top }}
          data-testid="hud-bar"
          onPointerDown={(event) => {
            if ((event.target as Element).closest("button")) return;
            startDrag(event, "bar", -1, bar);
          }}
          onPointerMove={moveDrag}
          onPointerUp={(event) => {
            if ((event.target as Element).closest("button")) return;
            const done = endDrag(event);
            if (done?.moved) {
              const clamp = (n: number) => Math.min(1, Math.max(0, n));
              send("overlay_bar_moved", { at: { x: clamp((done.at.left + done.at.width / 2) / table.width), y: clamp(done.at.top / table.height) } }, "Could not keep where the bar was put");
              return;
            }
            if (!state.waiting) setCardOpen((open) => !open);
          }}
        >
          <span className="font-bold tracking-tight text-accent" style={{ width: 67.5, height: 14, lineHeight: "14px" }} aria-label="Tarsk HUD">
            TARSK HUD
          </span>
          {state.waiting ? (
            <span className="rounded bg-accent px-1.5 font-semibold text-white" style={{ fontSize: `${(16 / 13) * 100}%` }}>
              {t("HUD will start after your first hand")}
            </span>
          ) : (
            <>
              <span className="font-semibold">{sizeText}</span>
              <button
                type="button"
                className="rounded p-0.5 hover:bg-white/15"
                aria-label={hidden ? t("Show the HUD at this table") : t("Hide the HUD at this table")}
                title={hidden ? t("Show the HUD at this table") : t("Hide the HUD at this table")}
                onClick={() => {
                  setHidden((on) => !on);
                  setPopup(null);
                }}
              >
                <Icon name={hidden ? "eye-off" : "eye"} size={14} />
              </button>
              {tableLook !== "winamax" && (
                <button type="button" className="rounded p-0.5 hover:bg-white/15" aria-label={t("Turn the panels clockwise")} title={t("Turn the panels clockwise")} onClick={() => turn(1)}>
                  <Icon name="rotate-cw" size={14} />
                </button>
              )}
              <button type="button" className="rounded p-0.5 hover:bg-white/15" aria-label={t("Table settings")} title={t("Table settings")} onClick={() => setCardOpen((open) => !open)}>
                <Icon name="settings" size={14} />
              </button>
            </>
          )}
        </div>

        {card && (
          <div
            ref={cardElement}
            className="absolute space-y-3 rounded-xl border border-white/15 bg-[#16181f]/95 p-3 text-xs text-white shadow-2xl"
            style={{
              width: cardWidth,
              left: cardLeft,
              ...(cardBelow + 360 <= table.height ? { top: cardBelow } : { bottom: Math.max(0, table.height - bar.top + 6) }),
            }}
            data-testid="table-card"
          >
            <div className="flex items-center justify-between">
              <h2 className="text-sm font-semibold">
                {t("This table")} <span className="font-normal text-white/60">{siteName(state.site)} · {sizeText}</span>
              </h2>
              <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Close")} onClick={() => setCardOpen(false)}>
                <Icon name="x" size={14} />
              </button>
            </div>
            <CardRow title={t("HUD")} hint={t("Panels over this table, until it closes")}>
              <Switch checked={!hidden} onChange={(on) => setHidden(!on)} aria-label={t("HUD")} />
            </CardRow>
            {tableLook !== "winamax" && (
              <CardRow title={t("Your seat")} hint={t("At every {{size}} table", { size: sizeText })}>
                <span className="flex items-center gap-1">
                  <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Turn the panels anticlockwise")} onClick={() => turn(-1)}>
                    <Icon name="rotate-ccw" size={14} />
                  </button>
                  <span className="w-5 text-center tabular-nums">{heroPlace === null ? "–" : heroPlace + 1}</span>
                  <button type="button" className="rounded p-1 hover:bg-white/15" aria-label={t("Turn the panels clockwise")} onClick={() => turn(1)}>
                    <Icon name="rotate-cw" size={14} />
                  </button>
                </span>
              </CardRow>
            )}
            <CardRow title={t("HUD template")} hint={t("At this table alone")}>
              <span className="flex flex-wrap justify-end gap-1">
                {templates.map((template) => (
                  <button
                    key={template.id}
                    type="button"
                    aria-pressed={template.id === storedLook.activeHudTemplate}
                    className={cx("rounded px-2 py-0.5", template.id === storedLook.activeHudTemplate ? "bg-accent text-white" : "bg-white/10 hover:bg-white/20")}
                    onClick={() => send("overlay_hud_template", { id: template.id }, "Could not switch to the HUD template")}
                  >
                    {template.name}
                  </button>
                ))}
                <button
                  type="button"
                  disabled={templates.length >= 3}
                  title={templates.length >= 3 ? t("Three templates at most") : undefined}
                  className="flex items-center gap-1 rounded bg-white/10 px-2 py-0.5 hover:bg-white/20 disabled:opacity-40"
                  onClick={() => send("overlay_save_hud_template", { name: newTemplateName(storedLook, t("Template")) }, "Could not keep the HUD as a template")}
                >
                  <Icon name="plus" size={12} />
                  {t("Save as template")}
                </button>
              </span>
            </CardRow>
            <CardRow title={t("Panel size")} hint={t("Over every table")}>
              <span className="flex gap-0.5 rounded bg-white/10 p-0.5" role="radiogroup" aria-label={t("Panel size")}>
                {SIZES.map((key) => (
                  <button
                    key={key}
                    type="button"
                    role="radio"
                    aria-checked={state.panelSize === key}
                    className={cx("rounded px-1.5 py-0.5", state.panelSize === key ? "bg-accent text-white" : "hover:bg-white/15")}
                    onClick={() => send("overlay_panel_size", { size: key }, "Could not keep the panels' size")}
                  >
                    {key.toUpperCase()}
                  </button>
                ))}
              </span>
            </CardRow>
            <CardRow title={t("Move panels with the mouse alone")}>
              <Switch
                checked={dragKey === "none"}
                aria-label={t("Move panels with the mouse alone")}
                onChange={(on) => send("overlay_drag_key", { key: on ? "none" : "control" }, "Could not keep how panels are moved")}
              />
            </CardRow>
            <CardRow title={t("Remember panels location")} hint={t("Next time you open a {{size}} table, it will remember your current layout", { size: sizeText })}>
              <Switch
                checked={!state.tableOnlyPositions}
                aria-label={t("Remember panels location")}
                onChange={(on) => {
                  if (on) {
                    send("overlay_table_only_positions", { on: false }, "Could not keep whether panels are remembered");
                    for (const [seat, at] of Object.entries(tableOnly)) {
                      send("overlay_panel_dropped", { seat: Number(seat), at }, "Could not keep where the panel was put");
                    }
                    setDropped((places) => ({ ...places, ...tableOnly }));
                    setTableOnly({});
                  } else {
                    send("overlay_table_only_positions", { on: true }, "Could not keep whether panels are remembered");
                  }
                }}
              />
            </CardRow>
            <div className="flex flex-wrap gap-1.5 pt-1">
              <button
                type="button"
                className="rounded bg-accent px-2 py-1 font-semibold text-white hover:bg-accent-hover"
                onClick={() => {
                  send("overlay_customize_hud", { seats: size }, "Could not open Customize the HUD");
                  setCardOpen(false);
                }}
              >
                {t("Customize the HUD")}
              </button>
              <button
                type="button"
                disabled={!hasStored}
                className="rounded bg-white/10 px-2 py-1 hover:bg-white/20 disabled:opacity-40"
                onClick={() => {
                  setTableOnly({});
                  setDropped({});
                  setPutBack(new Set(panels.map((panel) => String(panel.place))));
                  send("overlay_reset_positions", {}, "Could not reset the panels");
                }}
              >
                {t("Put every panel back")}
              </button>
              {state.barAt !== null && (
                <button type="button" className="rounded bg-white/10 px-2 py-1 hover:bg-white/20" onClick={() => send("overlay_bar_moved", { at: null }, "Could not keep where the bar was put")}>
                  {t("Put the bar back at the top")}
                </button>
              )}
            </div>
          </div>
        )}

        {notice && (
          <div
            ref={noticeElement}
            role="status"
            className="absolute flex items-center gap-2 rounded-lg border border-white/15 bg-black/85 px-3 py-2 text-xs text-white shadow-xl"
            style={{ right: 4, top: Math.max(4, tableLook === "winamax" ? 4 : 4, touchesBar(bar, table) ? bar.top + bar.height + 4 : 4) }}
            onPointerEnter={() => (noticeHovered.current = true)}
            onPointerLeave={() => (noticeHovered.current = false)}
          >
            {t("Not enough room here, so the HUD is compact.")}
            <button
              type="button"
              className="rounded bg-white/15 px-2 py-0.5 hover:bg-white/25"
              onClick={() => {
                setCompactSwitch((current) => ({ ...current, swapped: false, reverted: true }));
                setNotice(false);
              }}
            >
              {t("Revert")}
            </button>
            <button type="button" className="rounded px-2 py-0.5 hover:bg-white/15" onClick={() => setNotice(false)}>
              {t("Close")}
            </button>
          </div>
        )}
      </div>
    </div>
  );
}

const SAMPLE_NOTE = translatable("Calls too wide before the flop. Folds to big bets on the river.");

/** On the simulator, the first other player gets a sample note until a seated player has an entry. */
function sameState(a: OverlayState | null, b: OverlayState): boolean {
  return a !== null && JSON.stringify(a) === JSON.stringify(b);
}

function withSampleNote(
  state: OverlayState,
  panels: readonly { player: { name: string }; hero: boolean }[],
  notes: Record<string, { note: string; updatedAt?: unknown }>,
): Record<string, { note: string; updatedAt?: unknown }> {
  if (!state.simulated) return notes;
  if (panels.some((panel) => notes[`${state.site}/${panel.player.name}`] !== undefined)) return notes;
  const first = panels.find((panel) => !panel.hero);
  return first ? { ...notes, [`${state.site}/${first.player.name}`]: { note: t(SAMPLE_NOTE) } } : notes;
}

function touchesBar(bar: Rect, table: Size): boolean {
  return bar.top < 40 && bar.left + bar.width > table.width - 360;
}

function CardRow({ title, hint, children }: { title: string; hint?: string; children: React.ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-3">
      <span className="min-w-0">
        <span className="block font-medium">{title}</span>
        {hint && <span className="block text-white/55">{hint}</span>}
      </span>
      {children}
    </div>
  );
}

const SITE_NAMES: Record<string, string> = { pokerstars: "PokerStars", winamax: "Winamax", partypoker: "Party Poker", ggpoker: "GGPoker" };

function siteName(site: string): string {
  return SITE_NAMES[site] ?? site;
}

/** Where a pop-up goes beside its panel: away from the nearer edge, first where it fits. */
function popupPlace(panel: Rect, table: Size, template: string): React.CSSProperties {
  const width = template === "classic" ? Math.min(340, table.width - 16) : 320;
  const height = template === "classic" ? Math.min(440, table.height - 16) : 300;
  if (template === "classic") return { left: (table.width - width) / 2, top: Math.max(8, (table.height - height) / 2), width };
  const gap = 8;
  const margin = 8;
  const rightFirst = panel.left + panel.width / 2 < table.width / 2;
  const options = [
    rightFirst ? { left: panel.left + panel.width + gap, top: panel.top } : { left: panel.left - gap - width, top: panel.top },
    rightFirst ? { left: panel.left - gap - width, top: panel.top } : { left: panel.left + panel.width + gap, top: panel.top },
    { left: panel.left, top: panel.top + panel.height + gap },
    { left: panel.left, top: panel.top - gap - height },
  ];
  const fits = (o: { left: number; top: number }) => o.left >= margin && o.top >= margin && o.left + width <= table.width - margin && o.top + height <= table.height - margin;
  const chosen = options.find(fits) ?? options[0];
  return {
    left: Math.min(Math.max(margin, chosen.left), Math.max(margin, table.width - width - margin)),
    top: Math.min(Math.max(margin, chosen.top), Math.max(margin, table.height - height - margin)),
    width,
  };
}

/** The notes answer: the site, "/" and the player's name to {note, updatedAt}. */
function notesFrom(answer: unknown): Record<string, { note: string; updatedAt?: unknown }> {
  const notes: Record<string, { note: string; updatedAt?: unknown }> = {};
  if (typeof answer !== "object" || answer === null) return notes;
  for (const [key, entry] of Object.entries(answer)) {
    if (typeof entry !== "object" || entry === null) continue;
    const { note, updatedAt } = entry as Record<string, unknown>;
    if (typeof note === "string") notes[key] = { note, updatedAt };
  }
  return notes;
}

async function saveNote(
  state: OverlayState,
  player: string,
  text: string,
  setNotes: (change: (notes: Record<string, { note: string; updatedAt?: unknown }>) => Record<string, { note: string; updatedAt?: unknown }>) => void,
): Promise<void> {
  const key = `${state.site}/${player}`;
  if (state.simulated) {
    // The simulator's players are made up: their notes stay in the page, an emptied one as an empty entry.
    setNotes((notes) => ({ ...notes, [key]: { note: text.trim() === "" ? "" : text } }));
    return;
  }
  const answer = await callCommand<unknown>("set_player_note", { site: state.site, player, note: text });
  setNotes((notes) => {
    const next = { ...notes };
    if (answer === null || text.trim() === "") delete next[key];
    else next[key] = { note: typeof (answer as { note?: unknown }).note === "string" ? (answer as { note: string }).note : text };
    return next;
  });
}
