// The per-run bridge between the page and the native layer. The layer
// substitutes the upper-case placeholders with JSON values for each run and
// injects the result into the main frame of every page, before the page's
// own scripts. It defines the hidden `window.__DESKTOP_SHELL_INTERNALS__`,
// on which the global page API builds. Calls go as IPC scheme requests, or
// through the layer's private world of this document as script messages.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__DESKTOP_SHELL_INTERNALS__')) {
    return;
  }

  var osName = __OS_NAME__;
  var invokeKey = __INVOKE_KEY__;
  var channelFetchCommand = __CHANNEL_FETCH_COMMAND__;
  var ipcEndpoint = __IPC_ENDPOINT__;
  var ipcScheme = __IPC_SCHEME__;
  // The DOM events through which this script and the layer's private world
  // of this document talk (script messages and the document's token).
  var names = __CHANNEL_EVENTS__;

  var callbacks = new Map();
  var nextCallbackId = 1;
  var eventListeners = new Map();

  // Every call has an id of its own, so that the native side runs a call
  // once even when it arrives on both roads.
  var random = new Uint8Array(8);
  crypto.getRandomValues(random);
  var callPrefix = Array.from(random, function (b) { return (b + 256).toString(16).slice(1); }).join('') + '-';
  var nextCall = 1;

  // This document's token, from the private world: events come to this
  // document through the listeners it registers with it.
  var documentToken = '';
  document.addEventListener(names.token, function (event) {
    if (typeof event.detail === 'string') {
      documentToken = event.detail;
    }
  });
  function currentDocumentToken() {
    if (!documentToken) {
      document.dispatchEvent(new CustomEvent(names.hello));
    }
    return documentToken;
  }

  // Script messages are for pages whose policy blocks the IPC scheme.
  var schemeBlocked = false;
  document.addEventListener('securitypolicyviolation', function (event) {
    if (String(event.blockedURI).indexOf(ipcScheme) === 0) {
      schemeBlocked = true;
    }
  });
  var unloading = false;
  window.addEventListener('pagehide', function () {
    unloading = true;
  });

  function registerCallback(fn, once) {
    var id = nextCallbackId++;
    callbacks.set(id, { fn: fn, once: !!once });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, value) {
    var entry = callbacks.get(id);
    if (!entry) {
      return;
    }
    if (entry.once) {
      callbacks.delete(id);
    }
    entry.fn(value);
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  }

  function toUint8Array(value) {
    if (value instanceof ArrayBuffer) {
      return new Uint8Array(value);
    }
    return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  }

  // String members of a plain argument object at least this long go beside
  // a script message's JSON text, as they are: written into the text they
  // would be copied and escaped once more, and read back once more.
  var largeString = 65536;

  function isPlainObject(value) {
    if (value === null || typeof value !== 'object') {
      return false;
    }
    var prototype = Object.getPrototypeOf(value);
    return (prototype === Object.prototype || prototype === null) && !('toJSON' in value);
  }

  // Puts the arguments on a script message: "argsJson", their JSON text, and
  // "strings", [key, text, ...] for the large string members left out of it.
  // The command reads the same values as from JSON.stringify(args).
  function putArgs(message, args) {
    var value = args === undefined ? {} : args;
    var strings = [];
    if (isPlainObject(value)) {
      var rest = Object.create(null);  // a "__proto__" key stays a key
      Object.keys(value).forEach(function (key) {
        var member = value[key];
        if (typeof member === 'string' && member.length >= largeString) {
          strings.push(key, member);
        } else {
          rest[key] = member;
        }
      });
      if (strings.length > 0) {
        value = rest;
        message.strings = strings;
      }
    }
    message.argsJson = JSON.stringify(value);
  }

  function readAnswer(response) {
    var type = response.headers.get('Content-Type') || '';
    var body = type.indexOf('application/octet-stream') === 0 ? response.arrayBuffer() : response.json();
    return body.then(function (value) {
      if (response.ok) {
        return value;
      }
      throw value;
    });
  }

  function sendByRequest(id, command, args) {
    var bytes = isBytes(args);
    return fetch(ipcEndpoint, {
      method: 'POST',
      body: bytes ? args : JSON.stringify(args === undefined ? {} : args),
      headers: {
        'Content-Type': bytes ? 'application/octet-stream' : 'application/json',
        'Desktop-Invoke-Key': invokeKey,
        'Desktop-Invoke-Command': encodeURIComponent(command),
        'Desktop-Invoke-Id': id,
        'Desktop-Invoke-Document': currentDocumentToken()
      }
    });
  }

  // Hands the call to the private world, which sends it as a script message.
  function sendByMessage(id, command, args, resolve, reject) {
    var callback = registerCallback(function (answer) {
      if (answer.ok) {
        resolve(answer.value);
      } else {
        reject(answer.value);
      }
    }, true);
    var message = { command: command, key: invokeKey, id: id, callback: callback };
    try {
      if (isBytes(args)) {
        message.bytes = Array.from(toUint8Array(args));
      } else {
        // As JSON text, as over the IPC scheme: the same values reach the
        // command on both roads.
        putArgs(message, args);
      }
    } catch (error) {
      unregisterCallback(callback);
      reject(error);
      return;
    }
    document.dispatchEvent(new CustomEvent(names.post, { detail: message }));
  }

  function invoke(command, args) {
    var id = callPrefix + nextCall++;
    return new Promise(function (resolve, reject) {
      if (schemeBlocked) {
        sendByMessage(id, command, args, resolve, reject);
        return;
      }
      sendByRequest(id, command, args).then(
        function (response) {
          readAnswer(response).then(resolve, reject);
        },
        function (error) {
          if (unloading) {
            reject(String(error));
            return;
          }
          // The request failed: a page policy blocks the scheme (this page
          // then uses script messages from now on), or the request was cut
          // off after it left. The same call goes once more, by script
          // message, with the same id: the native side runs it only if the
          // request never arrived.
          sendByMessage(id, command, args, resolve, reject);
        });
    });
  }

  // Whether `to`, a document token or a list of them, names this document.
  // It is the first thing the layer's answers and events meet here and
  // calls nothing that a page could have replaced, so a document that
  // replaced the one they are meant for learns nothing of them.
  function forThisDocument(to) {
    if (documentToken === '') {
      return false;
    }
    if (typeof to === 'string') {
      return to === documentToken;
    }
    for (var i = 0; i < to.length; i++) {
      if (to[i] === documentToken) {
        return true;
      }
    }
    return false;
  }

  // Called by the layer with the answer to a script message of `to`.
  function settle(to, callback, ok, value, bytes) {
    if (!forThisDocument(to)) {
      return;
    }
    if (bytes) {
      value = new Uint8Array(value).buffer;
    }
    runCallback(callback, { ok: ok, value: value });
  }

  function addEventListener(name, handler) {
    var id = registerCallback(handler, false);
    if (!eventListeners.has(name)) {
      eventListeners.set(name, new Set());
    }
    eventListeners.get(name).add(id);
    return id;
  }

  function removeEventListener(name, id) {
    var ids = eventListeners.get(name);
    if (ids) {
      ids.delete(id);
    }
    unregisterCallback(id);
  }

  // Every event that reaches this document through a listener it registered.
  function dispatchEvent(event) {
    var ids = eventListeners.get(event.event);
    if (!ids) {
      return;
    }
    Array.from(ids).forEach(function (id) {
      try {
        runCallback(id, event);
      } catch (error) {
        setTimeout(function () { throw error; });
      }
    });
  }
  // Called by the layer with an event for the listening documents `to`.
  function deliver(to, event) {
    if (forThisDocument(to)) {
      dispatchEvent(event);
    }
  }

  Object.defineProperty(window, '__DESKTOP_SHELL_INTERNALS__', {
    value: Object.freeze({
      osName: osName,
      channelFetchCommand: channelFetchCommand,
      invoke: invoke,
      registerCallback: registerCallback,
      unregisterCallback: unregisterCallback,
      settle: settle,
      deliver: deliver,
      addEventListener: addEventListener,
      removeEventListener: removeEventListener
    }),
    enumerable: false,
    configurable: false,
    writable: false
  });
})();
