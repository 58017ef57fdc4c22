// The rendered document's style sheets, in a module of their own so they can load ahead of the
// viewer (see warmUpStyles.ts).
import "katex/dist/katex.min.css";
import "./markdown.css";
