// The replay table's geometry: where the seats sit for each table size and
// shape, how the table grows to the room it has, and where bets, the button
// and the pot go.
import { describe, expect, it } from "vitest";
import { insideRail, positionOf, tableGeometry, tableSizing } from "./tableGeometry";
import { tablePlaces } from "./tablePlaces";

const near = (value: number, wanted: number) => expect(Math.abs(value - wanted)).toBeLessThan(0.01);

describe("the seats", () => {
  it("put the user at the bottom and go clockwise: left along the bottom, up the left, across the top", () => {
    const geometry = tableGeometry(6, "ellipse", false);
    const [you, bottomLeft, topLeft, top, topRight, bottomRight] = geometry.seats.map((seat) => seat.ring);
    const centre = geometry.centre;
    near(you.x, centre.x);
    expect(you.y).toBeGreaterThan(centre.y);
    expect(bottomLeft.x).toBeLessThan(centre.x);
    expect(bottomLeft.y).toBeGreaterThan(centre.y);
    expect(topLeft.y).toBeLessThan(centre.y);
    near(top.x, centre.x);
    expect(topRight.x).toBeGreaterThan(centre.x);
    expect(bottomRight.x).toBeGreaterThan(centre.x);
  });

  it("sit on the ring: the ellipse inscribed in it, or the stadium's straight edges and half circles", () => {
    for (const shape of ["ellipse", "stadium"] as const) {
      const geometry = tableGeometry(9, shape, true, 120);
      const a = geometry.ring.width / 2;
      const b = geometry.ring.height / 2;
      for (const seat of geometry.seats) {
        const x = seat.ring.x - geometry.centre.x;
        const y = seat.ring.y - geometry.centre.y;
        if (shape === "ellipse") near((x / a) ** 2 + (y / b) ** 2, 1);
        else {
          const straight = a - b;
          const outside = Math.abs(x) <= straight ? Math.abs(Math.abs(y) - b) : Math.abs(Math.hypot(Math.abs(x) - straight, y) - b);
          expect(outside).toBeLessThan(0.01);
        }
      }
    }
  });

  it("lift a plate below the centre by up to 28 px and one above it by up to 14 px", () => {
    const geometry = tableGeometry(2, "ellipse", false);
    expect(geometry.seats[0].plate.y - geometry.seats[0].ring.y).toBeCloseTo(28);
    expect(geometry.seats[1].ring.y - geometry.seats[1].plate.y).toBeCloseTo(14);
    expect(geometry.seats[0].hudAbove).toBe(false);
    expect(geometry.seats[1].hudAbove).toBe(true);
  });

  it("spread evenly round tables of sizes without seat points", () => {
    for (const size of [1, 11, 12]) {
      for (const shape of ["ellipse", "stadium"] as const) {
        const seats = tableGeometry(size, shape, false).seats;
        expect(seats).toHaveLength(size);
        const places = new Set(seats.map((seat) => `${Math.round(seat.ring.x)},${Math.round(seat.ring.y)}`));
        expect(places.size).toBe(size);
      }
    }
  });

  it("rotate so that the user's seat is at position 0", () => {
    // Six-handed, the user in seat 2: seat 2 at the bottom, seat 3 to its left, seat 1 to its right.
    expect([positionOf(2, 2, 6), positionOf(3, 2, 6), positionOf(1, 2, 6)]).toEqual([0, 1, 5]);
  });
});

describe("the sizing", () => {
  it("widens the table sideways in steps of 10 before it scales it, up to 220", () => {
    expect(tableSizing({ width: 1180, height: 560 }, 6, "ellipse", false, true)).toEqual({ extra: 200, scale: expect.closeTo(560 / 603, 5) });
    const tall = tableSizing({ width: 1180, height: 2000 }, 6, "ellipse", false, true);
    expect(tall.extra).toBe(0);
    expect(tall.scale).toBeCloseTo(1028 / 900);
  });

  it("never scales above 1.5, nor the HUD preview above 1", () => {
    expect(tableSizing({ width: 4000, height: 4000 }, 6, "ellipse", false, true).scale).toBe(1.5);
    expect(tableSizing({ width: 4000, height: 4000 }, 6, "ellipse", false, true, 1).scale).toBe(1);
    expect(tableSizing(null, 6, "ellipse", false, true)).toEqual({ extra: 0, scale: 1 });
  });

  it("takes a point inside the rail towards the centre, never past it", () => {
    const geometry = tableGeometry(6, "ellipse", false);
    const from = geometry.seats[0].ring;
    expect(insideRail(geometry, from, 10)).toEqual({ x: from.x, y: from.y - 10 });
    expect(insideRail(geometry, from, 10_000)).toEqual(geometry.centre);
  });
});

describe("the places", () => {
  it("keep a bet at the top centre of a nine-handed table clear of the pot label and the board", () => {
    const places = tablePlaces(tableGeometry(9, "ellipse", false), 1);
    for (const seat of places.seats.filter((entry) => Math.abs(entry.spot.x - places.centre.x) < 90 && entry.plate.y < places.centre.y))
      expect(seat.spot.y).toBeLessThanOrEqual(places.potLabelTop - 33);
  });

  it("put the dealer button inside the rail beside its seat", () => {
    const geometry = tableGeometry(6, "ellipse", false);
    const places = tablePlaces(geometry, 1);
    const button = places.button(0);
    // Seat 0 faces straight up: the button is 85 + 22 px up from its ring point, then 45 px to its right.
    expect(button.x).toBe(Math.round(geometry.seats[0].ring.x + 45));
    expect(button.y).toBe(Math.round(geometry.seats[0].ring.y - 107));
  });
});
