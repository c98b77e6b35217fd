import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../test/fakeBridge";
import { defaultSettings } from "./settings";
import { askBeforeClose, bringWindowForward, setWindowTitle } from "./windowFrame";
import { HudWindow } from "./windows/HudWindow";

let fake: FakeBridge;

beforeEach(() => {
  fake = installFakeBridge({ label: "hud" });
  fake.answer("log_from_frontend", () => null);
});

afterEach(() => removeFakeBridge());

const commands = () => fake.calls.map((call) => call.command).filter((command) => command !== "log_from_frontend");

describe("the window's frame", () => {
  it("brings the window forward and lets it go, a failure only logged", async () => {
    await bringWindowForward(true);
    fake.answer("window:bring_forward", () => Promise.reject("no window"));
    await bringWindowForward(false);
    expect(fake.calls.filter((call) => call.command === "window:bring_forward").map((call) => call.args)).toEqual([{ on: true }, { on: false }]);
    const logged = fake.calls.find((call) => call.command === "log_from_frontend");
    expect(logged?.args).toMatchObject({ level: "warning", what: "Could not bring the window forward" });
  });

  it("names the window through the shell", async () => {
    await setWindowTitle("Hand #12");
    expect(fake.calls).toEqual([{ command: "window:set_title", args: { title: "Hand #12" } }]);
  });

  it("closes the window once the page's work before the close has ended, also when it failed, and only once", async () => {
    let finish: () => void = () => {};
    const stop = await askBeforeClose(() => new Promise<void>((_, reject) => (finish = () => reject(new Error("disk full")))));
    expect(commands()).toEqual(["window:ask_before_close"]);
    expect(fake.calls[0].args).toEqual({ ask: true });
    fake.emit("window:close-requested", null, "hud");
    fake.emit("window:close-requested", null, "hud");
    await act(async () => {});
    expect(commands()).toEqual(["window:ask_before_close"]);
    finish();
    await act(async () => {});
    expect(commands()).toEqual(["window:ask_before_close", "window:close"]);
    stop();
    expect(fake.calls.at(-1)).toEqual({ command: "window:ask_before_close", args: { ask: false } });
  });

  it("does not listen when the shell refuses to ask before the close", async () => {
    fake.answer("window:ask_before_close", () => {
      throw "Command window:ask_before_close not allowed by ACL";
    });
    await expect(askBeforeClose(async () => {})).rejects.toBe("Command window:ask_before_close not allowed by ACL");
    expect(fake.listeners("window:close-requested")).toBe(0);
  });
});

describe("the HUD window", () => {
  it("is named, and a change made just before the user closes it is saved before the window goes", async () => {
    const view = render(<HudWindow initialSettings={{ ...defaultSettings(), onboarded: true }} seats={6} />);
    await act(async () => {});
    expect(fake.calls).toContainEqual({ command: "window:set_title", args: { title: "Customize the HUD" } });
    expect(fake.calls).toContainEqual({ command: "window:ask_before_close", args: { ask: true } });
    fireEvent.click(screen.getByRole("switch", { name: "Compact on crowded Winamax tables" }));
    fake.emit("window:close-requested", null, "hud");
    await act(async () => {});
    const order = commands().filter((command) => command === "update_settings" || command === "window:close");
    expect(order).toEqual(["update_settings", "window:close"]);
    view.unmount();
  });
});
