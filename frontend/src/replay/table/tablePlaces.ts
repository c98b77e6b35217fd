// The places of the table's pieces on screen, from its geometry and scale:
// the board and the pot in the middle, each seat's spot for bets and collected
// pots, and the dealer button. Sizes that do not grow with the table (the
// board's cards, the pot label) are in screen pixels; the chips grow with the
// scale above 1.
import { insideRail, type Point, type TableGeometry } from "./tableGeometry";

export const BOARD_CARD = { width: 60, height: 84 };
const POT_LABEL_ABOVE_BOARD = 30;
const CHIP_HEIGHT = 36;

export interface TablePlaces {
  scale: number;
  /** The chip piles' height, and how much it exceeds the unscaled 36 px. */
  chipHeight: number;
  chipExtra: number;
  centre: Point;
  boardTop: number;
  potLabelTop: number;
  /** The pot's chips: the centre of the pile. */
  potChips: Point;
  /** Each seat position's plate centre, ring point, spot for chips and whether its HUD goes above. */
  seats: { plate: Point; ring: Point; spot: Point; hudAbove: boolean }[];
  /** The dealer button's centre for each seat position. */
  button: (position: number) => Point;
}

const scaled = (point: Point, scale: number): Point => ({ x: Math.round(point.x * scale), y: Math.round(point.y * scale) });

function unit(from: Point, to: Point): Point {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const length = Math.hypot(dx, dy) || 1;
  return { x: dx / length, y: dy / length };
}

/** Every piece's place at a scale. */
export function tablePlaces(geometry: TableGeometry, scale: number): TablePlaces {
  const chipHeight = Math.round(CHIP_HEIGHT * Math.max(1, scale));
  const chipExtra = chipHeight - CHIP_HEIGHT;
  const centre = scaled(geometry.centre, scale);
  const boardTop = Math.round(geometry.boardMiddle * scale) - BOARD_CARD.height / 2;
  const potLabelTop = boardTop - POT_LABEL_ABOVE_BOARD;
  const boardBottom = boardTop + BOARD_CARD.height;
  const potChips = { x: centre.x, y: boardTop + POT_LABEL_ABOVE_BOARD + BOARD_CARD.height + chipExtra };
  const boardMiddle = geometry.boardMiddle * scale;

  const seats = geometry.seats.map((seat) => {
    const plate = scaled(seat.plate, scale);
    const direction = unit(seat.plate, geometry.centre);
    const below = seat.plate.y > geometry.centre.y;
    const across = (111 + chipExtra / 2) / Math.max(Math.abs(direction.x), 1e-6);
    const down = (below ? 104 : 60 + chipExtra) / Math.max(Math.abs(direction.y), 1e-6);
    let spot = scaled(insideRail(geometry, seat.ring, Math.min(across, down) / scale), scale);
    if (Math.abs(spot.x - centre.x) < 90) {
      if (spot.y < boardMiddle) {
        const highest = plate.y + 61 + chipExtra;
        spot = { x: spot.x, y: Math.max(highest, Math.min(spot.y, potLabelTop - 33)) };
      } else {
        const lowest = plate.y - 105;
        spot = { x: spot.x, y: Math.min(lowest, Math.max(spot.y, boardBottom + 93 + 2 * chipExtra)) };
      }
    }
    return { plate, ring: scaled(seat.ring, scale), spot, hudAbove: seat.hudAbove };
  });

  const button = (position: number): Point => {
    const seat = geometry.seats[position];
    if (seat === undefined) return centre;
    const facing = unit(seat.ring, geometry.centre);
    const up = -facing.y;
    const inside = insideRail(geometry, seat.ring, 85 + 22 * up);
    return scaled({ x: inside.x - facing.y * 45, y: inside.y + facing.x * 45 }, scale);
  };

  return { scale, chipHeight, chipExtra, centre, boardTop, potLabelTop, potChips, seats, button };
}
