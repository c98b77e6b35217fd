// The ideas board store of the main window: whether this build has a board,
// how many bugs the user reported there (the Dashboard's panda count), and
// which board the next opening of the "ideas" page shows. The frame starts it
// once; while the board is available the count is asked again every 120 s
// while the window is shown.
import { logError } from "../log";
import { dataStore } from "../stores/stores";
import { useWatched, Watched } from "../stores/watched";
import type { IdeaKind } from "./ideaRecords";
import { ideasService } from "./ideasService";

const REFRESH_MS = 120_000;

/** What the "ideas" page opens on: a kind, a view ("new" for a new post, or an idea's id), and whether Help sent the user. */
export interface BoardRequest {
  kind: IdeaKind;
  view: { page: "new"; title: string } | { page: "idea"; id: string } | null;
  fromHelp: boolean;
  /** Raised at every opening, so the page is mounted afresh. */
  counter: number;
}

const board = dataStore.part(
  "ideas board",
  () => ({
    available: new Watched<boolean | null>(null),
    ownBugs: new Watched<number | null>(null),
    request: new Watched<BoardRequest>({ kind: "idea", view: null, fromHelp: false, counter: 0 }),
    timer: null as ReturnType<typeof setInterval> | null,
  }),
  (part) => {
    if (part.timer !== null) clearInterval(part.timer);
  },
);

function askOwnBugs(): void {
  if (typeof document !== "undefined" && document.hidden) return;
  ideasService
    .list({ kind: "bug", status: null, sort: "top", query: "", mine: true, cursor: null })
    .then((page) => board.ownBugs.set(page.counts.all))
    .catch((error: unknown) => logError("Could not count the bugs reported", error));
}

/**
 * Asks whether the board is there and, while it is, keeps the count of the
 * user's bug reports. The frame calls it when it starts; a second call starts
 * afresh.
 */
export function startIdeasBoard(): void {
  if (board.timer !== null) clearInterval(board.timer);
  board.timer = null;
  ideasService.available().then(
    (available) => {
      board.available.set(available);
      if (!available) return;
      askOwnBugs();
      board.timer = setInterval(askOwnBugs, REFRESH_MS);
    },
    (error: unknown) => {
      board.available.set(false);
      logError("Could not ask whether the ideas board is open", error);
    },
  );
}

/** The board's availability (null until known). */
export function useIdeasAvailable(): boolean | null {
  return useWatched(board.available);
}

/** The number of bugs the user reported on the board (null until known). */
export function useOwnBugCount(): number | null {
  return useWatched(board.ownBugs);
}

/** What the "ideas" page opens on. */
export function useBoardRequest(): BoardRequest {
  return useWatched(board.request);
}

/** Opens the board: records what it opens on and goes to the page. */
export function openIdeasBoard(
  navigate: (page: "ideas") => void,
  kind: IdeaKind,
  options: { view?: BoardRequest["view"]; fromHelp?: boolean } = {},
): void {
  const previous = board.request.get();
  board.request.set({ kind, view: options.view ?? null, fromHelp: options.fromHelp ?? false, counter: previous.counter + 1 });
  navigate("ideas");
}
