// The EP … BB column headers of the statistics tables: each a button that
// shows that position's hands when the page can show hands.
import { t } from "../../frame/i18n/strings";
import { HANDS_POSITION, POSITION_KEYS } from "./heroStatistics";
import { POSITION_NAMES, POSITION_SHORT } from "./positionTexts";

export function PositionHeaders({ onShowHands }: { onShowHands?: (position: string) => void }) {
  return POSITION_KEYS.map((position) => (
    <th key={position} className="px-2 py-1 text-right font-medium">
      {onShowHands === undefined ? (
        POSITION_SHORT[position]
      ) : (
        <button
          type="button"
          className="hover:text-text hover:underline"
          title={t("{{position}}: show these hands", { position: t(POSITION_NAMES[position]) })}
          onClick={() => onShowHands(HANDS_POSITION[position])}
        >
          {POSITION_SHORT[position]}
        </button>
      )}
    </th>
  ));
}
