// Asks for the location and for notifications, and writes what came back
// into the title for the test to read. (Xvfb has no camera, so a camera
// request fails before it reaches the permission gate.)
(async function () {
  function location() {
    return new Promise(function (resolve) {
      navigator.geolocation.getCurrentPosition(
        function () { resolve('granted'); },
        function (error) { resolve(error.code === error.PERMISSION_DENIED ? 'denied' : 'allowed-unavailable'); },
        { timeout: 5000 });
    });
  }
  var result = {
    location: await location(),
    notification: await Notification.requestPermission()
  };
  document.title = JSON.stringify(result);
})();
