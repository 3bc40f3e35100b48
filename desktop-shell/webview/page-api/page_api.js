// The global page API: `window.__DESKTOP_SHELL__`. Builds on the bridge
// script, which the layer injects before this one.
(function () {
  'use strict';
  var internals = window.__DESKTOP_SHELL_INTERNALS__;
  if (!internals || Object.prototype.hasOwnProperty.call(window, '__DESKTOP_SHELL__')) {
    return;
  }

  function invoke(command, args) {
    return internals.invoke(command, args);
  }

  function transformCallback(fn, once) {
    return internals.registerCallback(fn, once);
  }

  function listen(name, handler) {
    return invoke('plugin:event|listen', { event: name }).then(function () {
      var id = internals.addEventListener(name, handler);
      return function unlisten() {
        internals.removeEventListener(name, id);
        invoke('plugin:event|unlisten', { event: name, eventId: id }).catch(function () {});
      };
    });
  }

  function once(name, handler) {
    var unlisten = null;
    var fired = false;
    return listen(name, function (event) {
      if (fired) {
        return;
      }
      fired = true;
      if (unlisten) {
        unlisten();
      }
      handler(event);
    }).then(function (stop) {
      unlisten = stop;
      if (fired) {
        stop();
      }
      return stop;
    });
  }

  function emit(name, payload) {
    return invoke('plugin:event|emit', { event: name, payload: payload === undefined ? null : payload });
  }

  function emitTo(target, name, payload) {
    return invoke('plugin:event|emit_to', {
      target: target,
      event: name,
      payload: payload === undefined ? null : payload
    });
  }

  Object.defineProperty(window, '__DESKTOP_SHELL__', {
    value: Object.freeze({
      core: Object.freeze({ invoke: invoke, transformCallback: transformCallback }),
      event: Object.freeze({ listen: listen, once: once, emit: emit, emitTo: emitTo }),
      os: Object.freeze({ name: internals.osName })
    }),
    enumerable: false,
    configurable: false,
    writable: false
  });
})();
