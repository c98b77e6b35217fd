/* Works the mouse as a user would, through the XTest extension:
 *
 *   x_pointer drag X1 Y1 X2 Y2 [KEY]
 *                           moves the pointer to X1, Y1 (root coordinates), rests, presses the left
 *                           button, moves to X2, Y2 in steps and releases it there; with KEY
 *                           ("control"), that key is held from before the press to after the release
 *   x_pointer click X Y     moves the pointer to X, Y, rests, and clicks the left button there
 *   x_pointer to X Y        moves the pointer to X, Y
 *
 * Exits non-zero when the display or the extension cannot be used. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

static void move_to(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

static void button(Display* display, Bool down) {
    XTestFakeButtonEvent(display, 1, down, CurrentTime);
    XFlush(display);
}

static void key(Display* display, KeyCode code, Bool down) {
    if (code == 0)
        return;
    XTestFakeKeyEvent(display, code, down, CurrentTime);
    XFlush(display);
}

/* Rests over the point long enough for the application to notice the pointer
 * over its panel and take the mouse there. */
static void come_to(Display* display, int x, int y) {
    move_to(display, x - 3, y - 3);
    usleep(150 * 1000);
    move_to(display, x, y);
    usleep(500 * 1000);
}

static int drag(Display* display, int x1, int y1, int x2, int y2, KeyCode held) {
    /* The server switches its keyboard to the XTest one on that keyboard's first key, and a client may take
     * the switch for a new keyboard and read the modifiers anew after the press it comes with: a tap first. */
    if (held) {
        key(display, held, True);
        key(display, held, False);
        usleep(300 * 1000);
    }
    come_to(display, x1, y1);
    key(display, held, True);
    usleep(100 * 1000);
    /* A motion with the key down, as a user's hand makes, so the page sees it held. */
    move_to(display, x1 + 1, y1);
    usleep(100 * 1000);
    button(display, True);
    usleep(100 * 1000);
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        move_to(display, x1 + (x2 - x1) * step / steps, y1 + (y2 - y1) * step / steps);
        usleep(30 * 1000);
    }
    usleep(100 * 1000);
    button(display, False);
    usleep(100 * 1000);
    key(display, held, False);
    usleep(100 * 1000);
    return 0;
}

int main(int argc, char** argv) {
    const int is_drag = argc >= 6 && argc <= 7 && strcmp(argv[1], "drag") == 0;
    const int is_click = argc == 4 && strcmp(argv[1], "click") == 0;
    const int is_move = argc == 4 && strcmp(argv[1], "to") == 0;
    if (!is_drag && !is_click && !is_move) {
        fprintf(stderr, "usage: x_pointer drag X1 Y1 X2 Y2 [control] | click X Y | to X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int event_base, error_base, major, minor;
    if (!display || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "x_pointer: no display with XTest\n");
        return 1;
    }
    if (is_drag) {
        KeyCode held = 0;
        if (argc == 7) {
            if (strcmp(argv[6], "control") != 0) {
                fprintf(stderr, "x_pointer: the key held is \"control\"\n");
                return 2;
            }
            held = XKeysymToKeycode(display, XK_Control_L);
        }
        drag(display, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), held);
    } else if (is_click) {
        come_to(display, atoi(argv[2]), atoi(argv[3]));
        button(display, True);
        usleep(80 * 1000);
        button(display, False);
        usleep(100 * 1000);
    } else {
        move_to(display, atoi(argv[2]), atoi(argv[3]));
    }
    XCloseDisplay(display);
    return 0;
}
