// The "Poker client" item of a site: whether the site's client was found on
// this computer (and in which Wine prefix, for a Windows client run under
// Wine), and the way to point at it when it was not.
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { SiteItem } from "./SiteItem";
import { STEPS, type ItemState } from "./siteRowRules";

export interface PokerClientItemProps {
  siteName: string;
  state: ItemState;
  /** The Wine prefix the site was found in, when it was. */
  winePrefix?: string;
  onLocate: () => void;
}

const TEXTS: Record<ItemState, string> = {
  checking: translatable("Checking…"),
  done: translatable("Found on this computer."),
  needed: translatable("Not found on this computer."),
};

/** The item. */
export function PokerClientItem({ siteName, state, winePrefix, onLocate }: PokerClientItemProps) {
  return (
    <SiteItem
      icon="laptop"
      title={t(STEPS.client)}
      state={state}
      text={
        <>
          {t(TEXTS[state])}
          {winePrefix !== undefined && state !== "checking" && (
            <span className="mt-1 block">
              {t("In the Wine prefix")}{" "}
              <span className="font-mono text-xs break-all" title={winePrefix}>
                {winePrefix}
              </span>
            </span>
          )}
        </>
      }
      action={
        state === "needed" ? (
          <Button variant="secondary" size="sm" onClick={onLocate}>
            <Icon name="folder-search" />
            {t("Locate {{site}}", { site: siteName })}
          </Button>
        ) : undefined
      }
    />
  );
}
