// One recent project: favourite star, name and path, age, and the remove cross.
import { useEffect, useState, type CSSProperties, type MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import type { ProjectRecord } from "@/shell/stores/projectsStore";
import { CloseIcon, FolderLargeIcon, StarIcon } from "@/shell/ui/icons";
import { formatTimeAgo } from "./formatTimeAgo";

export interface ProjectCardProps {
  project: ProjectRecord;
  onOpen: (project: ProjectRecord) => void;
  onToggleFavorite: (id: string) => void;
  onRemove: (id: string) => void;
}

const NARROW_WIDTH = 640;

function useNarrowWindow(): boolean {
  const [narrow, setNarrow] = useState(() => window.innerWidth < NARROW_WIDTH);
  useEffect(() => {
    const onResize = () => setNarrow(window.innerWidth < NARROW_WIDTH);
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return narrow;
}

export function ProjectCard({ project, onOpen, onToggleFavorite, onRemove }: ProjectCardProps) {
  const { t } = useTranslation();
  const [hovered, setHovered] = useState(false);
  const narrow = useNarrowWindow();

  // The buttons act on the project without opening it.
  const star = (event: MouseEvent) => {
    event.stopPropagation();
    onToggleFavorite(project.id);
  };
  const remove = (event: MouseEvent) => {
    event.stopPropagation();
    onRemove(project.id);
  };

  return (
    <div
      className="project-card"
      role="button"
      tabIndex={0}
      onClick={() => onOpen(project)}
      onKeyDown={(event) => {
        if (event.target === event.currentTarget && event.key === "Enter") onOpen(project);
      }}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
      style={{
        ...rowStyle,
        background: hovered ? "var(--theme-bg-hover)" : "transparent",
      }}
    >
      <button
        type="button"
        className="project-favorite"
        title={t(
          project.isFavorite ? "projectCard.removeFromFavorites" : "projectCard.addToFavorites",
        )}
        aria-label={t(
          project.isFavorite ? "projectCard.removeFromFavorites" : "projectCard.addToFavorites",
        )}
        aria-pressed={project.isFavorite}
        onClick={star}
        style={{
          ...iconButtonStyle,
          color: project.isFavorite ? "var(--theme-warning)" : "var(--theme-text-muted)",
        }}
      >
        <StarIcon size={16} filled={project.isFavorite} />
      </button>
      <FolderLargeIcon size={18} style={{ color: "var(--theme-icon-folder)" }} />
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ ...ellipsis, fontWeight: 500 }}>{project.name}</div>
        <div className="text-theme-muted" style={{ ...ellipsis, fontSize: "0.75rem" }}>
          {project.path}
        </div>
      </div>
      {!narrow && (
        <span className="text-theme-muted" style={{ fontSize: "0.75rem", whiteSpace: "nowrap" }}>
          {formatTimeAgo(project.lastOpenedAt)}
        </span>
      )}
      <button
        type="button"
        className="project-remove"
        title={t("projectCard.removeFromHistory")}
        aria-label={t("projectCard.removeFromHistory")}
        onClick={remove}
        style={{
          ...iconButtonStyle,
          color: "var(--theme-text-muted)",
          visibility: hovered ? "visible" : "hidden",
        }}
      >
        <CloseIcon size={14} />
      </button>
    </div>
  );
}

const rowStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  gap: 10,
  padding: "8px 10px",
  borderRadius: 6,
  cursor: "pointer",
  textAlign: "left",
};

const ellipsis: CSSProperties = {
  overflow: "hidden",
  textOverflow: "ellipsis",
  whiteSpace: "nowrap",
};

const iconButtonStyle: CSSProperties = {
  width: 26,
  height: 26,
  flexShrink: 0,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  border: "none",
  borderRadius: 4,
  background: "transparent",
  cursor: "pointer",
  padding: 0,
};
