// GGPoker on the Poker sites page. No folder of GGPoker's is watched: its hand
// histories are downloaded from the site and imported, so its row only says so
// and leads to the Import hands page. It has no HUD and no account to confirm
// (GGPoker calls the user "Hero" in every hand).
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { SITE_NAMES } from "../../frame/siteNames";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { SiteItem } from "./SiteItem";
import { STEPS } from "./siteRowRules";

/** The row. */
export function GgpokerRow() {
  const { navigate } = useFrame();
  const siteName = SITE_NAMES.ggpoker;
  return (
    <section aria-label={siteName} className="rounded-xl border border-border bg-surface">
      <div className="flex min-h-14 w-full items-center gap-3 px-4 py-2">
        <Icon name="download" size={18} className="shrink-0 text-text-muted" />
        <span className="shrink-0 text-sm font-semibold">{siteName}</span>
        <span className="rounded-full bg-contrast/5 px-2 py-0.5 text-xs font-medium text-text-muted">{t("Import only")}</span>
        <span className="min-w-0 flex-1 truncate text-sm text-text-muted">{t("No folder is watched")}</span>
      </div>
      <div className="border-t border-border">
        <SiteItem
          icon="folder"
          title={t(STEPS.handHistories)}
          text={t("GGPoker’s hand histories are not read from a folder: download them from GGPoker, then import the files or their .zip archive here. No HUD shows over GGPoker’s tables.")}
          action={
            <Button variant="secondary" size="sm" onClick={() => navigate("import")}>
              <Icon name="download" />
              {t("Import hands")}
            </Button>
          }
        />
      </div>
    </section>
  );
}
