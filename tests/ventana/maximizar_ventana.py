# Maximises a window as a window manager's maximise button does: asks the manager, through the
# root window, to add both maximised states to the window's _NET_WM_STATE.
#   python3 maximizar_ventana.py WINDOW_ID
import ctypes, sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]

class Evento(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("relleno", ctypes.c_long * 24)]

SUBSTRUCTURE_REDIRECT, SUBSTRUCTURE_NOTIFY = 1 << 20, 1 << 19
AÑADIR = 1

pantalla = x11.XOpenDisplay(None)
if not pantalla:
    sys.exit("no se puede abrir la pantalla")
e = Evento()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x11.XInternAtom(pantalla, b"_NET_WM_STATE", 0)
e.xclient.format = 32
e.xclient.data[0] = AÑADIR
e.xclient.data[1] = x11.XInternAtom(pantalla, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
e.xclient.data[2] = x11.XInternAtom(pantalla, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
e.xclient.data[3] = 1  # from an application
x11.XSendEvent(pantalla, x11.XDefaultRootWindow(pantalla), 0,
               SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY, ctypes.byref(e))
x11.XFlush(pantalla)
x11.XCloseDisplay(pantalla)
