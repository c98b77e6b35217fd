// Entry of sim.html, the table simulator's page. It does not talk to the
// application's back end.
import "./frame/i18n/setup";
import "./styles/shared.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { rootElement } from "./frame/boot/rootElement";
import { SimApp } from "./pages/sim/SimApp";

createRoot(rootElement()).render(
  <StrictMode>
    <SimApp />
  </StrictMode>,
);
