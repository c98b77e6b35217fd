import { act, render, screen } from "@testing-library/react";
import { startTransition, useEffect, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { bumpDataGeneration, dataGeneration, listenForDataChanges } from "../dataGeneration";
import { answerCache, askAhead as askTypedAhead, holdForAnswers, HOLD_DRAWINGS_MS, openingPage, pageOpened } from "./queryCache";
import type { QueryName } from "./queryTable";
import { MayWaitForAnswers, useQueries as useTypedQueries, useQuery as useTypedQuery, type QueryOptions } from "./useQuery";

// The cache's mechanics do not depend on what a query sends or answers: these
// tests ask with made-up arguments and have the back end answer made-up values.
const useQuery = useTypedQuery as unknown as <T = unknown>(name: QueryName, args: object | null, options?: QueryOptions) => T | null;
const useQueries = useTypedQueries as unknown as <T = unknown>(name: QueryName, list: object[] | null) => T[] | null;
const askAhead = askTypedAhead as unknown as <T = unknown>(name: QueryName, args: object) => Promise<T | null>;

type Deferred = { resolve: (value: unknown) => void; reject: (error: unknown) => void };

let fake: FakeBridge;
let pending: Deferred[];

// hands_page answers only when the test says so, in any order.
beforeEach(() => {
  fake = installFakeBridge();
  pending = [];
  painted = [];
  fake.answer(
    "hands_page",
    () => new Promise((resolve, reject) => pending.push({ resolve, reject })),
  );
});
afterEach(removeFakeBridge);

/** What the Page components put on screen, commit by commit. */
let painted: string[] = [];

function Page({ args, options }: { args: Record<string, unknown> | null; options?: QueryOptions }) {
  const text = useQuery<string>("handsPage", args, options) ?? "nothing yet";
  useEffect(() => {
    painted.push(text);
  }, [text]);
  return <p>{text}</p>;
}

async function settle(index: number, value: unknown) {
  await act(async () => pending[index].resolve(value));
}

describe("useQuery", () => {
  it("keeps 16 answers per query: the 17th pushes out the first", async () => {
    const view = render(<Page args={{ page: 1 }} />);
    await settle(0, "answer 1");
    for (let page = 2; page <= 17; page++) {
      view.rerender(<Page args={{ page }} />);
      await settle(page - 1, `answer ${page}`);
    }
    // A page still cached shows its answer at once, before the back end answers again.
    view.rerender(<Page args={{ page: 2 }} />);
    expect(screen.getByText("answer 2")).toBeTruthy();
    // The first one is gone: the hook's last answer shows until the new one arrives.
    view.rerender(<Page args={{ page: 1 }} />);
    expect(screen.getByText("answer 17")).toBeTruthy();
    await settle(pending.length - 1, "answer 1 again");
    expect(screen.getByText("answer 1 again")).toBeTruthy();
  });

  it("treats equal content in another key order as another answer", async () => {
    const view = render(<Page args={{ page: 100, size: 1 }} />);
    await settle(0, "first order");
    view.rerender(<Page args={{ size: 1, page: 100 }} />);
    expect(fake.calls.map((call) => call.args)).toEqual([
      { page: 100, size: 1 },
      { size: 1, page: 100 },
    ]);
  });

  it("asks again on hands:changed and shows the old answer until the new one comes", async () => {
    listenForDataChanges();
    render(<Page args={{ page: 200 }} />);
    await settle(0, "before the change");
    await act(async () => fake.emit("hands:changed", { version: 2 }));
    expect(fake.calls).toHaveLength(2);
    expect(screen.getByText("before the change")).toBeTruthy();
    await settle(1, "after the change");
    expect(screen.getByText("after the change")).toBeTruthy();
  });

  it("uses only the answer of its latest request", async () => {
    const view = render(<Page args={{ page: 300 }} />);
    view.rerender(<Page args={{ page: 301 }} />);
    await settle(1, "newer");
    await settle(0, "older");
    expect(screen.getByText("newer")).toBeTruthy();
  });

  it("logs a failed request and keeps what it showed", async () => {
    const logged = vi.fn();
    fake.answer("log_from_frontend", logged);
    const view = render(<Page args={{ page: 400 }} />);
    await settle(0, "shown");
    view.rerender(<Page args={{ page: 401 }} />);
    await act(async () => pending[1].reject("Could not list the hands: the database is not open"));
    expect(screen.getByText("shown")).toBeTruthy();
    expect(logged).toHaveBeenCalledWith({
      level: "error",
      what: "Could not ask for handsPage",
      detail: "Could not list the hands: the database is not open",
    });
  });

  it("keeps an answer asked ahead, asks nothing ahead when one is kept, and keeps nothing of a failure", async () => {
    const asked = askAhead("handsPage", { test: "ahead" });
    await settle(0, "kept ahead");
    await asked;
    expect(answerCache.get("handsPage", JSON.stringify({ test: "ahead" }))).toBe("kept ahead");
    await askAhead("handsPage", { test: "ahead" });
    expect(pending).toHaveLength(1);
    const failed = askAhead("handsPage", { test: "ahead and failed" });
    await act(async () => pending[1].reject("the database is not open"));
    await failed;
    expect(answerCache.has("handsPage", JSON.stringify({ test: "ahead and failed" }))).toBe(false);
  });

  it("lets a page opened while an answer is asked ahead share that request", async () => {
    const asked = askAhead<string>("handsPage", { test: "shared ahead" });
    holdForAnswers();
    render(<Page args={{ test: "shared ahead" }} />);
    await settle(0, "one answer");
    expect(await asked).toBe("one answer");
    expect(pending).toHaveLength(1);
    expect(screen.getByText("one answer")).toBeTruthy();
  });

  it("draws a page opened on a kept answer once when the back end answers the same again, and again when it answers otherwise", async () => {
    let draws = 0;
    function Rows({ args }: { args: Record<string, unknown> }) {
      const answer = useQuery<{ rows: number[]; total: { hands: number } }>("handsPage", args);
      draws += 1;
      return <p>{answer === null ? "nothing yet" : `${answer.rows.join(",")} of ${answer.total.hands}`}</p>;
    }
    const first = render(<Rows args={{ test: "same again" }} />);
    await settle(0, { rows: [1, 2], total: { hands: 2 } });
    expect(screen.getByText("1,2 of 2")).toBeTruthy();
    first.unmount();

    draws = 0;
    // Opened again later, as on a page switch: the earlier request is over.
    holdForAnswers();
    const second = render(<Rows args={{ test: "same again" }} />);
    expect(screen.getByText("1,2 of 2")).toBeTruthy();
    const opened = draws;
    // The same content in a new object, its keys in another order.
    await settle(1, { total: { hands: 2 }, rows: [1, 2] });
    expect(draws).toBe(opened);
    expect(screen.getByText("1,2 of 2")).toBeTruthy();

    // Other content is drawn.
    await act(async () => bumpDataGeneration());
    await settle(2, { rows: [1, 2, 3], total: { hands: 3 } });
    expect(screen.getByText("1,2,3 of 3")).toBeTruthy();
    second.unmount();
  });

  it("fills in every part asking the same while no answer was kept, each drawn once it comes", async () => {
    render(
      <>
        <Page args={{ test: "two parts" }} />
        <Page args={{ test: "two parts" }} />
      </>,
    );
    expect(screen.getAllByText("nothing yet")).toHaveLength(2);
    expect(pending).toHaveLength(1);
    await settle(0, "one answer for both");
    expect(screen.getAllByText("one answer for both")).toHaveLength(2);
  });

  it("draws, before its first paint, an answer that came while it was being drawn", async () => {
    const args = { page: 700 };
    // Rendered after the page in the same drawing: the answer comes between the page's render and its commit.
    function AnswerComes() {
      answerCache.keep("handsPage", JSON.stringify(args), "came while drawn", dataGeneration());
      return null;
    }
    render(
      <>
        <Page args={args} />
        <AnswerComes />
      </>,
    );
    expect(screen.getByText("came while drawn")).toBeTruthy();
  });

  it("asks nothing while the arguments are null", () => {
    render(<Page args={null} />);
    expect(fake.calls).toHaveLength(0);
    expect(screen.getByText("nothing yet")).toBeTruthy();
  });
});

describe("the wait after a page switch", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  function Frame({ page, test, options }: { page: number; test: string; options?: QueryOptions }) {
    return (
      <MayWaitForAnswers>
        {page === 0 ? <p>old page</p> : <Page args={{ test, page }} options={options} />}
      </MayWaitForAnswers>
    );
  }

  function Switcher({ test, options }: { test: string; options?: QueryOptions }) {
    const [page, setPage] = useState(0);
    return (
      <>
        <button
          onClick={() => {
            holdForAnswers();
            startTransition(() => setPage((shown) => shown + 1));
          }}
        >
          switch
        </button>
        <Frame page={page} test={test} options={options} />
      </>
    );
  }

  it("shows the new page once, with its data, when the answer comes within 200 ms", async () => {
    render(<Switcher test="answer in time" />);
    await act(async () => screen.getByText("switch").click());
    await act(async () => vi.advanceTimersByTime(150));
    expect(screen.getByText("old page")).toBeTruthy();
    await settle(0, "data of page 1");
    expect(screen.getByText("data of page 1")).toBeTruthy();
    expect(painted).toEqual(["data of page 1"]);
    // The page takes the answer it waited for once drawn: the back end is asked once.
    await act(async () => vi.advanceTimersByTime(1000));
    expect(pending).toHaveLength(1);
    expect(fake.calls).toHaveLength(1);
  });

  it("shows the new page at 200 ms without its data and fills it in later", async () => {
    render(<Switcher test="answer late" />);
    await act(async () => screen.getByText("switch").click());
    await act(async () => vi.advanceTimersByTime(199));
    expect(screen.getByText("old page")).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(1));
    expect(screen.getByText("nothing yet")).toBeTruthy();
    await act(async () => vi.advanceTimersByTime(100));
    await settle(0, "late data");
    expect(screen.getByText("late data")).toBeTruthy();
    expect(painted).toEqual(["nothing yet", "late data"]);
  });
  it("shows the new page at once, and fills it in later, when it does not hold its first paint for the answer", async () => {
    render(<Switcher test="answer not awaited" options={{ holdsFirstPaint: false }} />);
    await act(async () => screen.getByText("switch").click());
    expect(screen.getByText("nothing yet")).toBeTruthy();
    await settle(0, "data drawn later");
    expect(screen.getByText("data drawn later")).toBeTruthy();
    expect(painted).toEqual(["nothing yet", "data drawn later"]);
  });
});

describe("useQueries", () => {
  function Many({ list }: { list: Record<string, unknown>[] }) {
    const answers = useQueries<string>("handsPage", list);
    return <p>{answers === null ? "waiting" : answers.join(", ")}</p>;
  }

  it("gives the answers in the list's order once all have come", async () => {
    render(<Many list={[{ page: 500 }, { page: 501 }]} />);
    await settle(1, "second");
    expect(screen.getByText("waiting")).toBeTruthy();
    await settle(0, "first");
    expect(screen.getByText("first, second")).toBeTruthy();
  });
});

describe("answers that come while another page opens", () => {
  // A failed case leaves no opening behind for the next.
  afterEach(() => pageOpened());

  it("are drawn once the opened page is shown, not before, each answer once", async () => {
    const view = render(<Page args={{ page: 900 }} />);
    await settle(0, "first");
    view.rerender(<Page args={{ page: 901 }} />);
    openingPage();
    await settle(1, "second");
    // The page being left keeps what it drew: a drawing now would only hold up the page opening.
    expect(screen.getByText("first")).toBeTruthy();
    act(() => pageOpened());
    expect(screen.getByText("second")).toBeTruthy();
    expect(painted).toEqual(["nothing yet", "first", "second"]);
  });

  it("are drawn as they come for the page being opened itself, and held again once it is left for another", async () => {
    openingPage();
    const view = render(<Page args={{ page: 903 }} />);
    await settle(0, "its own answer");
    expect(screen.getByText("its own answer")).toBeTruthy();
    act(() => pageOpened());
    view.rerender(<Page args={{ page: 904 }} />);
    openingPage();
    await settle(1, "came while another opened");
    expect(screen.getByText("its own answer")).toBeTruthy();
    act(() => pageOpened());
    expect(screen.getByText("came while another opened")).toBeTruthy();
  });

  it("are not asked for the page being left: a change meanwhile is asked once the opened page shows, if the page is still there", async () => {
    const asked = () => fake.calls.filter((call) => call.command === "hands_page").length;
    const view = render(<Page args={{ page: 905 }} />);
    await settle(0, "before the change");
    openingPage();
    act(() => bumpDataGeneration());
    expect(asked()).toBe(1);
    act(() => pageOpened());
    expect(asked()).toBe(2);
    await settle(1, "after the change");
    expect(screen.getByText("after the change")).toBeTruthy();
    // Left for good: what it would have asked is never asked.
    openingPage();
    act(() => bumpDataGeneration());
    view.unmount();
    act(() => pageOpened());
    expect(asked()).toBe(2);
  });

  // The start page may first render only after the user clicked another page,
  // when the click comes as the window shows: the page it belongs to tells.
  it("are asked at once for the named page being opened, and not for another named page first drawn meanwhile", async () => {
    const asked = () => fake.calls.filter((call) => call.command === "hands_page").map((call) => call.args.page);
    openingPage("reports");
    const view = render(
      <>
        <MayWaitForAnswers page="dashboard">
          <Page args={{ page: 906 }} options={{ holdsFirstPaint: false }} />
        </MayWaitForAnswers>
        <MayWaitForAnswers page="reports">
          <Page args={{ page: 907 }} options={{ holdsFirstPaint: false }} />
        </MayWaitForAnswers>
      </>,
    );
    await act(async () => {});
    expect(asked()).toEqual([907]);
    await act(async () => pageOpened());
    expect(asked()).toEqual([907, 906]);
    view.unmount();
  });

  it("are drawn after a while when the frame never says the page is shown", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      render(<Page args={{ page: 902 }} />);
      openingPage();
      await settle(0, "came while opening");
      await act(async () => vi.advanceTimersByTime(HOLD_DRAWINGS_MS - 1));
      expect(screen.getByText("nothing yet")).toBeTruthy();
      await act(async () => vi.advanceTimersByTime(1));
      expect(screen.getByText("came while opening")).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("an answer asked before the hands changed", () => {
  it("never replaces one asked since, even when it comes last", async () => {
    void askAhead("handsPage", { page: 950 });
    bumpDataGeneration();
    const view = render(<Page args={{ page: 950 }} />);
    expect(fake.calls).toHaveLength(2);
    await settle(1, "asked since the change");
    await settle(0, "asked before the change");
    view.rerender(<Page args={{ page: 950 }} />);
    expect(screen.getByText("asked since the change")).toBeTruthy();
  });
});
