// The page's start: the stores read local storage, the texts switch to the stored language and the
// theme's colours and fonts are written before the first render, then the root renders inside the
// app-wide boundary.
import { StrictMode, useEffect } from "react";
import { createRoot } from "react-dom/client";
import { setLocalisationLanguage } from "@/locales/i18n";
import { applyStoredTheme } from "@/shell/theme";
import "@/styles/app.css";
import "@/styles/documentFonts";
import { AppErrorBoundary } from "./AppErrorBoundary";
import { AppRoot } from "./AppRoot";
import { initialLanguage } from "./initialLanguage";
import { loadMainLayout } from "./workspaceSeam";

setLocalisationLanguage(initialLanguage());
applyStoredTheme();

/** Tells end-to-end tests that the module code ran and the root rendered. */
function ReadyFlag() {
  useEffect(() => {
    document.documentElement.setAttribute("data-ready", "true");
    // The start-up benchmark reads when the flag was set.
    performance.mark("data-ready");
    // The first screen is up: the workspace's script comes next, before any folder is opened.
    void loadMainLayout();
  }, []);
  return null;
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <AppErrorBoundary>
      <AppRoot />
    </AppErrorBoundary>
    <ReadyFlag />
  </StrictMode>,
);
