// The attach button of a new post, which opens the system's file dialog, and
// the files attached so far, each removable.
import { useRef } from "react";
import { t } from "../../frame/i18n/strings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { RemovableChip } from "../../ui/RemovableChip";
import { MOST_ATTACHMENTS, type useAttachments } from "./useAttachments";

export function AttachmentPicker({ attachments }: { attachments: ReturnType<typeof useAttachments> }) {
  const input = useRef<HTMLInputElement>(null);
  const { files, error, add, remove } = attachments;
  return (
    <div className="flex flex-col gap-2">
      <div className="flex flex-wrap items-center gap-2">
        <Button variant="secondary" size="sm" disabled={files.length >= MOST_ATTACHMENTS} onClick={() => input.current?.click()}>
          <Icon name="paperclip" />
          {t("Attach files")}
        </Button>
        <input
          ref={input}
          type="file"
          multiple
          hidden
          aria-label={t("Attach files")}
          onChange={(event) => {
            add(Array.from(event.target.files ?? []));
            // The same file may be picked again after it was removed.
            event.target.value = "";
          }}
        />
        {files.map((file) =>
          file.id === null ? (
            <span key={file.key} className="inline-flex h-8 items-center gap-1.5 px-3 text-sm text-text-muted">
              <Icon name="loader-circle" size={14} className="animate-spin" />
              {t("Uploading {{name}}…", { name: file.name })}
            </span>
          ) : (
            <RemovableChip key={file.key} title={file.name} onRemove={() => remove(file.key)} />
          ),
        )}
      </div>
      {error !== null && <AlertLine>{error}</AlertLine>}
    </div>
  );
}
