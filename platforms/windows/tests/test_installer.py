"""What a Windows player downloads, under Wine, as a player meets it.

The installer: a silent install into Program Files, the installed game
started as its Start-menu shortcut says and played to the title and out,
then a silent uninstall that leaves nothing behind: no file, folder,
shortcut or uninstall entry. And a silent install for the current user
alone (/CurrentUser), into the user's own programs folder, with the user's
own shortcut and Apps entry, which an update and an uninstall, each run
while the game plays, close first, then replace or remove.

The zip: one folder with the game, its data files and the two texts, which
plays when unzipped anywhere and started in that folder.

The build that registers this suite names what it made, and the facts the
downloads must show, in the environment: the installer and the zip
(KESTRELLE_WINDOWS_SETUP, KESTRELLE_WINDOWS_ZIP), the version, the
publisher and the data files.
"""
import os
import shutil
import struct
import subprocess
import time
import zipfile

from harness import wine, wine_prefix
from harness.case import RealGameTestCase
from harness.settings import scratch_folder, setting

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kestrelle"
USER_UNINSTALL_KEY = "HKCU" + UNINSTALL_KEY[4:]
# Where a 64-bit installer puts a game for every user by default.
INSTALL_FOLDER = r"C:\Program Files\kestrelle"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\kestrelle.lnk"
# What the zip holds, in its one folder: the game reads its data files from
# the folder it runs in.
GAME_AND_TEXTS = {"kestrelle.exe", "LICENSE.txt", "README.txt"}
# Under Wine on a busy 2-core machine: install 3-7 s, uninstall 3-8 s.
COMMAND_TIMEOUT = 120
TITLE_TIMEOUT = 30


def c_string(data, offset):
    return data[offset:data.index(b"\0", offset)].decode("latin-1")


def read_shortcut(path):
    """The target, the working folder and the arguments of a Windows
    shortcut (.lnk): its LinkInfo and string data, as MS-SHLLINK lays them
    out."""
    with open(path, "rb") as file:
        data = file.read()
    if len(data) < 76 or struct.unpack_from("<I", data)[0] != 76:
        raise ValueError("%s is not a shortcut" % path)
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 76
    if flags & 0x01:  # an item list of the target
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = None
    if flags & 0x02:  # LinkInfo
        size, _, info_flags, _, base, _, suffix = struct.unpack_from("<7I", data, offset)
        if info_flags & 0x01:  # a local path
            target = c_string(data, offset + base) + c_string(data, offset + suffix)
        offset += size
    strings = {}
    wide = bool(flags & 0x80)
    for flag, name in ((0x04, "name"), (0x08, "relative_path"), (0x10, "working_folder"),
                       (0x20, "arguments"), (0x40, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, offset)[0] * (2 if wide else 1)
            raw = data[offset + 2:offset + 2 + count]
            strings[name] = raw.decode("utf-16-le" if wide else "latin-1").rstrip("\0")
            offset += 2 + count
    return target, strings.get("working_folder"), strings.get("arguments", "")


class DownloadsTest(RealGameTestCase):
    def setUp(self):
        super().setUp()
        self.setup = setting("KESTRELLE_WINDOWS_SETUP")
        self.zip = setting("KESTRELLE_WINDOWS_ZIP")
        self.version = setting("KESTRELLE_VERSION")
        self.publisher = setting("KESTRELLE_PUBLISHER")
        self.zip_files = GAME_AND_TEXTS | set(setting("KESTRELLE_DATA_FILES").split(":"))
        self.scratch = scratch_folder("downloads-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def own_prefix(self):
        """A prefix for this test alone, a copy of the harness's ready one,
        in the scratch folder; its wine server is ended at the end."""
        self.prefix = os.path.join(self.scratch, "prefix")
        wine.copy_prefix(wine.ready_prefix(), self.prefix)
        home = os.path.join(self.scratch, "home")
        os.makedirs(home)
        self.env = wine_prefix.environment(self.prefix, home)
        self.env["DISPLAY"] = self.session.display
        self.addCleanup(wine_prefix.end_server, self.env)

    def wine(self, *arguments):
        """A wine command in the test's prefix under a time limit: its
        status and output."""
        try:
            return wine_prefix.run_for_output([wine_prefix.program("wine")] + list(arguments),
                                              self.env, COMMAND_TIMEOUT,
                                              "wine " + " ".join(arguments))
        except wine_prefix.PrefixError as error:
            self.fail(str(error))

    def all_ended(self):
        """Waits until every program of the prefix has ended (the uninstaller
        goes on in a copy of itself after the one started returns)."""
        wait = subprocess.run([wine_prefix.program("wineserver"), "-w"],
                              env=wine_prefix.with_environment(self.env), timeout=COMMAND_TIMEOUT,
                              stdin=subprocess.DEVNULL)
        self.assertEqual(wait.returncode, 0)

    def unix_path(self, windows_path):
        """Where a Windows path of the prefix lies, through its drive links."""
        drive, rest = windows_path.split(":", 1)
        return os.path.join(self.prefix, "dosdevices", drive.lower() + ":",
                            *[part for part in rest.split("\\") if part])

    def prefix_files(self):
        """Every file and folder of the prefix's drive C."""
        found = set()
        drive = os.path.join(self.prefix, "drive_c")
        for folder, folders, files in os.walk(drive):
            for name in folders + files:
                found.add(os.path.relpath(os.path.join(folder, name), drive))
        return found

    def uninstall_entry(self, key=UNINSTALL_KEY):
        """The values of the Apps and Features entry, or None without one."""
        status, output = self.wine("reg", "query", key, "/reg:64")
        if status != 0:
            return None
        values = {}
        for line in output.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values

    def test_install_play_uninstall(self):
        self.own_prefix()
        before = self.prefix_files()
        started = time.monotonic()
        status, output = self.wine(self.setup, "/S")
        self.assertEqual(status, 0, "the silent install failed: " + output)
        self.note("silent install: %.1f s" % (time.monotonic() - started))
        made = self.prefix_files() - before

        # The files of the zip, in Program Files, with the uninstaller.
        folder = self.unix_path(INSTALL_FOLDER)
        with zipfile.ZipFile(self.zip) as archive:
            top = "kestrelle-%s/" % self.version
            shipped = {entry.filename[len(top):]: archive.read(entry)
                       for entry in archive.infolist() if not entry.is_dir()}
        installed = {os.path.relpath(os.path.join(where, name), folder)
                     for where, _, names in os.walk(folder) for name in names}
        self.assertEqual(installed, set(shipped) | {"uninstall.exe"})
        for name, content in shipped.items():
            with open(os.path.join(folder, name), "rb") as file:
                self.assertEqual(file.read(), content, "%s is not the zip's" % name)

        # The Apps and Features entry.
        entry = self.uninstall_entry()
        self.assertIsNotNone(entry, "no uninstall entry %s" % UNINSTALL_KEY)
        uninstaller = '"%s\\uninstall.exe" /AllUsers' % INSTALL_FOLDER
        for name, value in (("DisplayName", "kestrelle"), ("DisplayVersion", self.version),
                            ("Publisher", self.publisher), ("InstallLocation", INSTALL_FOLDER),
                            ("DisplayIcon", '"%s\\kestrelle.exe",0' % INSTALL_FOLDER),
                            ("UninstallString", uninstaller),
                            ("QuietUninstallString", uninstaller + " /S"),
                            ("NoModify", "0x1"), ("NoRepair", "0x1")):
            self.assertEqual(entry.get(name), value, name)
        on_disk = sum(os.path.getsize(os.path.join(folder, name)) for name in installed)
        self.assertAlmostEqual(int(entry.get("EstimatedSize", "0"), 16), on_disk / 1024,
                               delta=len(installed), msg="EstimatedSize in KiB")

        # The shortcut starts the game in its own folder, which holds bmp\
        # and wav\; started there, the installed game plays. (Wine's start
        # does not wait for a program started through a shortcut, so the
        # harness starts it as the shortcut says.)
        shortcut = self.unix_path(SHORTCUT)
        self.assertTrue(os.path.isfile(shortcut), "no Start-menu shortcut %s" % SHORTCUT)
        target, working_folder, arguments = read_shortcut(shortcut)
        self.assertEqual(target, INSTALL_FOLDER + "\\kestrelle.exe")
        self.assertEqual(working_folder, INSTALL_FOLDER)
        self.assertEqual(arguments, "")
        started = time.monotonic()
        game = self.launch(command=[self.unix_path(target)], work=self.unix_path(working_folder),
                           wine_prefix=self.prefix)
        if not self.session.skip_intro(game, TITLE_TIMEOUT):
            self.fail("the installed game showed no title (status %r)" % game.exit_within(1))
        self.assertEqual(self.session.leave(game), 0, "the installed game did not end with 0")
        game.stop()
        self.note("the installed game: title and out in %.1f s" % (time.monotonic() - started))

        # The silent uninstall, as Apps and Features runs it.
        started = time.monotonic()
        status, output = self.wine(self.unix_path(INSTALL_FOLDER + "\\uninstall.exe"),
                                   "/AllUsers", "/S")
        self.assertEqual(status, 0, "the silent uninstall failed: " + output)
        self.all_ended()
        self.note("silent uninstall: %.1f s" % (time.monotonic() - started))
        self.assertFalse(os.path.lexists(folder), "the install folder is still there")
        self.assertFalse(os.path.lexists(shortcut), "the shortcut is still there")
        self.assertIsNone(self.uninstall_entry(), "the uninstall entry is still there")
        # Nothing else the install made either. (The uninstaller runs from a
        # copy in the temporary folder, which Windows removes at its next
        # start.)
        self.assertEqual(sorted(made & self.prefix_files()), [], "left behind in drive C")
        wine_prefix.end_server(self.env)  # the registry is on disk once the server is gone
        for registry in ("system.reg", "user.reg"):
            with open(os.path.join(self.prefix, registry), encoding="latin-1") as file:
                mentions = [line for line in file if "kestrelle" in line.lower()]
            self.assertEqual(mentions, [], "%s still names kestrelle" % registry)

    def test_install_for_the_current_user_and_uninstall_while_playing(self):
        self.own_prefix()
        before = self.prefix_files()
        status, output = self.wine(self.setup, "/S", "/CurrentUser")
        self.assertEqual(status, 0, "the silent install failed: " + output)
        made = self.prefix_files() - before
        self.assertIsNone(self.uninstall_entry(), "an entry for every user")
        self.assertFalse(os.path.lexists(self.unix_path(INSTALL_FOLDER)), "in Program Files")

        # In the user's own programs folder (FOLDERID_UserProgramFiles),
        # with the user's own Apps entry and shortcut.
        entry = self.uninstall_entry(USER_UNINSTALL_KEY)
        self.assertIsNotNone(entry, "no uninstall entry %s" % USER_UNINSTALL_KEY)
        folder = entry.get("InstallLocation", "")
        profile, _, rest = folder.partition("\\AppData\\")
        self.assertRegex(profile, r"^C:\\users\\[^\\]+$", "not in a user's profile: " + folder)
        self.assertEqual(rest, "Local\\Programs\\kestrelle")
        uninstaller = '"%s\\uninstall.exe" /CurrentUser' % folder
        self.assertEqual(entry.get("UninstallString"), uninstaller)
        self.assertEqual(entry.get("QuietUninstallString"), uninstaller + " /S")
        shortcut = self.unix_path(
            profile + r"\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\kestrelle.lnk")
        self.assertTrue(os.path.isfile(shortcut), "no Start-menu shortcut of the user's")
        target, working_folder, _ = read_shortcut(shortcut)
        self.assertEqual((target, working_folder), (folder + "\\kestrelle.exe", folder))
        with zipfile.ZipFile(self.zip) as archive:
            shipped = {entry.filename.split("/", 1)[1] for entry in archive.infolist()
                       if not entry.is_dir()}
        installed = {os.path.relpath(os.path.join(where, name), self.unix_path(folder))
                     for where, _, names in os.walk(self.unix_path(folder)) for name in names}
        self.assertEqual(installed, shipped | {"uninstall.exe"})

        # An update and then the uninstaller, each run while the game plays,
        # close it (as its close button does: status 0) before they replace
        # or remove it.
        for what, command in (("update", [self.setup, "/S", "/CurrentUser"]),
                              ("uninstall", [self.unix_path(folder + "\\uninstall.exe"),
                                             "/CurrentUser", "/S"])):
            game = self.launch(command=[self.unix_path(target)],
                               work=self.unix_path(working_folder), wine_prefix=self.prefix)
            if not self.session.skip_intro(game, TITLE_TIMEOUT):
                self.fail("the installed game showed no title (status %r)" % game.exit_within(1))
            status, output = self.wine(*command)
            self.assertEqual(status, 0, "the silent %s failed: %s" % (what, output))
            self.assertEqual(game.exit_within(20), 0,
                             "the game's status when the %s closed it" % what)
            self.all_ended()  # the setup goes on after the game (game.stop() would end it)
            game.stop()
            if what == "update":
                self.assertEqual(self.uninstall_entry(USER_UNINSTALL_KEY), entry,
                                 "the entry after the update")
        left = [os.path.join(where, name) for where, _, names in os.walk(self.unix_path(folder))
                for name in names]
        self.assertFalse(os.path.lexists(self.unix_path(folder)),
                         "the install folder is still there, with %s" % left)
        self.assertFalse(os.path.lexists(shortcut), "the shortcut is still there")
        self.assertIsNone(self.uninstall_entry(USER_UNINSTALL_KEY), "the entry is still there")
        # The user's programs folder is Windows' own, made by the first
        # program installed there, and stays.
        programs = os.path.relpath(os.path.dirname(self.unix_path(folder)),
                                   os.path.join(self.prefix, "dosdevices", "c:"))
        self.assertEqual(sorted(made & self.prefix_files() - {programs}), [],
                         "left behind in drive C")

    def test_zip_unzipped_plays(self):
        top = "kestrelle-%s/" % self.version
        with zipfile.ZipFile(self.zip) as archive:
            names = [entry.filename for entry in archive.infolist() if not entry.is_dir()]
            self.assertEqual({name[len(top):] for name in names if name.startswith(top)},
                             self.zip_files,
                             "not the files expected in one folder %s" % top)
            self.assertEqual(len(names), len(self.zip_files), "files outside %s" % top)
            for text in ("LICENSE.txt", "README.txt"):
                content = archive.read(top + text)
                self.assertEqual(content.count(b"\n"), content.count(b"\r\n"),
                                 "%s has line ends other than CRLF" % text)
            self.assertIn(self.version.encode(), archive.read(top + "README.txt"))
            archive.extractall(self.scratch)
        # Started in its folder, as a double-click in Explorer does.
        folder = os.path.join(self.scratch, top)
        started = time.monotonic()
        game = self.launch(command=["kestrelle.exe"], work=folder)
        if not self.session.skip_intro(game, TITLE_TIMEOUT):
            self.fail("the unzipped game showed no title (status %r)" % game.exit_within(1))
        self.assertEqual(self.session.leave(game), 0, "the unzipped game did not end with 0")
        self.note("the unzipped game: title and out in %.1f s" % (time.monotonic() - started))
