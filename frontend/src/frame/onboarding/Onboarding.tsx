// The first-run set-up, over the frame until it completes: where the poker
// sites' hands were found, the HUD's look ("HUD Customization"), and what
// error reports are, with their switch. Completing it stores "onboarded" and
// the look chosen in one change.
import { useEffect, useState } from "react";
import { readHudLook, type HudLook } from "../../hud/look";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { Icon } from "../../ui/Icon";
import { Switch } from "../../ui/Switch";
import { t, translatable } from "../i18n/strings";
import { SITE_NAMES } from "../siteNames";
import type { SiteCheck } from "../frameShapes";
import { HudStep } from "./HudStep";
import { ThemeQuickSwitch } from "./ThemeQuickSwitch";

const STEPS = [translatable("Your poker sites"), translatable("HUD Customization"), translatable("Error reports")] as const;

export interface OnboardingProps {
  initialLook: unknown;
  siteChecks: readonly SiteCheck[];
  errorReports: boolean;
  setErrorReports: (on: boolean) => void;
  /** Called once the error reports step has been shown. */
  discloseErrorReports: () => void;
  onDone: (look: HudLook) => void;
}

function SitesStep({ siteChecks }: { siteChecks: readonly SiteCheck[] }) {
  return (
    <div className="flex flex-col gap-3">
      <p className="text-sm text-text-muted">
        {t("Tarsk HUD reads the hand histories your poker clients write. Here is what it found on this computer; Poker sites shows more, and lets you point to a folder it did not find.")}
      </p>
      <ul className="flex flex-col gap-1.5">
        {siteChecks.map((check) => (
          <li key={check.site} className="flex items-center gap-2 text-sm" data-onboarding-site={check.site}>
            <Icon
              name={check.handHistory === "ok" ? "circle-check" : "circle-alert"}
              size={16}
              className={check.handHistory === "ok" ? "text-positive" : "text-text-muted"}
            />
            <span className="font-medium">{SITE_NAMES[check.site]}</span>
            <span className="text-text-muted">{check.handHistory === "ok" ? t("Hand histories found") : t("Not found yet")}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}

function ReportsStep({ on, set, disclose }: { on: boolean; set: (on: boolean) => void; disclose: () => void }) {
  useEffect(disclose, [disclose]);
  return (
    <div className="flex flex-col gap-3">
      <p className="text-sm text-text-muted">
        {t("When something goes wrong, Tarsk HUD can send an anonymous error report: the shape of what went wrong, never a hand, a name or a card. Reports help us fix problems before you meet them again.")}
      </p>
      <label className="flex items-center justify-between gap-3 rounded-lg border border-border p-3 text-sm">
        {t("Send anonymous error reports")}
        <Switch checked={on} onChange={set} aria-label={t("Send anonymous error reports")} />
      </label>
      <p className="text-xs text-text-muted">{t("You can change this any time in Settings, under Privacy.")}</p>
    </div>
  );
}

/** The set-up dialog. */
export function Onboarding(props: OnboardingProps) {
  const [step, setStep] = useState(0);
  const [look, setLook] = useState<HudLook>(() => readHudLook(props.initialLook));
  const last = step === STEPS.length - 1;
  return (
    <Dialog open title={t(STEPS[step])} step={{ current: step + 1, total: STEPS.length }} size="xl" headerAction={<ThemeQuickSwitch />}>
      <div data-onboarding-step={step}>
        {step === 0 && <SitesStep siteChecks={props.siteChecks} />}
        {step === 1 && <HudStep look={look} setLook={setLook} />}
        {step === 2 && <ReportsStep on={props.errorReports} set={props.setErrorReports} disclose={props.discloseErrorReports} />}
      </div>
      <DialogFooter>
        {step === 1 && <p className="mr-auto self-center text-xs text-text-muted">{t("You can change this any time on the Customize page.")}</p>}
        {step > 0 && (
          <Button variant="secondary" onClick={() => setStep(step - 1)}>
            {t("Back")}
          </Button>
        )}
        <Button onClick={() => (last ? props.onDone(look) : setStep(step + 1))}>{last ? t("Start using Tarsk HUD") : t("Continue")}</Button>
      </DialogFooter>
    </Dialog>
  );
}
