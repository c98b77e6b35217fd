import { act, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { SimulatorSwitch } from "./SimulatorSwitch";
import { useSimulator, type Simulator } from "./useSimulator";

let fake: FakeBridge;

function Harness() {
  const simulator = useSimulator();
  return simulator.available ? <SimulatorSwitch {...simulator} collapsed={false} /> : null;
}

function settle() {
  return act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

describe("the simulator switch", () => {
  beforeEach(() => {
    fake = installFakeBridge();
    fake.answer("simulator_running", () => false);
  });
  afterEach(() => removeFakeBridge());

  it("starts and stops the simulator and follows its event", async () => {
    let running = false;
    let finishStart: (value: boolean) => void = () => {};
    fake.answer("toggle_simulator", () => {
      if (running) {
        running = false;
        return false;
      }
      return new Promise<boolean>((resolve) => {
        finishStart = (value) => {
          running = value;
          resolve(value);
        };
      });
    });
    render(<Harness />);
    await settle();
    const button = screen.getByRole("button", { name: /Simulator/ });
    expect(button.getAttribute("aria-pressed")).toBe("false");

    await act(async () => fireEvent.click(button));
    const starting = screen.getByRole("button", { name: /Starting…/ });
    expect((starting as HTMLButtonElement).disabled).toBe(true);
    // A second click while starting sends nothing.
    await act(async () => fireEvent.click(starting));
    expect(fake.calls.filter((call) => call.command === "toggle_simulator")).toHaveLength(1);

    await act(async () => finishStart(true));
    expect(screen.getByRole("button", { name: /Simulator/ }).getAttribute("aria-pressed")).toBe("true");

    // The simulator's window closed by hand: the event turns the switch off.
    await act(async () => fake.emit("simulator:running", false));
    expect(screen.getByRole("button", { name: /Simulator/ }).getAttribute("aria-pressed")).toBe("false");
    expect(fake.listeners("simulator:running")).toBe(1);
  });

  it("keeps a failed start as its problem until the next toggle", async () => {
    const lines: { what: string }[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args as { what: string }));
    fake.answer("toggle_simulator", () =>
      Promise.reject("Could not start the simulator: cannot start /x: No such file or directory"),
    );
    const { result } = renderHook(() => useSimulator());
    await settle();
    await act(async () => result.current.toggle());
    await settle();
    const after: Simulator = result.current;
    expect(after.running).toBe(false);
    expect(after.starting).toBe(false);
    expect(after.problem).toBe("Could not start the simulator: cannot start /x: No such file or directory");
    expect(lines.map((line) => line.what)).toContain("Could not start the table simulator");
  });

  it("is not offered outside the desktop application", async () => {
    removeFakeBridge();
    fake = installFakeBridge({ desktop: false });
    const { container } = render(<Harness />);
    await settle();
    expect(container.innerHTML).toBe("");
    expect(fake.calls).toEqual([]);
  });
});
