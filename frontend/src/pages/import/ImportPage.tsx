// The page "import": bringing older hand histories in, what the last import
// did, the past imports with their removal, and one site's data.
import { useCallback, useEffect, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { handsBySite, listImports, removeImport, type ImportSummary, type SiteHands } from "../../frame/import/importCommands";
import { logError } from "../../frame/log";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { Panel } from "../../ui/Panel";
import { SettingsScreenHeader } from "../settings/SettingsScreenHeader";
import { ImportReportView } from "./ImportReportView";
import { ImportsList } from "./ImportsList";
import { SiteDataPanel } from "./SiteDataPanel";

// The imports and the hands of each site, read when the page is shown and
// again after every import, removal, site deletion or read, and change of the
// screen names.
function useImportLists(reloadKey: string) {
  const [imports, setImports] = useState<ImportSummary[] | null>(null);
  const [counts, setCounts] = useState<SiteHands[] | null>(null);
  useEffect(() => {
    let dropped = false;
    listImports().then(
      (list) => !dropped && setImports(list),
      (error: unknown) => logError("Could not list the imports", error),
    );
    handsBySite().then(
      (list) => !dropped && setCounts(list),
      (error: unknown) => logError("Could not count the hands of each site", error),
    );
    return () => {
      dropped = true;
    };
  }, [reloadKey]);
  return { imports, counts };
}

/** The page "import". */
export function ImportPage() {
  const { importer, accounts, dataRefresh, refreshData } = useFrame();
  const { imports, counts } = useImportLists(`${importer.finished} ${dataRefresh} ${accounts.screenNames.join("\n")}`);
  const busy = importer.run.kind === "running";
  const remove = useCallback(
    async (id: number) => {
      try {
        await removeImport(id);
      } catch (error) {
        logError("Could not remove the import", error);
        throw error;
      }
      refreshData();
    },
    [refreshData],
  );
  return (
    <div className="mx-auto max-w-5xl" data-testid="import-page">
      <SettingsScreenHeader icon="folder-input" title={t("Import hands")} />
      {importer.report !== null && <ImportReportView report={importer.report} />}
      <div className="grid gap-6 lg:grid-cols-2">
        <section className="flex flex-col items-center justify-center gap-4 rounded-xl border-2 border-dashed border-border bg-surface p-8 text-center">
          <span className="flex size-12 items-center justify-center rounded-full bg-accent/10 text-accent">
            <Icon name="folder-input" size={24} />
          </span>
          <h2 className="text-lg font-semibold">{t("Bring in your hand histories")}</h2>
          <p className="max-w-sm text-sm text-text-muted">
            {t("PokerStars .txt files, .zip archives or whole folders of them. Choose them here, or drop them anywhere on this window. Only your own hands are kept.")}
          </p>
          <div className="flex gap-2">
            <Button disabled={busy} onClick={() => importer.pick(false)}>
              {t("Choose files")}
            </Button>
            <Button variant="secondary" disabled={busy} onClick={() => importer.pick(true)}>
              {t("Choose a folder")}
            </Button>
          </div>
        </section>
        <div className="flex flex-col gap-6">
          <Panel title={t("Imported hands")}>
            <ImportsList imports={imports} onRemove={remove} />
          </Panel>
          <Panel title={t("A poker site's data")}>
            <SiteDataPanel counts={counts} />
          </Panel>
        </div>
      </div>
    </div>
  );
}
