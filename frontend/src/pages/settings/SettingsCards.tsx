// The cards at the top of Settings that lead to the other screens and pages that
// configure the application. A card shows once what it opens is there.
import { useFrame } from "../../frame/FrameContext";
import { t, translatable } from "../../frame/i18n/strings";
import type { PageId } from "../../frame/pages/pageTable";
import { Icon, type IconName } from "../../ui/Icon";

interface Card {
  /** The page the card opens, or "replayer" for the replay window on its example hand. */
  id: PageId | "replayer";
  title: string;
  detail: string;
  icon: IconName;
  /** A screen inside Settings (chevron) or a page of its own (outward arrow). */
  inside: boolean;
}

const SETTINGS_CARDS: readonly Card[] = [
  { id: "hud-layout", title: translatable("Table layout"), detail: translatable("Where the panels sit, and your seat"), icon: "layout-grid", inside: true },
  { id: "import", title: translatable("Import hands"), detail: translatable("Bring older hands in, or take them out"), icon: "folder-input", inside: true },
  { id: "settings-data", title: translatable("Your data"), detail: translatable("Back up, restore or start again"), icon: "database", inside: true },
  { id: "hud-customize", title: translatable("Customize the HUD"), detail: translatable("Its look, its stats and their colors"), icon: "sliders-horizontal", inside: false },
  { id: "sites", title: translatable("Poker sites"), detail: translatable("Your accounts, and the HUD over your tables"), icon: "plug", inside: false },
  { id: "replayer", title: translatable("Table design (Replayer)"), detail: translatable("Its settings, tried on an example hand"), icon: "spade", inside: false },
];

/** The grid of cards whose screens are there, with the divider under it; nothing when none is. */
export function SettingsCards() {
  const { isBuilt, navigate, replay } = useFrame();
  const cards = SETTINGS_CARDS.filter((card) => card.id === "replayer" || isBuilt(card.id));
  if (cards.length === 0) return null;
  return (
    <>
      <div className="grid gap-3 sm:grid-cols-2 xl:grid-cols-3">
        {cards.map((card) => (
          <button
            key={card.id}
            type="button"
            onClick={() => (card.id === "replayer" ? replay("example") : navigate(card.id))}
            data-settings-card={card.id}
            className="flex items-center gap-3 rounded-xl border border-border bg-surface p-4 text-left transition-colors hover:bg-surface-raised"
          >
            <span className="flex size-10 shrink-0 items-center justify-center rounded-lg bg-accent/10 text-accent">
              <Icon name={card.icon} size={20} />
            </span>
            <span className="min-w-0 flex-1">
              <span className="block text-sm font-semibold">{t(card.title)}</span>
              <span className="block truncate text-sm text-text-muted">{t(card.detail)}</span>
            </span>
            <Icon name={card.inside ? "chevron-right" : "arrow-up-right"} className="shrink-0 text-text-muted" />
          </button>
        ))}
      </div>
      <hr className="my-8 border-border" />
    </>
  );
}
