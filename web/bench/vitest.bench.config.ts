// The page's benchmarks: run as programs that print their times, never as tests of a time limit.
import { mergeConfig } from "vitest/config";
import base from "../vite.config";

export default mergeConfig(base, {
  test: { include: ["bench/**/*.run.tsx"], testTimeout: 600_000, silent: false },
});
