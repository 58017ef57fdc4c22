// The app-wide boundary: a render failure anywhere below replaces the page until a reload.
import { Component, type ErrorInfo, type ReactNode } from "react";
import { ErrorFallback } from "./ErrorFallback";
import { GlobalErrorLogger } from "./GlobalErrorLogger";

interface State {
  hasError: boolean;
  error: Error | null;
  errorInfo: ErrorInfo | null;
}

export class AppErrorBoundary extends Component<{ children?: ReactNode }, State> {
  override state: State = { hasError: false, error: null, errorInfo: null };

  static getDerivedStateFromError(error: Error): Partial<State> {
    return { hasError: true, error };
  }

  override componentDidCatch(error: Error, errorInfo: ErrorInfo): void {
    console.error("[AppErrorBoundary]", error, errorInfo);
    this.setState({ error, errorInfo });
  }

  override render() {
    return (
      <>
        <GlobalErrorLogger />
        {this.state.hasError ? (
          <ErrorFallback
            error={this.state.error}
            errorInfo={this.state.errorInfo}
            onReload={() => window.location.reload()}
          />
        ) : (
          this.props.children
        )}
      </>
    );
  }
}
