// One board's list: its filters (status with counts, order, search, own posts)
// and a page of ideas at a time, with more on demand.
import { useCallback, useEffect, useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { STATUSES, type IdeaKind, type IdeaStatus, type IdeaSummary, type IdeasPage, type IdeasSort, type IdeaVote } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";
import { Button } from "../../ui/Button";
import { Select } from "../../ui/Select";
import { Switch } from "../../ui/Switch";
import { TextInput } from "../../ui/TextInput";
import { BoardError } from "./BoardError";
import { STATUS_LABELS } from "./statusLabel";
import { useIdeaVote } from "./useIdeaVote";
import { VoteButton } from "./VoteButton";

const SEARCH_PAUSE_MS = 300;
const REFRESH_MS = 120_000;

interface Filter {
  status: IdeaStatus | null;
  sort: IdeasSort;
  query: string;
  mine: boolean;
}

export function IdeaList({ kind, open, email }: { kind: IdeaKind; open: (id: string) => void; email: () => void }) {
  const [filter, setFilter] = useState<Filter>({ status: null, sort: "top", query: "", mine: false });
  const [typed, setTyped] = useState("");
  const [page, setPage] = useState<IdeasPage | null>(null);
  const [error, setError] = useState<string | null>(null);
  const asked = useRef(0);

  const load = useCallback(
    (cursor: string | null) => {
      const ask = ++asked.current;
      ideasService.list({ kind, ...filter, cursor }).then(
        (answer) => {
          if (ask !== asked.current) return;
          setError(null);
          setPage((shown) => (cursor !== null && shown !== null ? { ...answer, ideas: [...shown.ideas, ...answer.ideas] } : answer));
        },
        (failure: unknown) => {
          if (ask !== asked.current) return;
          logError("Could not read the ideas board", failure);
          setError(String(failure));
        },
      );
    },
    [kind, filter],
  );

  useEffect(() => {
    load(null);
    const timer = setInterval(() => {
      if (!document.hidden) load(null);
    }, REFRESH_MS);
    return () => clearInterval(timer);
  }, [load]);

  useEffect(() => {
    const timer = setTimeout(() => setFilter((shown) => (shown.query === typed ? shown : { ...shown, query: typed })), SEARCH_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [typed]);

  const apply = useCallback((id: string, vote: IdeaVote) => {
    setPage((shown) => shown && { ...shown, ideas: shown.ideas.map((idea) => (idea.id === id ? { ...idea, ...vote } : idea)) });
  }, []);
  const vote = useIdeaVote(apply, setError);

  const statusOptions = [
    { value: "all", label: `${t("All")} · ${page?.counts.all ?? 0}` },
    ...STATUSES[kind].map((status) => ({ value: status, label: `${t(STATUS_LABELS[status])} · ${page?.counts[status] ?? 0}` })),
  ];
  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center gap-3">
        <TextInput
          leadingIcon="search"
          aria-label={t("Search the board")}
          placeholder={t("Search the board")}
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
          className="min-w-56 flex-1"
        />
        <Select
          label={t("Status")}
          size="sm"
          value={filter.status ?? "all"}
          options={statusOptions}
          onChange={(value) => setFilter({ ...filter, status: value === "all" ? null : (value as IdeaStatus) })}
        />
        <Select
          label={t("Order")}
          size="sm"
          value={filter.sort}
          options={[
            { value: "top", label: t("Most votes") },
            { value: "new", label: t("Newest") },
            { value: "updated", label: t("Recently updated") },
          ]}
          onChange={(sort) => setFilter({ ...filter, sort })}
        />
        <label className="flex items-center gap-2 text-sm">
          <Switch checked={filter.mine} onChange={(mine) => setFilter({ ...filter, mine })} aria-label={t("Only mine")} />
          {t("Only mine")}
        </label>
      </div>
      {error !== null && <BoardError error={error} retry={() => load(null)} email={email} />}
      {page !== null && page.ideas.length === 0 && <p className="text-sm text-text-muted">{t("Nothing on the board matches.")}</p>}
      <ul className="flex flex-col gap-2">
        {page?.ideas.map((idea) => <IdeaRow key={idea.id} idea={idea} open={open} vote={vote} />)}
      </ul>
      {page?.nextCursor != null && (
        <Button variant="secondary" size="sm" className="self-center" onClick={() => load(page.nextCursor)}>
          {t("More")}
        </Button>
      )}
    </div>
  );
}

function IdeaRow({ idea, open, vote }: { idea: IdeaSummary; open: (id: string) => void; vote: (id: string, was: IdeaVote, voted: boolean) => void }) {
  return (
    <li className="flex items-start gap-3 rounded-lg border border-border bg-surface-raised p-3" data-idea={idea.id}>
      <VoteButton votes={idea.votes} voted={idea.voted} onVote={(voted) => vote(idea.id, idea, voted)} />
      <button type="button" className="flex min-w-0 flex-1 flex-col items-start gap-1 text-left" onClick={() => open(idea.id)}>
        <span className="font-medium">{idea.title}</span>
        <span className="line-clamp-2 text-sm text-text-muted">{idea.excerpt}</span>
        <span className="text-xs text-text-muted">
          {t(STATUS_LABELS[idea.status])} · {idea.author.name}
          {idea.teamReplies > 0 ? ` · ${t("The team replied")}` : ""}
        </span>
      </button>
    </li>
  );
}
