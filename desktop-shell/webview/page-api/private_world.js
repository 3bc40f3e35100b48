// Runs in the layer's private script world of a window's main frame, where
// the page's own scripts can neither see nor change anything. It is the one
// sender of script messages: it hands on what the page API posts, adding the
// origin and the token of this document, which it makes and tells the page
// API. Sub-frames have no such world, so no script message ever comes from
// them. The layer substitutes the upper-case placeholders.
(function () {
  'use strict';
  if (window.__desktopShellPrivateWorld) {
    return;
  }
  window.__desktopShellPrivateWorld = true;
  var names = __CHANNEL_EVENTS__;
  var channel = window.webkit.messageHandlers[__MESSAGE_HANDLER__];

  var random = new Uint8Array(16);
  crypto.getRandomValues(random);
  var token = Array.from(random, function (b) { return (b + 256).toString(16).slice(1); }).join('');

  function tell(name, detail) {
    document.dispatchEvent(new CustomEvent(name, { detail: detail }));
  }

  document.addEventListener(names.hello, function () {
    tell(names.token, token);
  });

  document.addEventListener(names.post, function (event) {
    // The detail is this world's own copy of what the page posted.
    var message = event.detail;
    if (message === null || typeof message !== 'object' || Array.isArray(message)) {
      return;
    }
    message.origin = self.origin;
    message.document = token;
    channel.postMessage(message);
  });

  tell(names.token, token);
})();
