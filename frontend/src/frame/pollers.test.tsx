import { act, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { CHECK_FAILED, usePokerClientCheck, WAITING_FOR_FIRST_ANSWER } from "./pokerClientRules";
import { NO_OVERLAY_STATUS, SITES_CHECKING, SITES_UNKNOWN, useOverlayStatus, usePermissionCheck, useSiteDetection } from "./pollers";

let fake: FakeBridge;
let lines: { what: string }[];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
  fake = installFakeBridge();
  lines = [];
  fake.answer("log_from_frontend", (args) => lines.push(args as { what: string }));
});
afterEach(() => {
  vi.useRealTimers();
  removeFakeBridge();
});

/** Renders a hook and keeps every value it showed, in order. */
function follow<T>(useValue: () => T) {
  const shown: T[] = [];
  function Probe() {
    const value = useValue();
    if (shown[shown.length - 1] !== value) shown.push(value);
    return null;
  }
  const view = render(<Probe />);
  return { shown, view, Probe };
}

const asked = (command: string) => fake.calls.filter((call) => call.command === command).length;
const settle = () => act(async () => {});
const tick = (ms: number) => act(async () => vi.advanceTimersByTime(ms));

const overlay = (open: { site: string; name: string }[]) => ({
  tables: open.length,
  canReadTitles: true,
  simulated: false,
  open,
  winamaxPlayground: false,
});

describe("the four pollers", () => {
  it.each([
    ["site detection", () => useSiteDetection(0), "detect_sites", 3000, []],
    ["permission check", () => usePermissionCheck(), "check_permissions", 1000, []],
    ["overlay status", () => useOverlayStatus(), "overlay_status", 2000, overlay([])],
    ["poker client check", () => usePokerClientCheck(), "poker_clients_running", 3000, []],
  ] as const)("%s asks at once, then every %i ms", async (_name, hook, command, interval, answer) => {
    fake.answer(command, () => structuredClone(answer));
    follow(hook as () => unknown);
    await settle();
    expect(asked(command)).toBe(1);
    await tick(interval - 1);
    expect(asked(command)).toBe(1);
    await tick(1);
    expect(asked(command)).toBe(2);
    await tick(interval);
    expect(asked(command)).toBe(3);
  });

  it("keep the very value shown when an answer says nothing new", async () => {
    fake.answer("detect_sites", () => [{ site: "winamax", status: "ok", handHistory: "ok" }]);
    fake.answer("check_permissions", () => [{ id: "accessibility", status: "ok" }]);
    fake.answer("overlay_status", () => overlay([{ site: "winamax", name: "Paris" }]));
    const sites = follow(() => useSiteDetection(0)).shown;
    const permissions = follow(() => usePermissionCheck()).shown;
    const status = follow(() => useOverlayStatus()).shown;
    await settle();
    await tick(6000);
    expect(sites).toHaveLength(2);
    expect(sites[0]).toBe(SITES_CHECKING);
    expect(permissions).toHaveLength(2);
    expect(permissions[0]).toBeNull();
    expect(status).toHaveLength(2);
    expect(status[0]).toBe(NO_OVERLAY_STATUS);
  });

  it("count open tables in another order as another status", async () => {
    let order = [{ site: "winamax", name: "A" }, { site: "winamax", name: "B" }];
    fake.answer("overlay_status", () => overlay(order));
    const { shown } = follow(() => useOverlayStatus());
    await settle();
    order = [order[1], order[0]];
    await tick(2000);
    expect(shown).toHaveLength(3);
  });
});

describe("failures", () => {
  it("site detection logs and shows every site needing action", async () => {
    fake.answer("detect_sites", () => Promise.reject("Could not detect the sites: no home"));
    const { shown } = follow(() => useSiteDetection(0));
    await settle();
    expect(shown[shown.length - 1]).toBe(SITES_UNKNOWN);
    expect(lines.map((line) => line.what)).toEqual(["Site detection failed"]);
  });

  it("the permission check keeps the last list and logs once per failure", async () => {
    let fail = false;
    fake.answer("check_permissions", () => (fail ? Promise.reject("broken") : [{ id: "accessibility", status: "ok" }]));
    const { shown } = follow(() => usePermissionCheck());
    await settle();
    fail = true;
    await tick(3000);
    expect(shown).toHaveLength(2);
    expect(lines.map((line) => line.what)).toEqual(["Permission check failed", "Permission check failed", "Permission check failed"]);
  });
});

describe("the poker client check", () => {
  it("waits with a marker, fails to another, and takes any later answer", async () => {
    let answer: unknown = Promise.reject("no process list");
    fake.answer("poker_clients_running", () => answer);
    const { shown } = follow(() => usePokerClientCheck());
    expect(shown[0]).toBe(WAITING_FOR_FIRST_ANSWER);
    await settle();
    expect(shown[1]).toBe(CHECK_FAILED);
    answer = ["pokerstars", "winamax", "partypoker", "ggpoker"];
    await tick(3000);
    expect(shown).toHaveLength(3);
    expect(shown[2]).toEqual(["pokerstars", "winamax", "partypoker", "ggpoker"]);
  });

  it("treats the same clients in another order as nothing new", async () => {
    let answer = ["pokerstars", "winamax"];
    fake.answer("poker_clients_running", () => answer);
    const { shown } = follow(() => usePokerClientCheck());
    await settle();
    answer = ["winamax", "pokerstars"];
    await tick(3000);
    expect(shown).toHaveLength(2);
  });
});

describe("restart and stop", () => {
  it("asks at once when the restart key changes, keeping what it shows", async () => {
    fake.answer("detect_sites", () => [{ site: "pokerstars", status: "ok", handHistory: "actionNeeded" }]);
    let key = 0;
    const { shown, view, Probe } = follow(() => useSiteDetection(key));
    await settle();
    await tick(1000);
    key = 1;
    view.rerender(<Probe />);
    await settle();
    expect(asked("detect_sites")).toBe(2);
    expect(shown).toHaveLength(2);
    await tick(2999);
    expect(asked("detect_sites")).toBe(2);
    await tick(1);
    expect(asked("detect_sites")).toBe(3);
  });

  it("ignores answers that arrive after unmounting, and stops asking", async () => {
    let resolve: (value: unknown) => void = () => {};
    fake.answer("detect_sites", () => new Promise((done) => (resolve = done)));
    const { shown, view } = follow(() => useSiteDetection(0));
    view.unmount();
    await act(async () => resolve([]));
    await tick(10_000);
    expect(shown).toEqual([SITES_CHECKING]);
    expect(asked("detect_sites")).toBe(1);
  });
});
