"""The real program on a display of its own, driven as a person drives it.

Controls are found through the accessibility tree (AT-SPI) by role and name;
input is real X input from xdotool, so it goes where X sends it, through the
window manager, as a person's would. Our own small driver over pyatspi rather
than dogtail: dogtail's searches poll with long fixed delays and its input
goes through its own XTest layer, while the scanner must type at a pace we
choose and a failed search must leave a screenshot and the tree behind.
"""

import os
import shutil
import signal
import stat
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77


class Missing(AssertionError):
    """A control that did not appear in time."""


def _need_tools():
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "dbus-daemon", "import", "pdftotext")
               if shutil.which(tool) is None]
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        missing.append("python3-pyatspi")
    return missing


class Desktop:
    """One display, window manager, session bus and print queue, and the program on them."""

    def __init__(self, build, name, size="1366x768"):
        self.build = os.path.abspath(build)
        self.name = name
        self.size = size
        self.out = os.path.join(self.build, "tests", "desktop", "artifacts", name)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        # The print filters run as another user: a private TMPDIR would hide the
        # spool from them and every document would come out blank.
        base = tempfile.gettempdir()
        if not os.stat(base).st_mode & stat.S_IXOTH:
            base = "/tmp"
        self.state = tempfile.mkdtemp(prefix="pelmaro-desktop-", dir=base)
        # The print filters run as another user and read the queue's spool in here.
        os.chmod(self.state, 0o755)
        self.home = os.path.join(self.state, "home")
        os.makedirs(self.home)
        self.program = None
        self.pid = None
        self._app = None
        self._shots = 0

    # --- services -------------------------------------------------------

    def start_services(self):
        missing = _need_tools()
        if missing:
            message = "desktop suite: missing " + ", ".join(missing)
            if os.environ.get("CI") == "true":
                raise SystemExit(message)
            print(message + " (skipped outside CI)")
            raise SystemExit(SKIP)
        services = os.path.join(self.state, "services")
        env = dict(os.environ, PELMARO_DESKTOP_SIZE=self.size)
        subprocess.run([os.path.join(ROOT, "scripts", "test_services.sh"), "start", services, "--desktop"],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        self.services = services
        for line in open(os.path.join(services, "env")):
            key, _, value = line.strip().removeprefix("export ").partition("=")
            os.environ[key] = value
        self.pdf_dir = os.environ["PELMARO_TEST_PDF_DIR"]
        self.printer = os.environ["PELMARO_TEST_PRINTER"]
        # pyatspi reads the bus address when it is first imported.
        global pyatspi
        import pyatspi as _pyatspi
        pyatspi = _pyatspi

    def stop_services(self):
        self.kill()
        subprocess.run([os.path.join(ROOT, "scripts", "test_services.sh"), "stop", self.services],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.state, ignore_errors=True)

    # --- the program ----------------------------------------------------

    def launch(self):
        env = dict(os.environ, HOME=self.home, TZ="America/Costa_Rica", LANG="es_CR.UTF-8",
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        env.pop("QT_ACCESSIBILITY", None)
        log = open(os.path.join(self.out, "program.log"), "ab")
        self.program = subprocess.Popen([os.path.join(self.build, "pelmaro")], env=env, stdout=log,
                                        stderr=subprocess.STDOUT, cwd=self.home)
        self.pid = self.program.pid
        self._app = None
        self.wait(lambda: self.app() is not None, 30, "the program on the accessibility bus")

    def kill(self):
        if self.program and self.program.poll() is None:
            self.program.send_signal(signal.SIGKILL)
            self.program.wait()
        self.program = None
        self._app = None

    def quit(self):
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(15)
            except subprocess.TimeoutExpired:
                self.kill()
        self.program = None
        self._app = None

    def app(self):
        if self._app is not None:
            return self._app
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    self._app = app
                    return app
            except Exception:
                continue
        return None

    # --- finding --------------------------------------------------------

    @staticmethod
    def role(node):
        try:
            return node.getRoleName()
        except Exception:
            return ""

    @staticmethod
    def showing(node):
        try:
            states = node.getState()
            return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
        except Exception:
            return False

    @staticmethod
    def checked(node):
        try:
            return node.getState().contains(pyatspi.STATE_CHECKED)
        except Exception:
            return False

    def nodes(self, root=None, showing=True):
        """Every node under root, depth first; hidden branches are left out."""
        root = root or self.app()
        if root is None:
            return
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            if showing and node is not root and not self.showing(node):
                continue
            yield node
            try:
                count = node.childCount
            except Exception:
                continue
            for i in reversed(range(min(count, 2000))):
                try:
                    stack.append(node.getChildAtIndex(i))
                except Exception:
                    pass

    @staticmethod
    def description(node):
        # A field's placeholder reaches the bridge as its description.
        try:
            return node.description or ""
        except Exception:
            return ""

    @staticmethod
    def text(node):
        parts = []
        try:
            parts.append(node.name or "")
        except Exception:
            pass
        try:
            t = node.queryText()
            parts.append(t.getText(0, -1) or "")
        except Exception:
            pass
        return " ".join(p for p in parts if p)

    def find_all(self, role=None, name=None, contains=None, root=None):
        found = []
        for node in self.nodes(root):
            if role and self.role(node) != role:
                continue
            if name is not None and name not in (node.name or "", self.description(node)):
                continue
            if contains is not None and contains not in self.text(node):
                continue
            found.append(node)
        return found

    def find(self, role=None, name=None, contains=None, root=None, timeout=10):
        end = time.time() + timeout
        while True:
            found = self.find_all(role, name, contains, root)
            if found:
                return found[0]
            if time.time() > end:
                self.fail(f"no {role or 'control'} named {name!r} containing {contains!r}")
            time.sleep(0.2)

    def has(self, role=None, name=None, contains=None, root=None):
        return bool(self.find_all(role, name, contains, root))

    def gone(self, role=None, name=None, contains=None, timeout=10):
        self.wait(lambda: not self.has(role, name, contains), timeout,
                  f"{role or 'control'} {name or contains!r} to go away")

    def wait(self, predicate, timeout, what):
        end = time.time() + timeout
        while True:
            try:
                if predicate():
                    return
            except Missing:
                raise
            except Exception:
                pass
            if time.time() > end:
                self.fail("waited in vain for " + what)
            time.sleep(0.2)

    def screen_texts(self):
        return [self.text(n) for n in self.nodes()]

    # --- failing with evidence -----------------------------------------

    def screenshot(self, label):
        self._shots += 1
        path = os.path.join(self.out, f"{self._shots:02d}-{label}.png")
        subprocess.run(["import", "-window", "root", path], stderr=subprocess.DEVNULL)
        return path

    @staticmethod
    def pixel(path, x, y):
        """The colour (r, g, b) of a screenshot at a point of the screen."""
        out = subprocess.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                              f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                             capture_output=True, text=True, check=True).stdout
        return tuple(int(v) for v in out.split(","))

    def dump_tree(self, label):
        path = os.path.join(self.out, f"{label}-tree.txt")
        with open(path, "w") as out:
            root = self.app()
            if root is None:
                out.write("the program is not on the accessibility bus\n")
                return path

            def walk(node, depth):
                if depth > 60 or node is None:
                    return
                try:
                    box = self.box(node)
                except Exception:
                    box = None
                out.write("  " * depth + f"[{self.role(node)}] {self.text(node)!r} {box}"
                          + ("" if self.showing(node) else " (hidden)") + "\n")
                try:
                    for i in range(node.childCount):
                        walk(node.getChildAtIndex(i), depth + 1)
                except Exception:
                    pass
            walk(root, 0)
        return path

    def fail(self, message):
        shot = self.screenshot("failure")
        tree = self.dump_tree("failure")
        raise Missing(f"{message}\n  screenshot: {shot}\n  accessible tree: {tree}")

    # --- input ----------------------------------------------------------

    def box(self, node):
        ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (ext.x, ext.y, ext.width, ext.height)

    def centre(self, node):
        x, y, w, h = self.box(node)
        return (x + w // 2, y + h // 2)

    def at_point(self, x, y):
        """The deepest control the pointer finds at a point of the screen."""
        node = None
        for window in self.nodes(self.app()):
            if window is self.app():
                continue
            try:
                if window.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS):
                    node = window
            except Exception:
                pass
            break
        while node is not None:
            try:
                child = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            except Exception:
                child = None
            if child is None or child == node:
                return node
            node = child
        return None

    def visible_box(self, node):
        """The part of the control that its scroll areas and panes leave on screen."""
        x, y, w, h = self.box(node)
        left, top, right, bottom = x, y, x + w, y + h
        parent = node.parent
        while parent is not None and self.role(parent) != "application":
            try:
                px, py, pw, ph = self.box(parent)
            except Exception:
                break
            if pw > 0 and ph > 0:
                left, top = max(left, px), max(top, py)
                right, bottom = min(right, px + pw), min(bottom, py + ph)
            parent = parent.parent
        return (left, top, right - left, bottom - top)

    def reachable(self, node):
        """Whether the whole control is on screen, inside every pane that holds it."""
        x, y, w, h = self.box(node)
        return (x, y, w, h) == self.visible_box(node) and w > 0 and h > 0

    def within(self, node, ancestor):
        while node is not None:
            if node == ancestor:
                return True
            try:
                node = node.parent
            except Exception:
                return False
        return False

    def pass_through(self, hit, control):
        # Empty layers and page holders far larger than the control let the
        # mouse through, which the accessible hit test does not know; the
        # real clicks of the scenarios try those.
        x, y, w, h = self.box(hit)
        cx, cy, cw, ch = self.box(control)
        return self.role(hit) == "filler" and not hit.name and w * h >= 16 * cw * ch

    def reveal(self, node, tries=16):
        """Scrolls the page under the control, as a person would, until it can be clicked."""
        for i in range(tries):
            if self.reachable(node):
                return node
            vx, vy, vw, vh = self.visible_box(node)
            x, y, w, h = self.box(node)
            holder = node.parent
            while (vw <= 0 or vh <= 0) and holder is not None and self.role(holder) != "application":
                # Out of sight: the wheel goes over the part of its pane that shows,
                # not over whatever lies where the control would be.
                vx, vy, vw, vh = self.visible_box(holder)
                holder = holder.parent
            down = y + h > vy + vh
            if vw > 0 and vh > 0:
                self.move(vx + vw // 2, vy + vh // 2)
            else:
                self.move(x + w // 2, y + h // 2)
            self.xdotool("click", 5 if down else 4)
            time.sleep(0.2)
        return node

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)
        time.sleep(0.05)

    def click(self, node, button=1, repeat=1):
        self.reveal(node)
        x, y = self.centre(node)
        self.move(x, y)
        self.xdotool("click", "--repeat", repeat, "--delay", 80, button)
        time.sleep(0.15)

    def click_at(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)
        time.sleep(0.15)

    def double_click(self, node):
        self.click(node, repeat=2)

    def press(self, role=None, name=None, contains=None, timeout=10):
        node = self.find(role, name, contains, timeout=timeout)
        self.click(node)
        return node

    def wheel(self, node, notches=3, down=True):
        x, y = self.centre(node)
        self.move(x, y)
        self.xdotool("click", "--repeat", notches, "--delay", 30, 5 if down else 4)

    def key(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)
        time.sleep(0.1)

    def type(self, text, delay=25):
        self.xdotool("type", "--delay", delay, text)

    def scan(self, code, wait=True):
        """A barcode scanner: the code at scanner pace, then Return."""
        self.xdotool("type", "--delay", 5, code)
        self.xdotool("key", "Return")
        if wait:
            time.sleep(0.2)

    def fill(self, node, text):
        self.click(node)
        self.key("ctrl+a")
        self.type(text)

    # --- what was stored and printed -----------------------------------

    def database(self):
        path = os.path.join(self.home, "Documents", "app_database.sqlite")
        return sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)

    def query(self, sql, *args):
        with self.database() as db:
            return db.execute(sql, args).fetchall()

    def pdfs(self):
        if not os.path.isdir(self.pdf_dir):
            return []
        return sorted(os.listdir(self.pdf_dir), key=lambda n: os.path.getmtime(os.path.join(self.pdf_dir, n)))

    def pdf_text(self, name):
        path = os.path.join(self.pdf_dir, name)
        return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout

    def wait_pdfs(self, count, timeout=30):
        self.wait(lambda: len(self.pdfs()) >= count, timeout, f"{count} documents in the print queue")
        # The PDF backend writes the file before it is complete.
        time.sleep(0.5)
        return self.pdfs()


def log(message):
    print(time.strftime("%H:%M:%S"), message, flush=True)
    sys.stdout.flush()
