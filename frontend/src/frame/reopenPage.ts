// The page a window reopens on after a reload that asked for it (a change of
// language comes back to Settings). Read and removed once, while the bundle
// loads, so a second reload opens the start page. Storage troubles mean nothing.

const REOPEN_PAGE_KEY = "tarsk-hud.reopen-page";

/** Takes the stored page id out of session storage, or null. */
export function takeReopenPage(): string | null {
  try {
    const page = window.sessionStorage.getItem(REOPEN_PAGE_KEY);
    window.sessionStorage.removeItem(REOPEN_PAGE_KEY);
    return page;
  } catch {
    return null;
  }
}

/** Stores the page to reopen after the coming reload. */
export function storeReopenPage(page: string): void {
  try {
    window.sessionStorage.setItem(REOPEN_PAGE_KEY, page);
  } catch {
    // Nothing is reopened; the window starts on its start page.
  }
}

/** The page to reopen, taken when this module loaded. */
export const reopenPage: string | null = takeReopenPage();
