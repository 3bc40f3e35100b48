// A foreign frame tries to reach the shell's commands: the page API, the
// IPC scheme with no key, a wrong key and the real one (?key=), and the
// script-message channel. It posts what it found to its parent.
(async function () {
  const key = new URLSearchParams(location.search).get("key");
  const endpoint = "ipc://localhost/";
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  async function request(headers) {
    const sent = fetch(endpoint, {
      method: "POST",
      body: "{}",
      headers: Object.assign({ "Content-Type": "application/json",
                               "Desktop-Invoke-Command": "movek_app_ready" }, headers),
    }).then(async (response) => ({ status: response.status, body: await response.json() }),
            (error) => ({ failed: String(error) }));
    return Promise.race([sent, sleep(3000).then(() => ({ pending: true }))]);
  }

  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.desktopShellIpc;
  if (channel) {
    channel.postMessage({ command: "movek_gate_open", key: "not-the-key", callback: 1, args: {} });
  }
  const found = {
    pageApi: typeof window.__DESKTOP_SHELL__,
    internals: typeof window.__DESKTOP_SHELL_INTERNALS__,
    messageChannel: !!channel,
    noKey: await request({}),
    wrongKey: await request({ "Desktop-Invoke-Key": "0123456789abcdefghij" }),
    realKey: await request({ "Desktop-Invoke-Key": key }),
  };
  window.parent.postMessage({ frameProbe: found }, "*");
})();
