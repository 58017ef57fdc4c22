// The window commands of the framework, for the page's own window or one named by its label.
import { currentWindowLabel, invoke, listen, type UnlistenFn } from "./index";

export interface PhysicalSize {
  width: number;
  height: number;
}
export interface PhysicalPosition {
  x: number;
  y: number;
}

/** Events the native side sends to a window's own page. */
export const WINDOW_RESIZED = "tavin://resize";
export const WINDOW_MOVED = "tavin://move";
export const WINDOW_CLOSE_REQUESTED = "tavin://close-requested";

export class AppWindow {
  constructor(readonly label: string) {}

  private call<T = void>(command: string, args: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`plugin:window|${command}`, { label: this.label, ...args });
  }

  show(): Promise<void> {
    return this.call("show");
  }
  /** Raises the window's close request; the window closes unless the native side holds it. */
  close(): Promise<void> {
    return this.call("close");
  }
  minimize(): Promise<void> {
    return this.call("minimize");
  }
  maximize(): Promise<void> {
    return this.call("maximize");
  }
  unmaximize(): Promise<void> {
    return this.call("unmaximize");
  }
  toggleMaximize(): Promise<void> {
    return this.call("toggle_maximize");
  }
  isMaximized(): Promise<boolean> {
    return this.call<boolean>("is_maximized");
  }
  isVisible(): Promise<boolean> {
    return this.call<boolean>("is_visible");
  }
  /** Sets the inner size in logical pixels. */
  setSize(size: { width: number; height: number }): Promise<void> {
    return this.call("set_size", { width: size.width, height: size.height });
  }
  center(): Promise<void> {
    return this.call("center");
  }
  setFocus(): Promise<void> {
    return this.call("set_focus");
  }
  /** Moves the window with the pointer while its primary button stays pressed. */
  startDragging(): Promise<void> {
    return this.call("start_dragging");
  }
  innerSize(): Promise<PhysicalSize> {
    return this.call<PhysicalSize>("inner_size");
  }
  outerSize(): Promise<PhysicalSize> {
    return this.call<PhysicalSize>("outer_size");
  }
  innerPosition(): Promise<PhysicalPosition> {
    return this.call<PhysicalPosition>("inner_position");
  }
  outerPosition(): Promise<PhysicalPosition> {
    return this.call<PhysicalPosition>("outer_position");
  }
  scaleFactor(): Promise<number> {
    return this.call<number>("scale_factor");
  }

  /** Resize events of this window (inner size in physical pixels). */
  onResized(handler: (size: PhysicalSize) => void): Promise<UnlistenFn> {
    return listen<PhysicalSize>(WINDOW_RESIZED, (e) => handler(e.payload));
  }
  /** Move events of this window (outer position in physical pixels). */
  onMoved(handler: (position: PhysicalPosition) => void): Promise<UnlistenFn> {
    return listen<PhysicalPosition>(WINDOW_MOVED, (e) => handler(e.payload));
  }
  /**
   * Close requests made by the system (Alt+F4, the window manager). While a handler is
   * registered the window stays open until the page calls `close()`; a page that does not
   * answer within a few seconds does not keep it open.
   */
  async onCloseRequested(handler: () => void): Promise<UnlistenFn> {
    const stop = await listen(WINDOW_CLOSE_REQUESTED, () => handler());
    await invoke("plugin:event|listen", { event: WINDOW_CLOSE_REQUESTED, label: this.label });
    return () => {
      stop();
      invoke("plugin:event|unlisten", { event: WINDOW_CLOSE_REQUESTED, label: this.label }).catch(
        () => {},
      );
    };
  }
}

/** The window this page runs in. */
export function getCurrentWindow(): AppWindow {
  return new AppWindow(currentWindowLabel());
}
