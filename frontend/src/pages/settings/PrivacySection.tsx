// The "Privacy" section: the switch of anonymous error reports with what they
// hold, and the way to the log files.
import { useId, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { FolderFailureLine } from "../../frame/FolderFailureLine";
import { useFolderOpening } from "../../frame/folderOpening";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { LinkButton } from "../../ui/LinkButton";
import { Section } from "../../ui/Section";
import { Switch } from "../../ui/Switch";
import { WhatIsSentDialog } from "./WhatIsSentDialog";

/** The section. */
export function PrivacySection() {
  const { errorReports, setErrorReports, discloseErrorReports, openLogFolder } = useFrame();
  const switchId = useId();
  const [sentOpen, setSentOpen] = useState(false);
  const [openLog, logFailure] = useFolderOpening(openLogFolder);
  return (
    <Section icon="shield-check" title={t("Privacy")}>
      <div className="grid divide-y divide-border xl:grid-cols-2 xl:divide-x xl:divide-y-0">
        <div className="flex items-start justify-between gap-4 px-5 py-4">
          <div>
            <label htmlFor={switchId} className="text-sm font-medium">
              {t("Send anonymous error reports")}
            </label>
            <div className="mt-1">
              <LinkButton
                onClick={() => {
                  setSentOpen(true);
                  // The dialog is the disclosure: once seen, reports may leave.
                  discloseErrorReports();
                }}
              >
                {t("See what is sent")}
              </LinkButton>
            </div>
          </div>
          <Switch id={switchId} checked={errorReports} onChange={setErrorReports} />
        </div>
        <div className="flex flex-col gap-2 px-5 py-4">
          <div className="flex items-start justify-between gap-4">
            <div className="text-sm font-medium">{t("Log files")}</div>
            <Button variant="secondary" size="sm" onClick={openLog}>
              <Icon name="folder-open" />
              {t("Open log folder")}
            </Button>
          </div>
          <FolderFailureLine failure={logFailure} testId="log-folder-failure" />
        </div>
      </div>
      <WhatIsSentDialog open={sentOpen} onClose={() => setSentOpen(false)} />
    </Section>
  );
}
