/*
 * Answers a file dialog of the application under Xvfb as a user would at the
 * keyboard, so the end-to-end checks can save through the real GTK dialog.
 *
 *     dialog_answer TITLE TEXT
 *
 * Waits up to 20 seconds for a top-level window titled TITLE, gives it the
 * keyboard focus, selects what its name field holds (Ctrl+A), types TEXT
 * through the XTEST extension and presses Return. A save dialog takes a whole
 * path typed into its name field. Exits 0 once the keys are sent, 1 when no
 * such window showed up. The scripts/e2e driver builds it with cc and
 * pkg-config's x11 and xtst flags.
 */
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define WAIT_MS 20000

static Display *display;

static int has_title(Window window, const char *title) {
  Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *value = NULL;
  int found = 0;
  if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format, &count, &after, &value) ==
          Success &&
      value != NULL) {
    found = strlen(title) == count && memcmp(value, title, count) == 0;
    XFree(value);
  }
  if (!found) {
    char *name = NULL;
    if (XFetchName(display, window, &name) && name != NULL) {
      found = strcmp(name, title) == 0;
      XFree(name);
    }
  }
  return found;
}

static int viewable(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

/* The viewable window titled `title` among the root's children and theirs (window managers reparent). */
static Window find_window(Window parent, const char *title, int depth) {
  Window root, up, *children = NULL, found = None;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count))
    return None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    if (has_title(children[i], title) && viewable(children[i]))
      found = children[i];
    else if (depth > 0)
      found = find_window(children[i], title, depth - 1);
  }
  if (children)
    XFree(children);
  return found;
}

static void key(KeySym symbol, int shifted) {
  KeyCode code = XKeysymToKeycode(display, symbol);
  KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  if (code == 0) {
    fprintf(stderr, "dialog_answer: no key for keysym 0x%lx\n", (unsigned long)symbol);
    return;
  }
  if (shifted)
    XTestFakeKeyEvent(display, shift, True, 0);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  if (shifted)
    XTestFakeKeyEvent(display, shift, False, 0);
  XSync(display, False);
  usleep(15000);
}

static void type_character(unsigned char c) {
  KeySym symbol = c == ' ' ? XK_space : (KeySym)c; /* printable ASCII keysyms are the characters' codes */
  KeyCode code = XKeysymToKeycode(display, symbol);
  int shifted = code != 0 && XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
  key(symbol, shifted);
}

static void select_all(void) {
  KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  XTestFakeKeyEvent(display, control, True, 0);
  key(XK_a, 0);
  XTestFakeKeyEvent(display, control, False, 0);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: dialog_answer TITLE TEXT\n");
    return 2;
  }
  display = XOpenDisplay(NULL);
  int event, error, major, minor;
  if (display == NULL || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    fprintf(stderr, "dialog_answer: no display with XTEST\n");
    return 1;
  }
  Window dialog = None;
  for (int waited = 0; waited < WAIT_MS && dialog == None; waited += 100) {
    dialog = find_window(DefaultRootWindow(display), argv[1], 2);
    if (dialog == None)
      usleep(100000);
  }
  if (dialog == None) {
    fprintf(stderr, "dialog_answer: no window titled %s\n", argv[1]);
    return 1;
  }
  usleep(1000000); /* the dialog lays itself out and focuses its name field */
  XRaiseWindow(display, dialog);
  XSetInputFocus(display, dialog, RevertToParent, CurrentTime);
  XSync(display, False);
  usleep(200000);

  /* A folder dialog has no name field: its first typed character opens one,
     and characters typed before it has appeared are lost. So one slash opens
     it (or goes into the name field), and the whole text then replaces what
     the field holds. */
  type_character('/');
  usleep(500000);
  select_all();
  for (const char *c = argv[2]; *c; ++c)
    type_character((unsigned char)*c);
  /* The name field completes what was typed on its own, once it has read the
     folder, and leaves the completion selected: Return would accept it (a file
     of the folder in place of the folder). Delete takes a selected completion
     away and does nothing at the end of the text. */
  usleep(600000);
  key(XK_Delete, 0);
  usleep(200000);
  key(XK_Return, 0);
  XCloseDisplay(display);
  return 0;
}
