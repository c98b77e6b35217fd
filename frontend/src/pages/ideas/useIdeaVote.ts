// Voting on an idea: the change is shown at once, the board's answer then
// taken, and the old values put back when the board refuses.
import { useCallback } from "react";
import { logError } from "../../frame/log";
import type { IdeaVote } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";

export function useIdeaVote(apply: (id: string, vote: IdeaVote) => void, failed: (error: string) => void) {
  return useCallback(
    (id: string, was: IdeaVote, voted: boolean) => {
      if (was.voted === voted) return;
      apply(id, { votes: was.votes + (voted ? 1 : -1), voted, following: voted ? true : was.following });
      ideasService.vote(id, voted).then(
        (vote) => apply(id, vote),
        (error: unknown) => {
          apply(id, was);
          logError("Could not vote", error);
          failed(String(error));
        },
      );
    },
    [apply, failed],
  );
}
