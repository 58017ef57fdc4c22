import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { currentWindowLabel } from "@/framework";

function App() {
  return <div id="app">Tavin ({currentWindowLabel()})</div>;
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
requestAnimationFrame(() => document.documentElement.setAttribute("data-ready", "true"));
