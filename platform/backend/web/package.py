#!/usr/bin/env python3
"""Packs the web page: the compiled game and the page's own files named by their contents
(so they may be cached for good), the page, the web app manifest and the service worker that
name them, and a gzip copy of every file for compressed transfer."""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

HASH_LENGTH = 12
ICON_SIZES = (192, 512)
# The compiled game, asked for by these names by the loader; the page maps them to the files.
BUILT = ("zentrove.js", "zentrove.wasm", "zentrove.data")
THEME = "#1b2a4a"


def content_name(name: str, data: bytes) -> str:
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:HASH_LENGTH]}.{ext}"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--built", required=True, type=pathlib.Path)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    args = parser.parse_args()

    files: dict[str, bytes] = {}
    names: dict[str, str] = {}

    def add(name: str, data: bytes) -> str:
        hashed = content_name(name, data)
        files[hashed] = data
        names[name] = hashed
        return hashed

    for name in BUILT:
        add(name, (args.built / name).read_bytes())
    add("page.js", (args.page / "page.js").read_bytes())
    add("style.css", (args.page / "style.css").read_bytes())
    icons = []
    for size in ICON_SIZES:
        png = subprocess.run([args.rsvg_convert, "-w", str(size), "-h", str(size), str(args.page / "icon.svg")],
                             check=True, capture_output=True).stdout
        icons.append({"src": add(f"icon-{size}.png", png), "sizes": f"{size}x{size}", "type": "image/png"})

    texts = json.loads((args.page / "texts.json").read_text(encoding="utf-8"))
    mapping = {name: names[name] for name in BUILT}
    page = (args.page / "index.html").read_text(encoding="utf-8")
    for key, value in {"@FILES@": json.dumps(mapping), "@TEXTS@": json.dumps(texts, ensure_ascii=False),
                       "@PAGE_JS@": names["page.js"], "@STYLE@": names["style.css"],
                       "@ICON_192@": names["icon-192.png"]}.items():
        page = page.replace(key, value)
    manifest = {"name": "Zentrove", "short_name": "Zentrove", "start_url": "./", "scope": "./",
                "display": "standalone", "orientation": "portrait", "background_color": THEME,
                "theme_color": THEME, "icons": icons}
    plain = {"index.html": page.encode(), "manifest.webmanifest": json.dumps(manifest, indent=1).encode()}
    version = hashlib.sha256("\n".join(sorted(files)).encode() + plain["index.html"]
                             + plain["manifest.webmanifest"]).hexdigest()
    kept = ["./", "manifest.webmanifest"] + sorted(files)
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version[:HASH_LENGTH]).replace("@FILES@", json.dumps(kept))
    plain["sw.js"] = worker.encode()

    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    wanted = set()
    # The files named by content first, the page and the worker that name them last, so a
    # server serving the folder meanwhile never offers a page whose files are not there.
    for name, data in list(files.items()) + list(plain.items()):
        packed = gzip.compress(data, 9, mtime=0)
        # A picture already compressed gains nothing: it goes out as it is.
        copies = ((name, data), (name + ".gz", packed)) if len(packed) < len(data) else ((name, data),)
        for target, body in copies:
            wanted.add(target)
            path = out / target
            if path.exists() and name in files:
                continue
            tmp = out / (target + ".tmp")
            tmp.write_bytes(body)
            tmp.replace(path)
    for stale in out.iterdir():
        if stale.name not in wanted:
            if stale.is_dir():
                shutil.rmtree(stale)
            else:
                stale.unlink()
    print(f"web page in {out}: version {version[:HASH_LENGTH]}, {len(files)} files named by content")
    return 0


if __name__ == "__main__":
    sys.exit(main())
