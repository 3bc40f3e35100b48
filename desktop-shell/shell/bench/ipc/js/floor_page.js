// The floor's page half: a call is a script message {id, command, args};
// native code answers by running window.__floorAnswer(id, value).
(function () {
  const waiting = new Map();
  let nextId = 1;
  window.__floorAnswer = function (id, value) {
    const resolve = waiting.get(id);
    waiting.delete(id);
    if (resolve) resolve(value);
  };
  window.__floorInvoke = function (command, args) {
    return new Promise((resolve) => {
      const id = nextId++;
      waiting.set(id, resolve);
      window.webkit.messageHandlers.floor.postMessage({ id, command, args });
    });
  };
})();
