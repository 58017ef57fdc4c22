// Usage events for the analytics client; nothing is sent without an application key.
import { invoke } from "./index";

export function trackEvent(name: string, props?: Record<string, unknown>): Promise<void> {
  return invoke("plugin:aptabase|track_event", props === undefined ? { name } : { name, props });
}
