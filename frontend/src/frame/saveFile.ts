// Hands a file the front-end made to the user: in the desktop shell the back end
// asks where to save it (`save_shared_file`, the bytes as the raw body); in a
// browser it becomes a download.
import { callCommand, inDesktopShell } from "./commands";

/** How long a download's object address stays valid. */
const DOWNLOAD_ADDRESS_LIFE_MS = 10_000;

/**
 * The headers of `save_shared_file`: the proposed name, percent-encoded as a
 * URI component. Header values carry only Latin-1, and exported names hold
 * Polish, Czech, Romanian and Cyrillic letters, so the name travels encoded and
 * the back end decodes it.
 */
export function sharedFileHeaders(name: string, severalHands = false): Record<string, string> {
  return severalHands ? { "x-file-name": encodeURIComponent(name), "x-hands": "several" } : { "x-file-name": encodeURIComponent(name) };
}

/** The headers of `idea_attach`: the name percent-encoded, and the media type. */
export function attachmentHeaders(name: string, type: string): Record<string, string> {
  return {
    "x-file-name": encodeURIComponent(name),
    "x-file-type": type === "" ? "application/octet-stream" : type,
  };
}

/** True when saved, false when the user cancelled; `severalHands` for a text of more than one hand. */
export async function saveFile(name: string, content: Blob | Uint8Array, type = "application/octet-stream", severalHands = false): Promise<boolean> {
  if (inDesktopShell()) {
    const body = ArrayBuffer.isView(content) ? content : new Uint8Array(await content.arrayBuffer());
    return callCommand("save_shared_file", {}, { body, headers: sharedFileHeaders(name, severalHands) });
  }
  const blob = ArrayBuffer.isView(content) ? new Blob([content as BlobPart], { type }) : content;
  const address = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(address), DOWNLOAD_ADDRESS_LIFE_MS);
  return true;
}
