// Every viewer stands behind the delayed loading placeholder and, within it, the error boundary.
import { Suspense, type ReactNode } from "react";
import { LoadingPlaceholder } from "./LoadingPlaceholder";
import { ViewerErrorBoundary } from "./ViewerErrorBoundary";

export function LoadedViewer({
  fileName,
  content,
  children,
}: {
  fileName: string;
  content: string;
  children: ReactNode;
}) {
  return (
    <Suspense fallback={<LoadingPlaceholder />}>
      <ViewerErrorBoundary fileName={fileName} content={content}>
        {children}
      </ViewerErrorBoundary>
    </Suspense>
  );
}
