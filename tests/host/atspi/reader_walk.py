#!/usr/bin/env python3
"""The real program driven through AT-SPI alone, as a screen reader (Orca) drives it.

Run inside a private D-Bus session (dbus-run-session); starts its own Xvfb. From the gate: a wrong
password must be announced (a change of the field's description); the right one typed through
EditableText and OK pressed through Action open the briefing, whose text reads whole; the gate's OK
and Close pressed behind it must report themselves disabled and do nothing; the briefing's button
closes it; on the game surface the title's "play" button, found by name, leads to the shop and its
level buttons, level 1 opens, and its MENU and YES lead back to the shop. Exit 0 when all held, 1 with
the reason otherwise, 77 where pyatspi or Xvfb is missing.

  reader_walk.py PROGRAM [--dump]     --dump prints the accessibility tree of every screen on the way
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
DUMP = "--dump" in sys.argv[2:]

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"skipped: {error} (scripts/install-deps.sh installs python3-pyatspi)")
    sys.exit(SKIP)


class Failure(Exception):
    pass


def pump(seconds):
    """Lets events come in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, find, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # an object went away while we looked: look again
            found = None
        if found:
            return found
        pump(0.2)
    raise Failure(f"{what} did not appear within {timeout} s")


def children(node):
    try:
        return [c for c in node if c is not None]
    except Exception:
        return []


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def find(node, role=None, name=None, showing=None):
    for n in walk(node):
        try:
            if role and n.getRoleName() != role:
                continue
            if name is not None and n.name != name:
                continue
            if showing is not None and n.getState().contains(pyatspi.STATE_SHOWING) != showing:
                continue
            return n
        except Exception:
            continue
    return None


def dump(node, title):
    if not DUMP:
        return
    print(f"--- {title}")
    def line(n, depth):
        try:
            states = n.getState()
            flags = [s for s, st in (("disabled", not states.contains(pyatspi.STATE_SENSITIVE)),
                                     ("checked", states.contains(pyatspi.STATE_CHECKED))) if st]
            actions = []
            try:
                action = n.queryAction()
                actions = [action.getName(i) for i in range(action.nActions)]
            except NotImplementedError:
                pass
            extra = (" [" + ", ".join(flags) + "]" if flags else "") + (" actions=" + ",".join(actions) if actions else "")
            desc = f" — {n.description}" if n.description else ""
            print(f"{'  ' * depth}{n.getRoleName()} \"{n.name}\"{extra}{desc}")
        except Exception as error:
            print(f"{'  ' * depth}(gone: {error})")
        for c in children(n):
            line(c, depth + 1)
    line(node, 0)


def window(app, name):
    """The application's window of that caption, when it is shown."""
    for w in children(app):
        if w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "Toggle", "toggle"):
            action.doAction(i)
            return
    raise Failure(f"{node.getRoleName()} \"{node.name}\" has no Press action")


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    end = time.monotonic() + 15
    while not number.endswith(b"\n") and time.monotonic() < end:
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        raise Failure("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def run(program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the application \"Вальдорн 5\" on the accessibility bus",
                   lambda: next((a for a in children(desktop) if a.name == "Вальдорн 5"), None))

    # As a screen reader does: it hears of children that come and go, and so keeps its copy of the tree.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:children-changed")
    gate = wait_for("the gate", lambda: window(app, "Вальдорн 5 (допуск)"))
    dump(gate, "the gate")
    field = find(gate, name="Пароль для допуска в игру")
    ok = find(gate, "push button", "OK")
    close = find(gate, "push button", "Close")
    if not (field and ok and close):
        raise Failure("the gate's password field, OK or Close is missing")

    # A wrong password is told: the field's description changes, and says so.
    told = []
    def listener(event):
        if "Неверный пароль" in (event.source.description or ""):
            told.append(event)
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    pump(1.0)  # the program learns that someone listens
    field.queryEditableText().setTextContents("WRONG PASSWORD")
    press(ok)
    wait_for("the announcement of a wrong password", lambda: told, timeout=10)
    if field.queryText().getText(0, -1) != "":
        raise Failure("the refused password was not cleared")
    print(f"refusal told: {field.description}")

    field.queryEditableText().setTextContents("k7w31motr4px8hf")
    press(ok)
    briefing = wait_for("the briefing", lambda: window(app, "Вальдорн 5   Интро"))
    dump(briefing, "the briefing")
    text = find(briefing, name="Текст брифинга")
    words = text.queryText().getText(0, -1)
    if "Дорогие друзья!" not in words or "Команда Vortel." not in words:
        raise Failure("the briefing's text does not read whole")

    def gate_refuses(over):
        for button in (ok, close):
            if sensitive(button):
                raise Failure(f"the gate's {button.name} reports itself enabled behind {over}")
            press(button)
        pump(1.5)
        if over == "the game window" and window(app, "Вальдорн 5   Интро"):
            raise Failure("OK behind the game window opened the briefing again")
        if not window(app, "Вальдорн 5 (допуск)"):
            raise Failure(f"Close behind {over} closed the gate")

    gate_refuses("the briefing")
    if not window(app, "Вальдорн 5   Интро"):
        raise Failure("the briefing went away while the gate's buttons were pressed")
    press(find(briefing, "push button", "Перейти к игре"))

    game = wait_for("the game window", lambda: window(app, "Вальдорн 5"))
    surface = find(game, None, "Игра")
    play = wait_for("the title's \"play\" on the game surface", lambda: find(surface, "push button", "play"), 60)
    dump(game, "the title")
    gate_refuses("the game window")
    press(play)
    level1 = wait_for("the shop's level buttons", lambda: find(surface, "push button", "Уровень 1"))
    dump(surface, "the shop")
    press(level1)
    menu = wait_for("level 1's MENU", lambda: find(surface, "push button", "MENU"))
    dump(surface, "level 1")
    press(menu)
    yes = wait_for("the quit panel's YES", lambda: find(surface, "push button", "YES"))
    dump(surface, "level 1's quit panel")
    press(yes)
    wait_for("the shop again", lambda: find(surface, "push button", "Уровень 1"))
    print("through AT-SPI alone: gate, briefing, title, shop, level 1, menu, shop")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    try:
        xvfb, display = start_xvfb()
    except FileNotFoundError:
        print("skipped: Xvfb is not installed (scripts/install-deps.sh installs it)")
        return SKIP
    program = None
    data = tempfile.TemporaryDirectory()
    try:
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_DATA_HOME=data.name, LANG="C.UTF-8")
        program = subprocess.Popen([sys.argv[1]], env=environment)
        run(program)
        program.send_signal(signal.SIGTERM)
        code = program.wait(timeout=20)
        if code != 0:
            raise Failure(f"the program ended with exit code {code}")
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
        data.cleanup()


if __name__ == "__main__":
    sys.exit(main())
