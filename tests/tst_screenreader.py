#!/usr/bin/python3
"""The app as a screen reader drives it, over the real AT-SPI bus.

Starts Xvfb, the sample server and the app on this test's own addresses,
then, through the bus alone (accessible actions and text, no pointer): opens
the right menu and the user centre, types a user name and a wrong password,
presses login and reads the failure pop-up. The password field must have its
name on the bus, and the typed password must show nowhere: not in any node's
name, description or text, nor in a text change sent over the bus.

Usage: tst_screenreader.py <build dir>, inside a D-Bus session (CTest runs it
in the one scripts/run-tests-in-session.sh sets up). The addresses come from
ZV_TEST_PUBLIC, ZV_TEST_INHOUSE and ZV_TEST_POSITIONING_PORT.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

ACCOUNT = "nobody_here"
SECRET = "Wr0ng-pass-77"
NEW_SECRET = "n3w-Reader-pw"
WRONG = "用户名或密码错误！"
# Bounds a failing wait only; the waits end as soon as their condition holds.
DEADLINE_S = 60


class Failure(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, timeout=DEADLINE_S):
    end = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("not reached in time: " + what)
        time.sleep(0.05)


def x_server_answers(xvfb, number):
    """Whether the X server started on that display takes connections."""
    path = "/tmp/.X11-unix/X" + number
    end = time.monotonic() + 10
    while xvfb.poll() is None and time.monotonic() < end:
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(path)
            return True
        except OSError:
            time.sleep(0.05)
        finally:
            probe.close()
    return False


def nodes(root):
    """Every node under root, parents first."""
    root.clear_cache()
    pending = [root]
    while pending:
        node = pending.pop(0)
        yield node
        try:
            count = node.get_child_count()
        except GLib.Error:
            continue
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except GLib.Error:
                continue
            if child is not None:
                pending.append(child)


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def find(root, name, roles=None):
    for node in nodes(root):
        try:
            if node.get_name() == name and showing(node) and (roles is None or node.get_role() in roles):
                return node
        except GLib.Error:
            continue
    return None


def press(node):
    if "Action" not in node.get_interfaces():
        raise Failure("no actions: " + node.get_name())
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i) == "Press":
            Atspi.Action.do_action(node, i)
            return
    raise Failure("no press action: " + node.get_name())


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1) if "Text" in node.get_interfaces() else ""


def main():
    build = os.path.abspath(sys.argv[1])
    public = os.environ["ZV_TEST_PUBLIC"]
    inhouse = os.environ["ZV_TEST_INHOUSE"]
    port = os.environ["ZV_TEST_POSITIONING_PORT"]
    work = tempfile.mkdtemp(prefix="zv-screenreader-")
    # A press answers once its handler has run; under the sanitizers that
    # takes longer than the library's default wait for a reply.
    Atspi.set_timeout(30000, 60000)
    children = []
    root = None
    try:
        # An X server of its own, on the first free display. Other programs
        # start theirs meanwhile: a display taken under its feet is tried again.
        display = None
        for _ in range(5):
            read_end, write_end = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "540x960x24",
                                     "-nolisten", "tcp"], pass_fds=(write_end,))
            os.close(write_end)
            # The server writes the number and its newline apart; the pipe
            # stays open until both are in, or its second write kills it.
            answer = b""
            while not answer.endswith(b"\n"):
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                answer += chunk
            os.close(read_end)
            number = answer.decode().strip()
            if number.isdigit() and x_server_answers(xvfb, number):
                children.append(xvfb)
                display = ":" + number
                break
            xvfb.kill()
            xvfb.wait()
        if display is None:
            raise Failure("no X server started")

        web = public + ":8090"
        server = subprocess.Popen([os.path.join(build, "server", "zodav-sample-server"),
                                   "--public-address", public, "--inhouse-address", inhouse,
                                   "--web-address", web, "--data-dir", os.path.join(work, "server")],
                                  stdout=subprocess.PIPE, text=True)
        children.append(server)
        if "ready" not in server.stdout.readline():
            raise Failure("the sample server did not start")

        # The accessibility bus is up before the app looks for it.
        Atspi.get_desktop(0).get_child_count()

        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_QUICK_BACKEND="software",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        app = subprocess.Popen([os.path.join(build, "src", "zodavizarevodu"), "--public-host", public,
                                "--inhouse-host", inhouse, "--web-host", web, "--search-host", web,
                                "--positioning-port", port], env=env)
        children.append(app)

        texts_sent = []

        def on_text(event):
            texts_sent.append(str(event.any_data))

        shown_alerts = []

        def on_showing(event):
            try:
                if event.detail1 == 1 and event.source.get_role() == Atspi.Role.ALERT:
                    shown_alerts.append(event.source.get_name())
            except GLib.Error:
                pass

        text_listener = Atspi.EventListener.new(on_text)
        text_listener.register("object:text-changed")
        showing_listener = Atspi.EventListener.new(on_showing)
        showing_listener.register("object:state-changed:showing")

        def the_app():
            desktop = Atspi.get_desktop(0)
            desktop.clear_cache()
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                if child is not None and child.get_process_id() == app.pid:
                    return child
            return None

        def the_app_running():
            if app.poll() is not None:
                raise Failure("the app ended with code %d" % app.returncode)
            return the_app()

        root = wait_for("the app on the bus", the_app_running)
        menu = wait_for("the menu button", lambda: find(root, "打开菜单", [Atspi.Role.PUSH_BUTTON]))
        # A message of the start-up (a new version) is closed first.
        for label in ("取消", "知道了"):
            button = find(root, label, [Atspi.Role.PUSH_BUTTON])
            if button is not None:
                press(button)
        press(menu)
        press(wait_for("the user centre entry", lambda: find(root, "系统管理", [Atspi.Role.PUSH_BUTTON])))

        account = wait_for("the user name field", lambda: find(root, "请输入用户名", [Atspi.Role.ENTRY, Atspi.Role.TEXT]))
        password = wait_for("the password field, by its name", lambda: find(root, "请输入密码"))
        if password.get_role() != Atspi.Role.PASSWORD_TEXT:
            raise Failure("the password field's role is " + password.get_role_name())
        Atspi.EditableText.set_text_contents(account, ACCOUNT)
        Atspi.EditableText.set_text_contents(password, SECRET)
        wait_for("the user name typed", lambda: text_of(account) == ACCOUNT)
        wait_for("the password typed, as marks", lambda: len(text_of(password)) == len(SECRET))

        def exposed():
            for node in nodes(root):
                try:
                    said = [node.get_name() or "", node.get_description() or "", text_of(node)]
                except GLib.Error:
                    continue
                if any(SECRET in s or NEW_SECRET in s for s in said):
                    return node.get_role_name() + " " + (node.get_name() or "")
            return None

        where = exposed()
        if where:
            raise Failure("the password shows in " + where)

        press(find(root, "登 录", [Atspi.Role.PUSH_BUTTON]))
        alert = wait_for("the failure pop-up", lambda: find(root, WRONG, [Atspi.Role.ALERT]))
        wait_for("the pop-up announced", lambda: WRONG in shown_alerts)
        if text_of(alert) not in ("", WRONG):
            raise Failure("the pop-up's text reads " + text_of(alert))
        press(find(root, "知道了", [Atspi.Role.PUSH_BUTTON]))
        wait_for("the pop-up closed", lambda: find(root, WRONG, [Atspi.Role.ALERT]) is None)

        # A registration that succeeds empties its password field: the
        # change goes over the bus, as marks.
        press(find(root, "没有账号？立即注册", [Atspi.Role.PUSH_BUTTON]))
        fields = [("用户名", "reader_e2e"), ("密码", NEW_SECRET), ("昵称", "读者"),
                  ("邮箱", "reader@museum.example.cn"), ("手机号码", "13800138002")]
        for name, value in fields:
            field = wait_for("the field " + name, lambda: find(root, name, [Atspi.Role.TEXT, Atspi.Role.PASSWORD_TEXT]))
            Atspi.EditableText.set_text_contents(field, value)
        press(wait_for("the registration button", lambda: find(root, "注 册", [Atspi.Role.PUSH_BUTTON])))
        wait_for("the user's page", lambda: find(root, "个人中心", [Atspi.Role.HEADING]))
        wait_for("the password field emptied over the bus", lambda: texts_sent)

        where = exposed()
        if where:
            raise Failure("the password shows in " + where)
        for sent in texts_sent:
            if SECRET in sent or NEW_SECRET in sent:
                raise Failure("a password went out in a text change: " + sent)
        print("PASS: menu, login and its failure pop-up, registration driven over AT-SPI;", len(texts_sent),
              "text changes, none with a password")
        return 0
    except Failure as failure:
        print("FAIL:", failure)
        # What the bus shows, to see why.
        if root is not None:
            for node in nodes(root):
                try:
                    print("  ", node.get_role_name(), repr(node.get_name()), "showing" if showing(node) else "")
                except GLib.Error:
                    pass
        return 1
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
