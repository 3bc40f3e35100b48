// The per-run bridge between the page and the native layer. The layer
// substitutes the upper-case placeholders with JSON values for each run and
// injects the result into the main frame of every page, before the page's
// own scripts. It defines the hidden `window.__DESKTOP_SHELL_INTERNALS__`,
// on which the global page API builds.
(function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__DESKTOP_SHELL_INTERNALS__')) {
    return;
  }

  var osName = __OS_NAME__;
  var invokeKey = __INVOKE_KEY__;
  var channelFetchCommand = __CHANNEL_FETCH_COMMAND__;
  var ipcEndpoint = __IPC_ENDPOINT__;
  var messageHandlerName = __MESSAGE_HANDLER__;

  var callbacks = new Map();
  var nextCallbackId = 1;
  var eventListeners = new Map();
  var useScriptMessages = false;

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

  function sendByRequest(command, args) {
    var bytes = isBytes(args);
    return fetch(ipcEndpoint, {
      method: 'POST',
      body: bytes ? args : JSON.stringify(args === undefined ? {} : args),
      headers: {
        'Content-Type': bytes ? 'application/octet-stream' : 'application/json',
        'Desktop-Invoke-Key': invokeKey,
        'Desktop-Invoke-Command': encodeURIComponent(command)
      }
    });
  }

  function sendByMessage(command, args, resolve, reject) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    var channel = handlers && handlers[messageHandlerName];
    if (!channel) {
      reject('the native message channel is not available');
      return;
    }
    var callback = registerCallback(function (answer) {
      if (answer.ok) {
        resolve(answer.value);
      } else {
        reject(answer.value);
      }
    }, true);
    var message = { command: command, key: invokeKey, callback: callback };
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
    channel.postMessage(message);
  }

  function invoke(command, args) {
    return new Promise(function (resolve, reject) {
      if (useScriptMessages) {
        sendByMessage(command, args, resolve, reject);
        return;
      }
      sendByRequest(command, args).then(
        function (response) {
          readAnswer(response).then(resolve, reject);
        },
        function () {
          // The request could not be made (a page policy blocks the scheme,
          // say): this page uses script messages from now on.
          useScriptMessages = true;
          sendByMessage(command, args, resolve, reject);
        });
    });
  }

  // Called by the layer with the answer to a script message.
  function settle(callback, ok, value, bytes) {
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

  // Called by the layer for every event sent to this page.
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

  Object.defineProperty(window, '__DESKTOP_SHELL_INTERNALS__', {
    value: Object.freeze({
      osName: osName,
      channelFetchCommand: channelFetchCommand,
      invoke: invoke,
      registerCallback: registerCallback,
      unregisterCallback: unregisterCallback,
      settle: settle,
      addEventListener: addEventListener,
      removeEventListener: removeEventListener,
      dispatchEvent: dispatchEvent
    }),
    enumerable: false,
    configurable: false,
    writable: false
  });
})();
