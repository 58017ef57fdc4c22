// One recent project: favourite star, name and path, age, and the remove cross.
import { useEffect, useState, type MouseEvent } from "react";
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
      className={`project-card flex cursor-pointer items-center gap-[10px] rounded-[6px] px-[10px] py-[8px] text-left ${
        hovered ? "bg-[var(--theme-bg-hover)]" : "bg-transparent"
      }`}
      role="button"
      tabIndex={0}
      onClick={() => onOpen(project)}
      onKeyDown={(event) => {
        if (event.target === event.currentTarget && event.key === "Enter") onOpen(project);
      }}
      onMouseEnter={() => setHovered(true)}
      onMouseLeave={() => setHovered(false)}
    >
      <button
        type="button"
        className={`project-favorite icon-button ${
          project.isFavorite ? "text-[var(--theme-warning)]" : "text-[var(--theme-text-muted)]"
        }`}
        title={t(
          project.isFavorite ? "projectCard.removeFromFavorites" : "projectCard.addToFavorites",
        )}
        aria-label={t(
          project.isFavorite ? "projectCard.removeFromFavorites" : "projectCard.addToFavorites",
        )}
        aria-pressed={project.isFavorite}
        onClick={star}
      >
        <StarIcon size={16} filled={project.isFavorite} />
      </button>
      <FolderLargeIcon size={18} className="text-[var(--theme-icon-folder)]" />
      <div className="min-w-0 flex-1">
        <div className="truncate font-medium">{project.name}</div>
        <div className="text-theme-muted truncate text-[0.75rem]">{project.path}</div>
      </div>
      {!narrow && (
        <span className="text-theme-muted text-[0.75rem] whitespace-nowrap">
          {formatTimeAgo(project.lastOpenedAt)}
        </span>
      )}
      <button
        type="button"
        className={`project-remove icon-button text-[var(--theme-text-muted)] ${
          hovered ? "visible" : "invisible"
        }`}
        title={t("projectCard.removeFromHistory")}
        aria-label={t("projectCard.removeFromHistory")}
        onClick={remove}
      >
        <CloseIcon size={14} />
      </button>
    </div>
  );
}
