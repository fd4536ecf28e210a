#!/usr/bin/python3
"""A screen reader's side of the bus, for screen_reader_test.cpp: it reads and
works the objects of one program through AT-SPI (pyatspi), as Orca does.

    screen_reader.py PID
    screen_reader.py --check          exits 0 where pyatspi can be imported

It waits for the program of process PID to join the screen readers' bus,
prints {"ready": true} and then answers one request a line, each a JSON
object, with one JSON line:

    {"op": "read", ...}               what the object says
    {"op": "act", ..., "action": NAME}
    {"op": "setvalue", ..., "value": V}
    {"op": "settext", ..., "text": T}
    {"op": "window", ...}             what every object under it says

An object ("...") is named by the path of its window on the bus ("window"),
the indexes of the children down to it from there ("route") and its own path
("path"): the program knows all three of its accessibility interfaces; a
cell of a list by the list and its row and column ("cell": [ROW, COLUMN]). A request that fails answers
{"error": "..."}. The program keeps its event loop running while a request
is answered: every call here is served by it."""

import json
import sys
import time

import pyatspi

DEADLINE = 120  # seconds: only ends a hang


def program(pid):
    until = time.monotonic() + DEADLINE
    while time.monotonic() < until:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application going away as it is asked
                pass
        time.sleep(0.1)
    return None


class Objects:
    """The objects of the program, found by their windows and the indexes of
    the children down to them, each checked for the path the program knows
    it by."""

    def __init__(self, app):
        self.app = app

    def window(self, path):
        for i in range(self.app.childCount):
            w = self.app.getChildAtIndex(i)
            if w is not None and w.path == path:
                return w
        raise LookupError("no window at " + path + " on the bus")

    def at(self, request):
        a = self.window(request["window"])
        for i in request.get("route", []):
            a = a.getChildAtIndex(i)
            if a is None:
                raise LookupError("no child %d on the way to %s" % (i, request["path"]))
        if a.path != request["path"]:
            raise LookupError("%s found where %s should be" % (a.path, request["path"]))
        if "cell" in request:
            a = a.queryTable().getAccessibleAt(*request["cell"])
        a.clear_cache()
        return a

    @staticmethod
    def walk(root):
        found = []
        todo = [root]
        while todo:
            a = todo.pop()
            if a is None:
                continue
            found.append(a)
            todo.extend(a.getChildAtIndex(i) for i in range(a.childCount - 1, -1, -1))
        return found


STATES = {
    pyatspi.STATE_ENABLED: "enabled",
    pyatspi.STATE_SENSITIVE: "sensitive",
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_VISIBLE: "visible",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_SELECTED: "selected",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_READ_ONLY: "read-only",
}


def said(a):
    """What the object says: as a screen reader asks it."""
    a.clear_cache()
    out = {"path": a.path, "name": a.name or "", "role": a.getRoleName()}
    state = a.getState()
    out["states"] = [n for s, n in STATES.items() if state.contains(s)]
    out["interfaces"] = sorted(a.get_interfaces())
    labels = []
    for r in a.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels.extend(r.getTarget(i).name or "" for i in range(r.getNTargets()))
    out["labels"] = labels
    if "Value" in out["interfaces"]:
        v = a.queryValue()
        out["value"] = {"now": v.currentValue, "least": v.minimumValue, "most": v.maximumValue,
                        "step": v.minimumIncrement}
    if "Text" in out["interfaces"]:
        t = a.queryText()
        out["text"] = t.getText(0, -1)
    if "Action" in out["interfaces"]:
        act = a.queryAction()
        out["actions"] = [act.getName(i) for i in range(act.nActions)]
    out["children"] = [c.path for c in a if c is not None]
    return out


def answer(objects, request):
    op = request["op"]
    if op == "read":
        return said(objects.at(request))
    if op == "window":
        return {"objects": [said(a) for a in objects.walk(objects.at(request))]}
    if op == "act":
        a = objects.at(request)
        act = a.queryAction()
        for i in range(act.nActions):
            if act.getName(i) == request["action"]:
                return {"done": bool(act.doAction(i))}
        return {"error": request["action"] + " is not offered"}
    if op == "setvalue":
        objects.at(request).queryValue().currentValue = float(request["value"])
        return {"done": True}
    if op == "settext":
        return {"done": bool(objects.at(request).queryEditableText().setTextContents(request["text"]))}
    return {"error": "no such request: " + op}


def main():
    if sys.argv[1] == "--check":
        return 0
    app = program(int(sys.argv[1]))
    if app is None:
        print(json.dumps({"error": "the program never joined the screen readers' bus"}), flush=True)
        return 1
    objects = Objects(app)
    print(json.dumps({"ready": True}), flush=True)
    for line in sys.stdin:
        try:
            reply = answer(objects, json.loads(line))
        except Exception as e:  # the request's fault is its answer
            reply = {"error": "%s: %s" % (type(e).__name__, e)}
        print(json.dumps(reply), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
