// A stand-in for the desktop shell's bridge: records every call, answers from
// per-command handlers, and lets a test emit back-end events. Like the shell, it
// hands every event to this page with its address (the events the page sends
// with "event:emit" and "event:emit_to" included), and a listener that wants only
// this window's events hears those addressed to its label or to all.
import { vi } from "vitest";
import type { DesktopBridge, ListenOptions } from "../frame/bridge";

type Answer = (args: Record<string, unknown>) => unknown;

export interface FakeBridge {
  bridge: DesktopBridge;
  /** Every invoke, in order. */
  calls: { command: string; args: Record<string, unknown> }[];
  /** Sets what a command answers; a thrown error or rejected promise fails the call. */
  answer(command: string, reply: Answer): void;
  /** Delivers a back-end event addressed to window `target` (null: to all windows). */
  emit(event: string, payload: unknown, target?: string | null): void;
  /** How many listeners are live for the event. */
  listeners(event: string): number;
}

interface Listener {
  handler: (payload: unknown) => void;
  onlyHere: boolean;
}

/**
 * Puts a fake bridge on the window; `desktop` sets the desktop flag, `label` is
 * the window the page runs in.
 */
export function installFakeBridge({ desktop = true, label = "main" } = {}): FakeBridge {
  const replies = new Map<string, Answer>();
  const handlers = new Map<string, Set<Listener>>();
  const calls: FakeBridge["calls"] = [];
  const emit = (event: string, payload: unknown, target: string | null = null) => {
    const forThisWindow = target === null || target === label;
    for (const listener of [...(handlers.get(event) ?? [])])
      if (forThisWindow || !listener.onlyHere) listener.handler(payload);
  };
  const shellOperations: Record<string, Answer> = {
    "event:emit": (args) => {
      emit(String(args.event), args.payload ?? null);
      return null;
    },
    "event:emit_to": (args) => {
      emit(String(args.event), args.payload ?? null, String(args.target));
      return null;
    },
  };
  const bridge: DesktopBridge = {
    label,
    invoke: vi.fn(async (command: string, args: Record<string, unknown>) => {
      calls.push({ command, args });
      const reply = replies.get(command) ?? shellOperations[command];
      return reply === undefined ? null : reply(args);
    }),
    invokeRaw: vi.fn(async () => null),
    listen: vi.fn(async (event: string, handler: (payload: unknown) => void, options?: ListenOptions) => {
      const set = handlers.get(event) ?? new Set();
      handlers.set(event, set);
      const listener = { handler, onlyHere: options?.onlyHere !== false };
      set.add(listener);
      return () => set.delete(listener);
    }),
  };
  window.__TARSK__ = bridge;
  window.__TARSK_DESKTOP__ = desktop;
  return {
    bridge,
    calls,
    answer: (command, reply) => replies.set(command, reply),
    emit,
    listeners: (event) => handlers.get(event)?.size ?? 0,
  };
}

/** Takes the bridge and the desktop flag off the window again. */
export function removeFakeBridge(): void {
  delete window.__TARSK__;
  delete window.__TARSK_DESKTOP__;
}
