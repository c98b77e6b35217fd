// The vote of one idea: its count, and a press that gives or takes back the
// user's vote.
import { t } from "../../frame/i18n/strings";
import { Icon } from "../../ui/Icon";

export function VoteButton({ votes, voted, onVote }: { votes: number; voted: boolean; onVote: (voted: boolean) => void }) {
  return (
    <button
      type="button"
      aria-pressed={voted}
      aria-label={voted ? t("Take back your vote") : t("Vote for it")}
      onClick={() => onVote(!voted)}
      className={`flex w-12 shrink-0 flex-col items-center rounded-md border px-1 py-1 text-sm ${
        voted ? "border-accent bg-accent/10 text-accent" : "border-border text-text-muted hover:border-accent"
      }`}
    >
      <Icon name="chevron-up" />
      <span className="font-semibold tabular-nums">{votes}</span>
    </button>
  );
}
