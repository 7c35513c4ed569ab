"""Drives the program through the desktop's accessibility tree, as assistive
software would: set the text of an entry, press a button by its label."""
import sys
import time

import pyatspi


def knopen(node, diepte=0):
    if node is None or diepte > 40:
        return
    yield node
    for kind in node:
        yield from knopen(kind, diepte + 1)


def zoek(voorwaarde, seconden=10):
    einde = time.time() + seconden
    while time.time() < einde:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "Wendlow":
                continue
            for n in knopen(app):
                try:
                    if voorwaarde(n):
                        return n
                except Exception:
                    pass
        time.sleep(0.2)
    sys.exit(f"atspi: nothing found for {sys.argv[1:]}")


def tekst_van(n):
    return n.queryText().getText(0, -1)


opdracht = sys.argv[1]
if opdracht == "tekst":
    oud, nieuw = sys.argv[2], sys.argv[3]
    veld = zoek(lambda n: n.getRoleName() == "text" and tekst_van(n) == oud)
    veld.queryEditableText().setTextContents(nieuw)
elif opdracht == "knop":
    naam = sys.argv[2]
    knop = zoek(lambda n: n.getRoleName() in ("push button", "toggle button")
                and n.name.replace("_", "") == naam)
    knop.queryAction().doAction(0)
elif opdracht == "plek":
    # The middle of a button on the screen, for a pointer click: a button
    # that opens a modal dialog would block an accessibility action.
    naam = sys.argv[2]
    knop = zoek(lambda n: n.getRoleName() in ("push button", "toggle button")
                and n.name.replace("_", "") == naam)
    x, y, b, h = knop.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(x + b // 2, y + h // 2)
elif opdracht == "naamloos":
    # Every field a user can type in or step through has a name to say.
    zoek(lambda n: n.getRoleName() in ("push button", "toggle button")
         and n.name.replace("_", "") == "Connect")
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "Wendlow":
            continue
        for n in knopen(app):
            try:
                rol = n.getRoleName()
                staat = n.getState()
            except Exception:
                continue
            if rol in ("text", "spin button", "combo box") and \
                    staat.contains(pyatspi.STATE_SHOWING) and not n.name:
                print(f"{rol} without a name: {tekst_van(n) if rol != 'combo box' else ''}")
elif opdracht == "cel":
    # A row of a list or tree view whose text contains the given piece.
    stuk = sys.argv[2]
    cel = zoek(lambda n: n.getRoleName() in ("table cell", "tree item") and stuk in n.name, 20)
    print(cel.name)
elif opdracht == "rij":
    # The texts of the table row whose cell reads the given name, tab-separated.
    naam = sys.argv[2]
    cel = zoek(lambda n: n.getRoleName() == "table cell" and n.name == naam, 20)
    tabel = cel.parent.queryTable()
    rij = tabel.getRowAtIndex(cel.getIndexInParent())
    print("\t".join(tabel.getAccessibleAt(rij, k).name for k in range(tabel.nColumns)))
elif opdracht == "tab":
    naam = sys.argv[2]
    tab = zoek(lambda n: n.getRoleName() == "page tab" and n.name == naam)
    tab.parent.querySelection().selectChild(tab.getIndexInParent())
else:
    sys.exit(f"atspi: unknown command {opdracht}")
