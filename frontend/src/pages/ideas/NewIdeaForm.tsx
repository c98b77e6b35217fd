// A new idea or bug report: its title and text, the similar ones already on
// the board (a vote for one of them may do instead), its files, the name
// shown on the board when the user has none yet, and whether to follow it by
// e-mail. A bug report shows the system it is sent with.
import { useEffect, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import type { IdeaKind, IdeaSummary, IdeasMe } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";
import { Button } from "../../ui/Button";
import { Switch } from "../../ui/Switch";
import { TextInput } from "../../ui/TextInput";
import { AttachmentPicker } from "./AttachmentPicker";
import { BoardError } from "./BoardError";
import { useAttachments } from "./useAttachments";

const SIMILAR_PAUSE_MS = 400;

/** The screen's scale in percent, as a bug report carries it; null when the display tells none. */
function screenScale(): number | null {
  return window.devicePixelRatio > 0 ? Math.round(window.devicePixelRatio * 100) : null;
}

/** The system a bug report is made with, as one line: the app's version, the operating system, the scale. */
export function systemLine(version: string | null, os: string | null, scale: number | null): string {
  return [version === null ? null : `Tarsk HUD ${version}`, os, scale === null ? null : `${scale} %`].filter((part) => part !== null).join(" · ");
}

/** The operating-system text the board's requests carry, for a bug report; null until known and for ideas. */
function useSystemName(kind: IdeaKind): string | null {
  const [os, setOs] = useState<string | null>(null);
  useEffect(() => {
    if (kind !== "bug") return;
    let live = true;
    ideasService.os().then(
      (name) => live && setOs(name),
      (failure: unknown) => logError("Could not tell the operating system", failure),
    );
    return () => {
      live = false;
    };
  }, [kind]);
  return kind === "bug" ? os : null;
}

export function NewIdeaForm({
  kind,
  startTitle,
  me,
  setMe,
  posted,
  email,
}: {
  kind: IdeaKind;
  startTitle: string;
  me: IdeasMe | null;
  setMe: (me: IdeasMe) => void;
  posted: (id: string) => void;
  email: () => void;
}) {
  const [title, setTitle] = useState(startTitle);
  const [description, setDescription] = useState("");
  const [name, setName] = useState(me?.name ?? "");
  const [follow, setFollow] = useState(true);
  const [similar, setSimilar] = useState<IdeaSummary[]>([]);
  const [error, setError] = useState<string | null>(null);
  const asksName = me === null || me.name === null;
  const attachments = useAttachments();
  const { version } = useFrame();
  const os = useSystemName(kind);

  useEffect(() => {
    if (title.trim().length < 3) {
      setSimilar([]);
      return;
    }
    const timer = setTimeout(() => {
      ideasService.similar(kind, title, description).then(setSimilar, (failure: unknown) => logError("Could not find similar ideas", failure));
    }, SIMILAR_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [kind, title, description]);

  const ready =
    title.trim().length >= 5 && description.trim().length >= 10 && (!asksName || name.trim().length >= 3) && !attachments.picking;
  const post = async () => {
    try {
      if (asksName && name.trim() !== (me?.name ?? "")) setMe(await ideasService.setName(name.trim()));
      const scale = kind === "bug" ? screenScale() : null;
      const idea = await ideasService.post({ kind, title: title.trim(), description: description.trim(), attachmentIds: attachments.ids, follow, scale });
      posted(idea.id);
    } catch (failure) {
      logError("Could not post the idea", failure);
      setError(String(failure));
    }
  };

  return (
    <form
      className="flex flex-col gap-3"
      onSubmit={(event) => {
        event.preventDefault();
        if (ready) void post();
      }}
    >
      <TextInput aria-label={t("Title")} placeholder={t("Title")} maxLength={80} value={title} onChange={(event) => setTitle(event.target.value)} />
      <textarea
        aria-label={t("Describe it")}
        placeholder={t("Describe it")}
        maxLength={5000}
        className="min-h-32 rounded-md border border-border bg-surface p-2 text-sm"
        value={description}
        onChange={(event) => setDescription(event.target.value)}
      />
      {similar.length > 0 && (
        <div className="flex flex-col gap-1 text-sm">
          <span className="text-text-muted">{t("Already on the board")}</span>
          <ul className="flex flex-col gap-1">
            {similar.map((idea) => (
              <li key={idea.id}>
                {idea.title} · {idea.votes}
              </li>
            ))}
          </ul>
        </div>
      )}
      <AttachmentPicker attachments={attachments} />
      {kind === "bug" && (
        <p className="text-sm text-text-muted" data-system-line>
          {t("Sent with the report: {{system}}", { system: systemLine(version, os, screenScale()) })}
        </p>
      )}
      {asksName && (
        <TextInput aria-label={t("Your name on the board")} placeholder={t("Your name on the board")} maxLength={24} value={name} onChange={(event) => setName(event.target.value)} />
      )}
      <label className="flex items-center gap-2 text-sm">
        <Switch checked={follow} onChange={setFollow} aria-label={t("Follow by e-mail")} />
        {t("Follow by e-mail")}
      </label>
      {error !== null && <BoardError error={error} retry={() => void post()} email={email} />}
      <Button type="submit" disabled={!ready} className="self-start">
        {kind === "bug" ? t("Report the bug") : t("Post the idea")}
      </Button>
    </form>
  );
}
