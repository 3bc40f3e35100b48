"""End-to-end test harness: a sandbox with its own network, names, trust
store, display and session bus; an HTTPS stub; X11 helpers; /proc helpers."""
