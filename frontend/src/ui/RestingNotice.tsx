// What an analysis page shows while the GGPoker or Party Poker client is open:
// those sites allow no outside help beside their running clients. While the
// first check of the running clients is still out, only "Checking…".
import { t, translatable } from "../frame/i18n/strings";
import { usePokerClientRules } from "../frame/pokerClientRules";
import { Button } from "./Button";
import { DelayedReveal } from "./DelayedReveal";
import { EmptyState } from "./EmptyState";
import { Icon } from "./Icon";

const TEXTS = {
  partypoker: {
    rest: {
      title: translatable("Resting while Party Poker is open"),
      text: translatable(
        "Party Poker allows beside its running client only the tools it lists. Close Party Poker and everything comes back. Hands stays, to replay your other sites’ hands, and so does the HUD over their tables.",
      ),
    },
    review: {
      title: translatable("No Party Poker hand review while you play"),
      text: translatable(
        "Party Poker allows beside its running client only the tools it lists. Close Party Poker to review its hands; your other sites’ hands stay here.",
      ),
    },
  },
  ggpoker: {
    rest: {
      title: translatable("Resting while GGPoker is open"),
      text: translatable(
        "GGPoker’s rules allow no outside help while you play, charts and stats included. Close GGPoker and everything comes back. Hands stays, to replay your other sites’ hands, and so does the HUD over their tables.",
      ),
    },
    review: {
      title: translatable("No GGPoker hand review while you play"),
      text: translatable(
        "GGPoker’s rules allow no hand review while its client is open. Close GGPoker to review its hands; your other sites’ hands stay here.",
      ),
    },
  },
};

export interface RestingNoticeProps {
  site?: "ggpoker" | "partypoker";
  review?: boolean;
  onSettings?: () => void;
}

/** The resting notice of the site. */
export function RestingNotice({ site = "ggpoker", review = false, onSettings }: RestingNoticeProps) {
  const rules = usePokerClientRules();
  if (rules.waitingForFirstAnswer) {
    return (
      <DelayedReveal>
        <p className="py-12 text-center text-sm text-text-muted">{t("Checking…")}</p>
      </DelayedReveal>
    );
  }
  const texts = TEXTS[site][review ? "review" : "rest"];
  return (
    <EmptyState
      image={
        <span className="flex size-24 items-center justify-center rounded-full bg-accent/10 text-accent">
          <Icon name="moon" size={48} strokeWidth={1.5} />
        </span>
      }
      title={t(texts.title)}
      text={t(texts.text)}
    >
      {onSettings !== undefined && (
        <Button variant="secondary" onClick={onSettings}>
          <Icon name="settings" />
          {t("Settings")}
        </Button>
      )}
    </EmptyState>
  );
}
