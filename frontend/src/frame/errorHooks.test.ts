import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { installErrorHooks } from "./errorHooks";

let fake: FakeBridge;
let lines: unknown[];
let removeHooks: () => void;

beforeAll(() => {
  removeHooks = installErrorHooks();
});
afterAll(() => {
  removeHooks();
  removeFakeBridge();
});
beforeEach(() => {
  fake = installFakeBridge();
  lines = [];
  fake.answer("log_from_frontend", (args) => lines.push(args));
});

function raise(init: ErrorEventInit) {
  window.dispatchEvent(new ErrorEvent("error", init));
}

function reject(reason: unknown) {
  const event = new Event("unhandledrejection") as PromiseRejectionEvent;
  Object.defineProperty(event, "reason", { value: reason });
  window.dispatchEvent(event);
}

// The fake bridge records a log line as soon as it is sent.
const logged = () => lines;

describe("installErrorHooks", () => {
  it("logs an uncaught error with its stack and causes", () => {
    const error = new TypeError("x is undefined", { cause: "Could not read the hand: gone" });
    error.stack = "TypeError: x is undefined\n    at tick (main.js:3:9)";
    raise({ error, message: "Uncaught TypeError: x is undefined" });
    expect(logged()).toEqual([
      {
        level: "error",
        what: "Uncaught error",
        detail: "TypeError: x is undefined\n    at tick (main.js:3:9)\nCaused by: Could not read the hand: gone",
      },
    ]);
  });

  it("logs an error event without an error object as message at file:line:column", () => {
    raise({ message: "Script error.", filename: "tarsk://localhost/assets/main.js", lineno: 12, colno: 4 });
    expect(logged()).toEqual([
      {
        level: "error",
        what: "Uncaught error",
        detail: "Script error. at tarsk://localhost/assets/main.js:12:4",
      },
    ]);
  });

  it("ignores the ResizeObserver loop notices unless they carry an error object", () => {
    raise({ message: "ResizeObserver loop completed with undelivered notifications." });
    raise({ message: "ResizeObserver loop limit exceeded" });
    expect(logged()).toEqual([]);
    const error = new Error("ResizeObserver loop limit exceeded");
    raise({ error, message: error.message });
    expect(logged()).toHaveLength(1);
  });

  it("logs an unhandled rejection with the back end's string exactly", () => {
    reject("Could not list the hands: the database is not open");
    expect(logged()).toEqual([
      {
        level: "error",
        what: "Unhandled promise rejection",
        detail: "Could not list the hands: the database is not open",
      },
    ]);
  });

  it("logs every occurrence, repeats included", () => {
    for (let i = 0; i < 10; i++) reject("same failure");
    expect(logged()).toHaveLength(10);
  });

  it("installs once per page", () => {
    installErrorHooks();
    reject("once");
    expect(logged()).toHaveLength(1);
  });
});
