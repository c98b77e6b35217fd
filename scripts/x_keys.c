/* Types a key chord as a user would, through the XTest extension:
 *
 *   x_keys X Y KEY [MODIFIER...]   moves the pointer to X, Y (root coordinates, over the window that should
 *                                  get the keys), holds the modifiers (keysym names such as Control_L),
 *                                  presses and releases KEY (a keysym name such as 3 or F10), lets go
 *
 * Exits non-zero when the display, the extension or a key name cannot be used. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

static KeyCode code_of(Display* display, const char* name) {
    KeySym sym = XStringToKeysym(name);
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: x_keys X Y KEY [MODIFIER...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int event_base, error_base, major, minor;
    if (!display || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "x_keys: no display with XTest\n");
        return 1;
    }
    XTestFakeMotionEvent(display, -1, atoi(argv[1]), atoi(argv[2]), CurrentTime);
    XSync(display, False);
    usleep(100000);
    for (int i = 4; i < argc; ++i) {
        KeyCode modifier = code_of(display, argv[i]);
        if (!modifier) {
            fprintf(stderr, "x_keys: no key %s\n", argv[i]);
            return 1;
        }
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    }
    KeyCode key = code_of(display, argv[3]);
    if (!key) {
        fprintf(stderr, "x_keys: no key %s\n", argv[3]);
        return 1;
    }
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    for (int i = argc - 1; i >= 4; --i)
        XTestFakeKeyEvent(display, code_of(display, argv[i]), False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
