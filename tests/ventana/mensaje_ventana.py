# Sends a window what a window manager's buttons send:
#   cerrar     WM_DELETE_WINDOW, to the window itself, as the close button does (xdotool
#              windowclose destroys the window under the program instead);
#   maximizar  a request to the manager, through the root window, to add both maximised states
#              to the window's _NET_WM_STATE, as the maximise button does.
#   python3 mensaje_ventana.py cerrar|maximizar WINDOW_ID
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

if len(sys.argv) != 3 or sys.argv[1] not in ("cerrar", "maximizar"):
    sys.exit("uso: mensaje_ventana.py cerrar|maximizar WINDOW_ID")
pantalla = x11.XOpenDisplay(None)
if not pantalla:
    sys.exit("no se puede abrir la pantalla")
atomo = lambda nombre: x11.XInternAtom(pantalla, nombre, 0)
ventana = int(sys.argv[2])
e = Evento()
e.xclient.type = 33  # ClientMessage
e.xclient.window = ventana
e.xclient.format = 32
if sys.argv[1] == "cerrar":
    e.xclient.message_type = atomo(b"WM_PROTOCOLS")
    e.xclient.data[0] = atomo(b"WM_DELETE_WINDOW")
    x11.XSendEvent(pantalla, ventana, 0, 0, ctypes.byref(e))
else:
    e.xclient.message_type = atomo(b"_NET_WM_STATE")
    e.xclient.data[0] = AÑADIR
    e.xclient.data[1] = atomo(b"_NET_WM_STATE_MAXIMIZED_VERT")
    e.xclient.data[2] = atomo(b"_NET_WM_STATE_MAXIMIZED_HORZ")
    e.xclient.data[3] = 1  # from an application
    x11.XSendEvent(pantalla, x11.XDefaultRootWindow(pantalla), 0,
                   SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY, ctypes.byref(e))
x11.XFlush(pantalla)
x11.XCloseDisplay(pantalla)
