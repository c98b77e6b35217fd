// The page "ideas": the ideas board, where the user reads, searches, posts,
// votes on and follows ideas and bug reports. Without a board in this build it
// says so and offers an e-mail instead.
import { useCallback, useEffect, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { useBoardRequest, useIdeasAvailable } from "../../frame/ideas/ideasBoard";
import type { IdeaKind, IdeasMe } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";
import { logError } from "../../frame/log";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { PageColumn } from "../../ui/PageColumn";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { IdeaList } from "./IdeaList";
import { IdeaView } from "./IdeaView";
import { NewIdeaForm } from "./NewIdeaForm";

type View = { page: "list" } | { page: "new"; title: string } | { page: "idea"; id: string };

function emailAnIdea(): void {
  ideasService.emailAnIdea().catch((error: unknown) => logError("Could not open an e-mail", error));
}

/** The page "ideas", mounted afresh at every opening. */
export function IdeasPage() {
  const request = useBoardRequest();
  return <IdeasBoard key={request.counter} />;
}

function IdeasBoard() {
  const frame = useFrame();
  const request = useBoardRequest();
  const available = useIdeasAvailable();
  const [kind, setKind] = useState<IdeaKind>(request.kind);
  const [view, setView] = useState<View>(request.view ?? { page: "list" });
  const [me, setMe] = useState<IdeasMe | null>(null);

  useEffect(() => {
    if (available !== true) return;
    ideasService.me().then(setMe, (error: unknown) => logError("Could not ask who you are on the board", error));
  }, [available]);
  const open = useCallback((id: string) => setView({ page: "idea", id }), []);

  return (
    <PageColumn className="max-w-4xl">
      <div className="mb-6 flex flex-wrap items-center gap-3">
        {request.fromHelp && (
          <Button variant="ghost" size="sm" onClick={() => frame.navigate("help")}>
            <Icon name="arrow-left" />
            {t("Help & Feedback")}
          </Button>
        )}
        <h1 className="text-2xl font-semibold">{t("Ideas board")}</h1>
        <SegmentedControl
          label={t("Board")}
          size="sm"
          value={kind}
          options={[
            { value: "idea", label: t("Ideas"), icon: "lightbulb" },
            { value: "bug", label: t("Bug reports"), icon: "bug" },
          ]}
          onChange={(next) => {
            setKind(next);
            setView({ page: "list" });
          }}
        />
        <span className="flex-1" />
        {view.page !== "list" && (
          <Button variant="secondary" size="sm" onClick={() => setView({ page: "list" })}>
            {t("Back to the list")}
          </Button>
        )}
        {available === true && view.page !== "new" && (
          <Button size="sm" onClick={() => setView({ page: "new", title: "" })}>
            <Icon name="plus" />
            {kind === "bug" ? t("Report a bug") : t("Suggest an idea")}
          </Button>
        )}
      </div>
      {available === false && (
        <div className="flex flex-col items-start gap-3">
          <p>{t("The ideas board opens in a later update. Until then, send us your idea by e-mail.")}</p>
          <Button variant="secondary" onClick={emailAnIdea}>
            <Icon name="mail" />
            {t("Email us an idea")}
          </Button>
        </div>
      )}
      {available === true && view.page === "list" && <IdeaList key={kind} kind={kind} open={open} email={emailAnIdea} />}
      {available === true && view.page === "idea" && <IdeaView id={view.id} me={me} email={emailAnIdea} />}
      {available === true && view.page === "new" && (
        <NewIdeaForm kind={kind} startTitle={view.title} me={me} setMe={setMe} posted={open} email={emailAnIdea} />
      )}
    </PageColumn>
  );
}
