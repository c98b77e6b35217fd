// The 19 habit spots in bit order, with their group, kind, label, sentence and
// explanation (English keys, translated where shown).
import { translatable } from "../../../frame/i18n/strings";

export type Spot =
  | "open" | "limp" | "callRaise" | "threeBet" | "foldRaise" | "reRaisedCall" | "reRaisedFold" | "reRaisedRaise"
  | "bbDefend" | "bbFold" | "cbet" | "cbetCheck" | "flopFold" | "flopCall" | "flopRaise"
  | "showdown" | "wonShowdown" | "wonNoShowdown" | "allIn";

export type SpotGroup = "preflop" | "bigBlind" | "flop" | "ended";
export type SpotKind = "fold" | "outcome" | null;

export interface SpotInfo {
  group: SpotGroup;
  kind: SpotKind;
  label: string;
  sentence: string;
  explanation: string;
}

const spot = (group: SpotGroup, kind: SpotKind, label: string, sentence: string, explanation: string): SpotInfo => ({ group, kind, label, sentence, explanation });

export const SPOTS: Record<Spot, SpotInfo> = {
  open: spot("preflop", null, translatable("You raised first (opened the pot)"), translatable("You raised first {{share}} of the times nobody had come in before you"), translatable("Nobody had put money in before you, and you raised. How often you do it shows how many hands you start yourself.")),
  limp: spot("preflop", null, translatable("You limped (just called the big blind)"), translatable("You limped {{share}} of the times nobody had raised before you"), translatable("Nobody had raised, and you called the big blind instead of raising. It shows how often you come in without a raise.")),
  callRaise: spot("preflop", null, translatable("Someone raised, you called"), translatable("You called a raise {{share}} of the times someone raised before you"), translatable("Somebody raised before you, outside your big blind, and you called. It shows how often you play on against a raise without raising back.")),
  threeBet: spot("preflop", null, translatable("Someone raised, you re-raised (3-bet)"), translatable("You re-raised (3-bet) {{share}} of the times someone raised before you"), translatable("Somebody raised once before you and you raised again, from any seat, the big blind too, as the leak finder counts a 3-bet. It shows how often you answer a raise with a bigger one.")),
  foldRaise: spot("preflop", "fold", translatable("Someone raised, you folded"), translatable("You folded to a raise {{share}} of the times someone raised before you"), translatable("Somebody raised before you, outside your big blind, and you let the hand go. Beside calling and re-raising, it shows how often a raise ends your hand.")),
  reRaisedCall: spot("preflop", null, translatable("You raised, were re-raised, and called"), translatable("You called {{share}} of the times your raise was re-raised"), translatable("You raised, somebody raised again, and you called. It shows how often you stay in when your raise is raised.")),
  reRaisedFold: spot("preflop", "fold", translatable("You raised, were re-raised, and folded"), translatable("You folded {{share}} of the times your raise was re-raised"), translatable("You raised, somebody raised again, and you let the hand go. It shows how often a re-raise takes the pot from you.")),
  reRaisedRaise: spot("preflop", null, translatable("You raised, were re-raised, and raised again (4-bet)"), translatable("You raised again (4-bet) {{share}} of the times your raise was re-raised"), translatable("You raised, somebody raised again, and you raised once more. It shows how often a re-raise gets a bigger one back from you.")),
  bbDefend: spot("bigBlind", null, translatable("You defended your big blind (called or re-raised)"), translatable("You defended your big blind {{share}} of the times someone raised into it"), translatable("Somebody raised while you were in the big blind, and you called or raised. It shows how often you play on with the blind you already put in.")),
  bbFold: spot("bigBlind", "fold", translatable("You folded your big blind to a raise"), translatable("You folded your big blind {{share}} of the times someone raised into it"), translatable("Somebody raised while you were in the big blind, and you let it go. Beside the row above, it shows how often you give up the blind.")),
  cbet: spot("flop", null, translatable("You raised before the flop and bet the flop (c-bet)"), translatable("You c-bet {{share}} of the times you raised before the flop and could bet it first"), translatable("You made the last raise before the flop, nobody bet before you on it, and you bet. It shows how often you bet the flop after raising before it.")),
  cbetCheck: spot("flop", null, translatable("You raised before the flop and checked the flop"), translatable("You checked the flop {{share}} of the times you raised before it and could bet it first"), translatable("You made the last raise before the flop, nobody bet before you on it, and you checked. It is the other side of the c-bet row.")),
  flopFold: spot("flop", "fold", translatable("Someone bet the flop, you folded"), translatable("You folded to a flop bet {{share}} of the times someone bet the flop before you"), translatable("Somebody bet on the flop before you answered, and you let the hand go. It shows how often a flop bet ends your hand.")),
  flopCall: spot("flop", null, translatable("Someone bet the flop, you called"), translatable("You called a flop bet {{share}} of the times someone bet the flop before you"), translatable("Somebody bet on the flop before you answered, and you called to see the turn. It shows how often you go on against a flop bet.")),
  flopRaise: spot("flop", null, translatable("Someone bet the flop, you raised"), translatable("You raised a flop bet {{share}} of the times someone bet the flop before you"), translatable("Somebody bet on the flop before you answered, and you raised. It shows how often you answer a flop bet with a bigger one.")),
  showdown: spot("ended", "outcome", translatable("You went to showdown (cards shown at the end)"), translatable("You went to showdown in {{share}} of the hands you saw the flop with"), translatable("You saw the flop and stayed until the cards were shown. It shows how often a hand you see the flop with goes all the way.")),
  wonShowdown: spot("ended", "outcome", translatable("You won at showdown"), translatable("You won {{share}} of the times the cards were shown"), translatable("The cards were shown and you won money. It is how often, not how much: what a showdown wins depends on the pot and the cards.")),
  wonNoShowdown: spot("ended", "outcome", translatable("You won without a showdown (everyone else folded)"), translatable("You won without a showdown in {{share}} of the hands you played on"), translatable("Of the hands you played on (not folded at your first decision), the share where everybody else let the hand go and you took the pot without showing your cards.")),
  allIn: spot("ended", "outcome", translatable("You went all-in"), translatable("You went all-in in {{share}} of your hands"), translatable("You put all your chips in at some point of the hand. It shows how often a hand of yours goes that far.")),
};

export const SPOT_ORDER = Object.keys(SPOTS) as Spot[];
export const KEY_HABITS: readonly Spot[] = ["open", "foldRaise", "threeBet", "bbDefend", "cbet"];
export const GROUPS: readonly SpotGroup[] = ["preflop", "bigBlind", "flop", "ended"];
export const GROUP_HEADINGS: Record<SpotGroup | "key", string> = {
  key: translatable("Your key habits"),
  preflop: translatable("Before the flop"),
  bigBlind: translatable("In your big blind"),
  flop: translatable("On the flop"),
  ended: translatable("How hands ended"),
};
