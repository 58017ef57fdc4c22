// The toolbar's inline icons.
import { LineIcon } from "@/shell/ui/icons";

export const BoldIcon = () => (
  <LineIcon>
    <path d="M6 4h8a4 4 0 0 1 0 8H6zM6 12h9a4 4 0 0 1 0 8H6z" />
  </LineIcon>
);
export const ItalicIcon = () => (
  <LineIcon>
    <path d="M19 4h-9M14 20H5M15 4 9 20" />
  </LineIcon>
);
export const StrikeIcon = () => (
  <LineIcon>
    <path d="M16 4H9a3 3 0 0 0-2.8 4M14 12a4 4 0 0 1 0 8H6M4 12h16" />
  </LineIcon>
);
export const ListIcon = () => (
  <LineIcon>
    <path d="M8 6h13M8 12h13M8 18h13M3 6h.01M3 12h.01M3 18h.01" />
  </LineIcon>
);
export const OrderedListIcon = () => (
  <LineIcon>
    <path d="M10 6h11M10 12h11M10 18h11M4 6h1v4M4 10h2M6 18H4c0-1 2-2 2-3s-1-1.5-2-1" />
  </LineIcon>
);
export const TaskListIcon = () => (
  <LineIcon>
    <rect x="3" y="5" width="6" height="6" rx="1" />
    <path d="m3 17 2 2 4-4M13 6h8M13 12h8M13 18h8" />
  </LineIcon>
);
export const InlineCodeIcon = () => (
  <LineIcon>
    <path d="m16 18 6-6-6-6M8 6l-6 6 6 6" />
  </LineIcon>
);
export const CodeBlockIcon = () => (
  <LineIcon>
    <rect x="3" y="3" width="18" height="18" rx="2" />
    <path d="m10 9-3 3 3 3M14 9l3 3-3 3" />
  </LineIcon>
);
export const LinkIcon = () => (
  <LineIcon>
    <path d="M10 13a5 5 0 0 0 7.5.5l3-3a5 5 0 0 0-7-7l-1.7 1.7" />
    <path d="M14 11a5 5 0 0 0-7.5-.5l-3 3a5 5 0 0 0 7 7l1.7-1.7" />
  </LineIcon>
);
export const QuoteIcon = () => (
  <LineIcon>
    <path d="M3 21c3 0 7-1 7-8V5H3v7h4c0 3-2 5-4 5zM14 21c3 0 7-1 7-8V5h-7v7h4c0 3-2 5-4 5z" />
  </LineIcon>
);
export const SaveIcon = () => (
  <LineIcon size={14}>
    <path d="M19 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h11l5 5v11a2 2 0 0 1-2 2z" />
    <path d="M17 21v-8H7v8M7 3v5h8" />
  </LineIcon>
);
export const CloseIcon = () => (
  <LineIcon>
    <path d="M18 6 6 18M6 6l12 12" />
  </LineIcon>
);
