// Where a poker client draws its table inside a window, and where the seats,
// bet spots, board and control areas of a table of a given size sit, in the
// proportions of the client's table (792 : 546). Pure functions.

export interface Size {
  width: number;
  height: number;
}

export interface Rect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface TableLayout {
  felt: Rect;
  board: Rect;
  seats: Rect[];
  bets: Rect[];
  controls: Rect[];
}

const TABLE_WIDTH = 792;
const TABLE_HEIGHT = 546;

/** The largest rectangle of the table's proportions that fits the window, centred in it. */
export function tableArea(window: Size): Rect {
  const scale = Math.min(window.width / TABLE_WIDTH, window.height / TABLE_HEIGHT);
  const width = TABLE_WIDTH * scale;
  const height = TABLE_HEIGHT * scale;
  return { left: (window.width - width) / 2, top: (window.height - height) / 2, width, height };
}

function scaled(rect: Rect, target: Size): Rect {
  return {
    left: (rect.left * target.width) / 100,
    top: (rect.top * target.height) / 100,
    width: (rect.width * target.width) / 100,
    height: (rect.height * target.height) / 100,
  };
}

/**
 * The table's parts for `tableSize` seats, scaled to `target` (100 x 100 gives
 * percentages). The seats go round the felt clockwise from the bottom centre,
 * where the client shows the user.
 */
export function tableLayout(tableSize: number, target: Size): TableLayout {
  const felt: Rect = { left: 14, top: 16, width: 72, height: 58 };
  const board: Rect = { left: 36, top: 38, width: 28, height: 13 };
  const centre = { x: felt.left + felt.width / 2, y: felt.top + felt.height / 2 };
  const seats: Rect[] = [];
  const bets: Rect[] = [];
  for (let index = 0; index < tableSize; index += 1) {
    const angle = Math.PI / 2 + (2 * Math.PI * index) / tableSize;
    const seatX = centre.x + Math.cos(angle) * (felt.width / 2 + 2);
    const seatY = centre.y + Math.sin(angle) * (felt.height / 2 + 4);
    seats.push({ left: seatX - 8, top: seatY - 9, width: 16, height: 18 });
    const betX = centre.x + Math.cos(angle) * (felt.width / 2 - 9);
    const betY = centre.y + Math.sin(angle) * (felt.height / 2 - 9);
    bets.push({ left: betX - 2.5, top: betY - 2, width: 5, height: 4 });
  }
  const controls: Rect[] = [
    { left: 66, top: 88, width: 33, height: 11 },
    { left: 1, top: 92, width: 20, height: 7 },
  ];
  return {
    felt: scaled(felt, target),
    board: scaled(board, target),
    seats: seats.map((seat) => scaled(seat, target)),
    bets: bets.map((bet) => scaled(bet, target)),
    controls: controls.map((control) => scaled(control, target)),
  };
}
