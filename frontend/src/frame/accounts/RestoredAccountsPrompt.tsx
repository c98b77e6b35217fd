// The question the main window asks after a backup was restored: for each
// account whose hands came back, is it the user's? It cannot be closed; it goes
// away when the last account is answered. While one answer runs, every button
// waits.
import { useState } from "react";
import { RichText } from "../i18n/RichText";
import { t } from "../i18n/strings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog } from "../../ui/Dialog";
import { Icon } from "../../ui/Icon";
import { refusalText } from "./refusal";

export interface RestoredAccountsPromptProps {
  accounts: readonly string[];
  answer: (name: string, mine: boolean) => Promise<void>;
}

/** The prompt while accounts wait for an answer. */
export function RestoredAccountsPrompt({ accounts, answer }: RestoredAccountsPromptProps) {
  const [running, setRunning] = useState<{ name: string; mine: boolean } | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);

  const run = (name: string, mine: boolean) => {
    setRunning({ name, mine });
    setRefusal(null);
    answer(name, mine).then(
      () => setRunning(null),
      (error: unknown) => {
        setRefusal(refusalText(error));
        setRunning(null);
      },
    );
  };

  return (
    <Dialog open={accounts.length > 0} title={t("Whose hands are these?")} size="md">
      <p className="text-sm text-text-muted">
        {t(
          "The backup holds hands played by the accounts below. Tarsk HUD keeps only hands you played yourself, as PokerStars requires: say which of these accounts are yours. The hands of any other are deleted. Until every account is answered, the HUD stays off your tables.",
        )}
      </p>
      <ul className="mt-4 divide-y divide-border rounded-xl border border-border">
        {accounts.map((name) => {
          const mineRuns = running?.name === name && running.mine;
          const notMineRuns = running?.name === name && !running.mine;
          return (
            <li key={name} className="flex flex-wrap items-center justify-between gap-3 px-4 py-3">
              <span className="text-sm">
                <RichText text="Is <bold>{{name}}</bold> you?" values={{ name }} tags={{ bold: (inner) => <strong>{inner}</strong> }} />
              </span>
              <span className="flex gap-2">
                <Button
                  size="sm"
                  disabled={running !== null}
                  aria-label={t("That’s me: {{name}}", { name })}
                  onClick={() => run(name, true)}
                >
                  <Icon name="check" />
                  {mineRuns ? t("Reading your hands…") : t("That’s me")}
                </Button>
                <Button
                  size="sm"
                  variant="secondary"
                  disabled={running !== null}
                  aria-label={t("Not me: delete the hands of {{name}}", { name })}
                  onClick={() => run(name, false)}
                >
                  {notMineRuns ? t("Deleting its hands…") : t("Not me")}
                </Button>
              </span>
            </li>
          );
        })}
      </ul>
      {refusal !== null && <AlertLine className="mt-3">{refusal}</AlertLine>}
    </Dialog>
  );
}
