// The table simulator's own page, shown by the simulator process: a client-like
// table in the client's proportions on a black ground, sized to the window. It
// talks to no back end; the address's query tells the table size and site.
import { useEffect, useState } from "react";
import pokerstarsPicture from "./pictures/table-6.png";
import winamaxPicture from "./pictures/table-winamax-6.png";
import { SimDressing } from "./SimDressing";
import { SimTable } from "./SimTable";
import { tableArea } from "./tableGeometry";

export interface SimQuery {
  site: "pokerstars" | "winamax";
  seats: number;
  drawn: boolean;
}

/** Reads the page's query: unknown or bad values fall back to a six-seat PokerStars table. */
export function readSimQuery(search: string): SimQuery {
  const query = new URLSearchParams(search);
  const seatsText = query.get("seats");
  const seats = seatsText !== null && /^[0-9]+$/.test(seatsText) ? Number(seatsText) : NaN;
  return {
    site: query.get("site") === "winamax" ? "winamax" : "pokerstars",
    seats: Number.isInteger(seats) && seats >= 2 && seats <= 10 ? seats : 6,
    drawn: query.has("drawn"),
  };
}

// The pictures of a client's table, by site and table size; other tables are drawn.
const PICTURES: Record<string, string> = {
  "pokerstars-6": pokerstarsPicture,
  "winamax-6": winamaxPicture,
};

/** The picture for the query's table, or null when the table is drawn. */
export function simPicture(query: SimQuery): string | null {
  return query.drawn ? null : (PICTURES[`${query.site}-${query.seats}`] ?? null);
}

function windowSize() {
  return { width: window.innerWidth, height: window.innerHeight };
}

/** The simulator's window. */
export function SimApp() {
  const [query] = useState(() => readSimQuery(window.location.search));
  const picture = simPicture(query);
  const [size, setSize] = useState(windowSize);
  useEffect(() => {
    const resized = () => setSize(windowSize());
    window.addEventListener("resize", resized);
    return () => window.removeEventListener("resize", resized);
  }, []);
  const area = tableArea(size);
  return (
    <main className="fixed inset-0 bg-black" data-sim-site={query.site}>
      <div className="absolute" style={{ left: area.left, top: area.top, width: area.width, height: area.height }}>
        <SimTable tableSize={query.seats} image={picture} />
        {picture === pokerstarsPicture && <SimDressing width={area.width} />}
      </div>
    </main>
  );
}
