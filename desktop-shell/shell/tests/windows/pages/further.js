// A page in a further window reports what it was given and where it is.
mvReport({ event: "further", who: new URLSearchParams(location.search).get("who"),
  href: location.href, globals: mvPageGlobals() });
