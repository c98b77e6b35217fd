// A stand-in for the desktop shell's bridge: records every call, answers from
// per-command handlers, and lets a test emit back-end events.
import { vi } from "vitest";
import type { DesktopBridge } from "../frame/bridge";

type Answer = (args: Record<string, unknown>) => unknown;

export interface FakeBridge {
  bridge: DesktopBridge;
  /** Every invoke, in order. */
  calls: { command: string; args: Record<string, unknown> }[];
  /** Sets what a command answers; a thrown error or rejected promise fails the call. */
  answer(command: string, reply: Answer): void;
  /** Delivers a back-end event to every listener of it. */
  emit(event: string, payload: unknown): void;
  /** How many listeners are live for the event. */
  listeners(event: string): number;
}

/** Puts a fake bridge on the window; `desktop` sets the desktop flag. */
export function installFakeBridge({ desktop = true } = {}): FakeBridge {
  const replies = new Map<string, Answer>();
  const handlers = new Map<string, Set<(payload: unknown) => void>>();
  const calls: FakeBridge["calls"] = [];
  const bridge: DesktopBridge = {
    invoke: vi.fn(async (command: string, args: Record<string, unknown>) => {
      calls.push({ command, args });
      const reply = replies.get(command);
      return reply === undefined ? null : reply(args);
    }),
    invokeRaw: vi.fn(async () => null),
    listen: vi.fn(async (event: string, handler: (payload: unknown) => void) => {
      const set = handlers.get(event) ?? new Set();
      handlers.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    }),
  };
  window.__TARSK__ = bridge;
  window.__TARSK_DESKTOP__ = desktop;
  return {
    bridge,
    calls,
    answer: (command, reply) => replies.set(command, reply),
    emit: (event, payload) => {
      for (const handler of [...(handlers.get(event) ?? [])]) handler(payload);
    },
    listeners: (event) => handlers.get(event)?.size ?? 0,
  };
}

/** Takes the bridge and the desktop flag off the window again. */
export function removeFakeBridge(): void {
  delete window.__TARSK__;
  delete window.__TARSK_DESKTOP__;
}
