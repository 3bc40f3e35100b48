// Collects what each sub-frame sees of the page API, then reports it with
// what the main frame sees.
(function () {
  var frames = {};
  window.addEventListener('message', function (event) {
    if (!event.data || event.data.type !== 'frame-report') {
      return;
    }
    frames[event.data.where] = event.data.seen;
    if (frames.other && frames.same) {
      report('frames', {
        main: {
          api: typeof window.__DESKTOP_SHELL__,
          internals: typeof window.__DESKTOP_SHELL_INTERNALS__
        },
        other: frames.other,
        same: frames.same
      });
    }
  });
})();
