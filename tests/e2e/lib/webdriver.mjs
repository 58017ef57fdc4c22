// A small WebDriver client over fetch. Every call has a time-out: a session request can hang
// when automation is not allowed, and a test must fail rather than wait forever.

export class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path}: ${status} ${value?.error ?? ""} ${value?.message ?? ""}`.trim());
    this.status = status;
    this.error = value?.error;
  }
}

async function call(base, method, path, body, timeoutMs) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? undefined : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeoutMs),
  });
  const text = await response.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    throw new WebDriverError(method, path, response.status, {
      message: text.slice(0, 200),
    });
  }
  if (!response.ok || (json.value && typeof json.value === "object" && json.value.error)) {
    throw new WebDriverError(method, path, response.status, json.value);
  }
  return json.value;
}

export class Session {
  constructor(base, id, timeoutMs) {
    this.base = base;
    this.id = id;
    this.timeoutMs = timeoutMs;
  }

  request(method, path, body, timeoutMs = this.timeoutMs) {
    return call(this.base, method, `/session/${this.id}${path}`, body, timeoutMs);
  }

  url() {
    return this.request("GET", "/url");
  }
  navigate(url) {
    return this.request("POST", "/url", { url });
  }
  title() {
    return this.request("GET", "/title");
  }
  windowHandles() {
    return this.request("GET", "/window/handles");
  }
  windowRect() {
    return this.request("GET", "/window/rect");
  }
  // Runs `script` (a function body) in the page and returns its value.
  execute(script, ...args) {
    return this.request("POST", "/execute/sync", { script, args });
  }
  // Runs `script` with a callback as its last argument and returns what it passes to it.
  executeAsync(script, ...args) {
    return this.request("POST", "/execute/async", { script, args });
  }
  async delete() {
    try {
      await this.request("DELETE", "", undefined, 15000);
    } catch {
      // The program may already be gone; the runner ends what is left by pid.
    }
  }
}

export async function newSession(base, { binary, args = [], timeoutMs = 30000 } = {}) {
  const value = await call(
    base,
    "POST",
    "/session",
    {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary, args },
          timeouts: { script: timeoutMs, pageLoad: timeoutMs, implicit: 0 },
        },
      },
    },
    timeoutMs * 2,
  );
  return new Session(base, value.sessionId, timeoutMs);
}
