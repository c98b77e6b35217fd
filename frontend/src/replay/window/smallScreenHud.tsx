// What the user chose about the HUD on a small screen: to see it anyway, or
// to close the notice. Kept by the page that hosts replayers (the replay
// window, the Hands page) for its lifetime, so that it holds across hands.
import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

export interface SmallScreenHud {
  showAnyway: boolean;
  closed: boolean;
  setShowAnyway: (on: boolean) => void;
  close: () => void;
}

const Choices = createContext<SmallScreenHud | null>(null);

function useChoices(): SmallScreenHud {
  const [showAnyway, setShowAnyway] = useState(false);
  const [closed, setClosed] = useState(false);
  return useMemo(() => ({ showAnyway, closed, setShowAnyway, close: () => setClosed(true) }), [showAnyway, closed]);
}

/** Keeps the choices for everything under it. */
export function SmallScreenHudChoices({ children }: { children: ReactNode }) {
  return <Choices.Provider value={useChoices()}>{children}</Choices.Provider>;
}

/** The choices of the host, or of the replayer alone when no host keeps them. */
export function useSmallScreenHud(): SmallScreenHud {
  const own = useChoices();
  return useContext(Choices) ?? own;
}
