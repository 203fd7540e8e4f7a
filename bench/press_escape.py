#!/usr/bin/env python3
# Presses Escape once on the X display in $DISPLAY, the pointer over the window's middle
# (a window without a window manager takes keys where the pointer is). bench/run pauses a
# level this way. Needs the display's XTEST extension (Xvfb has it).
import ctypes, sys
x11 = ctypes.CDLL('libX11.so.6'); xt = ctypes.CDLL('libXtst.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xt.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xt.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
d = x11.XOpenDisplay(None)
kc = x11.XKeysymToKeycode(d, 0xff1b)
xt.XTestFakeMotionEvent(d, -1, 360, 640, 0)
xt.XTestFakeKeyEvent(d, kc, 1, 0)
xt.XTestFakeKeyEvent(d, kc, 0, 0)
x11.XFlush(d)
