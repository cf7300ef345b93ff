#!/usr/bin/env python3
"""Side loads for bench/server/run.sh.

  clients.py seed PORT COUNT          posts COUNT results over 16 connections and returns
  clients.py trickle PORT RATE        posts RATE results per second on one keep-alive connection
  clients.py hold PORT BODILESS SLOW  keeps BODILESS POST heads without their bodies and SLOW
                                      clients sending their headers a byte a second open
  clients.py hostile PORT RATE [ADDRESS]
                                      one client sending RATE page queries per second that no
                                      kept count or index covers, each new, over 8 connections
                                      from the local ADDRESS (any); prints how they were
                                      answered and how long they took when terminated
  clients.py fill DB ROWS             writes ROWS records into the SQLite file DB in one statement
The side loads run until they are terminated.
"""
import collections
import signal
import socket
import sqlite3
import sys
import threading
import time


def post_request(n):
    body = ("user=Trickle%d&institute=Escola+Azul&country=Brasil&Score=%d&Time=9000&Dificulty=%d&ratio=20%%2F22"
            % (n, 60 + n % 90, n % 3 + 1))
    return ("POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n\r\n%s" % (len(body), body)).encode()


def read_reply(conn):
    reply = b""
    while b"\r\n\r\n" not in reply or not reply.rstrip().endswith(b"}"):
        chunk = conn.recv(4096)
        if not chunk:
            return False
        reply += chunk
    return True


def seed(port, count, connections=16):
    def worker(first):
        conn = socket.create_connection(("127.0.0.1", port))
        for n in range(first, count, connections):
            conn.sendall(post_request(n))
            if not read_reply(conn):
                conn = socket.create_connection(("127.0.0.1", port))
    threads = [threading.Thread(target=worker, args=(i,)) for i in range(connections)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


def trickle(port, rate):
    conn = socket.create_connection(("127.0.0.1", port))
    n = 0
    start = time.monotonic()
    while True:
        n += 1
        conn.sendall(post_request(n))
        if not read_reply(conn):
            conn = socket.create_connection(("127.0.0.1", port))
        delay = start + n / rate - time.monotonic()
        if delay > 0:
            time.sleep(delay)


def hold(port, bodiless, slow):
    heads = [b"POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
             b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 5000\r\n\r\n",
             b"POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n400\r\nuser=",
             b"POST /api.php/Fusewick HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 500\r\n"
             b"Expect: 100-continue\r\n\r\n"]
    held = []
    for i in range(bodiless):
        s = socket.create_connection(("127.0.0.1", port))
        s.sendall(heads[i % len(heads)])
        held.append(s)
    slow_conns = []
    for _ in range(slow):
        s = socket.create_connection(("127.0.0.1", port))
        s.setblocking(False)
        slow_conns.append(s)
    line = b"GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"z" * 10000
    step = 0
    print("holding %d bodiless posts and %d slow clients" % (len(held), len(slow_conns)), flush=True)
    while True:
        for s in slow_conns:
            try:
                s.send(line[step:step + 1])
            except OSError:
                pass
        step = (step + 1) % len(line)
        time.sleep(1)


def read_status(conn):
    reply = b""
    while b"\r\n\r\n" not in reply:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        reply += chunk
    head, _, body = reply.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        body += chunk
    return int(head[9:12])


def hostile(port, rate, address="", connections=8):
    answers = collections.Counter()
    slowest = collections.defaultdict(float)
    lock = threading.Lock()
    queries = ["filter=Score,gt,%d", "filter=user,neq,P%d", "order[]=user&filter=Time,gt,%d"]

    def connect():
        return socket.create_connection(("127.0.0.1", port), source_address=(address, 0))

    def worker(first):
        conn = connect()
        n = first
        start = time.monotonic()
        while True:
            query = queries[n % len(queries)] % (n % 100000)
            sent = time.monotonic()
            conn.sendall(("GET /api.php/Fusewick?%s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % query).encode())
            status = read_status(conn)
            took = time.monotonic() - sent
            if status is None:
                conn = connect()
            with lock:
                answers[status] += 1
                slowest[status] = max(slowest[status], took)
            n += connections
            delay = start + (n - first) / connections / (rate / connections) - time.monotonic()
            if delay > 0:
                time.sleep(delay)

    def report(*_):
        with lock:
            print("hostile answers: " + ", ".join("%s: %d (slowest %.0f ms)" % (k, v, slowest[k] * 1000)
                                                  for k, v in sorted(answers.items(), key=str)), flush=True)
        sys.exit(0)

    signal.signal(signal.SIGTERM, report)
    for i in range(connections):
        threading.Thread(target=worker, args=(i,), daemon=True).start()
    while True:
        time.sleep(1)


def fill(path, rows):
    db = sqlite3.connect(path, timeout=60)
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO \"Ranking\" (\"user\", institute, country, \"Score\", \"Time\", \"Dificulty\", ratio, "
               "hidden, received_at) SELECT 'P' || i, 'Escola Azul', 'Brasil', 10 + i % 140, 9000, 1 + i % 3, "
               "'20/20', 0, 0 FROM n", (rows,))
    db.commit()
    db.close()


if __name__ == "__main__":
    if sys.argv[1] == "seed":
        seed(int(sys.argv[2]), int(sys.argv[3]))
    elif sys.argv[1] == "trickle":
        trickle(int(sys.argv[2]), float(sys.argv[3]))
    elif sys.argv[1] == "hold":
        hold(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
    elif sys.argv[1] == "hostile":
        hostile(int(sys.argv[2]), float(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "")
    elif sys.argv[1] == "fill":
        fill(sys.argv[2], int(sys.argv[3]))
