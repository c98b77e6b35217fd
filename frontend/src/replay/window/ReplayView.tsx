// What the replay window and the Hands page's replay panel show for a hand: the
// replayer, or the hand's state in words: refused while its site's client runs
// (GGPoker and Party Poker hands are for review after play), not loaded,
// loading, or gone.
import type { ReactNode } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import type { ReplayHand } from "../model/hand";
import { Replayer, type ReplayerProps } from "./Replayer";

const REFUSALS = {
  ggpoker: translatable("GGPoker hands are for review after play: close GGPoker to replay this hand."),
  partypoker: translatable("Party Poker hands are for review after play: close Party Poker to replay this hand."),
};

export interface HandViewProps extends Omit<ReplayerProps, "hand"> {
  /** Undefined while loading; null when the hand is gone. */
  hand: ReplayHand | null | undefined;
  failed: boolean;
}

function Message({ children }: { children: ReactNode }) {
  return (
    <div className="flex h-full items-center justify-center p-8 text-center text-sm text-text-muted" role="status" data-replay-message>
      {children}
    </div>
  );
}

/** The replayer for the hand, or the words for its state, in this order of precedence. */
export function HandView({ hand, failed, ...replayer }: HandViewProps) {
  const rules = usePokerClientRules();
  if (hand !== null && hand !== undefined) {
    if (hand.site === "ggpoker" && rules.ggpokerOpen) return <Message>{t(REFUSALS.ggpoker)}</Message>;
    if (hand.site === "partypoker" && rules.partyPokerOpen) return <Message>{t(REFUSALS.partypoker)}</Message>;
    return <Replayer key={`${hand.site}/${hand.id}`} hand={hand} {...replayer} />;
  }
  if (failed) return <Message>{t("Could not load the hand. Close it and open it again.")}</Message>;
  if (hand === undefined) return <Message>{t("Loading the hand…")}</Message>;
  return <Message>{t("This hand is gone: the import it came with was taken out, or its file was.")}</Message>;
}
