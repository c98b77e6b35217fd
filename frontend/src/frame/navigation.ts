// Moving between the main window's pages. The sidebar highlights the new page
// at once; the query cache's wait window opens; the page itself changes inside
// a transition, so the previous page stays on screen until the new one has its
// first answers or the wait window has passed; meanwhile the page being left
// draws none of its answers.
import { startTransition, useCallback, useEffect, useState } from "react";
import { afterNextPaint } from "./afterNextPaint";
import type { PageId } from "./pages/pageTable";
import { holdForAnswers, openingPage, pageOpened } from "./queries/queryCache";

/** Where a page should put the focus when it opens. */
export type FocusTarget = "bug-report" | "country-setting" | "country-help" | null;

interface View {
  page: PageId;
  focus: FocusTarget;
}

export interface NavigateOptions {
  focus?: FocusTarget;
}

export interface Navigation {
  /** The page the sidebar highlights (set at once). */
  highlighted: PageId;
  /** The page shown, with its focus target. */
  view: View;
  navigate: (page: PageId, options?: NavigateOptions) => void;
}

/** The navigation state of the main window, starting on `start`. */
export function useNavigation(start: PageId): Navigation {
  const [highlighted, setHighlighted] = useState<PageId>(start);
  const [view, setView] = useState<View>({ page: start, focus: null });
  const navigate = useCallback((page: PageId, options: NavigateOptions = {}) => {
    setHighlighted(page);
    holdForAnswers();
    openingPage(page);
    startTransition(() => setView({ page, focus: options.focus ?? null }));
  }, []);
  // Every navigation gives a new view, also one to the page shown. The held
  // drawings wait for the page's first paint, which they would otherwise delay.
  // The start page's first paint may come after a click made as the window
  // showed, while the page clicked still waits for its answers: that paint
  // ends nothing.
  useEffect(() => afterNextPaint(() => pageOpened(view.page)), [view]);
  return { highlighted, view, navigate };
}
