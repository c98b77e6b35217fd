// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { describeError } from "./describeError";

function errorWithStack(message: string, stack: string, options?: ErrorOptions): Error {
  const error = new Error(message, options);
  error.stack = stack;
  return error;
}

describe("describeError", () => {
  it("gives the stack alone when it already holds the message", () => {
    const error = errorWithStack("disk full", "Error: disk full\n    at save (app.js:1:2)\n\n");
    expect(describeError(error)).toBe("Error: disk full\n    at save (app.js:1:2)");
  });

  it("puts name and message in front of a stack that lacks the message", () => {
    const error = errorWithStack("disk full", "    at save (app.js:1:2)");
    error.name = "TypeError";
    expect(describeError(error)).toBe("TypeError: disk full\n    at save (app.js:1:2)");
  });

  it("gives name, colon, blank and message for an empty stack", () => {
    expect(describeError(errorWithStack("disk full", ""))).toBe("Error: disk full");
  });

  it("joins a chain of causes, one part per cause", () => {
    const root = errorWithStack("no space left", "");
    const middle = errorWithStack("write failed", "", { cause: root });
    const top = errorWithStack("save failed", "", { cause: middle });
    expect(describeError(top)).toBe(
      "Error: save failed\nCaused by: Error: write failed\nCaused by: Error: no space left",
    );
  });

  it("describes a cause that is not an error by its own rules", () => {
    const error = errorWithStack("save failed", "", { cause: "Could not save: denied" });
    expect(describeError(error)).toBe("Error: save failed\nCaused by: Could not save: denied");
  });

  it("stops a cause chain that loops back on itself", () => {
    const first = errorWithStack("first", "");
    const second = errorWithStack("second", "", { cause: first });
    (first as { cause?: unknown }).cause = second;
    expect(describeError(first)).toBe("Error: first\nCaused by: Error: second");
  });

  it.each([
    ["a back-end error string, unchanged", "Could not list the hands: the database is not open", "Could not list the hands: the database is not open"],
    ["a number as JSON", 42, "42"],
    ["a plain object as JSON", { code: 7, reason: "gone" }, '{"code":7,"reason":"gone"}'],
    ["null as JSON", null, "null"],
    ["undefined by its string form", undefined, "undefined"],
  ])("describes %s", (_case, value, text) => {
    expect(describeError(value)).toBe(text);
  });

  it("gives the string form of an object that refers to itself", () => {
    const looped: Record<string, unknown> = { name: "loop" };
    looped.self = looped;
    expect(describeError(looped)).toBe("[object Object]");
  });

  it("still answers for a value with neither JSON nor a string form", () => {
    const bare = Object.create(null) as object;
    Object.defineProperty(bare, "toJSON", {
      value: () => {
        throw new Error("no JSON");
      },
    });
    expect(describeError(bare)).toBe("[object Object]");
  });
});
