import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { firstRows, ReportTable, type ReportTableProps } from "./ReportTable";
import { displayRow, displayRows, type ReportGroup } from "./reportRows";

const RANKS = "AKQJT98765432";
/** The 169 holdings, each with its own hand count. */
const holdings: ReportGroup[] = [];
for (let high = 0; high < 13; high++) {
  for (let low = high; low < 13; low++) {
    const kinds = high === low ? [""] : ["s", "o"];
    for (const kind of kinds) {
      const n = holdings.length;
      holdings.push({ key: `${RANKS[high]}${RANKS[low]}${kind}`, hands: 100 + n, net: n * 10, netBb: n - 80, evBb: n, sawFlop: 50, showdowns: 10, wonAtShowdown: 5 });
    }
  }
}
const rows = displayRows("holding", holdings);
const total = displayRow("holding", { key: "total", hands: 1000, net: 0, netBb: 0, evBb: 0, sawFlop: 0, showdowns: 0, wonAtShowdown: 0 });

const props = (extra: Partial<ReportTableProps> = {}): ReportTableProps => ({
  groupingName: "Hand held",
  rows,
  total,
  cash: true,
  currency: "eur",
  sort: "group",
  descending: true,
  evReady: true,
  onSort: () => {},
  narrow: false,
  ...extra,
});

// The test page is 768 px high.
const FIRST_ROWS = firstRows(window.innerHeight);

const bodyRows = () => within(screen.getByTestId("report-table")).getAllByRole("row").filter((row) => row.dataset.key !== undefined && row.dataset.key !== "total");

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "requestAnimationFrame", "cancelAnimationFrame"] });
});
afterEach(() => {
  vi.useRealTimers();
});

async function nextFrames() {
  await act(async () => {
    vi.advanceTimersByTime(50);
  });
}

describe("report table", () => {
  it("draws a long table's first rows in its first frame and every row in the next, busy meanwhile", async () => {
    expect(rows).toHaveLength(169);
    render(<ReportTable {...props()} />);
    const table = screen.getByTestId("report-table");
    expect(bodyRows()).toHaveLength(FIRST_ROWS);
    expect(table.getAttribute("aria-busy")).toBe("true");
    expect(bodyRows()[0].dataset.key).toBe("AA");
    // The total is there from the start.
    expect(within(table).getByText("1,000")).toBeTruthy();
    await nextFrames();
    expect(bodyRows()).toHaveLength(169);
    expect(table.hasAttribute("aria-busy")).toBe(false);
    expect(bodyRows()[168].dataset.key).toBe("32o");
  });

  it("redraws every row at once for a sort, and fills again for another grouping", async () => {
    const onSort = vi.fn();
    const { rerender } = render(<ReportTable {...props({ onSort })} />);
    await nextFrames();
    fireEvent.click(screen.getByRole("button", { name: /^Hands/ }));
    expect(onSort).toHaveBeenCalledWith("hands");
    const byHands = [...rows].sort((a, b) => b.hands - a.hands);
    rerender(<ReportTable {...props({ rows: byHands, sort: "hands" })} />);
    expect(bodyRows()).toHaveLength(169);
    expect(bodyRows()[0].dataset.key).toBe("22");
    rerender(<ReportTable {...props({ rows: byHands.slice(0, 60), groupingName: "Stakes" })} />);
    expect(bodyRows()).toHaveLength(FIRST_ROWS);
    await nextFrames();
    expect(bodyRows()).toHaveLength(60);
  });

  it("draws first as many rows as the window shows", () => {
    expect([firstRows(0), firstRows(768), firstRows(900), firstRows(1440), firstRows(4000)]).toEqual([20, 28, 33, 52, 80]);
  });

  it("draws a short table whole at once", () => {
    render(<ReportTable {...props({ rows: rows.slice(0, 10), evReady: false })} />);
    expect(bodyRows()).toHaveLength(10);
    expect(screen.getByTestId("report-table").hasAttribute("aria-busy")).toBe(false);
    // While the all-ins wait, the EV column shows "…" in every row and the total.
    expect(screen.getAllByText("…")).toHaveLength(11);
  });
});
