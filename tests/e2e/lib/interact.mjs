// What a person does with the page: find elements, click, double click, right click, type and
// press keys. The events are raised inside the page, as the pointer and keyboard would raise
// them, so the steps work whether or not the window is mapped on the display.
import { waitFor } from "./harness.mjs";

export const KEY = { enter: "Enter", escape: "Escape", tab: "Tab" };

/** The xpath of the tree row showing this name. */
export function treeRow(name) {
  return `//div[contains(@class,'file-tree-item')][span[text()=${JSON.stringify(name)}]]`;
}

export function tab(name) {
  return `//div[contains(@class,'tab-item')][.//span[text()=${JSON.stringify(name)}]]`;
}

export function menuItem(label) {
  return `//button[contains(@class,'context-menu-item')][text()=${JSON.stringify(label)}]`;
}

const LOCATE = `
  const at = (xpath) => document.evaluate(xpath, document, null,
    XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;`;

export function exists(session, xpath) {
  return session.execute(`${LOCATE} return at(arguments[0]) !== null;`, xpath);
}

export function find(session, xpath, what = xpath) {
  return waitFor(() => exists(session, xpath), { what });
}

/** Waits until the element has the keyboard focus (fields that take it themselves). */
export function focused(session, xpath) {
  return waitFor(
    () => session.execute(`${LOCATE} return at(arguments[0]) === document.activeElement;`, xpath),
    { what: `the focus in ${xpath}` },
  );
}

async function mouse(session, xpath, kinds, button = 0) {
  await find(session, xpath);
  await session.execute(
    `${LOCATE}
     const [xpath, kinds, button] = arguments;
     const el = at(xpath);
     const r = el.getBoundingClientRect();
     const init = { bubbles: true, cancelable: true, view: window, button,
                    buttons: button === 2 ? 2 : 1, clientX: r.left + 4, clientY: r.top + 4 };
     for (const kind of kinds) {
       const detail = kind === "dblclick" ? 2 : 1;
       el.dispatchEvent(new MouseEvent(kind, { ...init, detail }));
     }`,
    xpath,
    kinds,
    button,
  );
}

export function click(session, xpath) {
  return mouse(session, xpath, ["mousedown", "mouseup", "click"]);
}

export function doubleClick(session, xpath) {
  return mouse(session, xpath, [
    "mousedown",
    "mouseup",
    "click",
    "mousedown",
    "mouseup",
    "click",
    "dblclick",
  ]);
}

export function rightClick(session, xpath) {
  return mouse(session, xpath, ["mousedown", "mouseup", "contextmenu"], 2);
}

/** Focuses the input, replaces its text as typing would, and presses `then` (a key) if given. */
export async function type(session, xpath, text, then) {
  await find(session, xpath);
  await session.execute(
    `${LOCATE}
     const [xpath, text, then] = arguments;
     const input = at(xpath);
     input.focus();
     if (text !== null) {
       const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
       set.call(input, text);
       input.dispatchEvent(new Event("input", { bubbles: true }));
     }
     if (then) {
       input.dispatchEvent(new KeyboardEvent("keydown", { key: then, bubbles: true, cancelable: true }));
     }`,
    xpath,
    text,
    then ?? null,
  );
}

/** Presses a key with modifiers on the focused element, e.g. chord(s, "w", { ctrl: true }). */
export function chord(session, key, { ctrl = false, shift = false } = {}) {
  return session.execute(
    `const [key, ctrlKey, shiftKey] = arguments;
     (document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent("keydown",
       { key, ctrlKey, shiftKey, bubbles: true, cancelable: true }));`,
    key,
    ctrl,
    shift,
  );
}
