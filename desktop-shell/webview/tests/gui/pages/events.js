// Listens for "test://ping"; window "one" answers the first ping with a
// "test://pong" from the page and stops listening, window "two" reports pongs.
(async function () {
  var api = window.__DESKTOP_SHELL__;
  var label = pageLabel();
  var pings = 0;
  var stop = await api.event.listen('test://ping', function (event) {
    pings += 1;
    report('ping-' + label + '-' + pings, event.payload);
    if (label === 'one' && pings === 1) {
      stop();
      api.event.emit('test://pong', { from: label });
    }
  });
  if (label === 'two') {
    await api.event.listen('test://pong', function (event) {
      report('pong-' + label, event.payload);
    });
  }
  report('listening-' + label, true);
})();
