// The front end's types of the records whose JSON form a back-end module owns
// (a stored form, or the parsed hand the readers make), added to the generated
// commands' ModuleForms under the back end's names for them. The back end
// writes these records with the module's own writer rather than from a
// description the front end's types are generated from, so the types here are
// the front end's reading of those forms.
import type { HandSummary } from "../hands/handSummary";
import type { Idea, IdeaAttachment, IdeaSummary, IdeasMe, IdeasPage, IdeasQuery, IdeaVote, NewIdea } from "./ideas/ideaRecords";
import type { HandJson } from "./export/handHistory";
import type { PracticeHand, PracticeSpot } from "../pages/odds/practiceHands";

declare module "./generated/commands" {
  interface ModuleForms {
    Hand: HandJson;
    HandSummary: HandSummary;
    Idea: Idea;
    IdeaAttachment: IdeaAttachment;
    IdeaSummary: IdeaSummary;
    IdeasMe: IdeasMe;
    IdeasPage: IdeasPage;
    IdeasQuery: IdeasQuery;
    IdeaVote: IdeaVote;
    NewIdea: NewIdea;
    PracticeHand: PracticeHand;
    PracticeSpot: PracticeSpot;
  }
}
