// The three cards at the top of the Help page: report a bug, the ideas board,
// and how to reach the makers.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { SUPPORT_EMAIL } from "../../frame/website";
import { cx } from "../../ui/classes";
import { Icon, type IconName } from "../../ui/Icon";

function Card({ icon, tone, title, detail, action, onClick }: { icon: IconName; tone: string; title: string; detail: ReactNode; action?: string; onClick?: () => void }) {
  const body = (
    <>
      <span className={cx("flex size-9 items-center justify-center rounded-lg bg-contrast/5", tone)}>
        <Icon name={icon} size={18} />
      </span>
      <span className="font-semibold">{title}</span>
      <span className="text-sm text-text-muted">{detail}</span>
      {action !== undefined && (
        <span className={cx("mt-auto inline-flex items-center gap-1 text-sm font-medium", tone)}>
          {action}
          <Icon name="arrow-right" size={14} />
        </span>
      )}
    </>
  );
  const shape = "flex flex-col items-start gap-2 rounded-xl border border-border bg-surface p-5 text-left";
  if (onClick === undefined) return <div className={shape}>{body}</div>;
  return (
    <button type="button" onClick={onClick} className={cx(shape, "transition-colors hover:bg-surface-raised")}>
      {body}
    </button>
  );
}

const COPIED_MS = 1500;

/** The address as a button that copies it, saying "Copied" for a moment once it did. */
function CopyAddress({ copyText }: { copyText: (text: string) => Promise<boolean> }) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );
  const copy = () => {
    void copyText(SUPPORT_EMAIL).then((done) => {
      if (!done) return;
      if (timer.current !== null) clearTimeout(timer.current);
      setCopied(true);
      timer.current = setTimeout(() => setCopied(false), COPIED_MS);
    });
  };
  return (
    <button
      type="button"
      title={t("Copy the address")}
      onClick={copy}
      className="mt-2 inline-flex items-center gap-1.5 rounded font-medium text-text hover:text-accent focus-visible:outline-2 focus-visible:outline-accent"
    >
      {SUPPORT_EMAIL}
      <Icon name={copied ? "check" : "copy"} size={14} className={copied ? "text-positive" : "text-text-muted"} />
      {copied && <span className="text-xs text-positive">{t("Copied")}</span>}
      <span className="sr-only" aria-live="polite">
        {copied ? t("Copied") : t("Copy the address")}
      </span>
    </button>
  );
}

export interface HelpCardsProps {
  version: string | null;
  /** Given while the ideas board is there: a bug goes to the board instead of the dialog. */
  reportBugOnBoard?: () => void;
  onReport: () => void;
  onIdeas: () => void;
  copyText?: (text: string) => Promise<boolean>;
}

export function HelpCards({ version, reportBugOnBoard, onReport, onIdeas, copyText }: HelpCardsProps) {
  return (
    <div className="grid gap-4 md:grid-cols-3">
      <Card
        icon="bug"
        tone="text-tone-hot"
        title={t("Report a bug")}
        detail={
          reportBugOnBoard === undefined
            ? t("Tell us what went wrong. The app’s log goes with it, names and paths taken out.")
            : t("Tell us what looks or works wrong. Others can say they see it too, and you hear when it is fixed.")
        }
        action={t("Write a report")}
        onClick={reportBugOnBoard ?? onReport}
      />
      <Card
        icon="lightbulb"
        tone="text-accent"
        title={t("Ideas board")}
        detail={t("Suggest what to build next and upvote other players’ ideas. The team answers there.")}
        action={t("Open the board")}
        onClick={onIdeas}
      />
      <Card
        icon="mail"
        tone="text-tone-cold"
        title={t("Contact us")}
        detail={
          <>
            {t("A question, or something that does not fit a report? Write to us.")}
            {version !== null && <> {t("You have Tarsk HUD {{version}}.", { version })}</>}
            {copyText === undefined ? (
              <span className="mt-2 block font-medium text-text select-all">{SUPPORT_EMAIL}</span>
            ) : (
              <span className="block">
                <CopyAddress copyText={copyText} />
              </span>
            )}
          </>
        }
      />
    </div>
  );
}
