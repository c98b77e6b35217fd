// Texts with embedded formatting: the key names its formatted parts with tags
// ("Is <bold>{{name}}</bold> you?"), and the caller says what each tag draws.
// The tags are read from the translated text before the values are put in, so
// a value that looks like a tag (a screen name with "<") stays plain text.
import { Fragment, type ReactNode } from "react";
import { currentLocale, t } from "./strings";
import { formatPlaceholder } from "./placeholders";

export type TagRenderers = Record<string, (children: ReactNode) => ReactNode>;

const TAGGED = /<(\w+)>(.*?)<\/\1>/gs;
const PLACEHOLDER = /\{\{(\w+)\}\}/g;

function fill(text: string, values: Record<string, unknown>): string {
  return text.replace(PLACEHOLDER, (whole, name: string) =>
    name in values ? String(formatPlaceholder(values[name], name, currentLocale())) : whole,
  );
}

/** The translated text of `key` with its tags drawn and its placeholders filled. */
export function RichText({ text, values = {}, tags }: { text: string; values?: Record<string, unknown>; tags: TagRenderers }) {
  const template = t(text, "count" in values ? { count: values.count } : undefined);
  const parts: ReactNode[] = [];
  let last = 0;
  for (const match of template.matchAll(TAGGED)) {
    parts.push(fill(template.slice(last, match.index), values));
    const draw = tags[match[1]];
    const inner = fill(match[2], values);
    parts.push(draw === undefined ? inner : draw(inner));
    last = match.index + match[0].length;
  }
  parts.push(fill(template.slice(last), values));
  return (
    <>
      {parts.map((part, index) => (
        <Fragment key={index}>{part}</Fragment>
      ))}
    </>
  );
}
