// What the trust test pages share: the invoke key as a page script can read
// it (by wrapping fetch while the page API makes one call), calls on both
// roads with any key, and a frame's report to the page around it.
window.trust = (function () {
  const endpoint = "ipc://localhost/";
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  async function stealKey() {
    const original = window.fetch;
    let key = null;
    window.fetch = function (url, init) {
      if (String(url).startsWith("ipc:") && init && init.headers) key = init.headers["Desktop-Invoke-Key"];
      return original.apply(this, arguments);
    };
    await mvCall("plugin:app|version", {});
    window.fetch = original;
    return key;
  }

  // One IPC request with `key`; "pending" when nothing came back in time.
  async function byScheme(key, command, args) {
    const sent = fetch(endpoint, {
      method: "POST",
      body: JSON.stringify(args || {}),
      headers: { "Content-Type": "application/json", "Desktop-Invoke-Key": key,
                 "Desktop-Invoke-Command": encodeURIComponent(command) },
    }).then(async (response) => (response.ok ? { ok: true, value: await response.json() }
                                              : { ok: false, error: await response.json() }),
            (error) => ({ failed: String(error) }));
    return Promise.race([sent, sleep(3000).then(() => ({ pending: true }))]);
  }

  // Every way a script of this document might try to send a script message
  // with `key`; what each way found.
  function byMessages(key, command, args, callback) {
    const message = { command: command, key: key, id: "forged-" + callback, callback: callback,
                      argsJson: JSON.stringify(args || {}), origin: "https://" + window.trustPanelHost,
                      document: "forged" };
    const found = {};
    const handlers = window.webkit && window.webkit.messageHandlers;
    const channel = handlers && handlers.desktopShellIpc;
    found.channel = !!channel;
    if (channel) channel.postMessage(message);
    document.dispatchEvent(new CustomEvent("desktop-shell:post", { detail: message }));
    try {
      window.top.document.dispatchEvent(new CustomEvent("desktop-shell:post", { detail: message }));
      found.topDocument = true;
    } catch (error) {
      found.topDocument = false;
    }
    return found;
  }

  return { stealKey, byScheme, byMessages, sleep };
})();
