// The page's copy of the practice hands: read once when the page opens, then
// changed only by the answers of the actions.
import { useCallback, useEffect, useState } from "react";
import { logError } from "../../frame/log";
import { withSavedHand, type PracticeHand, type PracticeService, type PracticeSpot } from "./practiceHands";
import { practiceService } from "./practiceService";

export interface PracticeHandsState {
  hands: PracticeHand[] | null;
  save(name: string, spot: PracticeSpot): Promise<PracticeHand>;
  rename(id: number, name: string): Promise<void>;
  remove(id: number): Promise<void>;
  restore(hand: PracticeHand): Promise<void>;
  clear(): Promise<void>;
}

export function usePracticeHands(service: PracticeService = practiceService): PracticeHandsState {
  const [hands, setHands] = useState<PracticeHand[] | null>(null);
  useEffect(() => {
    let live = true;
    service.list().then(
      (list) => live && setHands(list),
      (error: unknown) => {
        logError("Could not read the practice hands", error);
        if (live) setHands([]);
      },
    );
    return () => {
      live = false;
    };
  }, [service]);

  const save = useCallback(
    async (name: string, spot: PracticeSpot) => {
      const saved = await service.save(name, spot);
      setHands((list) => withSavedHand(list ?? [], saved));
      return saved;
    },
    [service],
  );
  const rename = useCallback(
    async (id: number, name: string) => {
      const renamed = await service.rename(id, name);
      setHands((list) => (list ?? []).flatMap((hand) => (hand.id !== id ? [hand] : renamed === null ? [] : [renamed])));
    },
    [service],
  );
  const remove = useCallback(
    async (id: number) => {
      await service.remove(id);
      setHands((list) => (list ?? []).filter((hand) => hand.id !== id));
    },
    [service],
  );
  const restore = useCallback(
    async (hand: PracticeHand) => {
      await service.restore(hand);
      setHands((list) => withSavedHand(list ?? [], hand));
    },
    [service],
  );
  const clear = useCallback(async () => {
    await service.clear();
    setHands([]);
  }, [service]);
  return { hands, save, rename, remove, restore, clear };
}
