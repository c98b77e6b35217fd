// The files of a new post. The user picks them in the system's file dialog;
// the back end checks each one (five at most, none over 10 MB, told by its
// size before it is read) and uploads it on its own at once. The post carries
// the ids the board gave; a file the user removes again is left out of it.
import { useCallback, useRef, useState } from "react";
import { MOST_ATTACHMENTS, type IdeaAttachment } from "../../frame/ideas/ideaRecords";
import { ideasService } from "../../frame/ideas/ideasService";
import { logError } from "../../frame/log";

export function useAttachments() {
  const [files, setFiles] = useState<IdeaAttachment[]>([]);
  const [errors, setErrors] = useState<string[]>([]);
  const [picking, setPicking] = useState(false);
  // The live list, for the room left when a pick ends after other changes.
  const current = useRef<IdeaAttachment[]>([]);
  const update = (next: IdeaAttachment[]) => {
    current.current = next;
    setFiles(next);
  };

  const pick = useCallback(() => {
    setErrors([]);
    setPicking(true);
    ideasService
      .pickAttachments(MOST_ATTACHMENTS - current.current.length)
      .then(
        (picked) => {
          update([...current.current, ...picked.flatMap((each) => (each.attachment === null ? [] : [each.attachment]))]);
          setErrors(picked.flatMap((each) => (each.error === null ? [] : [`${each.name}: ${each.error}`])));
        },
        (failure: unknown) => {
          logError("Could not attach the files", failure);
          setErrors([String(failure)]);
        },
      )
      .finally(() => setPicking(false));
  }, []);

  const remove = useCallback((id: string) => {
    setErrors([]);
    update(current.current.filter((each) => each.id !== id));
  }, []);

  return { files, errors, picking, pick, remove, ids: files.map((file) => file.id) };
}
