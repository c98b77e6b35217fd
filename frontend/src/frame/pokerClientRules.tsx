// The poker-client rules of every index.html window: which poker clients run
// decides what the pages may show beside the tables (strategy advice, equity,
// replays of Party Poker and GGPoker hands). Until the first answer, and after a
// failed check, every client counts as open.
import { createContext, useContext, useMemo, type ReactNode } from "react";
import { callCommand, inDesktopShell } from "./commands";
import { usePoller } from "./poller";
import type { SiteId } from "./settings";

const ALL_SITES: readonly SiteId[] = ["pokerstars", "winamax", "partypoker", "ggpoker"];
const EQUITY_BANNING: ReadonlySet<SiteId> = new Set(["winamax", "partypoker", "ggpoker"]);

/** Marks the list shown before the first answer; told apart by identity, not content. */
export const WAITING_FOR_FIRST_ANSWER: readonly SiteId[] = Object.freeze([...ALL_SITES]);
/** Marks the list shown after a failed check. */
export const CHECK_FAILED: readonly SiteId[] = Object.freeze([...ALL_SITES]);

export interface PokerClientRules {
  /** Strategy advice is hidden beside the tables. */
  anyClientOpen: boolean;
  /** Equity, EV and the odds calculator are hidden. */
  equityBanningClientOpen: boolean;
  partyPokerOpen: boolean;
  ggpokerOpen: boolean;
  waitingForFirstAnswer: boolean;
  /** The running clients; empty while the list is one of the two markers. */
  openClients: readonly SiteId[];
}

/** What a component outside the context reads: every rule in force, nothing awaited. */
const OUTSIDE_THE_CONTEXT: PokerClientRules = {
  anyClientOpen: true,
  equityBanningClientOpen: true,
  partyPokerOpen: true,
  ggpokerOpen: true,
  waitingForFirstAnswer: false,
  openClients: [],
};

const Rules = createContext<PokerClientRules>(OUTSIDE_THE_CONTEXT);

/** The rules for a list of running clients (or one of the two markers). */
export function rulesFor(clients: readonly SiteId[]): PokerClientRules {
  const marker = clients === WAITING_FOR_FIRST_ANSWER || clients === CHECK_FAILED;
  return {
    anyClientOpen: clients.length > 0,
    equityBanningClientOpen: clients.some((site) => EQUITY_BANNING.has(site)),
    partyPokerOpen: clients.includes("partypoker"),
    ggpokerOpen: clients.includes("ggpoker"),
    waitingForFirstAnswer: clients === WAITING_FOR_FIRST_ANSWER,
    openClients: marker ? [] : clients,
  };
}

/** True when an answer names the same running clients as the shown list. */
export function sameClients(shown: readonly SiteId[], answer: readonly SiteId[]): boolean {
  if (shown === WAITING_FOR_FIRST_ANSWER || shown === CHECK_FAILED) return false;
  return shown.length === answer.length && shown.every((site) => answer.includes(site));
}

/** The running poker clients: `poker_clients_running`, or none in a browser. */
export function pokerClientsRunning(): Promise<SiteId[]> {
  if (!inDesktopShell()) return Promise.resolve([]);
  return callCommand("poker_clients_running");
}

/** Asks which poker clients run, every 3 s. */
export function usePokerClientCheck(): readonly SiteId[] {
  return usePoller<readonly SiteId[]>({
    fetch: pokerClientsRunning,
    interval: 3000,
    first: inDesktopShell() ? WAITING_FOR_FIRST_ANSWER : [],
    name: "Poker client check",
    same: sameClients,
    failureValue: CHECK_FAILED,
  });
}

/** Gives the rules of the running poker clients to everything below it. */
export function PokerClientRulesProvider({ children }: { children: ReactNode }) {
  const clients = usePokerClientCheck();
  const rules = useMemo(() => rulesFor(clients), [clients]);
  return <Rules.Provider value={rules}>{children}</Rules.Provider>;
}

/** The poker-client rules in force for the calling component. */
export function usePokerClientRules(): PokerClientRules {
  return useContext(Rules);
}
