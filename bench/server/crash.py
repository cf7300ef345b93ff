#!/usr/bin/env python3
"""Kills zentrove-rankings with SIGKILL while posts arrive, again and again, then checks
that every acknowledged post is stored once with the id it was answered, and nothing twice.

Each round starts the server on the same SQLite file, lets 16 clients post results with
their own Idempotency-Key for half a second to a second and a half, and kills the server.
Posts that got no 201 are sent again with the same key, as the game's send queue does.

    bench/server/crash.py path/to/zentrove-rankings [ROUNDS] [SERVER_CPUS]
"""
import http.client
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import uuid

PORT = 18777
CLIENTS = 16


def main():
    binary = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    cpus = sys.argv[3] if len(sys.argv) > 3 else "0,1"
    work = tempfile.mkdtemp(prefix="zentrove-crash.")
    database = os.path.join(work, "rankings.db")
    acknowledged = {}  # key -> id answered
    unanswered = []  # keys to send again
    lock = threading.Lock()

    def start():
        server = subprocess.Popen(["taskset", "-c", cpus, binary, "serve", "--listen", f"127.0.0.1:{PORT}",
                                   "--database", database, "--read-rate", "0", "--write-rate", "0"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            try:
                probe = http.client.HTTPConnection("127.0.0.1", PORT, timeout=2)
                probe.request("GET", "/healthz")
                probe.getresponse().read()
                return server
            except OSError:
                time.sleep(0.05)
        raise SystemExit("the server did not start")

    def post(connection, key):
        n = uuid.UUID(key).int % 100000
        body = urllib.parse.urlencode({"user": f"U{n}", "institute": "Escola Azul", "country": "Brasil",
                                       "Score": str(60 + n % 90), "Time": "9000", "Dificulty": str(n % 3 + 1),
                                       "ratio": "20/22"})
        connection.request("POST", "/api.php/Fusewick", body,
                           {"Content-Type": "application/x-www-form-urlencoded", "Idempotency-Key": key})
        reply = connection.getresponse()
        data = reply.read()
        return int(data.split(b":")[1].rstrip(b"}")) if reply.status == 201 else None

    def client(stop):
        connection = None
        while not stop.is_set():
            with lock:
                key = unanswered.pop() if unanswered else str(uuid.uuid4())
            try:
                connection = connection or http.client.HTTPConnection("127.0.0.1", PORT, timeout=5)
                stored = post(connection, key)
            except (OSError, http.client.HTTPException):
                stored = None
                connection = None
                time.sleep(0.01)
            with lock:
                if stored is None:
                    unanswered.append(key)
                elif acknowledged.setdefault(key, stored) != stored:
                    print(f"key {key} answered with two ids")

    for _ in range(rounds):
        server = start()
        stop = threading.Event()
        clients = [threading.Thread(target=client, args=(stop,)) for _ in range(CLIENTS)]
        for thread in clients:
            thread.start()
        time.sleep(random.uniform(0.5, 1.5))
        server.kill()
        server.wait()
        stop.set()
        for thread in clients:
            thread.join()

    server = start()
    connection = http.client.HTTPConnection("127.0.0.1", PORT, timeout=5)
    while unanswered:
        key = unanswered.pop()
        stored = post(connection, key)
        if stored is not None:
            acknowledged.setdefault(key, stored)
    server.terminate()
    server.wait()

    db = sqlite3.connect(database)
    rows = db.execute('SELECT count(*) FROM "Ranking"').fetchone()[0]
    keys = dict(db.execute("SELECT key, record_id FROM idempotency_keys").fetchall())
    lost = sum(1 for key, stored in acknowledged.items() if keys.get(key) != stored)
    doubled = rows - len(keys)
    check = db.execute("PRAGMA integrity_check").fetchone()[0]
    print(f"{rounds} kills: {len(acknowledged)} posts acknowledged, {rows} records, {lost} lost, "
          f"{doubled} doubled, integrity {check}")
    subprocess.run(["rm", "-rf", work], check=False)
    sys.exit(0 if lost == 0 and doubled == 0 and check == "ok" else 1)


if __name__ == "__main__":
    main()
