import { Component, type ReactNode } from "react";

/** Shows one block's source text in a preformatted box when the block fails to render. */
export class BlockBoundary extends Component<
  { source: string; children: ReactNode },
  { failed: boolean; source: string }
> {
  override state = { failed: false, source: this.props.source };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: { source: string }, state: { source: string }) {
    return props.source !== state.source ? { failed: false, source: props.source } : null;
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <pre className="my-2 overflow-auto whitespace-pre-wrap rounded bg-[var(--theme-bg-secondary)] p-3">
        {this.props.source}
      </pre>
    );
  }
}
