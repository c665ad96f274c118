"""Helpers of scripts/smoke-game and scripts/soak-game: the weapons of the shipped catalogue and the
headless game on fresh data folders."""
import json
import os
import re
import signal
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "content", "Resources")
CATALOGUE = "Configs/Weapons/WeaponsConfigsContainer"
# A line the game logs at the error or exception level, or the engine's report of a crash.
PROBLEM = re.compile(r"\[(Error|Exception)\]")


def catalogue_weapons():
    """Every (id, record) of the catalogue, in its order: the records as the game reads them."""
    with open(os.path.join(RESOURCES, CATALOGUE + ".json"), encoding="utf-8") as file:
        tree = json.load(file)
    weapons = []
    for category in tree["weaponConfigs"]["list"]:
        for entry in category["value"]["list"]:
            path = entry["value"]
            with open(os.path.join(RESOURCES, path + ".json"), encoding="utf-8") as file:
                weapons.append((entry["key"], json.load(file)))
    return weapons


def weapons_with_templates():
    """The ids of the catalogue whose record names a weapon template (the ones a player can hold)."""
    return [weapon for weapon, record in catalogue_weapons() if record.get("weaponTemplate")]


def executable(build):
    return os.path.join(ROOT, build, "app", "tobble", "tobble")


class FreshFolders:
    """Data and cache folders of their own for one run of the game, removed afterwards."""

    def __enter__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="tobble-headless-")
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = os.path.join(self.folder.name, "data")
        env["XDG_CACHE_HOME"] = os.path.join(self.folder.name, "cache")
        self.env = env
        return self

    def __exit__(self, *args):
        self.folder.cleanup()


def describe_status(code):
    """How a run ended, as a phrase."""
    if code < 0:
        return "killed by " + signal.Signals(-code).name
    return "exit status %d" % code


def problems(log):
    return [line for line in log.splitlines() if PROBLEM.search(line)]


def run(build, arguments, env, timeout):
    """The game headless with the arguments: (return code, standard output and error)."""
    result = subprocess.run([executable(build), "--headless", *arguments], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=timeout, check=False)
    return result.returncode, result.stdout.decode("utf-8", "replace")
