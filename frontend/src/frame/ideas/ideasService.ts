// The ideas board's commands as one service table: the back end's in the
// desktop shell, the browser-mode sample board elsewhere.
import { callCommand } from "../commands";
import { wrapServiceTable } from "../serviceTable";
import type { Idea, IdeaAttachment, IdeaSummary, IdeasMe, IdeasPage, IdeasService, IdeaVote, PickedAttachment } from "./ideaRecords";

const desktop: IdeasService = {
  available: () => callCommand("ideas_available"),
  os: () => callCommand("ideas_os"),
  emailAnIdea: () => callCommand("email_an_idea"),
  list: (query) => callCommand("ideas_list", { query }) as Promise<IdeasPage>,
  get: (id) => callCommand("idea_get", { id }) as Promise<Idea>,
  similar: (kind, title, description) => callCommand("ideas_similar", { kind, title, description }) as Promise<IdeaSummary[]>,
  post: (idea) => callCommand("idea_post", { idea }) as Promise<Idea>,
  vote: (id, voted) => callCommand("idea_vote", { id, voted }) as Promise<IdeaVote>,
  follow: (id, following) => callCommand("idea_follow", { id, following }),
  reply: (id, text, status, fixedIn) => callCommand("idea_reply", { id, text, status, fixedIn }) as Promise<Idea>,
  attach: async (file) =>
    callCommand("idea_attach", undefined, {
      body: new Uint8Array(await file.arrayBuffer()),
      headers: { "x-file-name": encodeURIComponent(file.name), "x-file-type": file.type || "application/octet-stream" },
    }) as Promise<IdeaAttachment>,
  pickAttachments: (room) => callCommand("pick_idea_attachments", { room }) as Promise<PickedAttachment[]>,
  me: () => callCommand("ideas_me") as Promise<IdeasMe>,
  setName: (name) => callCommand("ideas_set_name", { name }) as Promise<IdeasMe>,
};

/** The board's operations. */
export const ideasService: IdeasService = wrapServiceTable(desktop, () =>
  import("../../browser/ideas").then((module) => module.browserIdeas),
);
