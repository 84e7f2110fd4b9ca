"""The program as a screen reader sees it, over AT-SPI: its windows, controls and their texts."""

import pyatspi

APPLICATION = "Модель Леонтьева многоотраслевой экономики"

# Qt gives the extents in its device-independent pixels; a click needs the screen's.
SCALE = 1.0


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def _walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for child in node:
        yield from _walk(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(name=None, role=None, within=None, only_showing=True):
    """The first control with this accessible name and role, or None."""
    root = within if within is not None else application()
    if root is None:
        return None
    for node in _walk(root):
        if name is not None and node.name != name:
            continue
        if role is not None and node.getRole() != role:
            continue
        if only_showing and not showing(node):
            continue
        return node
    return None


def find_all(name, only_showing=True):
    root = application()
    if root is None:
        return []
    return [node for node in _walk(root)
            if node.name == name and (not only_showing or showing(node))]


def window(title):
    """The top-level window with this title, while it is on the screen."""
    app = application()
    if app is None:
        return None
    for child in app:
        if child is not None and child.name == title and showing(child):
            return child
    return None


def centre(node):
    """The screen point at the middle of a control, for a real mouse click."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (round((box.x + box.width / 2) * SCALE), round((box.y + box.height / 2) * SCALE))


def cell(table_node, row, column):
    return table_node.queryTable().getAccessibleAt(row, column)


def cell_text(table_node, row, column):
    return cell(table_node, row, column).name


def press(node, name="press"):
    """Runs the control's action of this name (a button's press, a menu's ShowMenu)."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == name.lower():
            action.doAction(i)
            return
    raise AssertionError("%r has no %s action, only %r" % (
        node.name, name, [action.getName(i) for i in range(action.nActions)]))
