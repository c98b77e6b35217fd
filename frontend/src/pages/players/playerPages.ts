// The loaded pages of one players list, held outside React: a page that
// arrives is stored here and only the components that listen (the list's rows
// and the profile's place in the list) draw again, never the whole page.
import type { SiteId } from "../../frame/settings";
import { playerKey } from "../../records/playerRecords";
import { PLAYERS_PAGE_SIZE, type PlayerRow, type PlayersPageAnswer } from "./playersLogic";

export class PlayerPages {
  /** Page 0's answer: the count, the shelves and the hands by table size. */
  first: PlayersPageAnswer | null = null;
  private readonly pages = new Map<number, readonly PlayerRow[]>();
  private readonly asking = new Set<number>();
  private readonly places = new Map<string, number>();
  private readonly listeners = new Set<() => void>();
  private arrivals = 0;

  /** True when the page is neither loaded nor on its way; it then counts as on its way. */
  claim(page: number): boolean {
    if (this.pages.has(page) || this.asking.has(page)) return false;
    this.asking.add(page);
    return true;
  }

  /** Keeps an answered page and tells the listeners. */
  arrived(page: number, answer: PlayersPageAnswer): void {
    this.asking.delete(page);
    this.pages.set(page, answer.players);
    if (page === 0) this.first = answer;
    answer.players.forEach((row, at) => this.places.set(playerKey(row.site, row.name), page * PLAYERS_PAGE_SIZE + at));
    this.arrivals++;
    for (const listener of [...this.listeners]) listener();
  }

  /** Forgets a page that failed, so that it is asked again when its rows are needed again. */
  failed(page: number): void {
    this.asking.delete(page);
  }

  /** The row at a place in the list, or undefined while its page has not arrived. */
  row(index: number): PlayerRow | undefined {
    return this.pages.get(Math.floor(index / PLAYERS_PAGE_SIZE))?.[index % PLAYERS_PAGE_SIZE];
  }

  /** The place of a player among the loaded rows, or null when not loaded. */
  indexOf(site: SiteId, name: string): number | null {
    return this.places.get(playerKey(site, name)) ?? null;
  }

  /** Calls the listener after each page that arrives; returns the means to stop. */
  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** How many pages have arrived so far: changes with every arrival. */
  version = (): number => this.arrivals;
}
