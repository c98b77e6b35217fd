// Turns anything thrown or rejected into the detail text of a log line: an
// error's stack with its cause chain, a back-end error string as it is, any
// other value as JSON or, failing that, its plain string form.

const CAUSED_BY = "Caused by: ";

/** The detail text of any thrown or rejected value. */
export function describeError(value: unknown): string {
  return describe(value, new Set());
}

function describe(value: unknown, seen: Set<unknown>): string {
  if (isErrorObject(value)) return describeErrorObject(value, seen);
  if (typeof value === "string") return value;
  return jsonOrString(value);
}

function isErrorObject(value: unknown): value is Error {
  return value instanceof Error || Object.prototype.toString.call(value) === "[object Error]";
}

function describeErrorObject(error: Error, seen: Set<unknown>): string {
  seen.add(error);
  const stack = readText(() => error.stack);
  const message = readText(() => error.message);
  let text = stack;
  if (stack === "" || !stack.includes(message)) {
    text = `${readText(() => error.name) || "Error"}: ${message}\n${stack}`;
  }
  text = text.trimEnd();
  const cause = readCause(error);
  // A cause chain that loops back on itself ends where it would repeat.
  if (cause !== undefined && !seen.has(cause)) {
    text += `\n${CAUSED_BY}${describe(cause, seen)}`;
  }
  return text;
}

function readCause(error: Error): unknown {
  try {
    return (error as { cause?: unknown }).cause;
  } catch {
    return undefined;
  }
}

function readText(read: () => unknown): string {
  try {
    const value = read();
    return typeof value === "string" ? value : "";
  } catch {
    return "";
  }
}

function jsonOrString(value: unknown): string {
  try {
    const json = JSON.stringify(value);
    if (typeof json === "string") return json;
  } catch {
    // Falls through to the plain string form (cycles, BigInt, throwing toJSON).
  }
  try {
    return String(value);
  } catch {
    return Object.prototype.toString.call(value);
  }
}
