// The frame follows the data events once per page life, so this runs in a file of its own.
import { act, render, screen } from "@testing-library/react";
import { expect, it } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";
import { MainFrame } from "../MainFrame";
import { defaultSettings } from "../settings";

it("shows the rebuilding note in the locale's grouping until it is done or fails", async () => {
  const fake = installFakeBridge();
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  render(<MainFrame initialSettings={{ ...defaultSettings(), onboarded: true }} pages={{}} reopen={null} />);
  await act(async () => {});
  await act(async () => fake.emit("data:rebuilding", { done: 1200, total: 48213 }));
  expect(screen.getByRole("status").textContent).toBe(
    "Bringing your hands up to date with this version: 1,200 of 48,213. The pages show what is done so far.",
  );
  await act(async () => fake.emit("data:rebuilding", { done: 48213, total: 48213 }));
  expect(screen.queryByRole("status")).toBeNull();

  // A rebuild that stops on an error ends its note and says why.
  await act(async () => fake.emit("data:rebuilding", { done: 27000, total: 55240 }));
  await act(async () => fake.emit("data:rebuild-failed", { cause: "database disk image is malformed" }));
  expect(screen.queryByRole("status")).toBeNull();
  expect(screen.getByRole("alert").textContent).toBe(
    "Bringing your hands up to date with this version failed: database disk image is malformed. The pages show what was done before it stopped.",
  );
  // The next rebuild's progress takes its place.
  await act(async () => fake.emit("data:rebuilding", { done: 10, total: 20 }));
  expect(screen.queryByRole("alert")).toBeNull();
  expect(screen.getByRole("status")).not.toBeNull();
});
