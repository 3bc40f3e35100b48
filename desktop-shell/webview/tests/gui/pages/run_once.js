// One call sent over the IPC scheme, then again with the same id by script
// message (as the page API does when a request fails after it left), then a
// new call.
(async function () {
  var internals = window.__DESKTOP_SHELL_INTERNALS__;
  var key = null;
  var id = null;
  var original = window.fetch;
  window.fetch = function (url, init) {
    key = init.headers['Desktop-Invoke-Key'];
    id = init.headers['Desktop-Invoke-Id'];
    return original.apply(this, arguments);
  };
  var scheme = await outcome(window.__DESKTOP_SHELL__.core.invoke('count', {}));
  window.fetch = original;
  var repeat = await new Promise(function (resolve) {
    var callback = internals.registerCallback(resolve, true);
    document.dispatchEvent(new CustomEvent('desktop-shell:post', {
      detail: { command: 'count', key: key, id: id, callback: callback, argsJson: '{}' }
    }));
  });
  var next = await outcome(window.__DESKTOP_SHELL__.core.invoke('count', {}));
  // An id longer than the layer keeps is refused, and the call does not run.
  var tooLong = await new Promise(function (resolve) {
    var callback = internals.registerCallback(resolve, true);
    document.dispatchEvent(new CustomEvent('desktop-shell:post', {
      detail: { command: 'count', key: key, id: 'x'.repeat(65), callback: callback, argsJson: '{}' }
    }));
  });
  report('run_once', { scheme: scheme, repeat: repeat, next: next, tooLong: tooLong });
})();
