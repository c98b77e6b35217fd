// The attach button of a new post, which opens the system's file dialog, and
// the files attached so far, each removable.
import { t } from "../../frame/i18n/strings";
import { MOST_ATTACHMENTS } from "../../frame/ideas/ideaRecords";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { RemovableChip } from "../../ui/RemovableChip";
import type { useAttachments } from "./useAttachments";

export function AttachmentPicker({ attachments }: { attachments: ReturnType<typeof useAttachments> }) {
  const { files, errors, picking, pick, remove } = attachments;
  return (
    <div className="flex flex-col gap-2" data-attachments>
      <div className="flex flex-wrap items-center gap-2">
        <Button variant="secondary" size="sm" disabled={picking || files.length >= MOST_ATTACHMENTS} onClick={pick}>
          <Icon name="paperclip" />
          {t("Attach files")}
        </Button>
        {files.map((file) => (
          <RemovableChip key={file.id} title={file.name} onRemove={() => remove(file.id)} />
        ))}
        {picking && (
          <span className="inline-flex items-center gap-1.5 text-sm text-text-muted">
            <Icon name="loader-circle" size={14} className="animate-spin" />
            {t("Uploading the files…")}
          </span>
        )}
      </div>
      {errors.map((error) => (
        <AlertLine key={error}>{error}</AlertLine>
      ))}
    </div>
  );
}
