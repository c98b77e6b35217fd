// The words the board shows for each status.
import { translatable } from "../../frame/i18n/strings";
import type { IdeaStatus } from "../../frame/ideas/ideaRecords";

export const STATUS_LABELS: Record<IdeaStatus, string> = {
  review: translatable("Under review"),
  planned: translatable("Planned"),
  progress: translatable("In progress"),
  shipped: translatable("Shipped"),
  declined: translatable("Declined"),
  confirmed: translatable("Confirmed"),
  fixed: translatable("Fixed"),
  cantReproduce: translatable("Can’t reproduce"),
  notBug: translatable("Not a bug"),
};
