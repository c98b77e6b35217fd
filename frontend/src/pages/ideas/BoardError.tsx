// A sentence of the board, with another try and the e-mail way out when the
// board is out of reach.
import { t } from "../../frame/i18n/strings";
import { mayTryAgain } from "../../frame/ideas/ideaRecords";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";

export function BoardError({ error, retry, email }: { error: string; retry: () => void; email: () => void }) {
  return (
    <div className="flex flex-col gap-2" role="alert">
      <AlertLine>{error}</AlertLine>
      {mayTryAgain(error) && (
        <div className="flex gap-2">
          <Button size="sm" variant="secondary" onClick={retry}>
            {t("Try again")}
          </Button>
          <Button size="sm" variant="ghost" onClick={email}>
            {t("Email us instead")}
          </Button>
        </div>
      )}
    </div>
  );
}
