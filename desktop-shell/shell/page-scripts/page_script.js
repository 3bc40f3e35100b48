// The shell's own page script. It runs in the main frame of every page load
// of the shell's windows, right after the page globals and before the page's
// own scripts. Two independent blocks; neither throws into the page.
//
// The build writes the platform's registered domain into this file (the
// word between the two at signs below) before it is embedded.

// tts_bridge: answers the panel's speech messages through the shell's
// speech commands. A page posts {type: "movek.tts.speak", text, lang, rate},
// {type: "movek.tts.stop"} or {type: "movek.tts.ping"} to the window; a ping
// is answered with {type: "movek.tts.pong"} only when the desktop can speak.
(function tts_bridge() {
  'use strict';
  try {
    if (window.__MOVEK_DESKTOP_BRIDGE_INSTALLED__) {
      return;
    }
    window.__MOVEK_DESKTOP_BRIDGE_INSTALLED__ = true;
    window.__MOVEK_DESKTOP__ = true;
  } catch (e) {
    return;
  }

  var MAX_TEXT = 400; // UTF-16 code units, the page's own string positions
  var DEFAULT_LANG = 'fa-IR';
  var DEFAULT_RATE = 1.0;
  var PREFIX = 'movek.tts.';
  var REGISTERED_DOMAIN = String('@MOVEK_REGISTERED_DOMAIN@').toLowerCase();

  // The page API's invoke, or null when the page has none (or it throws).
  function invoke(command, args) {
    try {
      var api = window.__DESKTOP_SHELL__;
      if (!api || !api.core || typeof api.core.invoke !== 'function') {
        return null;
      }
      return api.core.invoke(command, args);
    } catch (e) {
      return null;
    }
  }

  // Calls a command whose answer does not matter; a refusal stays quiet.
  function send(command, args) {
    var answer = invoke(command, args);
    if (answer && typeof answer.then === 'function') {
      answer.then(null, function () {});
    }
  }

  var probe = null; // the one probe of this document: a promise of a boolean
  var available = false; // its answer, once it has come

  function probeNativeTts() {
    if (!probe) {
      probe = new Promise(function (resolve) {
        var answer = invoke('tts_available', {});
        if (!answer || typeof answer.then !== 'function') {
          resolve(false);
          return;
        }
        answer.then(function (value) {
          resolve(value === true);
        }, function () {
          resolve(false);
        });
      }).then(function (value) {
        available = value;
        return value;
      });
    }
    return probe;
  }

  function endsWith(text, tail) {
    return text.length >= tail.length && text.slice(text.length - tail.length) === tail;
  }

  function isTrustedOrigin(origin) {
    try {
      if (origin === window.location.origin) {
        return true;
      }
      var host = new URL(origin).hostname;
      return host === REGISTERED_DOMAIN || endsWith(host, '.' + REGISTERED_DOMAIN) ||
        host === 'localhost' || host === '127.0.0.1';
    } catch (e) {
      return false;
    }
  }

  // The first MAX_TEXT code units, trimmed. A cut that would fall between
  // the two halves of a surrogate pair leaves the whole pair out instead:
  // half a character is no text at all, and could not even travel to the
  // shell as JSON.
  function spokenText(text) {
    var end = Math.min(text.length, MAX_TEXT);
    if (end < text.length) {
      var last = text.charCodeAt(end - 1);
      var next = text.charCodeAt(end);
      if (last >= 0xd800 && last <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        end -= 1;
      }
    }
    return text.slice(0, end).trim();
  }

  function onSpeak(data) {
    var text = typeof data.text === 'string' ? spokenText(data.text) : '';
    if (!text) {
      return;
    }
    var lang = typeof data.lang === 'string' ? data.lang : DEFAULT_LANG;
    var rate = typeof data.rate === 'number' && data.rate > 0 && data.rate <= 2 ? data.rate : DEFAULT_RATE;
    probeNativeTts().then(function (ok) {
      if (ok) {
        send('tts_speak', { text: text, lang: lang, rate: rate });
      }
    });
  }

  function onStop() {
    if (available) {
      send('tts_stop', {});
    }
  }

  function onPing(event) {
    var origin = event.origin;
    var source = event.source;
    probeNativeTts().then(function (ok) {
      if (!ok) {
        return;
      }
      try {
        (source || window).postMessage({ type: PREFIX + 'pong' }, origin === 'null' ? '*' : origin);
      } catch (e) {
        // the sender went away, or cannot be answered
      }
    });
  }

  window.addEventListener('message', function (event) {
    try {
      var data = event.data;
      if (!data || typeof data.type !== 'string' || data.type.indexOf(PREFIX) !== 0) {
        return;
      }
      // An opaque origin ("null") says nothing about who sent the message:
      // it is this document's own only when the document posted it itself.
      if (event.origin === 'null' && event.source !== window) {
        return;
      }
      if (!isTrustedOrigin(event.origin)) {
        return;
      }
      if (data.type === PREFIX + 'speak') {
        onSpeak(data);
      } else if (data.type === PREFIX + 'stop') {
        onStop();
      } else if (data.type === PREFIX + 'ping') {
        onPing(event);
      }
    } catch (e) {
      // never into the page
    }
  });
})();

// scope_guard: brings the window back to its own panel when it lands on the
// platform's launcher entry page, without looping: at most three returns
// within 15 s (counted in sessionStorage), or, where sessionStorage cannot
// be used, at most two (counted in the address's "mvb" query key).
(function scope_guard() {
  'use strict';
  var KEEP_PARAMS = ['auth', 'next', 'redirect', 'share', 'movek_sso', 'signin', 'login', 'ticket'];
  var LAUNCHER_PATHS = ['', '/', '/index.html', '/index.htm', '/home'];
  var OWN_PANEL = /^\/app\/([^/]+)/;
  var BROWSER_PANEL = '/app/browser'; // the makers' browser package goes where it likes
  var BOUNCE_KEY = 'movek.scope.bounce';
  var BOUNCE_QUERY_KEY = 'mvb';
  var BOUNCE_WINDOW_MS = 15000;
  var MAX_BOUNCES = 3;
  var MAX_QUERY_BOUNCES = 2;

  function parse(text) {
    try {
      return new URL(text);
    } catch (e) {
      return null;
    }
  }

  // Two addresses share an origin; an opaque origin is never shared.
  function sameOrigin(a, b) {
    return a.origin !== 'null' && a.origin === b.origin;
  }

  function isLauncherEntry(path) {
    return LAUNCHER_PATHS.indexOf(path) !== -1;
  }

  function keepsPage(url) {
    for (var i = 0; i < KEEP_PARAMS.length; i++) {
      if (url.searchParams.has(KEEP_PARAMS[i])) {
        return true;
      }
    }
    return false;
  }

  // Where to go back to from `here`, or '' to leave the page alone.
  function scopeTarget(start, here, referrer) {
    try {
      var startUrl = parse(start);
      var hereUrl = parse(here);
      if (!startUrl || !hereUrl || !sameOrigin(startUrl, hereUrl)) {
        return '';
      }
      var panel = OWN_PANEL.exec(startUrl.pathname);
      if (!panel) {
        return '';
      }
      var own = '/app/' + panel[1];
      if (own === BROWSER_PANEL) {
        return '';
      }
      var path = hereUrl.pathname;
      if (path === own || path.indexOf(own + '/') === 0 || keepsPage(hereUrl)) {
        return '';
      }
      if (isLauncherEntry(path)) {
        return startUrl.href;
      }
      if (referrer) {
        var from = parse(referrer);
        if (from && sameOrigin(from, startUrl) && isLauncherEntry(from.pathname)) {
          return startUrl.href;
        }
      }
      return '';
    } catch (e) {
      return '';
    }
  }

  try {
    if (window.__MV_SCOPE_GUARD__) {
      return;
    }
    window.__MV_SCOPE_GUARD__ = true;
    window.__mvScopeTarget = scopeTarget;
  } catch (e) {
    return;
  }

  // The count of returns in the address itself, for when sessionStorage
  // cannot be used.
  function returnByQuery(target, here) {
    var url = parse(here);
    var seen = /[?&]mvb=(\d+)/.exec(url ? url.search : '');
    var count = seen ? parseInt(seen[1], 10) : 0;
    if (count >= MAX_QUERY_BOUNCES) {
      return;
    }
    var next = new URL(target);
    next.searchParams.set(BOUNCE_QUERY_KEY, String(count + 1));
    window.location.replace(next.href);
  }

  // Counts the return in sessionStorage; false when sessionStorage fails.
  function countReturn() {
    var storage = window.sessionStorage;
    var now = Date.now();
    var count = 0;
    var saved = storage.getItem(BOUNCE_KEY);
    if (saved !== null) {
      var last = JSON.parse(saved);
      if (last && typeof last.t === 'number' && typeof last.n === 'number' && now - last.t < BOUNCE_WINDOW_MS) {
        count = last.n | 0;
      }
    }
    if (count >= MAX_BOUNCES) {
      return 'stay';
    }
    storage.setItem(BOUNCE_KEY, JSON.stringify({ n: count + 1, t: now }));
    return 'go';
  }

  try {
    if (window.top !== window) {
      return;
    }
    var start = window.__MV_PANEL_URL;
    if (typeof start !== 'string' || !start) {
      return;
    }
    var here = String(window.location.href);
    var referrer = '';
    try {
      referrer = String(document.referrer || '');
    } catch (e) {
      referrer = '';
    }
    var target = scopeTarget(start, here, referrer);
    if (!target) {
      return;
    }
    var decision;
    try {
      decision = countReturn();
    } catch (e) {
      decision = 'query';
    }
    if (decision === 'go') {
      window.location.replace(target);
    } else if (decision === 'query') {
      returnByQuery(target, here);
    }
  } catch (e) {
    // the guard never breaks a page
  }
})();
