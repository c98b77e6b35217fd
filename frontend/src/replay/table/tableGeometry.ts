// Where everything sits on the replay table, in unscaled pixels. The seats sit
// on a ring inside the felt: seat 0 (the user's) at the bottom, the others
// clockwise (left along the bottom, up the left side, across the top, down the
// right side). A fixed point per table size gives each seat's direction from
// the centre; the seat is where that direction meets the ring (an ellipse, or
// for the stadium its straight edges and half circles).
import type { TableShape } from "../looks/tableLooks";
import { SEAT_POINTS } from "../../hud/geometry";

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export const MAX_EXTRA_WIDTH = 220;
const BASE_WIDTH = 900;
const BASE_HEIGHT_WITH_HUD = 710;
const BASE_HEIGHT = 561;
const FELT = { width: 890, height: 505 };
const RING = { width: 872, height: 487 };


export interface SeatPlace {
  /** Where the seat meets the ring. */
  ring: Point;
  /** The centre of its name plate. */
  plate: Point;
  /** Its HUD panel goes above the plate (seats in the upper half) or below it. */
  hudAbove: boolean;
}

export interface TableGeometry {
  /** The whole drawing: the base area with the extra width, and room above and below. */
  drawing: Size;
  centre: Point;
  felt: Size;
  ring: Size;
  /** The board's middle line. */
  boardMiddle: number;
  seats: SeatPlace[];
  extra: number;
}

// Where a direction from the centre meets the ring's edge.
function onRing(shape: TableShape, ring: Size, dx: number, dy: number): Point {
  const a = ring.width / 2;
  const b = ring.height / 2;
  if (dx === 0 && dy === 0) return { x: 0, y: b };
  if (shape === "ellipse") {
    const t = 1 / Math.hypot(dx / a, dy / b);
    return { x: dx * t, y: dy * t };
  }
  const r = b;
  const straight = Math.max(0, a - r);
  if (dy !== 0) {
    const t = b / Math.abs(dy);
    if (Math.abs(dx * t) <= straight) return { x: dx * t, y: dy * t };
  }
  // The half circle on the side the direction points to: the larger root of |t d - c| = r.
  const cx = Math.sign(dx) * straight;
  const dd = dx * dx + dy * dy;
  const dc = dx * cx;
  const t = (dc + Math.sqrt(dc * dc - dd * (cx * cx - r * r))) / dd;
  return { x: dx * t, y: dy * t };
}

// A seat spread evenly around the ring: k of n, from the bottom, going left first.
function spread(shape: TableShape, ring: Size, k: number, n: number): Point {
  const a = ring.width / 2;
  const b = ring.height / 2;
  if (shape === "ellipse") {
    const angle = (2 * Math.PI * k) / n;
    return { x: -a * Math.sin(angle), y: b * Math.cos(angle) };
  }
  const r = b;
  const straight = Math.max(0, a - r);
  const perimeter = 4 * straight + 2 * Math.PI * r;
  let walk = (k / n) * perimeter;
  // Bottom edge to the left, the left half circle, the top edge, the right half circle, the bottom edge back.
  if (walk <= straight) return { x: -walk, y: b };
  walk -= straight;
  if (walk <= Math.PI * r) {
    const angle = walk / r;
    return { x: -straight - r * Math.sin(angle), y: r * Math.cos(angle) };
  }
  walk -= Math.PI * r;
  if (walk <= 2 * straight) return { x: -straight + walk, y: -b };
  walk -= 2 * straight;
  if (walk <= Math.PI * r) {
    const angle = walk / r;
    return { x: straight + r * Math.sin(angle), y: -r * Math.cos(angle) };
  }
  walk -= Math.PI * r;
  return { x: straight - walk, y: b };
}

/** The table's geometry for a table size and shape, with or without room for HUD panels, widened by `extra` (at most 220). */
export function tableGeometry(tableSize: number, shape: TableShape, hudRoom: boolean, extra = 0): TableGeometry {
  const width = Math.max(0, Math.min(MAX_EXTRA_WIDTH, extra));
  const baseHeight = hudRoom ? BASE_HEIGHT_WITH_HUD : BASE_HEIGHT;
  const drawing = { width: BASE_WIDTH + width, height: baseHeight + 14 + 28 };
  const centre = { x: drawing.width / 2, y: 14 + baseHeight / 2 + 22 };
  const ring = { width: RING.width + width, height: RING.height };
  const points = SEAT_POINTS[tableSize];
  const seats: SeatPlace[] = [];
  for (let k = 0; k < Math.max(1, tableSize); k++) {
    const offset =
      points !== undefined
        ? onRing(shape, ring, (points[k][0] - 0.5) * ring.width, (points[k][1] - 0.5) * ring.height)
        : spread(shape, ring, k, tableSize);
    const v = offset.y / (ring.height / 2);
    const lift = v > 0 ? Math.abs(v) * 28 : -Math.abs(v) * 14;
    const ringPoint = { x: centre.x + offset.x, y: centre.y + offset.y };
    const plate = { x: ringPoint.x, y: ringPoint.y + lift };
    seats.push({ ring: ringPoint, plate, hudAbove: plate.y < centre.y });
  }
  return { drawing, centre, felt: { width: FELT.width + width, height: FELT.height }, ring, boardMiddle: centre.y - 20, seats, extra: width };
}

/** The point on the line from a ring point to the centre, `distance` closer to the centre and never past it. */
export function insideRail(geometry: TableGeometry, from: Point, distance: number): Point {
  const dx = geometry.centre.x - from.x;
  const dy = geometry.centre.y - from.y;
  const length = Math.hypot(dx, dy);
  if (length === 0) return { ...from };
  const step = Math.min(distance, length) / length;
  return { x: from.x + dx * step, y: from.y + dy * step };
}

/** Where a seat numbered `seat` sits: the user's seat (seat 1 without a seated user) at position 0. */
export function positionOf(seat: number, heroSeat: number, tableSize: number): number {
  return (((seat - heroSeat) % tableSize) + tableSize) % tableSize;
}

export const MAX_SCALE = 1.5;
export const PREVIEW_MAX_SCALE = 1;
const SIDE_ROOM = 152;

/**
 * The table's extra width and scale in a container: a wide window widens the
 * table (in steps of 10, up to 220) before it scales it up.
 */
export function tableSizing(
  container: Size | null,
  tableSize: number,
  shape: TableShape,
  hudRoom: boolean,
  fill: boolean,
  maxScale = MAX_SCALE,
): { extra: number; scale: number } {
  if (container === null) return { extra: 0, scale: 1 };
  const usable = Math.max(1, container.width - SIDE_ROOM);
  const base = tableGeometry(tableSize, shape, hudRoom, 0).drawing;
  let extra = 0;
  if (fill) {
    const fitted = Math.min(maxScale, container.height / base.height);
    extra = Math.floor((usable / fitted - base.width) / 10) * 10;
    extra = Math.max(0, Math.min(MAX_EXTRA_WIDTH, extra));
  }
  const drawing = tableGeometry(tableSize, shape, hudRoom, extra).drawing;
  let scale = Math.min(maxScale, usable / drawing.width);
  if (fill) scale = Math.min(scale, container.height / drawing.height);
  return { extra, scale: Math.max(0.1, scale) };
}
