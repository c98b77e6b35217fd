// The ideas board's records as the back end writes them (its ideas module owns
// their JSON form), and the lists of statuses each kind of post offers.

export type IdeaKind = "idea" | "bug";
export type IdeaStatus =
  | "review"
  | "planned"
  | "progress"
  | "shipped"
  | "declined"
  | "confirmed"
  | "fixed"
  | "cantReproduce"
  | "notBug";
export type IdeasSort = "top" | "new" | "updated";

export interface Person {
  name: string;
  team: boolean;
}

export interface IdeaAttachment {
  id: string;
  name: string;
  bytes: number;
  contentType: string;
  url: string;
}

/** One file picked to attach: the board's record of it, or why it is not attached. */
export interface PickedAttachment {
  name: string;
  attachment: IdeaAttachment | null;
  error: string | null;
}

/** The most files one post takes. */
export const MOST_ATTACHMENTS = 5;
/** The largest file the board takes, in bytes (decimal megabytes). */
export const ATTACHMENT_BYTES = 10_000_000;

export type IdeaUpdate =
  | { kind: "reply"; author: Person; atMs: number; text: string; emailed: number }
  | { kind: "status"; author: Person; atMs: number; to: IdeaStatus; fixedIn: string | null };

export interface Idea {
  id: string;
  kind: IdeaKind;
  title: string;
  description: string;
  author: Person;
  createdMs: number;
  votes: number;
  voted: boolean;
  following: boolean;
  status: IdeaStatus;
  fixedIn: string | null;
  attachments: IdeaAttachment[];
  updates: IdeaUpdate[];
  voters: Person[];
  followers: number;
  reportedWith: { version: string | null; os: string | null; scale: number | null } | null;
  seenOn: { os: { name: string; count: number }[]; versions: { name: string; count: number }[] } | null;
}

export interface IdeaSummary {
  id: string;
  kind: IdeaKind;
  title: string;
  excerpt: string;
  author: Person;
  createdMs: number;
  votes: number;
  voted: boolean;
  following: boolean;
  status: IdeaStatus;
  fixedIn: string | null;
  attachments: number;
  thumbnailUrl: string | null;
  teamReplies: number;
  lastTeamReplyMs: number | null;
}

export type StatusCounts = { all: number } & Record<IdeaStatus, number>;

export interface IdeasPage {
  ideas: IdeaSummary[];
  counts: StatusCounts;
  nextCursor: string | null;
}

export interface IdeaVote {
  votes: number;
  voted: boolean;
  following: boolean;
}

export interface IdeasMe {
  name: string | null;
  email: string;
  team: boolean;
}

export interface IdeasQuery {
  kind: IdeaKind;
  status?: IdeaStatus | null;
  sort: IdeasSort;
  query: string;
  mine: boolean;
  cursor?: string | null;
}

export interface NewIdea {
  kind: IdeaKind;
  title: string;
  description: string;
  attachmentIds: string[];
  follow: boolean;
  scale?: number | null;
}

/** The board's commands as one service table (frame/ideas/ideasService.ts). */
export interface IdeasService {
  [name: string]: (...args: any[]) => Promise<unknown>;
  available(): Promise<boolean>;
  os(): Promise<string>;
  emailAnIdea(): Promise<null>;
  list(query: IdeasQuery): Promise<IdeasPage>;
  get(id: string): Promise<Idea>;
  similar(kind: IdeaKind, title: string, description: string): Promise<IdeaSummary[]>;
  post(idea: NewIdea): Promise<Idea>;
  vote(id: string, voted: boolean): Promise<IdeaVote>;
  follow(id: string, following: boolean): Promise<boolean>;
  reply(id: string, text: string, status: IdeaStatus, fixedIn: string | null): Promise<Idea>;
  attach(file: File): Promise<IdeaAttachment>;
  /** Opens the file dialog and attaches what is picked, at most `room` files. */
  pickAttachments(room: number): Promise<PickedAttachment[]>;
  me(): Promise<IdeasMe>;
  setName(name: string): Promise<IdeasMe>;
}

/** The statuses the page offers for each kind, in order. */
export const STATUSES: Record<IdeaKind, readonly IdeaStatus[]> = {
  idea: ["review", "planned", "progress", "shipped", "declined"],
  bug: ["review", "confirmed", "progress", "fixed", "cantReproduce", "notBug"],
};

/** The sentence of a board out of reach, which the page compares to offer another try. */
export const UNREACHABLE = "The ideas board could not be reached. Check your connection and try again.";

/** The sentence of a board with a fault of its own, which another try may get past. */
export const SERVER_FAULT = "The ideas board has a problem of its own. Try again in a while.";

/** True when another try may help: the board was out of reach or had a fault of its own. */
export function mayTryAgain(error: unknown): boolean {
  return error === UNREACHABLE || error === SERVER_FAULT;
}
