"""Processes seen through /proc: a process's descendants and their memory."""

import os


def _stat_fields(pid: int) -> list[str]:
    """The fields of /proc/<pid>/stat after the command name (state first)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
            stat = f.read()
    except OSError:
        return []
    # The command name is in parentheses and may hold spaces or parentheses.
    return stat[stat.rfind(")") + 2:].split()


def _parent_of(pid: int) -> int | None:
    fields = _stat_fields(pid)
    return int(fields[1]) if len(fields) > 1 else None


def alive(pid: int) -> bool:
    """The process exists and is not a zombie."""
    fields = _stat_fields(pid)
    return bool(fields) and fields[0] != "Z"


def zombie_children(parent: int) -> list[int]:
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _stat_fields(int(entry))
            if len(fields) > 1 and fields[0] == "Z" and int(fields[1]) == parent:
                found.append(int(entry))
    return found


def descendants(root: int) -> list[int]:
    """`root` and every process below it, found through the parent ids."""
    children: dict[int, list[int]] = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = _parent_of(int(entry))
            if parent is not None:
                children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def command_name(pid: int) -> str:
    try:
        with open(f"/proc/{pid}/comm", encoding="utf-8", errors="replace") as f:
            return f.read().strip()
    except OSError:
        return "?"


def memory_kib(pid: int) -> dict[str, int]:
    """The totals of /proc/<pid>/smaps_rollup in KiB ("Rss", "Pss",
    "Private_Clean", ...); empty when the process is gone."""
    totals = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup", encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3 and parts[2] == "kB":
                    totals[parts[0].rstrip(":")] = int(parts[1])
    except OSError:
        pass
    return totals


def pss_kib(pid: int) -> int:
    """Proportional set size of one process in KiB (0 when it is gone)."""
    return memory_kib(pid).get("Pss", 0)


def uss_kib(pid: int) -> int:
    """Memory of one process that no other process shares, in KiB."""
    totals = memory_kib(pid)
    return totals.get("Private_Clean", 0) + totals.get("Private_Dirty", 0)


def tree_pss_kib(root: int) -> dict[int, int]:
    """PSS in KiB of `root` and each of its descendants, by process id."""
    return {pid: pss_kib(pid) for pid in descendants(root)}


def tree_memory_kib(root: int) -> dict[int, dict[str, int]]:
    """smaps_rollup totals of `root` and each of its descendants."""
    return {pid: memory_kib(pid) for pid in descendants(root)}
