/* What the end-to-end suite does to a window as a user would, through xcb:
 *
 *   x_window close WINDOW        asks the window to close (WM_DELETE_WINDOW), as its close button does
 *   x_window grab WINDOW FILE    writes what the window shows on the screen to FILE as a binary PPM
 *   x_window move WINDOW X Y     asks for the window at X, Y (root coordinates), as a drag of its title bar would
 *   x_window cover X Y W H SECONDS
 *                                opens a plain window "cover" of W x H at X, Y, prints its id, keeps it
 *                                SECONDS seconds and closes it
 *   x_window table X Y W H TITLE [ARGUMENT...]
 *                                opens a window titled TITLE (UTF-8) of W x H at X, Y whose _NET_WM_PID is this
 *                                process, prints its id and keeps it until killed: a poker client's table window.
 *                                The arguments are not read; they are there for the process's command line, so a
 *                                copy of this program named like Wine's loader passes for a Windows client run by Wine
 *   x_window raise WINDOW        asks for the window in front of the others, as a click on its title bar would
 *   x_window follow TABLE OVERLAY DX DY TIMES
 *                                moves TABLE by DX, DY and back, TIMES moves in all, and prints for each move
 *                                the milliseconds from the table's ConfigureNotify at its new place to the
 *                                OVERLAY window shown moved as far (-1 when it has not within a second, -2
 *                                when the table did not move)
 *
 * WINDOW is a decimal X11 window id. Exits non-zero when the window cannot be reached. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return found;
}

static int close_window(xcb_connection_t* c, xcb_window_t window) {
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, (const char*)&event);
    /* A round trip, so the server has taken the message before the connection goes. */
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    return 0;
}

static int grab(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t window, const char* path) {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), NULL);
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 0, 0), NULL);
    if (!geometry || !origin)
        return 1;
    uint16_t width = geometry->width, height = geometry->height;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, origin->dst_x, origin->dst_y, width, height, ~0u),
        NULL);
    free(geometry);
    free(origin);
    if (!image || image->depth != 24)
        return 1;
    const uint8_t* pixels = xcb_get_image_data(image);
    int stride = xcb_get_image_data_length(image) / height;
    FILE* out = fopen(path, "wb");
    if (!out)
        return 1;
    fprintf(out, "P6\n%u %u\n255\n", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixels + y * stride + x * 4;
            uint8_t rgb[3] = {p[2], p[1], p[0]};
            fwrite(rgb, 1, 3, out);
        }
    fclose(out);
    free(image);
    return 0;
}

static int move_window(xcb_connection_t* c, xcb_window_t window, int x, int y) {
    const uint32_t values[2] = {(uint32_t)x, (uint32_t)y};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    return 0;
}

static int raise_window(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t window) {
    /* _NET_ACTIVE_WINDOW from a pager, which a window manager honours by raising it. */
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   (const char*)&event);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    return 0;
}

static xcb_window_t open_window(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int width, int height,
                               const char* title) {
    xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[1] = {screen->white_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, (int16_t)x, (int16_t)y, (uint16_t)width,
                      (uint16_t)height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, (uint32_t)strlen(title),
                        title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        (uint32_t)strlen(title), title);
    const uint32_t pid = (uint32_t)getpid();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    /* WM_NORMAL_HINTS with the position and size the user asked for, which window managers keep. */
    uint32_t hints[18] = {0};
    hints[0] = 1 | 2; /* USPosition | USSize */
    hints[1] = (uint32_t)x;
    hints[2] = (uint32_t)y;
    hints[3] = (uint32_t)width;
    hints[4] = (uint32_t)height;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        hints);
    xcb_map_window(c, window);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    printf("%u\n", window);
    fflush(stdout);
    return window;
}

static int cover(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int width, int height, int seconds) {
    open_window(c, screen, x, y, width, height, "cover");
    sleep((unsigned)seconds);
    return 0;
}

static _Noreturn void table(xcb_connection_t* c, xcb_screen_t* screen, int x, int y, int width, int height, const char* title) {
    open_window(c, screen, x, y, width, height, title);
    for (;;)
        pause();
}

static double now_ms(void) {
    struct timespec at;
    clock_gettime(CLOCK_MONOTONIC, &at);
    return at.tv_sec * 1000.0 + at.tv_nsec / 1e6;
}

/* Where a window is on the screen; 0 when it cannot be reached. */
static int where(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, int* x, int* y) {
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), NULL);
    if (!at)
        return 0;
    *x = at->dst_x;
    *y = at->dst_y;
    free(at);
    return 1;
}

/* Waits, a second at most, for a ConfigureNotify of the table after which it is no longer at (x, y); 0 when
 * none came, else 1 with where it is now. */
static int moved_from(xcb_connection_t* c, xcb_window_t root, xcb_window_t table, int x, int y, int* now_x, int* now_y) {
    const double end = now_ms() + 1000;
    while (now_ms() < end) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            usleep(200);
            continue;
        }
        int configure = (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
                        ((xcb_configure_notify_event_t*)event)->window == table;
        free(event);
        if (configure && where(c, root, table, now_x, now_y) && (*now_x != x || *now_y != y))
            return 1;
    }
    return 0;
}

static int follow(xcb_connection_t* c, xcb_screen_t* screen, xcb_window_t table, xcb_window_t overlay, int dx, int dy,
                  int times) {
    const uint32_t mask[1] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, table, XCB_CW_EVENT_MASK, mask);
    xcb_flush(c);
    for (int move = 0; move < times; ++move) {
        const int sign = move % 2 == 0 ? 1 : -1;
        int table_x, table_y, overlay_x, overlay_y, moved_x, moved_y;
        if (!where(c, screen->root, table, &table_x, &table_y) || !where(c, screen->root, overlay, &overlay_x, &overlay_y))
            return 1;
        const uint32_t values[2] = {(uint32_t)(table_x + sign * dx), (uint32_t)(table_y + sign * dy)};
        xcb_configure_window(c, table, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(c);
        if (!moved_from(c, screen->root, table, table_x, table_y, &moved_x, &moved_y)) {
            printf("-2\n");
            fflush(stdout);
            continue;
        }
        /* The overlay lies over the table: it must move as far as the table did. */
        const double configured = now_ms();
        const int want_x = overlay_x + moved_x - table_x, want_y = overlay_y + moved_y - table_y;
        double followed = -1;
        while (now_ms() < configured + 1000) {
            int x, y;
            if (where(c, screen->root, overlay, &x, &y) && x == want_x && y == want_y) {
                followed = now_ms() - configured;
                break;
            }
            usleep(250);
        }
        printf("%.1f\n", followed);
        fflush(stdout);
        usleep(300 * 1000);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3 || (strcmp(argv[1], "grab") == 0 && argc < 4) || (strcmp(argv[1], "move") == 0 && argc < 5) ||
        (strcmp(argv[1], "cover") == 0 && argc < 7) || (strcmp(argv[1], "table") == 0 && argc < 7) ||
        (strcmp(argv[1], "follow") == 0 && argc < 7)) {
        fprintf(stderr, "usage: x_window close WINDOW | grab WINDOW FILE | move WINDOW X Y | cover X Y W H SECONDS"
                        " | table X Y W H TITLE [ARGUMENT...] | raise WINDOW | follow TABLE OVERLAY DX DY TIMES\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "x_window: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (strcmp(argv[1], "cover") == 0) {
        int status = cover(c, screen, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
        xcb_disconnect(c);
        return status;
    }
    if (strcmp(argv[1], "table") == 0)
        table(c, screen, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv[6]);
    if (strcmp(argv[1], "follow") == 0) {
        int status = follow(c, screen, (xcb_window_t)strtoul(argv[2], NULL, 10), (xcb_window_t)strtoul(argv[3], NULL, 10),
                            atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
        xcb_disconnect(c);
        return status;
    }
    xcb_window_t window = (xcb_window_t)strtoul(argv[2], NULL, 10);
    int status = strcmp(argv[1], "close") == 0  ? close_window(c, window)
                 : strcmp(argv[1], "raise") == 0 ? raise_window(c, screen, window)
                 : strcmp(argv[1], "move") == 0 ? move_window(c, window, atoi(argv[3]), atoi(argv[4]))
                                                : grab(c, screen, window, argv[3]);
    xcb_disconnect(c);
    if (status != 0)
        fprintf(stderr, "x_window: cannot reach window %s\n", argv[2]);
    return status;
}
