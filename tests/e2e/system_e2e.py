"""Steps shared by the tests of the system page's windows: an item of the page, a box found by
the label on its row, a dialog closed by its title bar, an entry picked from a combo box element's
drawn list."""
import vd_e2e as e2e


def system_item(desk, program, frame, caption, title):
    """Clicks an item of the system page (shown) and gives the dialog it opens, titled `title`."""
    desk.click(desk.find(program, "label", caption, within=frame, what=f"the system page's {caption}"))
    return desk.find(program, "dialog", title, what=f"the dialog {title}")


def box_beside(desk, program, window, caption):
    """The text box on the row of the label `caption`, right of it (boxes laid out beside a label
    of their own carry no name)."""
    label = desk.find(program, "label", caption, within=window)
    lx, ly, lw, lh = desk.extents(label)
    middle = ly + lh // 2

    def on_row():
        for text in desk.find_all(program, "text", None, within=window):
            x, y, _w, h = desk.extents(text)
            if x > lx + lw // 2 and y <= middle <= y + h:
                return text
        return None

    return e2e.wait_until(on_row, 10, f"the box beside {caption}")


def close_dialog(desk, program, dialog):
    """Clicks the close button at the right end of a dialog's title bar (openbox draws it above
    the dialog's own area)."""
    title = dialog.name
    x, y, w, _h = desk.extents(dialog)
    desk.click((x + w - 10, y - 10))
    desk.wait_gone(program, "dialog", title)


def pick_from_drop_down(desk, program, box, entries, entry):
    """Opens the drop-down list of the combo box element whose editor is `box` with the arrow at
    the element's right end and clicks `entry` in it; the list shows `entries` in their order. The list is drawn, not made of widgets, so its rows are found by their place: one
    row of equal height after another inside a two-pixel border."""
    def drop_down():
        app = program.app()
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "filler" and "showing" in desk.states(child):
                return child
        return None

    x, y, w, h = desk.extents(box.parent)
    desk.click((x + w - 9, y + h // 2))
    x, y, w, h = desk.extents(e2e.wait_until(drop_down, 5, "the open drop-down list"))
    row = (h - 4) / len(entries)
    desk.click((x + w // 2, y + 2 + int(row * (entries.index(entry) + 0.5))))
