#!/usr/bin/env python3
"""Side loads for bench/server/run.sh.

  clients.py seed PORT COUNT          posts COUNT results over 16 connections and returns
  clients.py trickle PORT RATE        posts RATE results per second on one keep-alive connection
  clients.py hold PORT BODILESS SLOW  keeps BODILESS POST heads without their bodies and SLOW
                                      clients sending their headers a byte a second open
Both run until they are terminated.
"""
import socket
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


if __name__ == "__main__":
    if sys.argv[1] == "seed":
        seed(int(sys.argv[2]), int(sys.argv[3]))
    elif sys.argv[1] == "trickle":
        trickle(int(sys.argv[2]), float(sys.argv[3]))
    elif sys.argv[1] == "hold":
        hold(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
