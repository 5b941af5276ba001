#!/usr/bin/env python3
"""Checks the winget manifest the build writes against the installer it
describes, for the Windows test:

    tests/winget_manifest.py MANIFEST_FOLDER INSTALLER VERSION

The three files (version, installer, default locale) name one package and
version, of one schema; the installer's SHA-256 is that of INSTALLER; both
scopes are there. Prints what the test then runs and looks for, one line
each, tab-separated:
    user    SWITCHES          (the installer's switches for a silent install)
    machine SWITCHES
    entry   PRODUCT-CODE  DISPLAY-NAME  PUBLISHER  DISPLAY-VERSION
Ends with 1 and says why when something does not hold."""
import hashlib
import os
import sys

import yaml

# What winget passes a nullsoft installer for a silent install.
NULLSOFT_SILENT = "/S"


def fail(message):
    sys.exit("winget manifest: " + message)


def main():
    folder, installer, version = sys.argv[1:]
    package = "Vostrimel.Vostrimel"
    files = {"version": package + ".yaml", "installer": package + ".installer.yaml",
             "defaultLocale": package + ".locale.en-US.yaml"}
    manifests = {}
    for kind, name in files.items():
        with open(os.path.join(folder, name), encoding="utf-8") as stream:
            manifests[kind] = yaml.safe_load(stream)
    schemas = set()
    for kind, manifest in manifests.items():
        if manifest.get("ManifestType") != kind:
            fail("%s is of type %r" % (files[kind], manifest.get("ManifestType")))
        if manifest.get("PackageIdentifier") != package:
            fail("%s names %r" % (files[kind], manifest.get("PackageIdentifier")))
        if manifest.get("PackageVersion") != version:
            fail("%s has version %r, not %r" % (files[kind], manifest.get("PackageVersion"), version))
        schemas.add(manifest.get("ManifestVersion"))
    if len(schemas) != 1:
        fail("the files are of schemas %s" % sorted(map(str, schemas)))
    locale = manifests["defaultLocale"]
    if manifests["version"].get("DefaultLocale") != locale.get("PackageLocale"):
        fail("the default locale is not the one the locale file is of")
    setup = manifests["installer"]
    if setup.get("InstallerType") != "nullsoft":
        fail("the installer type is %r" % setup.get("InstallerType"))
    with open(installer, "rb") as stream:
        sha256 = hashlib.sha256(stream.read()).hexdigest().upper()
    name = os.path.basename(installer)
    scopes = {}
    for entry in setup.get("Installers", []):
        if str(entry.get("InstallerSha256")).upper() != sha256:
            fail("the %s installer's SHA-256 is %s, %s's is %s"
                 % (entry.get("Scope"), entry.get("InstallerSha256"), name, sha256))
        if not str(entry.get("InstallerUrl")).endswith("/" + name):
            fail("the %s installer's address %r is not of %s" % (entry.get("Scope"), entry.get("InstallerUrl"), name))
        if entry.get("Architecture") != "x64":
            fail("the %s installer is for %r" % (entry.get("Scope"), entry.get("Architecture")))
        custom = (entry.get("InstallerSwitches") or {}).get("Custom", "")
        scopes[entry.get("Scope")] = (NULLSOFT_SILENT + " " + custom).strip()
    if sorted(scopes) != ["machine", "user"]:
        fail("the scopes are %s, not machine and user" % sorted(map(str, scopes)))
    apps = setup.get("AppsAndFeaturesEntries", [])
    if len(apps) != 1 or apps[0].get("ProductCode") != setup.get("ProductCode"):
        fail("no one Apps & features entry of the product code %r" % setup.get("ProductCode"))
    app = apps[0]
    if app.get("DisplayVersion") != version or app.get("Publisher") != locale.get("Publisher"):
        fail("the Apps & features entry %r is not of version %s by %r" % (app, version, locale.get("Publisher")))
    for scope in ("user", "machine"):
        print("%s\t%s" % (scope, scopes[scope]))
    print("\t".join(["entry", app["ProductCode"], app["DisplayName"], app["Publisher"],
                     app["DisplayVersion"]]))


if __name__ == "__main__":
    main()
