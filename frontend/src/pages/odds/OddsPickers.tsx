// The odds calculator's two pickers: its look (a small drawing and the
// description of each) and its card design (four sample cards of each, or the
// replayer's own). Both close on a choice, an outside click and their dismiss.
import type { ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { Dialog } from "../../ui/Dialog";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";
import { DECKS, LOOKS, deckOf, type Deck, type DeckId, type Look, type LookId } from "./oddsLooks";

const SAMPLE_CARDS = ["As", "Kh", "Qd", "Jc"];

/** A deck's name as the user reads it. */
export function deckName(deck: Deck): string {
  return deck.translated ? t(deck.name) : deck.name;
}

function ActiveMark() {
  return <span className="rounded-full bg-accent px-2 py-0.5 text-xs font-semibold text-white">{t("Active")}</span>;
}

function Choice({ active, onChoose, children }: { active: boolean; onChoose: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={active}
      onClick={onChoose}
      className={cx(
        "flex w-full items-center gap-4 rounded-xl border p-3 text-left hover:bg-surface-raised",
        active ? "border-accent" : "border-border",
      )}
    >
      {children}
    </button>
  );
}

function LookDrawing({ look }: { look: Look }) {
  return (
    <span className="flex h-14 w-24 shrink-0 items-center justify-center rounded-lg" style={{ background: look.page }} aria-hidden>
      <span
        className="relative block h-10 w-20 rounded-[50%]"
        style={{ background: look.felt, border: `${Math.max(2, Math.round(look.railWidth / 3))}px solid ${look.rail}`, boxShadow: look.glow ?? undefined }}
      >
        <span className="absolute top-1/2 left-1/2 h-2 w-8 -translate-x-1/2 -translate-y-1/2 rounded-sm" style={{ background: look.lead }} />
      </span>
    </span>
  );
}

export function LookDialog({ open, look, onChoose, onClose }: { open: boolean; look: LookId; onChoose: (look: LookId) => void; onClose: () => void }) {
  return (
    <Dialog open={open} title={t("Pick your odds calculator")} size="md" onDismiss={onClose} closeButton dismissOnOutsideClick>
      <ul className="flex flex-col gap-2">
        {LOOKS.map((entry) => (
          <li key={entry.id}>
            <Choice active={entry.id === look} onChoose={() => onChoose(entry.id)}>
              <LookDrawing look={entry} />
              <span className="flex flex-1 flex-col">
                <span className="font-semibold">{t(entry.label)}</span>
                <span className="text-sm text-text-muted">{t(entry.description)}</span>
              </span>
              {entry.id === look && <ActiveMark />}
            </Choice>
          </li>
        ))}
      </ul>
    </Dialog>
  );
}

function SampleCards({ deck }: { deck: DeckId }) {
  return (
    <span className="flex shrink-0 gap-1" aria-hidden>
      {SAMPLE_CARDS.map((card) => (
        <CardFace key={card} card={card} width={26} deck={deck} />
      ))}
    </span>
  );
}

export function DeckDialog({
  open,
  deck,
  replayerDeck,
  onChoose,
  onClose,
}: {
  open: boolean;
  /** Null: the replayer's. */
  deck: DeckId | null;
  replayerDeck: DeckId;
  onChoose: (deck: DeckId | null) => void;
  onClose: () => void;
}) {
  return (
    <Dialog open={open} title={t("Pick your cards")} size="md" onDismiss={onClose} closeButton dismissOnOutsideClick>
      <p className="mb-3 text-sm text-text-muted">{t("The cards of the odds calculator only: the replayer and the other pages keep theirs.")}</p>
      <ul className="flex flex-col gap-2">
        <li>
          <Choice active={deck === null} onChoose={() => onChoose(null)}>
            <SampleCards deck={replayerDeck} />
            <span className="flex flex-1 flex-col">
              <span className="font-semibold">{t("Same as the replayer")}</span>
              <span className="text-sm text-text-muted">{t("The deck the replayer uses: {{deck}}.", { deck: deckName(deckOf(replayerDeck)) })}</span>
            </span>
            {deck === null && <ActiveMark />}
          </Choice>
        </li>
        {DECKS.map((entry) => (
          <li key={entry.id}>
            <Choice active={entry.id === deck} onChoose={() => onChoose(entry.id)}>
              <SampleCards deck={entry.id} />
              <span className="flex flex-1 flex-col">
                <span className="font-semibold">{deckName(entry)}</span>
                <span className="text-sm text-text-muted">{t(entry.description)}</span>
              </span>
              {entry.id === deck && <ActiveMark />}
            </Choice>
          </li>
        ))}
      </ul>
    </Dialog>
  );
}
