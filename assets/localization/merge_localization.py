#!/usr/bin/env python3
"""Merges the per-area localization fragments into one file per language.

Each language folder (EN, PT, SP) holds fragments, one per area of the game, each a JSON
object {"items": [{"key": ..., "value": ...}, ...]}. The game reads one file per language,
LANG.json, with every item. Every language must carry the same keys, no key may stand twice,
no value may be empty, and a key's value must hold the same placeholders ({0}, {1:00} ...) in
every language; a problem is reported with the file and the key, and nothing is written.

usage: merge_localization.py SOURCE_DIR OUTPUT_DIR
"""
import json
import os
import re
import sys

LANGUAGES = ("EN", "PT", "SP")
# A format item: an index, an optional alignment and an optional format; "{{" and "}}" are
# literal braces.
PLACEHOLDER = re.compile(r"\{\{|\}\}|\{[0-9]+(?:,[^}:]*)?(?::[^}]*)?\}")


def placeholders(value):
    return sorted(m for m in PLACEHOLDER.findall(value) if m not in ("{{", "}}"))


def load_language(folder):
    items, problems, origin = [], [], {}
    if not os.path.isdir(folder):
        return items, problems
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            problems.append(f"{path}: not readable JSON: {e}")
            continue
        if not isinstance(doc, dict) or not isinstance(doc.get("items"), list):
            problems.append(f"{path}: must be an object with an \"items\" list")
            continue
        for index, item in enumerate(doc["items"]):
            key, value = (item.get("key"), item.get("value")) if isinstance(item, dict) else (None, None)
            if not isinstance(key, str) or not key or not isinstance(value, str):
                problems.append(f"{path}: item {index}: needs a \"key\" and a \"value\" text")
                continue
            if key in origin:
                problems.append(f"{path}: key \"{key}\" is already given in {origin[key]}")
                continue
            if not value.strip():
                problems.append(f"{path}: key \"{key}\" has an empty value")
            origin[key] = path
            items.append({"key": key, "value": value, "file": path})
    return items, problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    merged, problems = {}, []
    for language in LANGUAGES:
        items, found = load_language(os.path.join(source, language))
        merged[language] = items
        problems += found
    keys = {language: {item["key"] for item in items} for language, items in merged.items()}
    reference = keys[LANGUAGES[0]]
    for language in LANGUAGES[1:]:
        for key in sorted(reference - keys[language]):
            problems.append(f"{language}: key \"{key}\" is missing (it is in {LANGUAGES[0]})")
        for key in sorted(keys[language] - reference):
            problems.append(f"{LANGUAGES[0]}: key \"{key}\" is missing (it is in {language})")
    reference_items = {item["key"]: item for item in merged[LANGUAGES[0]]}
    for language in LANGUAGES[1:]:
        for item in merged[language]:
            first = reference_items.get(item["key"])
            if first and placeholders(first["value"]) != placeholders(item["value"]):
                problems.append(
                    f"{item['file']}: key \"{item['key']}\" has the placeholders {placeholders(item['value'])}, "
                    f"{LANGUAGES[0]} has {placeholders(first['value'])}")
    if problems:
        for problem in problems:
            print(problem, file=sys.stderr)
        return 1
    os.makedirs(output, exist_ok=True)
    for language, items in merged.items():
        target = os.path.join(output, language + ".json")
        shipped = [{"key": item["key"], "value": item["value"]} for item in items]
        text = json.dumps({"items": shipped}, ensure_ascii=False, indent=1) + "\n"
        # Rewrite only on a change, so that a build with nothing new copies nothing.
        try:
            with open(target, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        with open(target + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
