#!/usr/bin/env python3
"""Helpers of the publication test of menu-tool.

  publication_server.py patch BASE_FILE PORT LOGIN
      sets the server of a base: "Использовать сервер" on, 127.0.0.1, PORT, LOGIN, no password
  publication_server.py serve SCRIPT PORT_FILE RECEIVED_FILE
      listens on 127.0.0.1, writes its port to PORT_FILE, takes one connection and follows SCRIPT:
      "soobs"   each line the client sends is answered: "conec" to the login, "soobs…" to the rest
      "error"   the first line is answered "error"
      "silent"  nothing is answered; the server waits until the client goes
      "conec"   every line is answered "conec", the menu asked for again and again
      Everything the client sent is written byte for byte to RECEIVED_FILE.
"""
import socket
import sys
import zipfile

SETTINGS = "Настройки.ini"


def patch(base_file, port, login):
    with zipfile.ZipFile(base_file) as archive:
        entries = [(info.filename, archive.read(info)) for info in archive.infolist()]
    out = []
    for name, data in entries:
        if name == SETTINGS:
            lines = data.decode("cp1251").split("\r\n")
            rows, cols = lines[0], lines[1]
            cells = {}
            for line in lines[2:]:
                if not line:
                    continue
                col, rest = line.split(",", 1)
                row, text = rest.split("=", 1)
                cells[(int(row), int(col))] = text
            cells[(1, 3)] = "1"
            cells[(1, 4)] = "127.0.0.1"
            cells[(1, 5)] = port
            cells[(1, 6)] = login
            cells.pop((1, 7), None)
            body = [rows, cols] + ["%d,%d=%s" % (c, r, cells[(r, c)]) for (r, c) in sorted(cells)]
            data = ("\r\n".join(body) + "\r\n").encode("cp1251")
        out.append((name, data))
    with zipfile.ZipFile(base_file, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in out:
            archive.writestr(name, data)


def serve(script, port_file, received_file):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(20)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(listener.getsockname()[1]))
    import os
    os.rename(port_file + ".tmp", port_file)
    connection, _ = listener.accept()
    connection.settimeout(20)
    received = b""
    answered = 0
    try:
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                break
            received += chunk
            lines = received.count(b"\r\n")
            while answered < lines:
                answered += 1
                if script == "soobs":
                    reply = "conec" if answered == 1 and received.startswith(b"conecStol") else "soobsМеню принят"
                    connection.sendall(reply.encode("utf-8"))
                elif script == "error" and answered == 1:
                    connection.sendall(b"error")
                elif script == "conec":
                    connection.sendall(b"conec")
    except socket.timeout:
        pass
    with open(received_file, "wb") as f:
        f.write(received)


if __name__ == "__main__":
    if sys.argv[1] == "patch":
        patch(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        serve(sys.argv[2], sys.argv[3], sys.argv[4])
