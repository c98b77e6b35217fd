// Which dragged items can be imported: folders (a last path part without an
// extension) and ".txt" or ".zip" files in any letter case. An extension
// counts only after a point that is not the name's first character.

/** True when the item at this path can be imported. */
function isImportable(path: string): boolean {
  const name = path.split(/[/\\]/).filter((part) => part !== "").pop() ?? "";
  const point = name.lastIndexOf(".");
  if (point <= 0) return true;
  const extension = name.slice(point + 1).toLowerCase();
  return extension === "txt" || extension === "zip";
}

/** How many of the paths can be imported. */
export function importableCount(paths: readonly string[]): number {
  return paths.filter(isImportable).length;
}
