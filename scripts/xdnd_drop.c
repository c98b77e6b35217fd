/*
 * Plays the dragging program's side of an X11 drag and drop (the XDND
 * protocol, version 5) against the window titled "Tarsk HUD", with no pointer
 * and no window manager involved, so the end-to-end checks can drop files on
 * the application under Xvfb.
 *
 *     xdnd_drop drop|leave X Y URI_LIST
 *
 * Offers URI_LIST as "text/uri-list" at root position X, Y (three position
 * messages, each answered by the window), then drops it or leaves. Exits 0
 * when the window answered every step (for a drop: when it finished the drop,
 * whether or not it accepted it), 1 otherwise. With XDND_HOLD_MS set, the
 * files stay over the window that many milliseconds before the drop or the
 * leave, so the page's drop overlay can be looked at. The scripts/e2e driver
 * builds it with cc and pkg-config's xcb flags.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

#define TITLE "Tarsk HUD"
#define ANSWER_MS 5000

static xcb_connection_t *connection;
static xcb_window_t source;
static xcb_window_t target;
static const char *uri_list;

static xcb_atom_t xdnd_aware, xdnd_selection, xdnd_enter, xdnd_position, xdnd_status, xdnd_leave, xdnd_drop,
    xdnd_finished, xdnd_action_copy, uri_list_type;

static xcb_atom_t intern(const char *name) {
  xcb_intern_atom_reply_t *reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t result = reply ? reply->atom : XCB_NONE;
  free(reply);
  return result;
}

static int has_property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const char *value) {
  xcb_get_property_reply_t *reply =
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 64), NULL);
  int found = reply != NULL && reply->type != XCB_NONE;
  if (found && value != NULL) {
    int length = xcb_get_property_value_length(reply);
    found = length == (int)strlen(value) && memcmp(xcb_get_property_value(reply), value, (size_t)length) == 0;
  }
  free(reply);
  return found;
}

/* The top-level window that takes drops and carries the application's title. */
static xcb_window_t find_target(xcb_window_t root) {
  xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), NULL);
  xcb_window_t found = XCB_NONE;
  if (tree == NULL)
    return found;
  xcb_window_t *children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_NONE; i++)
    if (has_property(children[i], xdnd_aware, XCB_ATOM_ATOM, NULL) &&
        has_property(children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, TITLE))
      found = children[i];
  free(tree);
  return found;
}

static void send_message(xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4) {
  xcb_client_message_event_t event;
  memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = target;
  event.type = type;
  uint32_t data[5] = {d0, d1, d2, d3, d4};
  memcpy(event.data.data32, data, sizeof data);
  xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, (const char *)&event);
  xcb_flush(connection);
}

/* Hands the file list to the window when it asks for it. */
static void answer_selection_request(const xcb_selection_request_event_t *request) {
  xcb_selection_notify_event_t notify;
  memset(&notify, 0, sizeof notify);
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request->time;
  notify.requestor = request->requestor;
  notify.selection = request->selection;
  notify.target = request->target;
  notify.property = XCB_NONE;
  if (request->target == uri_list_type) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, uri_list_type, 8,
                        (uint32_t)strlen(uri_list), uri_list);
    notify.property = request->property;
  }
  xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char *)&notify);
  xcb_flush(connection);
}

/* Serves the window's requests for `ms` milliseconds or until a message of
   type `wanted` arrives (its data copied to `data`); 1 when it arrived. */
static int serve_until(xcb_atom_t wanted, int ms, uint32_t data[5]) {
  for (int waited = 0; waited < ms; waited += 5) {
    xcb_generic_event_t *event;
    while ((event = xcb_poll_for_event(connection)) != NULL) {
      int kind = event->response_type & 0x7f;
      int arrived = 0;
      if (kind == XCB_SELECTION_REQUEST) {
        answer_selection_request((const xcb_selection_request_event_t *)event);
      } else if (kind == XCB_CLIENT_MESSAGE && wanted != XCB_NONE) {
        const xcb_client_message_event_t *message = (const xcb_client_message_event_t *)event;
        if (message->type == wanted) {
          memcpy(data, message->data.data32, 5 * sizeof(uint32_t));
          arrived = 1;
        }
      }
      free(event);
      if (arrived)
        return 1;
    }
    usleep(5000);
  }
  return 0;
}

int main(int argc, char **argv) {
  if (argc != 5 || (strcmp(argv[1], "drop") != 0 && strcmp(argv[1], "leave") != 0)) {
    fprintf(stderr, "usage: xdnd_drop drop|leave X Y URI_LIST\n");
    return 2;
  }
  const int drop = strcmp(argv[1], "drop") == 0;
  const uint32_t x = (uint32_t)atoi(argv[2]);
  const uint32_t y = (uint32_t)atoi(argv[3]);
  uri_list = argv[4];

  connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) {
    fprintf(stderr, "xdnd_drop: no X display\n");
    return 1;
  }
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xdnd_aware = intern("XdndAware");
  xdnd_selection = intern("XdndSelection");
  xdnd_enter = intern("XdndEnter");
  xdnd_position = intern("XdndPosition");
  xdnd_status = intern("XdndStatus");
  xdnd_leave = intern("XdndLeave");
  xdnd_drop = intern("XdndDrop");
  xdnd_finished = intern("XdndFinished");
  xdnd_action_copy = intern("XdndActionCopy");
  uri_list_type = intern("text/uri-list");

  target = find_target(screen->root);
  if (target == XCB_NONE) {
    fprintf(stderr, "xdnd_drop: no window titled " TITLE " takes drops\n");
    return 1;
  }
  source = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
  xcb_set_selection_owner(connection, source, xdnd_selection, XCB_CURRENT_TIME);

  uint32_t answer[5];
  send_message(xdnd_enter, source, 5u << 24, uri_list_type, XCB_NONE, XCB_NONE);
  for (uint32_t step = 0; step < 3; step++) {
    send_message(xdnd_position, source, 0, ((x + step) << 16) | y, XCB_CURRENT_TIME, xdnd_action_copy);
    if (!serve_until(xdnd_status, ANSWER_MS, answer)) {
      fprintf(stderr, "xdnd_drop: the window did not answer a position\n");
      return 1;
    }
  }
  const char *hold = getenv("XDND_HOLD_MS");
  serve_until(XCB_NONE, hold != NULL ? atoi(hold) : 200, answer);

  if (drop) {
    send_message(xdnd_drop, source, 0, XCB_CURRENT_TIME, 0, 0);
    if (!serve_until(xdnd_finished, ANSWER_MS, answer)) {
      fprintf(stderr, "xdnd_drop: the window did not finish the drop\n");
      return 1;
    }
  } else {
    send_message(xdnd_leave, source, 0, 0, 0, 0);
    serve_until(XCB_NONE, 200, answer);
  }
  xcb_disconnect(connection);
  return 0;
}
