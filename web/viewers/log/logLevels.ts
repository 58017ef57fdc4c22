export type LogLevel = "error" | "warn" | "info" | "debug" | "trace" | "unknown";

export interface LogLine {
  lineNumber: number;
  text: string;
  level: LogLevel;
}

// The leftmost whole word wins, so "INFO ... ERROR" is info and "ERROR_CODE" is no level.
const LEVEL_WORD = /\b(ERROR|FATAL|CRIT|CRITICAL|WARN|WARNING|INFO|DEBUG|TRACE|VERBOSE)\b/i;

const LEVEL_OF: Record<string, LogLevel> = {
  error: "error",
  fatal: "error",
  crit: "error",
  critical: "error",
  warn: "warn",
  warning: "warn",
  info: "info",
  debug: "debug",
  trace: "trace",
  verbose: "trace",
};

export function detectLogLevel(line: string): LogLevel {
  const match = LEVEL_WORD.exec(line);
  return match ? LEVEL_OF[match[1].toLowerCase()] : "unknown";
}

export function parseLogLines(text: string): LogLine[] {
  return text.split("\n").map((raw, i) => {
    const line = raw.endsWith("\r") ? raw.slice(0, -1) : raw;
    return { lineNumber: i + 1, text: line, level: detectLogLevel(line) };
  });
}
