// The labels, colours and explanations of the three speed levels.
import { translatable } from "../../frame/i18n/strings";
import type { IconName } from "../../ui/Icon";
import type { SpeedLevel } from "./speedLevels";

export interface LevelLook {
  label: string;
  /** The text colour class of the level. */
  tone: string;
  /** The fill colour class of the level's band on the gauge. */
  fill: string;
  icon: IconName;
  explanation: string;
}

export const LEVELS: Record<SpeedLevel, LevelLook> = {
  smooth: {
    label: translatable("Runs smoothly"),
    tone: "text-positive",
    fill: "bg-positive",
    icon: "circle-check",
    explanation: translatable(
      "That is well within what Tarsk HUD handles smoothly: every page opens in a moment, and the HUD over your tables stays quick.",
    ),
  },
  slower: {
    label: translatable("Some pages slower"),
    tone: "text-tone-warm",
    fill: "bg-tone-warm",
    icon: "gauge",
    explanation: translatable(
      "That is a lot of hands: the Hands, Players and Statistics pages can take up to a second or two to open. The HUD over your tables stays quick.",
    ),
  },
  heavy: {
    label: translatable("Very big database"),
    tone: "text-negative",
    fill: "bg-negative",
    icon: "triangle-alert",
    explanation: translatable(
      "That is a very big database: the Hands, Players and Statistics pages can take several seconds to open, and reading the whole folder several minutes. The HUD over your tables stays quick.",
    ),
  },
};
