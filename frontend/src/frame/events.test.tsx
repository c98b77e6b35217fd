import { render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../test/fakeBridge";
import type { Unlisten } from "./bridge";
import { listenAll, listenHere, sendToAll, sendToWindow, useEventListener } from "./events";

afterEach(removeFakeBridge);

function Listener({ listen }: { listen: typeof listenAll }) {
  useEventListener(listen, "player-notes:changed", () => {}, "Could not listen for the notes");
  return null;
}

describe("listening from a component", () => {
  it("ends with no listener when it unmounts before the listen promise resolves", async () => {
    const fake = installFakeBridge();
    let resolveListen: (stop: Unlisten) => void = () => {};
    const stop = vi.fn();
    const slowListen = vi.fn(() => new Promise<Unlisten>((resolve) => (resolveListen = resolve)));
    const view = render(<Listener listen={slowListen} />);
    view.unmount();
    resolveListen(stop);
    await Promise.resolve();
    expect(stop).toHaveBeenCalledTimes(1);
    expect(fake.listeners("player-notes:changed")).toBe(0);
  });

  it("stops at once when it unmounts after listening", async () => {
    const fake = installFakeBridge();
    const view = render(<Listener listen={listenAll} />);
    await vi.waitFor(() => expect(fake.listeners("player-notes:changed")).toBe(1));
    await new Promise((resolve) => setTimeout(resolve, 0)); // the component now holds its stop
    view.unmount();
    expect(fake.listeners("player-notes:changed")).toBe(0);
  });

  it("logs a failure to listen", async () => {
    const fake = installFakeBridge();
    const logged = vi.fn();
    fake.answer("log_from_frontend", logged);
    render(<Listener listen={() => Promise.reject("listening refused")} />);
    await vi.waitFor(() =>
      expect(logged).toHaveBeenCalledWith({
        level: "error",
        what: "Could not listen for the notes",
        detail: "listening refused",
      }),
    );
  });
});

describe("events between the pages of the windows", () => {
  it("delivers a page's own event to itself, and addressed events only where they belong", async () => {
    const fake = installFakeBridge({ label: "main" });
    const everywhere = vi.fn();
    const here = vi.fn();
    await listenAll("theme:mode-changed", everywhere);
    await listenHere("theme:mode-changed", here);
    await sendToAll("theme:mode-changed", "dark");
    await sendToWindow("replay", "theme:mode-changed", "light");
    await sendToWindow("main", "theme:mode-changed", "system");
    expect(everywhere.mock.calls).toEqual([["dark"], ["light"], ["system"]]);
    expect(here.mock.calls).toEqual([["dark"], ["system"]]);
    expect(fake.calls).toEqual([
      { command: "event:emit", args: { event: "theme:mode-changed", payload: "dark" } },
      { command: "event:emit_to", args: { target: "replay", event: "theme:mode-changed", payload: "light" } },
      { command: "event:emit_to", args: { target: "main", event: "theme:mode-changed", payload: "system" } },
    ]);
  });

  it("hears the back end's events addressed to another window only when listening to all", async () => {
    const fake = installFakeBridge({ label: "replay" });
    const everywhere = vi.fn();
    const here = vi.fn();
    await listenAll("settings:replayer", everywhere);
    await listenHere("settings:replayer", here);
    fake.emit("settings:replayer", 1, "main");
    fake.emit("settings:replayer", 2, "replay");
    fake.emit("settings:replayer", 3);
    expect(everywhere.mock.calls).toEqual([[1], [2], [3]]);
    expect(here.mock.calls).toEqual([[2], [3]]);
  });

  it("logs a failing handler and still reaches the others", async () => {
    const fake = installFakeBridge();
    const logged = vi.fn();
    fake.answer("log_from_frontend", logged);
    const after = vi.fn();
    await listenAll("hands:changed", () => {
      throw new Error("broken view");
    });
    await listenHere("hands:changed", after);
    fake.emit("hands:changed", null);
    expect(after).toHaveBeenCalledTimes(1);
    await vi.waitFor(() =>
      expect(logged).toHaveBeenCalledWith(
        expect.objectContaining({ level: "error", what: "Could not handle the event hands:changed" }),
      ),
    );
  });

  it("rejects a send the shell refuses", async () => {
    const fake = installFakeBridge({ label: "settings" });
    fake.answer("event:emit", () => Promise.reject("Command event:emit not allowed by ACL"));
    await expect(sendToAll("theme:mode-changed", "dark")).rejects.toBe("Command event:emit not allowed by ACL");
  });

  it("neither listens nor sends in a plain browser", async () => {
    const fake = installFakeBridge({ desktop: false });
    const handler = vi.fn();
    const stop = await listenAll("theme:mode-changed", handler);
    await sendToAll("theme:mode-changed", "dark");
    fake.emit("theme:mode-changed", "light");
    stop();
    expect(handler).not.toHaveBeenCalled();
    expect(fake.bridge.listen).not.toHaveBeenCalled();
    expect(fake.calls).toEqual([]);
  });
});
