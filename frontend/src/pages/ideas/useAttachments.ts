// The files of a new post. Each one the user picks is checked first (five at
// most, none over 10 MB, told by its size before a byte of it is read) and
// then uploaded on its own at once; the post carries the ids the board gave.
import { useCallback, useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { ideasService } from "../../frame/ideas/ideasService";
import { logError } from "../../frame/log";

/** The most files one post takes. */
export const MOST_ATTACHMENTS = 5;
/** The largest file the board takes, in bytes (decimal megabytes, as the board counts). */
export const ATTACHMENT_BYTES = 10_000_000;

export interface PickedFile {
  key: number;
  name: string;
  /** The board's id once uploaded; null while on its way. */
  id: string | null;
}

/** Why `file` may not be attached next to `already` others, or null when it may. */
export function attachmentProblem(file: { name: string; size: number }, already: number): string | null {
  if (already >= MOST_ATTACHMENTS) return t("Five files at most.");
  if (file.size > ATTACHMENT_BYTES) return t("{{name}} is over 10 MB.", { name: file.name });
  return null;
}

export function useAttachments() {
  const [files, setFiles] = useState<PickedFile[]>([]);
  const [error, setError] = useState<string | null>(null);
  const nextKey = useRef(0);
  // The live list, for checks made between renders when several files come at once.
  const current = useRef<PickedFile[]>([]);
  const update = (next: PickedFile[]) => {
    current.current = next;
    setFiles(next);
  };

  const add = useCallback((picked: readonly File[]) => {
    setError(null);
    for (const file of picked) {
      const problem = attachmentProblem(file, current.current.length);
      if (problem !== null) {
        setError(problem);
        continue;
      }
      const key = nextKey.current++;
      update([...current.current, { key, name: file.name, id: null }]);
      ideasService.attach(file).then(
        (attachment) => update(current.current.map((each) => (each.key === key ? { ...each, id: attachment.id } : each))),
        (failure: unknown) => {
          logError("Could not attach the file", failure);
          update(current.current.filter((each) => each.key !== key));
          setError(String(failure));
        },
      );
    }
  }, []);

  const remove = useCallback((key: number) => {
    setError(null);
    update(current.current.filter((each) => each.key !== key));
  }, []);

  return {
    files,
    error,
    add,
    remove,
    uploading: files.some((file) => file.id === null),
    ids: files.flatMap((file) => (file.id === null ? [] : [file.id])),
  };
}
