# An X display that drops its first client, as a busy X server now and then does, and passes
# every later one on to the real display. Picks a free display number itself, writes it to
# NUMERO once it accepts clients, and writes a line to REGISTRO for every client. The first
# client is dropped at once, or DEMORA seconds after it is accepted.
#   python3 pantalla_que_falla.py DISPLAY_REAL NUMERO REGISTRO [DEMORA]
import os, selectors, signal, socket, sys, threading, time

real = sys.argv[1].lstrip(":").split(".")[0]
demora = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
camino_real = f"/tmp/.X11-unix/X{real}"


def escuchar():
    # Xlib tries the abstract socket first, then the file: both are ours.
    # The number is taken with the X servers' own lock file, so that an Xvfb started meanwhile
    # by another test (it picks a free number itself) does not take it too.
    for n in range(100, 1000):
        camino = f"/tmp/.X11-unix/X{n}"
        if os.path.exists(camino):
            continue
        try:
            cerrojo = os.open(f"/tmp/.X{n}-lock", os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(cerrojo, f"{os.getpid():10d}\n".encode())
        os.close(cerrojo)
        abstracto = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        archivo = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            abstracto.bind("\0" + camino)
            archivo.bind(camino)
        except OSError:
            abstracto.close()
            archivo.close()
            os.unlink(f"/tmp/.X{n}-lock")
            continue
        for s in (abstracto, archivo):
            s.listen(16)
        return n, camino, (abstracto, archivo)
    sys.exit("no hay número de pantalla libre")


def pasar(de, a):
    try:
        while datos := de.recv(65536):
            a.sendall(datos)
    except OSError:
        pass
    for s in (de, a):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


numero, camino, escuchas = escuchar()
# Ended by the test's clean-up: the socket file goes with it.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
try:
    with open(sys.argv[2] + ".tmp", "w") as f:
        f.write(f"{numero}\n")
    os.rename(sys.argv[2] + ".tmp", sys.argv[2])
    registro = open(sys.argv[3], "a", buffering=1)
    selector = selectors.DefaultSelector()
    for s in escuchas:
        selector.register(s, selectors.EVENT_READ)
    primero = True
    while True:
        for clave, _ in selector.select():
            cliente, _ = clave.fileobj.accept()
            if primero:
                primero = False
                time.sleep(demora)
                cliente.close()
                registro.write("rechazado\n")
                continue
            registro.write("pasado\n")
            servidor = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            servidor.connect(camino_real)
            for de, a in ((cliente, servidor), (servidor, cliente)):
                threading.Thread(target=pasar, args=(de, a), daemon=True).start()
finally:
    os.unlink(camino)
    os.unlink(f"/tmp/.X{numero}-lock")
