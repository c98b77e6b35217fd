// The first run's "HUD Customization" step: the sample player's panel close up,
// the same panel at its actual size on a table, and the customizer, each
// brought in by its caption.
import { useState, type ReactNode } from "react";
import { Customizer, type CustomizerState } from "../../pages/hud/Customizer";
import { HudPanel } from "../../hud/HudPanel";
import type { HudLook } from "../../hud/look";
import { bandsForTableSize, samplePlayerView } from "../../hud/catalogue";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { useElementSize } from "../../ui/useElementSize";
import { t, translatable } from "../i18n/strings";
import { useIntro } from "./useIntro";

export const INTRO_CAPTIONS = [
  translatable("This is how your HUD looks:"),
  translatable("And this is its actual size, at the table:"),
  translatable("You can customize it here:"),
] as const;

function Part({ index, shown, className, children }: { index: number; shown: number; className?: string; children: ReactNode }) {
  const visible = index < shown;
  return (
    <section
      data-intro-part={index}
      data-shown={visible || undefined}
      aria-hidden={!visible || undefined}
      className={cx("flex flex-col gap-2 transition-opacity duration-500 motion-reduce:transition-none", visible ? "opacity-100" : "invisible opacity-0", className)}
    >
      <p className="text-sm font-medium">{t(INTRO_CAPTIONS[index])}</p>
      {children}
    </section>
  );
}

const CLOSE_UP = 2;

/** The panel twice its size, or as large as its box allows. */
function CloseUp({ children }: { children: ReactNode }) {
  const area = useElementSize<HTMLDivElement>();
  const panel = useElementSize<HTMLDivElement>();
  const scale = area.measured && panel.measured && panel.width > 0 ? Math.min(CLOSE_UP, area.width / panel.width) : 1;
  return (
    <div className="rounded-lg border border-border bg-surface-raised p-4">
      <div ref={area.box} className="flex justify-center overflow-hidden" style={{ height: panel.height * scale }}>
        <div style={{ transform: `scale(${scale})`, transformOrigin: "top center" }}>
          <div ref={panel.box} className="w-max">
            {children}
          </div>
        </div>
      </div>
    </div>
  );
}

export function HudStep({ look, setLook }: { look: HudLook; setLook: (look: HudLook) => void }) {
  const [state, setState] = useState<CustomizerState>({ forTables: "all", bandsSize: 6 });
  const intro = useIntro(INTRO_CAPTIONS.length);
  const player = samplePlayerView();
  const bands = bandsForTableSize(look, 6);
  return (
    <div className="relative">
      {intro.shown < INTRO_CAPTIONS.length && (
        <Button variant="ghost" size="sm" onClick={intro.skip} className="absolute -top-1.5 right-0">
          {t("Skip intro")}
        </Button>
      )}
      <div className="grid gap-6 md:grid-cols-[minmax(0,18rem)_1fr]">
        <div className="flex min-w-0 flex-col gap-6">
          <Part index={0} shown={intro.shown}>
            <CloseUp>
              <HudPanel player={player} look={look} bands={bands} />
            </CloseUp>
          </Part>
          <Part index={1} shown={intro.shown}>
            <div className="flex flex-col items-center gap-2 overflow-x-auto rounded-xl bg-felt px-4 py-5">
              <div className="flex h-[58px] w-[194px] max-w-full flex-col items-center justify-center rounded-lg bg-seat-plate text-xs leading-tight text-seat-plate-text">
                <span className="font-semibold">{player.name}</span>
                <span className="text-seat-plate-muted">$102.40</span>
              </div>
              <HudPanel player={player} look={look} bands={bands} />
            </div>
          </Part>
        </div>
        <Part index={2} shown={intro.shown} className="min-w-0">
          <div className="max-h-[50vh] overflow-y-auto rounded-lg border border-border p-3">
            <Customizer look={look} onChange={setLook} state={state} onState={setState} />
          </div>
        </Part>
      </div>
    </div>
  );
}
