import { methodColourClass } from "./colours";

export function MethodBadge({ method }: { method: string }) {
  return (
    <span
      className={`method-badge inline-block w-16 shrink-0 rounded px-1.5 py-0.5 text-center text-[11px] font-bold uppercase ${methodColourClass(method)}`}
    >
      {method}
    </span>
  );
}
