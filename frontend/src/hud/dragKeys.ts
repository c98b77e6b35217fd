// The key that lets HUD panels be dragged: its name in texts, whether a press
// starts a drag, whether the key is held, and the live state of it held.
import { useEffect, useState } from "react";
import { t } from "../frame/i18n/strings";
import type { DragKey } from "./look";

type Modifiers = { ctrlKey: boolean; altKey: boolean; shiftKey: boolean; metaKey: boolean };

const onMac = typeof navigator !== "undefined" && /Mac/.test(navigator.platform);

/** The key's name: "Control"; "Option" on a Mac, else "Alt"; "Shift"; "Command" on a Mac, else "Windows". */
export function dragKeyName(key: Exclude<DragKey, "none">): string {
  switch (key) {
    case "control":
      return t("Control");
    case "alt":
      return onMac ? t("Option") : t("Alt");
    case "shift":
      return t("Shift");
    case "meta":
      return onMac ? t("Command") : t("Windows");
  }
}

/** Whether the key is held in an event; always for "none". */
export function keyHeld(key: DragKey, event: Modifiers): boolean {
  switch (key) {
    case "none":
      return true;
    case "control":
      return event.ctrlKey;
    case "alt":
      return event.altKey;
    case "shift":
      return event.shiftKey;
    case "meta":
      return event.metaKey;
  }
}

/** Whether a press starts a drag: the primary button with the key held, or the secondary with Control for "control" and "none". */
export function startsDrag(key: DragKey, event: Modifiers & { button: number }): boolean {
  if (event.button === 0) return keyHeld(key, event);
  return event.button === 2 && event.ctrlKey && (key === "control" || key === "none");
}

/** The key that puts a moved panel back with a double press: Control for "none", else the drag key. */
export function resetKey(key: DragKey): Exclude<DragKey, "none"> {
  return key === "none" ? "control" : key;
}

/** Whether the drag key is held now, following the keys, the pointer and the window losing focus. */
export function useKeyHeld(key: DragKey): boolean {
  const [held, setHeld] = useState(key === "none");
  useEffect(() => {
    if (key === "none") {
      setHeld(true);
      return;
    }
    const follow = (event: KeyboardEvent | PointerEvent) => setHeld(keyHeld(key, event));
    const release = () => setHeld(false);
    window.addEventListener("keydown", follow);
    window.addEventListener("keyup", follow);
    window.addEventListener("pointermove", follow);
    window.addEventListener("blur", release);
    return () => {
      window.removeEventListener("keydown", follow);
      window.removeEventListener("keyup", follow);
      window.removeEventListener("pointermove", follow);
      window.removeEventListener("blur", release);
    };
  }, [key]);
  return held;
}
