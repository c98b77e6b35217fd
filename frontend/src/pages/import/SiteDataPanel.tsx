// "A poker site's data": deleting one site's hands and stats, and reading a
// site again whose data was deleted.
import { useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import { deleteSiteData, type SiteHands } from "../../frame/import/importCommands";
import { logError } from "../../frame/log";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Dialog } from "../../ui/Dialog";

function DeleteDialog({ open, counts, onClose }: { open: boolean; counts: SiteHands[] | null; onClose: () => void }) {
  const { accounts, refreshData } = useFrame();
  const [chosen, setChosen] = useState<SiteId | null>(null);
  const [deleting, setDeleting] = useState(false);
  const [failed, setFailed] = useState(false);
  const close = () => {
    setChosen(null);
    setFailed(false);
    onClose();
  };
  const remove = () => {
    if (chosen === null) return;
    setDeleting(true);
    setFailed(false);
    deleteSiteData(chosen).then(
      (settings) => {
        accounts.takeSettings(settings);
        setDeleting(false);
        close();
        refreshData();
      },
      (error: unknown) => {
        logError("Could not delete a site's data", error);
        setDeleting(false);
        setFailed(true);
      },
    );
  };
  return (
    <Dialog open={open} title={t("Delete a poker site's data?")} size="md" onDismiss={deleting ? undefined : close} closeButton={!deleting}>
      <div className="flex flex-col gap-4 text-sm">
        <fieldset className="flex flex-col gap-2">
          <legend className="mb-2 font-medium">{t("Choose the site")}</legend>
          {counts === null ? (
            <p className="text-text-muted">{t("Counting the hands…")}</p>
          ) : (
            counts.map((entry) => (
              <label key={entry.site} className="flex items-center gap-2">
                <input type="radio" name="site" checked={chosen === entry.site} disabled={deleting} onChange={() => setChosen(entry.site)} />
                <span className="font-medium">{SITE_NAMES[entry.site]}</span>
                <span className="text-text-muted">{t("{{n}} hands", { n: formatNumber(entry.hands), count: entry.hands })}</span>
              </label>
            ))
          )}
        </fieldset>
        <p>
          {t(
            "This deletes its hands, the stats counted from them, its tournament summaries and imports. Tarsk HUD then stops reading its hand histories, and shows no HUD over its tables, until you read it again. It cannot be undone: back up first if you might want them again.",
          )}
        </p>
        <p className="text-text-muted">{t("Stays: the other sites' data, your notes and labels, and your poker client's hand history files.")}</p>
        {failed && <AlertLine>{t("The site's data could not be deleted. Try again.")}</AlertLine>}
        <div className="flex justify-end gap-2">
          <Button variant="secondary" disabled={deleting} onClick={close}>
            {t("Cancel")}
          </Button>
          <Button variant="danger" disabled={deleting || chosen === null} onClick={remove}>
            {deleting ? t("Deleting…") : chosen === null ? t("Delete") : t("Delete {{site}} data", { site: SITE_NAMES[chosen] })}
          </Button>
        </div>
      </div>
    </Dialog>
  );
}

export function SiteDataPanel({ counts }: { counts: SiteHands[] | null }) {
  const { accounts, readSiteAgain } = useFrame();
  const [open, setOpen] = useState(false);
  const [reading, setReading] = useState<SiteId | null>(null);
  const [failed, setFailed] = useState(false);
  const read = (site: SiteId) => {
    setReading(site);
    setFailed(false);
    readSiteAgain(site).then(
      () => setReading(null),
      () => {
        setReading(null);
        setFailed(true);
      },
    );
  };
  return (
    <div className="flex flex-col gap-3 text-sm">
      <p className="text-text-muted">
        {t("Delete one poker site's hands and stats, and keep the other sites' as they are. Your poker client's hand histories are not touched.")}
      </p>
      {accounts.unreadSites.map((site) => (
        <div key={site} className="flex items-center justify-between gap-3">
          <span>
            <span className="font-medium">{SITE_NAMES[site]}</span> · {t("Not read since its data was deleted")}
          </span>
          <Button variant="secondary" size="sm" disabled={reading !== null} onClick={() => read(site)}>
            {reading === site ? t("Reading…") : t("Read again")}
          </Button>
        </div>
      ))}
      {failed && <AlertLine>{t("The site could not be read again. Try again.")}</AlertLine>}
      <div>
        <Button variant="danger" onClick={() => setOpen(true)}>
          {t("Delete a site's data…")}
        </Button>
      </div>
      <DeleteDialog open={open} counts={counts} onClose={() => setOpen(false)} />
    </div>
  );
}
