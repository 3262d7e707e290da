"""What Windows reads from kestrelle.exe before and while it runs, which Wine
takes no notice of, read from the built file itself: the application
manifest (the Windows versions it was made for, per-monitor DPI awareness,
the common controls 6 of its message boxes, no request for administrator
rights), the version block's name of the program, and the fine system
timer it asks for (timeBeginPeriod and its release in its imports).

The setup program's manifest says it is DPI-aware too (KESTRELLE_WINDOWS_SETUP),
and SHA256SUMS beside the downloads (KESTRELLE_WINDOWS_SUMS) names the zip
and the setup program with their sums, as sha256sum -c reads it.
The objdump of the build's toolchain reads the imports (KESTRELLE_OBJDUMP)."""
import hashlib
import re
import os
import struct
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from harness.settings import setting

RT_VERSION = 16
RT_MANIFEST = 24
# A function imported by name, as objdump lists it.
IMPORTED_NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_@]*")
# The GUIDs of the Windows versions a manifest may name, as Windows defines
# them.
SUPPORTED_OS = {
    "Vista": "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def resources(path):
    """Every resource of a PE file: {(type, name): data}, the names and
    types as numbers (or strings), whatever their language."""
    with open(path, "rb") as file:
        data = file.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("%s is not a PE file" % path)
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    found = None
    for number in range(sections):
        entry = table + 40 * number
        size, rva, raw_size, raw = struct.unpack_from("<4I", data, entry + 8)
        if rva <= rsrc_rva < rva + max(size, raw_size):
            found = (rva, raw)
    if found is None:
        return {}
    rva, raw = found
    base = raw + rsrc_rva - rva

    def name_of(value):
        if value & 0x80000000:
            offset = base + (value & 0x7FFFFFFF)
            length = struct.unpack_from("<H", data, offset)[0]
            return data[offset + 2:offset + 2 + 2 * length].decode("utf-16-le")
        return value

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for number in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * number)
            yield name_of(name), target

    out = {}
    for kind, kind_target in entries(0):
        for name, name_target in entries(kind_target & 0x7FFFFFFF):
            for _, leaf in entries(name_target & 0x7FFFFFFF):
                data_rva, data_size = struct.unpack_from("<II", data, base + leaf)
                out[(kind, name)] = data[raw + data_rva - rva:raw + data_rva - rva + data_size]
    return out


def version_string(block, key):
    """A value of a version block's StringFileInfo, by its key."""
    text = block.decode("utf-16-le", errors="replace")
    marker = key + "\0"
    at = text.find(marker)
    if at < 0:
        return None
    rest = text[at + len(marker):].lstrip("\0")
    return rest[:rest.index("\0")]


def manifest(path):
    found = resources(path)
    data = found.get((RT_MANIFEST, 1))
    if data is None:
        raise AssertionError("%s has no application manifest (resources: %s)"
                             % (path, sorted({str(kind) for kind, _ in found})))
    return ElementTree.fromstring(data)


def imports(path):
    """{dll in lower case: {function, ...}} of a PE file, by objdump -p."""
    dump = subprocess.run([setting("KESTRELLE_OBJDUMP"), "-p", path], capture_output=True,
                          text=True, timeout=60, check=True).stdout
    out = {}
    dll = None
    for line in dump.splitlines():
        if line.startswith("\tDLL Name: "):
            dll = out.setdefault(line.split(": ", 1)[1].strip().lower(), set())
        elif dll is not None and line.startswith("\t") and line.strip():
            # Older binutils print "vma hint name", newer "vma ordinal hint name";
            # the name is the last field either way.
            parts = line.split()
            if len(parts) >= 3 and not line.strip().startswith("vma:") \
                    and IMPORTED_NAME.fullmatch(parts[-1]):
                dll.add(parts[-1])
        elif not line.strip():
            dll = None
    return out


class ExeTest(unittest.TestCase):
    def setUp(self):
        self.game = setting("KESTRELLE_GAME")

    def test_the_manifest_says_what_windows_needs_to_know(self):
        root = manifest(self.game)
        self.assertEqual(root.tag, ASM_V1 + "assembly")
        supported = {element.get("Id").lower() for element in
                     root.iter(COMPATIBILITY + "supportedOS")}
        for version, guid in SUPPORTED_OS.items():
            with self.subTest(windows=version):
                self.assertIn(guid, supported)
        levels = [(element.get("level"), element.get("uiAccess"))
                  for element in root.iter(ASM_V3 + "requestedExecutionLevel")]
        self.assertEqual(levels, [("asInvoker", "false")], "the rights it asks for")
        # Windows 10 1607 and later read dpiAwareness, earlier ones dpiAware.
        awareness = [element.text.replace(" ", "").split(",")
                     for element in root.iter(SETTINGS_2016 + "dpiAwareness")]
        self.assertEqual(awareness, [["PerMonitorV2", "PerMonitor"]], "dpiAwareness")
        aware = [element.text.strip() for element in root.iter(SETTINGS_2005 + "dpiAware")]
        self.assertEqual(aware, ["true/pm"], "dpiAware")
        controls = [element.attrib for element in root.iter(ASM_V1 + "assemblyIdentity")
                    if element.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(len(controls), 1, "common controls named once")
        self.assertEqual(controls[0].get("version"), "6.0.0.0")
        self.assertEqual(controls[0].get("publicKeyToken"), "6595b64144ccf1df")

    def test_the_setup_program_is_dpi_aware(self):
        root = manifest(setting("KESTRELLE_WINDOWS_SETUP"))
        aware = [element.text.strip().lower() for element in
                 root.iter(SETTINGS_2005 + "dpiAware")]
        self.assertEqual(aware, ["true"], "dpiAware")
        supported = {element.get("Id").lower() for element in
                     root.iter(COMPATIBILITY + "supportedOS")}
        self.assertIn(SUPPORTED_OS["10 and 11"], supported)

    def test_the_sums_beside_the_downloads_are_theirs(self):
        sums = setting("KESTRELLE_WINDOWS_SUMS")
        with open(sums, "rb") as file:
            lines = file.read().decode("ascii").split("\n")
        self.assertEqual(lines[-1], "", "the last line ends with LF")
        downloads = [setting("KESTRELLE_WINDOWS_ZIP"), setting("KESTRELLE_WINDOWS_SETUP")]
        expected = []
        for path in downloads:
            self.assertEqual(os.path.dirname(path), os.path.dirname(sums), "not beside it")
            with open(path, "rb") as file:
                digest = hashlib.sha256(file.read()).hexdigest()
            expected.append("%s  %s" % (digest, os.path.basename(path)))
        self.assertEqual(lines[:-1], expected)

    def test_the_version_block_names_the_program(self):
        block = resources(self.game).get((RT_VERSION, 1))
        self.assertIsNotNone(block, "no version block")
        # What Task Manager and the volume mixer show as the program's name.
        self.assertEqual(version_string(block, "FileDescription"), "kestrelle")
        self.assertEqual(version_string(block, "ProductName"), "kestrelle")

    def test_the_game_holds_a_fine_system_timer_and_gives_it_back(self):
        winmm = imports(self.game).get("winmm.dll", set())
        self.assertTrue(winmm, "no imports from WINMM.dll at all")
        for function in ("timeBeginPeriod", "timeEndPeriod"):
            with self.subTest(function=function):
                self.assertIn(function, winmm)


if __name__ == "__main__":
    unittest.main()
