// The ideas board outside the desktop shell: a small sample board in memory,
// so that the page can be seen and worked on in a browser.
import { browserStore } from "../frame/stores/stores";
import { ATTACHMENT_BYTES, type Idea, type IdeaSummary, type IdeasQuery, type IdeasService, type PickedAttachment } from "../frame/ideas/ideaRecords";

const DAY = 86_400_000;
const team = { name: "Tarsk team", team: true };

function sample(id: string, kind: Idea["kind"], title: string, description: string, votes: number, status: Idea["status"], age: number): Idea {
  return {
    id, kind, title, description, author: { name: "River Rat", team: false }, createdMs: Date.now() - age * DAY, votes,
    voted: false, following: false, status, fixedIn: null, attachments: [], updates: [], voters: [], followers: 1,
    reportedWith: null, seenOn: null,
  };
}

/** The browser's own file dialog: the files picked, none when it is cancelled. */
function chooseFiles(): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.multiple = true;
    input.addEventListener("change", () => resolve(Array.from(input.files ?? [])));
    input.addEventListener("cancel", () => resolve([]));
    input.click();
  });
}

/** The picked files as the back end answers them: each measured before it is taken, at most `room` taken. */
export function pickedAttachments(files: readonly { name: string; size: number; type: string }[], room: number): PickedAttachment[] {
  let taken = 0;
  return files.map(({ name, size, type }) => {
    if (taken >= room) return { name, attachment: null, error: "Five files at most." };
    if (size > ATTACHMENT_BYTES) return { name, attachment: null, error: "That file is over 10 MB." };
    taken += 1;
    return { name, attachment: { id: `a-${name}`, name, bytes: size, contentType: type, url: "" }, error: null };
  });
}

const board = browserStore.part("ideas board", () => ({
  me: { name: null as string | null, email: "you@example.com", team: false },
  ideas: [
    sample("i1", "idea", "Dark mode for the replayer", "A darker table for late sessions.", 42, "planned", 9),
    sample("i2", "idea", "Export sessions to CSV", "Keep my own spreadsheet of results.", 17, "review", 3),
    sample("b1", "bug", "HUD panel flickers on resize", "When the table window is resized, panels flicker.", 5, "confirmed", 1),
  ],
}));

function summary(idea: Idea): IdeaSummary {
  return {
    id: idea.id, kind: idea.kind, title: idea.title, excerpt: idea.description.slice(0, 120), author: idea.author,
    createdMs: idea.createdMs, votes: idea.votes, voted: idea.voted, following: idea.following, status: idea.status,
    fixedIn: idea.fixedIn, attachments: idea.attachments.length, thumbnailUrl: null,
    teamReplies: idea.updates.filter((update) => update.author.team).length, lastTeamReplyMs: null,
  };
}

function find(id: string): Idea {
  const idea = board.ideas.find((each) => each.id === id);
  if (idea === undefined) throw "That is no longer on the board.";
  return idea;
}

function matching(query: IdeasQuery): Idea[] {
  const words = query.query.trim().toLowerCase();
  return board.ideas.filter(
    (idea) =>
      idea.kind === query.kind &&
      (query.status == null || idea.status === query.status) &&
      (!query.mine || idea.voted || idea.author.name === board.me.name) &&
      (words === "" || `${idea.title} ${idea.description}`.toLowerCase().includes(words)),
  );
}

export const browserIdeas: IdeasService = {
  available: async () => true,
  os: async () => "Debian GNU/Linux 12",
  emailAnIdea: async () => null,
  list: async (query) => {
    const all = board.ideas.filter((idea) => idea.kind === query.kind);
    const counts = { all: all.length, review: 0, planned: 0, progress: 0, shipped: 0, declined: 0, confirmed: 0, fixed: 0, cantReproduce: 0, notBug: 0 };
    for (const idea of all) counts[idea.status] += 1;
    const ideas = matching(query).sort((a, b) => (query.sort === "top" ? b.votes - a.votes : b.createdMs - a.createdMs));
    return { ideas: ideas.map(summary), counts, nextCursor: null };
  },
  get: async (id) => structuredClone(find(id)),
  similar: async (kind, title) => {
    const words = title.trim().toLowerCase().split(/\s+/).filter((word) => word.length > 2);
    return board.ideas.filter((idea) => idea.kind === kind && words.some((word) => idea.title.toLowerCase().includes(word))).map(summary);
  },
  post: async (idea) => {
    const made = sample(`p${board.ideas.length + 1}`, idea.kind, idea.title, idea.description, 1, "review", 0);
    made.author = { name: board.me.name ?? "You", team: false };
    made.voted = true;
    made.following = idea.follow;
    board.ideas.push(made);
    return structuredClone(made);
  },
  vote: async (id, voted) => {
    const idea = find(id);
    if (idea.voted !== voted) idea.votes += voted ? 1 : -1;
    idea.voted = voted;
    if (voted) idea.following = true;
    return { votes: idea.votes, voted: idea.voted, following: idea.following };
  },
  follow: async (id, following) => (find(id).following = following),
  reply: async (id, text, status, fixedIn) => {
    const idea = find(id);
    if (text.trim() !== "") idea.updates.push({ kind: "reply", author: team, atMs: Date.now(), text: text.trim(), emailed: idea.followers });
    if (status !== idea.status) idea.updates.push({ kind: "status", author: team, atMs: Date.now(), to: status, fixedIn });
    idea.status = status;
    idea.fixedIn = fixedIn;
    return structuredClone(idea);
  },
  attach: async (file) => ({ id: `a-${file.name}`, name: file.name, bytes: file.size, contentType: file.type, url: "" }),
  pickAttachments: async (room) => pickedAttachments(await chooseFiles(), room),
  me: async () => ({ ...board.me }),
  setName: async (name) => {
    const trimmed = name.trim();
    if ([...trimmed].length < 3 || [...trimmed].length > 24) throw "A name of 3 to 24 characters.";
    board.me.name = trimmed;
    return { ...board.me };
  },
};
