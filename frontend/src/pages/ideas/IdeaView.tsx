// One idea in full: its text, its history, the vote and the follow switch,
// and for the maker's team the reply form that also moves its status.
import { useCallback, useEffect, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { STATUSES, type Idea, type IdeasMe, type IdeaStatus, type IdeaVote } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";
import { Button } from "../../ui/Button";
import { Select } from "../../ui/Select";
import { Switch } from "../../ui/Switch";
import { TextInput } from "../../ui/TextInput";
import { BoardError } from "./BoardError";
import { STATUS_LABELS } from "./statusLabel";
import { useIdeaVote } from "./useIdeaVote";
import { VoteButton } from "./VoteButton";

function paragraphs(text: string) {
  return text.split(/\n+/).map((paragraph, index) => <p key={index}>{paragraph}</p>);
}

export function IdeaView({ id, me, email }: { id: string; me: IdeasMe | null; email: () => void }) {
  const [idea, setIdea] = useState<Idea | null>(null);
  const [error, setError] = useState<string | null>(null);
  const load = useCallback(() => {
    ideasService.get(id).then(
      (answer) => {
        setError(null);
        setIdea(answer);
      },
      (failure: unknown) => {
        logError("Could not read the idea", failure);
        setError(String(failure));
      },
    );
  }, [id]);
  useEffect(load, [load]);

  const apply = useCallback((_: string, vote: IdeaVote) => setIdea((shown) => shown && { ...shown, ...vote }), []);
  const vote = useIdeaVote(apply, setError);
  const follow = (following: boolean) => {
    if (idea === null) return;
    const was = idea.following;
    setIdea({ ...idea, following });
    ideasService.follow(idea.id, following).then(
      (answer) => setIdea((shown) => shown && { ...shown, following: answer }),
      (failure: unknown) => {
        setIdea((shown) => shown && { ...shown, following: was });
        logError("Could not follow the idea", failure);
        setError(String(failure));
      },
    );
  };

  if (idea === null) return error !== null ? <BoardError error={error} retry={load} email={email} /> : null;
  return (
    <article className="flex flex-col gap-4" data-idea-view={idea.id}>
      <div className="flex items-start gap-3">
        <VoteButton votes={idea.votes} voted={idea.voted} onVote={(voted) => vote(idea.id, idea, voted)} />
        <div className="flex flex-1 flex-col gap-1">
          <h2 className="text-xl font-semibold">{idea.title}</h2>
          <span className="text-sm text-text-muted">
            {idea.status === "fixed" && idea.fixedIn !== null
              ? t("Fixed in {{version}}", { version: idea.fixedIn })
              : t(STATUS_LABELS[idea.status])}{" "}
            · {t("Posted by {{name}}", { name: idea.author.name })}
          </span>
        </div>
        <label className="flex items-center gap-2 text-sm">
          <Switch checked={idea.following} onChange={follow} aria-label={t("Follow by e-mail")} />
          {t("Follow by e-mail")}
        </label>
      </div>
      {error !== null && <BoardError error={error} retry={load} email={email} />}
      <div className="flex flex-col gap-2 text-sm">{paragraphs(idea.description)}</div>
      <ol className="flex flex-col gap-3 border-l border-border pl-4">
        {idea.updates.map((update, index) => (
          <li key={index} className="flex flex-col gap-1 text-sm">
            <span className="font-medium">
              {update.author.name}
              {update.author.team ? ` · ${t("Team")}` : ""}
            </span>
            {update.kind === "reply" ? (
              <div className="flex flex-col gap-1">{paragraphs(update.text)}</div>
            ) : (
              <span className="text-text-muted">
                {t("moved it to")} {t(STATUS_LABELS[update.to])}
              </span>
            )}
          </li>
        ))}
      </ol>
      {me?.team === true && <ReplyForm idea={idea} replied={setIdea} failed={setError} />}
    </article>
  );
}

function ReplyForm({ idea, replied, failed }: { idea: Idea; replied: (idea: Idea) => void; failed: (error: string) => void }) {
  const [text, setText] = useState("");
  const [status, setStatus] = useState<IdeaStatus>(idea.status);
  const [version, setVersion] = useState("");
  const send = () => {
    ideasService.reply(idea.id, text.trim(), status, status === "fixed" && version.trim() !== "" ? version.trim() : null).then(
      (answer) => {
        setText("");
        replied(answer);
      },
      (failure: unknown) => {
        logError("Could not reply", failure);
        failed(String(failure));
      },
    );
  };
  return (
    <div className="flex flex-col gap-2 rounded-lg border border-border p-3">
      <textarea
        aria-label={t("Reply")}
        className="min-h-20 rounded-md border border-border bg-surface p-2 text-sm"
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div className="flex flex-wrap items-center gap-2">
        <Select
          label={t("Status")}
          size="sm"
          value={status}
          options={STATUSES[idea.kind].map((value) => ({ value, label: t(STATUS_LABELS[value]) }))}
          onChange={setStatus}
        />
        {status === "fixed" && (
          <TextInput aria-label={t("Fixed in version")} placeholder="0.7.5" value={version} onChange={(event) => setVersion(event.target.value)} />
        )}
        <Button size="sm" onClick={send}>
          {t("Reply")}
        </Button>
      </div>
    </div>
  );
}
