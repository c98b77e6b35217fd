import { act, render } from "@testing-library/react";
import { useLayoutEffect, useRef, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ASK_AHEAD_AFTER_MS, openingAhead, QUIET_CHECK_MS, quietMoment, usePageWarmers, warmPage, WARM_AFTER_MS, type PageWarmer } from "./pageWarmers";
import type { PageId } from "./pageTable";

/** A copy that notes, while it is drawn, whether it is in the document, hidden, and measured again after its first layout. */
function Probe({ seen }: { seen: { inDocument: boolean; hidden: boolean; rendersWithWidth: number }[] }) {
  const box = useRef<HTMLDivElement>(null);
  const [measured, setMeasured] = useState(false);
  useLayoutEffect(() => {
    const element = box.current!;
    const host = element.parentElement!;
    seen.push({ inDocument: document.contains(element), hidden: host.style.visibility === "hidden" && host.getAttribute("aria-hidden") === "true", rendersWithWidth: measured ? 1 : 0 });
    if (!measured) setMeasured(true);
  }, [measured, seen]);
  return <div ref={box} data-testid="probe" />;
}

describe("a page drawn ahead of time", () => {
  it("is drawn hidden in the document, laid out with what its first layout set, and gone when the call returns", () => {
    const seen: { inDocument: boolean; hidden: boolean; rendersWithWidth: number }[] = [];
    const before = document.body.childElementCount;
    expect(warmPage({ page: "hands", draw: () => <Probe seen={seen} /> })).toBe(true);
    // The state set by the first layout is drawn within the same call, as a page that measures itself is.
    expect(seen).toEqual([
      { inDocument: true, hidden: true, rendersWithWidth: 0 },
      { inDocument: true, hidden: true, rendersWithWidth: 1 },
    ]);
    expect(document.body.childElementCount).toBe(before);
    expect(document.querySelector("[data-testid='probe']")).toBeNull();
  });

  it("that fails is logged as a warning, leaves nothing behind and reaches no window error hook", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const windowErrors = vi.fn();
    window.addEventListener("error", windowErrors);
    const Broken = () => {
      throw new Error("no such column");
    };
    const before = document.body.childElementCount;
    try {
      expect(warmPage({ page: "reports", draw: () => <Broken /> })).toBe(false);
    } finally {
      window.removeEventListener("error", windowErrors);
    }
    expect(warn).toHaveBeenCalledWith("Could not prepare the page reports ahead of time", expect.objectContaining({ message: "no such column" }));
    expect(windowErrors).not.toHaveBeenCalled();
    expect(document.body.childElementCount).toBe(before);
    error.mockRestore();
  });
});

describe("the page warmers", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function Frame({ warmers, page, opening = null }: { warmers: PageWarmer[]; page: PageId; opening?: PageId | null }) {
    const asking = usePageWarmers(warmers, page, opening);
    return asking.map(({ page: asked, Ahead }) => Ahead !== undefined && <Ahead key={asked} />);
  }

  const counting = (page: PageId, drawn: PageId[]): PageWarmer => ({
    page,
    draw: () => {
      drawn.push(page);
      return <div />;
    },
  });

  it("wait after the start, then draw one page per idle moment, skipping the pages shown meanwhile", async () => {
    const drawn: PageId[] = [];
    const warmers = [counting("hands", drawn), counting("reports", drawn), counting("dashboard", drawn), counting("players", drawn)];
    const view = render(<Frame warmers={warmers} page="dashboard" />);
    await act(async () => vi.advanceTimersByTime(WARM_AFTER_MS - 10));
    expect(drawn).toEqual([]);
    view.rerender(<Frame warmers={warmers} page="reports" />);
    await act(async () => vi.advanceTimersByTime(10));
    expect(drawn).toEqual([]);
    // One idle moment, one page: the list is worked through in separate tasks.
    await act(async () => vi.advanceTimersToNextTimer());
    expect(drawn).toEqual(["hands"]);
    await act(async () => vi.runAllTimers());
    // The start page and the page shown before its turn came are not drawn again.
    expect(drawn).toEqual(["hands", "players"]);
  });

  it("render the parts that ask ahead inside the frame, before the first drawing, and keep them", async () => {
    const drawn: PageId[] = [];
    const Ahead = () => <p>asking ahead for the hands</p>;
    const view = render(<Frame warmers={[{ ...counting("hands", drawn), Ahead }, { page: "players", Ahead: () => <p>asking for players</p> }]} page="players" />);
    await act(async () => vi.advanceTimersByTime(ASK_AHEAD_AFTER_MS - 10));
    expect(view.container.textContent).toBe("");
    await act(async () => vi.advanceTimersByTime(10));
    // The page shown at the start is not asked for; the other asks while nothing is drawn yet.
    expect(view.container.textContent).toBe("asking ahead for the hands");
    expect(drawn).toEqual([]);
    await act(async () => vi.runAllTimers());
    expect(drawn).toEqual(["hands"]);
    expect(view.container.textContent).toBe("asking ahead for the hands");
  });

  it("do not ask ahead for a page shown before the asking starts", async () => {
    const warmers: PageWarmer[] = [
      { page: "hands", Ahead: () => <p>hands</p> },
      { page: "reports", Ahead: () => <p>reports</p> },
    ];
    const view = render(<Frame warmers={warmers} page="dashboard" />);
    await act(async () => vi.advanceTimersByTime(ASK_AHEAD_AFTER_MS - 10));
    view.rerender(<Frame warmers={warmers} page="reports" />);
    await act(async () => vi.runAllTimers());
    expect(view.container.textContent).toBe("hands");
  });

  it("leave the frame undrawn when every page that asks ahead has been shown", async () => {
    let drawings = 0;
    const warmers: PageWarmer[] = [{ page: "reports", Ahead: () => <p>reports</p> }];
    function Counted({ page }: { page: PageId }) {
      drawings++;
      const asking = usePageWarmers(warmers, page);
      return asking.map(({ page: asked, Ahead }) => Ahead !== undefined && <Ahead key={asked} />);
    }
    const view = render(<Counted page="dashboard" />);
    view.rerender(<Counted page="reports" />);
    const before = drawings;
    await act(async () => vi.runAllTimers());
    expect(view.container.textContent).toBe("");
    expect(drawings).toBe(before);
  });

  it("draw nothing while a page opens, and never the page opened", async () => {
    const drawn: PageId[] = [];
    const warmers = [counting("reports", drawn), counting("hands", drawn)];
    const view = render(<Frame warmers={warmers} page="dashboard" opening="reports" />);
    await act(async () => vi.advanceTimersByTime(WARM_AFTER_MS * 5));
    expect(drawn).toEqual([]);
    view.rerender(<Frame warmers={warmers} page="reports" />);
    await act(async () => vi.runAllTimers());
    expect(drawn).toEqual(["hands"]);
  });

  it("name the one that asks at once for the page opened, only while it is on its way", () => {
    const Ahead = () => null;
    const warmers: PageWarmer[] = [counting("hands", []), { page: "reports", draw: () => <div /> }, { page: "reports", Ahead }];
    expect(openingAhead(warmers, "reports")).toBe(warmers[2]);
    expect(openingAhead(warmers, "hands")).toBeNull();
    expect(openingAhead(warmers, null)).toBeNull();
  });

  it("stop when the frame goes", async () => {
    const drawn: PageId[] = [];
    const view = render(<Frame warmers={[counting("hands", drawn), counting("players", drawn)]} page="dashboard" />);
    await act(async () => vi.advanceTimersByTime(WARM_AFTER_MS));
    await act(async () => vi.advanceTimersToNextTimer());
    expect(drawn).toEqual(["hands"]);
    view.unmount();
    await act(async () => vi.runAllTimers());
    expect(drawn).toEqual(["hands"]);
  });
});

describe("a quiet moment for an ask-ahead", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("comes once nothing is busy, and never once stopped", async () => {
    let busy = true;
    let stopped = false;
    const settled: boolean[] = [];
    void quietMoment(() => busy, () => false).then((quiet) => settled.push(quiet));
    await vi.advanceTimersByTimeAsync(QUIET_CHECK_MS * 4);
    expect(settled).toEqual([]);
    busy = false;
    await vi.advanceTimersByTimeAsync(QUIET_CHECK_MS * 2);
    expect(settled).toEqual([true]);

    busy = true;
    void quietMoment(() => busy, () => stopped).then((quiet) => settled.push(quiet));
    stopped = true;
    busy = false;
    await vi.advanceTimersByTimeAsync(QUIET_CHECK_MS * 2);
    expect(settled).toEqual([true, false]);
  });
});
