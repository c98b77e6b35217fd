// The "Hand histories" item of a site: the folder where its hand histories were
// found, or the way to point at it; for a site whose data was deleted, the way
// to have its hands read again.
import { useState } from "react";
import { t } from "../../frame/i18n/strings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { SiteItem } from "./SiteItem";
import { STEPS, type ItemState } from "./siteRowRules";
import type { SiteCheck } from "../../frame/frameShapes";

export interface HandHistoriesItemProps {
  check: SiteCheck;
  state: ItemState;
  unread: boolean;
  onLocate: () => void;
  /** Reads the site again; rejects when that failed. */
  onReadAgain: () => Promise<void>;
}

/** The item. */
export function HandHistoriesItem({ check, state, unread, onLocate, onReadAgain }: HandHistoriesItemProps) {
  const [reading, setReading] = useState(false);
  const [failed, setFailed] = useState(false);

  const readAgain = () => {
    setReading(true);
    setFailed(false);
    onReadAgain().then(
      () => setReading(false),
      () => {
        setReading(false);
        setFailed(true);
      },
    );
  };

  if (unread) {
    return (
      <SiteItem
        icon="folder"
        title={t(STEPS.handHistories)}
        state="needed"
        text={t("Not read since its data was deleted")}
        action={
          <Button variant="secondary" size="sm" disabled={reading} onClick={readAgain}>
            <Icon name="refresh-cw" />
            {reading ? t("Reading…") : t("Read again")}
          </Button>
        }
      >
        {failed ? <AlertLine>{t("The site could not be read again. Try again.")}</AlertLine> : undefined}
      </SiteItem>
    );
  }

  const folder = check.handHistoryPath ?? null;
  return (
    <SiteItem
      icon="folder"
      title={t(STEPS.handHistories)}
      state={state}
      text={
        <>
          {state === "checking" && t("Checking…")}
          {state !== "checking" && folder === null && t("Not found.")}
          {folder !== null && (
            <span className="block font-mono text-xs break-all" title={folder}>
              {folder}
            </span>
          )}
          {check.otherLanguage === true && (
            <span className="mt-1 block">{t("Saved in another language: Tarsk HUD reads hand histories written in English only.")}</span>
          )}
        </>
      }
      action={
        state === "needed" ? (
          <Button variant="secondary" size="sm" onClick={onLocate}>
            <Icon name="folder-open" />
            {t("Choose the folder")}
          </Button>
        ) : undefined
      }
    />
  );
}
