// The recent projects in two sections, favourites and the rest, newest first.
import { useTranslation } from "react-i18next";
import type { ProjectRecord } from "@/shell/stores/projectsStore";
import { ProjectCard } from "./ProjectCard";

export interface ProjectListProps {
  projects: ProjectRecord[];
  onOpen: (project: ProjectRecord) => void;
  onToggleFavorite: (id: string) => void;
  onRemove: (id: string) => void;
}

const newestFirst = (a: ProjectRecord, b: ProjectRecord) => b.lastOpenedAt - a.lastOpenedAt;

export function ProjectList({ projects, onOpen, onToggleFavorite, onRemove }: ProjectListProps) {
  const { t } = useTranslation();
  const favorites = projects.filter((p) => p.isFavorite).sort(newestFirst);
  const recent = projects.filter((p) => !p.isFavorite).sort(newestFirst);

  const section = (key: string, heading: string, list: ProjectRecord[]) =>
    list.length > 0 && (
      <section key={key} data-section={key} className="mb-[12px]">
        <h3 className="text-theme-muted mt-0 mr-0 mb-[4px] ml-[10px] text-[0.6875rem] font-semibold tracking-[0.05em] uppercase">
          {heading}
        </h3>
        {list.map((project) => (
          <ProjectCard
            key={project.id}
            project={project}
            onOpen={onOpen}
            onToggleFavorite={onToggleFavorite}
            onRemove={onRemove}
          />
        ))}
      </section>
    );

  return (
    <div className="project-list">
      {section("favorites", t("projectList.favorites"), favorites)}
      {section("recent", t("projectList.recent"), recent)}
    </div>
  );
}
