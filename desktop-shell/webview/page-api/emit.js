// Delivers one event to the page; the layer fills in the placeholder.
(function () {
  var internals = window.__DESKTOP_SHELL_INTERNALS__;
  if (internals) {
    internals.dispatchEvent(__EVENT__);
  }
})();
