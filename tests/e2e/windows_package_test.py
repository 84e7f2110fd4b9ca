#!/usr/bin/python3
"""The Windows Installer package and the two programs read back as an administrator's tools and
Explorer read them, without Windows: every table and the summary information of the package
(msidump), the version resources of leontief.exe and leontief-calc.exe (windres), compared with
what they should say.

    windows_package_test.py PACKAGE LEONTIEF_EXE CALC_EXE
"""

import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
PRODUCT = "Модель Леонтьева многоотраслевой экономики"
COMPANY = "Коллектив разработчиков программы"
UPGRADE_CODE = "{9A3F2353-1CE4-47ED-9816-AFCAF5CB844A}"
DESCRIPTIONS = {"leontief": PRODUCT,
                "leontief-calc": "Расчет модели Леонтьева по таблицам из стандартного ввода"}

failures = []


def check(what, got, expected):
    if got == expected:
        print("ok:", what)
    else:
        failures.append(what)
        print("FAILED: %s: %r, not %r" % (what, got, expected))


def make_msi():
    path = os.path.join(HERE, "..", "..", "packaging", "windows", "make-msi")
    loader = importlib.machinery.SourceFileLoader("make_msi", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("make_msi", loader))
    loader.exec_module(module)
    return module


# Each table as rows of columns; the summary information in its own code page, 1251.
def dump(package, folder):
    # The binary columns' files are written into the current folder.
    subprocess.run(["msidump", "-d", folder, package], check=True, capture_output=True,
                   cwd=folder)
    tables = {}
    for name in os.listdir(folder):
        if not name.endswith(".idt") or name == "_ForceCodepage.idt":
            continue
        encoding = "cp1251" if name == "_SummaryInformation.idt" else "utf-8"
        with open(os.path.join(folder, name), encoding=encoding, newline="") as idt:
            lines = idt.read().split("\r\n")
        tables[name[:-4]] = [line.split("\t") for line in lines[3:] if line]
    return tables


# The string values and the two version numbers of a program's version resource.
def version_resource(program):
    script = subprocess.run(["x86_64-w64-mingw32-windres", "-i", program, "-O", "rc"],
                            check=True, capture_output=True, text=True).stdout
    block = script[script.index("VERSIONINFO"):]
    values = {}
    for name, literal in re.findall(r'VALUE "(\w+)", L?"((?:[^"\\]|\\.)*)"', block):
        values[name] = re.sub(r"\\x([0-9a-fA-F]{4})|\\([0-7]{3})",
                              lambda m: chr(int(m.group(1), 16) if m.group(1) else
                                            int(m.group(2), 8)), literal)
    for field in ("FILEVERSION", "PRODUCTVERSION"):
        values[field] = ".".join(re.search(field + r" ([\d, ]+)", block).group(1).split(", "))
    return values


def main():
    package, *programs = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        tables = dump(package, folder)
    properties = dict(row[:2] for row in tables["Property"])
    version = properties["ProductVersion"]
    file_version = version + ".0"

    summary = dict(row[:2] for row in tables["_SummaryInformation"])
    for field, expected in [("1", "1251"), ("2", "Installation Database"), ("3", PRODUCT),
                            ("4", COMPANY), ("5", "Installer"),
                            ("6", "Устанавливает программу расчета межотраслевого баланса по "
                                  "модели Леонтьева для всех пользователей компьютера."),
                            ("7", "x64;1049"), ("14", "500"), ("15", "2")]:
        check("summary information %s" % field, summary.get(field), expected)
    leftovers = [name for name, rows in tables.items()
                 if any("RUTEXT" in value for row in rows for value in row)]
    check("no placeholder left in any table", leftovers, [])

    check("ProductLanguage", properties["ProductLanguage"], "1049")
    check("ProductName", properties["ProductName"], PRODUCT)
    check("Manufacturer", properties["Manufacturer"], COMPANY)
    check("UpgradeCode kept", properties["UpgradeCode"], UPGRADE_CODE)
    namespace = make_msi().PRODUCT_CODES
    check("ProductCode derived from the version", properties["ProductCode"],
          "{%s}" % str(uuid.uuid5(namespace, version)).upper())

    # The install location set before the product is registered, from the chosen folder.
    actions = {row[0]: row for row in tables["CustomAction"]}
    check("the action that sets ARPINSTALLLOCATION", actions.get("SetInstallLocation"),
          ["SetInstallLocation", "51", "ARPINSTALLLOCATION", "[INSTALLDIR]", ""])
    sequence = {row[0]: int(row[2]) for row in tables["InstallExecuteSequence"]}
    check("ARPINSTALLLOCATION set after CostFinalize and before RegisterProduct",
          sequence["CostFinalize"] < sequence["SetInstallLocation"] < sequence["InstallValidate"],
          True)

    # The Start-menu component's key path: a value under HKEY_CURRENT_USER (root 1).
    components = {row[0]: row for row in tables["Component"]}
    registry = {row[0]: row for row in tables["Registry"]}
    shortcut_key = registry.get(components["Shortcut"][5])
    check("the shortcut's component is keyed by a current-user value",
          (shortcut_key and shortcut_key[1], int(components["Shortcut"][3]) & 4), ("1", 4))

    # A copy from the other installer is looked for in the 64-bit registry, and refused.
    locators = {row[0]: row for row in tables["RegLocator"]}
    search = dict(row[:2] for row in tables["AppSearch"]).get("NSISCOPY")
    check("the other installer's entry looked for", locators.get(search, [None])[1:],
          ["2", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LeontiefModel",
           "UninstallString", "18"])
    conditions = dict(row[:2] for row in tables["LaunchCondition"])
    check("the other installer's copy refused in Russian", conditions.get("Installed OR NOT NSISCOPY"),
          "Программа уже установлена обычной программой установки. Удалите ее в списке "
          "установленных программ и запустите эту установку снова.")

    files = {row[2]: row for row in tables["File"]}
    for program in programs:
        name = os.path.basename(program)
        check("File table: %s version and language" % name, files[name][4:6],
              [file_version, "1049"])
        resource = version_resource(program)
        stem = name[:-len(".exe")]
        for field, expected in [("FILEVERSION", file_version), ("PRODUCTVERSION", file_version),
                                ("FileVersion", version), ("ProductVersion", version),
                                ("CompanyName", COMPANY), ("FileDescription", DESCRIPTIONS[stem]),
                                ("LegalCopyright", "© 2026 " + COMPANY),
                                ("ProductName", PRODUCT), ("InternalName", stem),
                                ("OriginalFilename", name)]:
            check("%s version resource: %s" % (name, field), resource.get(field), expected)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
