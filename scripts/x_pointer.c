/* Drags with the mouse as a user would, through the XTest extension:
 *
 *   x_pointer drag X1 Y1 X2 Y2   moves the pointer to X1, Y1 (root coordinates), rests, presses the left
 *                                button, moves to X2, Y2 in steps and releases it there
 *
 * Exits non-zero when the display or the extension cannot be used. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

static void move_to(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
}

int main(int argc, char** argv) {
    if (argc != 6 || strcmp(argv[1], "drag") != 0) {
        fprintf(stderr, "usage: x_pointer drag X1 Y1 X2 Y2\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int event_base, error_base, major, minor;
    if (!display || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        fprintf(stderr, "x_pointer: no display with XTest\n");
        return 1;
    }
    const int x1 = atoi(argv[2]), y1 = atoi(argv[3]), x2 = atoi(argv[4]), y2 = atoi(argv[5]);
    move_to(display, x1 - 3, y1 - 3);
    usleep(150 * 1000);
    move_to(display, x1, y1);
    /* Long enough for the application to notice the pointer over its panel and take the mouse there. */
    usleep(500 * 1000);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    usleep(100 * 1000);
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        move_to(display, x1 + (x2 - x1) * step / steps, y1 + (y2 - y1) * step / steps);
        usleep(30 * 1000);
    }
    usleep(100 * 1000);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    usleep(100 * 1000);
    XCloseDisplay(display);
    return 0;
}
