"""What a screen reader asks of the running program through AT-SPI, on the
session's accessibility bus: both boxes answer every text call at once, with
nothing before offset 0 or after the last piece, no extents beyond the text,
and a write cut as a paste is. Exits non-zero with a message on the first
wrong or missing answer (a call that gets no answer fails on AT-SPI's
timeout)."""
import sys
import time

import pyatspi

INT_MAX = 2**31 - 1


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def find_program(deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "vostrimel":
                return app
        time.sleep(0.1)
    fail("the program never appeared on the accessibility bus")


def find_named(node, name):
    """The text box of that name (its label has the same name)."""
    if node is None:
        return None
    if node.name == name and node.getRole() != pyatspi.ROLE_LABEL:
        return node
    for child in node:
        found = find_named(child, name)
        if found is not None:
            return found
    return None


def expect(what, got, wanted):
    if got != wanted:
        fail(f"{what}: {got!r}, not {wanted!r}")


def main():
    app = find_program(time.monotonic() + 20)
    deadline = time.monotonic() + 10
    boxes = {}
    while time.monotonic() < deadline and len(boxes) < 2:
        for name in ("maximum lenght (3-9)", "Attack"):
            box = find_named(app, name)
            if box is not None:
                boxes[name] = box.queryText()
        time.sleep(0.1)
    if len(boxes) < 2:
        fail(f"found only {sorted(boxes)}")
    maximum = boxes["maximum lenght (3-9)"]
    attack = boxes["Attack"]

    # The digit's box: the word and the sentence at the caret after it.
    for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START):
        for offset in (1, -1):
            expect(f"txtMax at {offset}, boundary {boundary}",
                   tuple(maximum.getTextAtOffset(offset, boundary)), ("9", 0, 1))
    expect("txtMax extents of 0..INT_MAX", maximum.getRangeExtents(0, INT_MAX, 0)[2] > 0, True)

    # The attack box: its ends, its extents, a write.
    count = attack.characterCount
    text = attack.getText(0, -1)
    last_word = text.rsplit(" ", 1)[-1]
    for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                     pyatspi.TEXT_BOUNDARY_LINE_START):
        expect(f"txtAttack before 0, boundary {boundary}",
               attack.getTextBeforeOffset(0, boundary)[0], "")
    for offset in range(count - len(last_word), count + 1):
        expect(f"txtAttack after the last word at {offset}",
               attack.getTextAfterOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START)[0], "")
    expect("txtAttack extents of a character past the end",
           tuple(attack.getCharacterExtents(INT_MAX, 0)), (0, 0, 0, 0))
    whole = tuple(attack.getRangeExtents(0, count, 0))
    expect("txtAttack extents of 0..INT_MAX", tuple(attack.getRangeExtents(0, INT_MAX, 0)), whole)
    editable = find_named(app, "Attack").queryEditableText()
    editable.setTextContents("y" * 200000)
    expect("txtAttack after a 200 000-character write", attack.characterCount, 32767)
    print(f"at-spi: both boxes answer; the attack was {text!r}")


main()
