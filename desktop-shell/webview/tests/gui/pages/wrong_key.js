// Sends one command with a wrong key on each channel and reports, after a
// while, whether anything came back.
(function () {
  var fetchOutcome = 'pending';
  fetch('ipc://localhost/', {
    method: 'POST',
    body: '{}',
    headers: {
      'Content-Type': 'application/json',
      'Desktop-Invoke-Key': 'not-the-key-0000000x',
      'Desktop-Invoke-Command': 'echo'
    }
  }).then(function (response) {
    fetchOutcome = 'answered ' + response.status;
  }, function () {
    fetchOutcome = 'failed';
  });
  // A script message goes through the private world, as the page API sends it.
  document.dispatchEvent(new CustomEvent('desktop-shell:post', {
    detail: { command: 'echo', key: 'not-the-key-0000000y', callback: 424242, args: {} }
  }));
  setTimeout(function () {
    report('wrong_key', { fetch: fetchOutcome });
  }, 1500);
})();
