// Opening an address with the system (http, https, mailto and tel only).
import { invoke } from "./index";

export function open(url: string): Promise<void> {
  return invoke("plugin:shell|open", { path: url });
}
