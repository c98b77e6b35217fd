// A note that keeps itself as the user types: a change is saved once the user
// has paused, at once when asked (leaving the field, a key), and never twice at
// the same time. Text that differs from the kept note only by blanks at its
// ends counts as unchanged. The editor of the Players page and the HUD's note
// editor share it.

export type AutosaveState = "kept" | "dirty" | "saving" | "saved" | "failed";

export interface AutosaveOptions {
  kept: string;
  save: (text: string) => Promise<unknown>;
  delayMs: number;
  savedShownMs: number;
  onState: (state: AutosaveState) => void;
}

const same = (a: string, b: string) => a.trim() === b.trim();

export class NoteAutosave {
  private kept: string;
  private edited: string;
  private state: AutosaveState = "kept";
  private timer: ReturnType<typeof setTimeout> | null = null;
  private savedTimer: ReturnType<typeof setTimeout> | null = null;
  private saving = false;
  private ended = false;

  constructor(private readonly options: AutosaveOptions) {
    this.kept = options.kept;
    this.edited = options.kept;
  }

  /** The user changed the text. */
  change(text: string): void {
    this.edited = text;
    this.cancelTimer();
    if (this.saving) {
      this.startTimer();
      return;
    }
    if (same(text, this.kept)) this.set("kept");
    else {
      this.set("dirty");
      this.startTimer();
    }
  }

  /** Saves now, unless a save runs or nothing changed. */
  flush(): void {
    this.cancelTimer();
    if (this.saving || same(this.edited, this.kept)) return;
    const sent = this.edited;
    this.saving = true;
    this.set("saving");
    this.options.save(sent).then(
      () => {
        this.saving = false;
        this.kept = sent;
        if (this.ended) return;
        if (!same(this.edited, sent)) {
          if (this.timer === null) this.flush();
          else this.set("dirty");
          return;
        }
        this.set("saved");
        this.savedTimer = setTimeout(() => {
          this.savedTimer = null;
          if (this.state === "saved") this.set("kept");
        }, this.options.savedShownMs);
      },
      () => {
        this.saving = false;
        if (!this.ended) this.set("failed");
      },
    );
  }

  /**
   * The stored note changed elsewhere: an editor with nothing of its own
   * unsaved takes it; answers the text the editor should now show, or null
   * when the editor keeps its own.
   */
  stored(text: string): string | null {
    if ((this.state !== "kept" && this.state !== "saved") || text === this.edited) return null;
    this.kept = text;
    this.edited = text;
    return text;
  }

  /** The editor goes away: unsaved changes are saved once. */
  end(): void {
    this.cancelTimer();
    if (this.savedTimer !== null) clearTimeout(this.savedTimer);
    if (!this.saving && !same(this.edited, this.kept)) this.flush();
    this.ended = true;
  }

  private set(state: AutosaveState): void {
    this.state = state;
    if (!this.ended) this.options.onState(state);
  }

  private startTimer(): void {
    this.timer = setTimeout(() => {
      this.timer = null;
      this.flush();
    }, this.options.delayMs);
  }

  private cancelTimer(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
