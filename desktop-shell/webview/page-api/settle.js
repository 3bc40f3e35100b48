// Answers one script-message command; the layer fills in the placeholders.
(function () {
  var internals = window.__DESKTOP_SHELL_INTERNALS__;
  if (internals) {
    internals.settle(__CALLBACK__, __OK__, __VALUE__, __BYTES__);
  }
})();
