// Drives the page script's speech bridge with window messages and calls the
// speech commands directly; reports each phase to this page's server.
// ?case=with-spd-say or ?case=without-spd-say; ?frames= lists the frame
// addresses (comma-separated) that post to this page.
(async function () {
  const query = new URLSearchParams(location.search);
  const pongs = [];
  window.addEventListener("message", (event) => {
    if (event.data && event.data.type === "movek.tts.pong") pongs.push(event.origin);
  });
  const post = (message) => window.postMessage(message, location.origin);
  const waitForPong = async (ms) => {
    const before = pongs.length;
    for (let waited = 0; waited < ms && pongs.length === before; waited += 50) await mvSleep(50);
    return pongs.length > before;
  };
  const face = "\u{1F600}";

  await mvReport({ event: "globals", globals: mvScriptGlobals() });

  if (query.get("case") === "without-spd-say") {
    const before = { available: await mvCall("tts_available", {}) };
    post({ type: "movek.tts.ping" });
    before.pong = await waitForPong(2000);
    post({ type: "movek.tts.speak", text: "never spoken" });
    before.speak = await mvCall("tts_speak", { text: "hello" });
    before.speakEmpty = await mvCall("tts_speak", { text: "" });
    before.stop = await mvCall("tts_stop", {});
    await mvSleep(300);
    await mvReport({ event: "before", answers: before });
    // The test puts spd-say on PATH now; speaking probes anew each time.
    let spoken = null;
    for (let tries = 0; tries < 240; tries++) {
      spoken = await mvCall("tts_speak", { text: "appeared" });
      if (spoken.ok) break;
      await mvSleep(250);
    }
    const after = { speak: spoken, available: await mvCall("tts_available", {}) };
    post({ type: "movek.tts.ping" });
    after.pong = await waitForPong(1000);
    await mvReport({ event: "done", answers: after });
    return;
  }

  // A stop before any probe does nothing.
  post({ type: "movek.tts.stop" });
  post({ type: "movek.tts.speak", text: "  " + "s".repeat(396) + " " + face + "t".repeat(99) });
  post({ type: "movek.tts.speak", text: face.repeat(10) + "c".repeat(480) });
  post({ type: "movek.tts.speak", text: "rate zero", rate: 0 });
  post({ type: "movek.tts.speak", text: "rate two", rate: 2 });
  post({ type: "movek.tts.speak", text: "rate too high", rate: 2.5 });
  post({ type: "movek.tts.speak", text: "rate as text", rate: "1.5" });
  post({ type: "movek.tts.speak", text: "lang us", lang: "en_US" });
  post({ type: "movek.tts.speak", text: "-h hello" });
  post({ type: "movek.tts.speak", text: "   " });
  post({ type: "movek.tts.speak", text: 5 });
  post({ type: "movek.tts.speaking", text: "not a speech message" });
  post("movek.tts.speak");
  post({ type: "movek.tts.ping" });
  const pong = await waitForPong(10000);

  const frames = (query.get("frames") || "").split(",").filter(Boolean);
  for (const address of frames) {
    const frame = document.createElement("iframe");
    frame.src = address;
    document.body.appendChild(frame);
  }

  // The probe has answered by now: this stop cancels.
  post({ type: "movek.tts.stop" });

  const answers = {
    available: await mvCall("tts_available", {}),
    hi: await mvCall("tts_speak", { text: "  hi " }),
    slow: await mvCall("tts_speak", { text: "slow", rate: 0.05 }),
    fast: await mvCall("tts_speak", { text: "fast", rate: 3 }),
    quicker: await mvCall("tts_speak", { text: "quicker", rate: 1.5, lang: "en_US" }),
    noRate: await mvCall("tts_speak", { text: "no rate", rate: null, lang: "" }),
    blank: await mvCall("tts_speak", { text: " ".repeat(400) + "x".repeat(100) }),
    faces: await mvCall("tts_speak", { text: face.repeat(450) }),
    stop: await mvCall("tts_stop", {}),
  };
  await mvReport({ event: "done", pong, pongOrigins: pongs, answers });
})();
