// The page "settings-data", "Your data": where the data folder is, and the
// whole data backed up, restored or deleted. After a restore or a deletion
// the whole front-end loads again, back on this page, which then says what
// happened.
import { useState } from "react";
import { backUpData, backupStamp } from "../../frame/dataCommands";
import { useFrame } from "../../frame/FrameContext";
import { RichText } from "../../frame/i18n/RichText";
import { pageReload, t } from "../../frame/i18n/strings";
import { storeReopenPage } from "../../frame/reopenPage";
import { windowStore } from "../../frame/stores/stores";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { SettingRow } from "../../ui/SettingRow";
import { SettingsScreenHeader } from "../settings/SettingsScreenHeader";
import { DeleteAllDialog } from "./DeleteAllDialog";
import { RestoreDialog } from "./RestoreDialog";
import { storeDataNotice, summaryLine, takeDataNotice, type DataNotice } from "./dataTexts";
import { FolderFailureLine } from "../../frame/FolderFailureLine";
import { useFolderOpening } from "../../frame/folderOpening";

type Backup = { kind: "idle" } | { kind: "working" } | { kind: "saved"; folder: string } | { kind: "failed" };

// Taken once per load of the front-end: the notice is for the first visit only.
const load = windowStore.part("data notice of this load", () => ({ notice: undefined as DataNotice | null | undefined }));
function noticeOnce(): DataNotice | null {
  if (load.notice === undefined) {
    load.notice = takeDataNotice();
    return load.notice;
  }
  return null;
}

function reloadWith(notice: DataNotice) {
  storeDataNotice(notice);
  storeReopenPage("settings-data");
  pageReload.now();
}

function BackupDetail({ backup }: { backup: Backup }) {
  if (backup.kind === "saved")
    return (
      <span data-testid="backup-saved">
        <RichText
          text="Saved to <path>{{folder}}</path>"
          values={{ folder: backup.folder }}
          tags={{ path: (inner) => <span className="font-mono break-all text-text">{inner}</span> }}
        />
      </span>
    );
  if (backup.kind === "failed") return <AlertLine>{t("The backup could not be saved. Try another folder.")}</AlertLine>;
  return <>{t("Copies your data to a folder you choose, such as a USB stick or a new computer.")}</>;
}

function NoticeLine({ notice }: { notice: DataNotice }) {
  return (
    <p role="status" className="mb-6 flex items-start gap-2 rounded-xl border border-border bg-surface px-5 py-4 text-sm" data-testid="data-notice">
      <Icon name="circle-check" size={18} className="mt-0.5 shrink-0 text-positive" />
      <span>
        {notice === "restored"
          ? t("The backup was restored: its hands and settings have taken the place of what was here. What was here before is kept in the data folder, under backups.")
          : t("All data was deleted. Tarsk HUD starts again as on the first launch.")}
      </span>
    </p>
  );
}

/** The page "settings-data". */
export function DataPage() {
  const { dataSummary, openDataFolder } = useFrame();
  const [openData, dataFailure] = useFolderOpening(openDataFolder);
  const [notice] = useState(noticeOnce);
  const [backup, setBackup] = useState<Backup>({ kind: "idle" });
  const [restoring, setRestoring] = useState(false);
  const [deleting, setDeleting] = useState(false);

  const backUp = () => {
    setBackup({ kind: "working" });
    backUpData(backupStamp()).then(
      (folder) => setBackup(folder === null ? { kind: "idle" } : { kind: "saved", folder }),
      () => setBackup({ kind: "failed" }),
    );
  };

  const where = t("Where Tarsk HUD keeps your settings and its database: one file, built into the app, with nothing to install. All of it stays on this computer.");
  return (
    <div className="mx-auto max-w-5xl" data-testid="data-page">
      <SettingsScreenHeader icon="database" title={t("Your data")} />
      {notice !== null && <NoticeLine notice={notice} />}
      <div className="divide-y divide-border rounded-xl border border-border bg-surface">
        <SettingRow
          label={t("Data folder")}
          hint={
            <>
              {dataSummary !== null && (
                <span className="block font-medium text-text" data-testid="data-summary">
                  {summaryLine(dataSummary)}
                </span>
              )}
              {where}
              <FolderFailureLine failure={dataFailure} testId="data-folder-failure" />
            </>
          }
        >
          <Button variant="secondary" onClick={openData}>
            <Icon name="folder-open" />
            {t("Open data folder")}
          </Button>
        </SettingRow>
        <SettingRow label={t("Back up")} hint={<BackupDetail backup={backup} />}>
          <Button variant="secondary" disabled={backup.kind === "working"} onClick={backUp}>
            <Icon name="save" />
            {backup.kind === "working" ? t("Backing up…") : t("Back up…")}
          </Button>
        </SettingRow>
        <SettingRow label={t("Restore")} hint={t("Brings back a backup: its hands and settings take the place of what is here now.")}>
          <Button variant="secondary" onClick={() => setRestoring(true)}>
            <Icon name="rotate-ccw" />
            {t("Restore…")}
          </Button>
        </SettingRow>
        <SettingRow label={t("Delete all data")} hint={t("Start again as on the first launch. Your poker client's hand histories are not touched.")}>
          <Button variant="danger" onClick={() => setDeleting(true)}>
            <Icon name="trash" />
            {t("Delete all data…")}
          </Button>
        </SettingRow>
      </div>
      <RestoreDialog open={restoring} onClose={() => setRestoring(false)} onRestored={() => reloadWith("restored")} />
      <DeleteAllDialog open={deleting} onClose={() => setDeleting(false)} onDeleted={() => reloadWith("deleted")} />
    </div>
  );
}
