// Runs inside a sub-frame: tells the parent what page API it can see.
(function () {
  var seen = {
    api: typeof window.__DESKTOP_SHELL__,
    internals: typeof window.__DESKTOP_SHELL_INTERNALS__,
    globals: Object.getOwnPropertyNames(window).filter(function (name) {
      return name.indexOf('DESKTOP') >= 0;
    })
  };
  parent.postMessage({ type: 'frame-report', where: location.protocol === 'other:' ? 'other' : 'same', seen: seen }, '*');
})();
