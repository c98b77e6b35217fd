// A dotted-underlined term whose tooltip names it in bold and explains it.
import type { ReactNode } from "react";
import { Tooltip } from "./Tooltip";

export interface HelpTooltipProps {
  help: { name: string; how: string };
  children: ReactNode;
}

/** The term with its explanation on hover. */
export function HelpTooltip({ help, children }: HelpTooltipProps) {
  return (
    <Tooltip
      content={
        <>
          <strong className="block">{help.name}</strong>
          {help.how}
        </>
      }
    >
      <span className="cursor-help underline decoration-dotted underline-offset-2">{children}</span>
    </Tooltip>
  );
}
