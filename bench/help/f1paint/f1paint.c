// Starts a program, waits until its first top-level window is painted and the program is idle,
// gives that window the keyboard and sends F1 through the X server (XTEST), as a key of the
// user's would come. The time runs from the key press to the first damage of the contents of
// the window that the key maps, that is its first paint. The window is then closed through the
// window manager protocol, and the key is sent again for the next round, which finds the
// window already made. Last, the program is closed as a user would. One line of figures:
//
//   first_ms again_ms... exit_status
//
// Usage: f1paint [-r rounds] [-w settle_ms] [-t timeout_ms] program [arguments...]
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 256, kMaxRounds = 100 };

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int NextEvent(Display* display, XEvent* event, double deadline) {
    while (!XPending(display)) {
        const double left = deadline - Now();
        if (left <= 0) return 0;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, (int)left + 1);
    }
    XNextEvent(display, event);
    return 1;
}

static int IgnoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

// The damage watches of the program's top-level windows, made as each window is created so that
// no paint comes before its watch.
static Window windows[kMaxWindows];
static Damage damages[kMaxWindows];
static int windowCount;

static void Watch(Display* display, Window window) {
    if (windowCount == kMaxWindows) return;
    windows[windowCount] = window;
    damages[windowCount] = XDamageCreate(display, window, XDamageReportNonEmpty);
    ++windowCount;
    XFlush(display);
}

// Empties every watch, so that each reports again at its next damage.
static void Rearm(Display* display) {
    for (int i = 0; i < windowCount; ++i) XDamageSubtract(display, damages[i], None, None);
    XSync(display, False);
}

// Reads events until the program has drawn nothing for settle milliseconds.
static void Settle(Display* display, int settle) {
    XEvent event;
    double quiet = Now() + settle;
    while (NextEvent(display, &event, quiet)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display))
            Watch(display, event.xcreatewindow.window);
        quiet = Now() + settle;
    }
}

static void Close(Display* display, Window window) {
    XEvent close;
    memset(&close, 0, sizeof close);
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

static void Key(xcb_connection_t* keys, xcb_window_t root, xcb_keycode_t code) {
    xcb_test_fake_input(keys, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(keys, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(keys);
}

int main(int argc, char** argv) {
    int rounds = 3;
    int settle = 300;
    int timeout = 20000;
    int opt;
    while ((opt = getopt(argc, argv, "+r:w:t:")) != -1) {
        if (opt == 'r')
            rounds = atoi(optarg);
        else if (opt == 'w')
            settle = atoi(optarg);
        else if (opt == 't')
            timeout = atoi(optarg);
        else
            return 2;
    }
    if (optind >= argc || rounds < 1 || rounds > kMaxRounds) {
        fprintf(stderr,
                "usage: %s [-r rounds] [-w settle_ms] [-t timeout_ms] program [arguments...]\n",
                argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    xcb_connection_t* keys = xcb_connect(NULL, NULL);
    if (display == NULL || xcb_connection_has_error(keys)) {
        fprintf(stderr, "f1paint: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "f1paint: the display has no damage extension\n");
        return 1;
    }
    xcb_test_get_version_reply_t* version =
        xcb_test_get_version_reply(keys, xcb_test_get_version(keys, 2, 1), NULL);
    if (version == NULL) {
        fprintf(stderr, "f1paint: the display has no XTEST extension\n");
        return 1;
    }
    free(version);
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    const xcb_keycode_t f1 = (xcb_keycode_t)XKeysymToKeycode(display, XK_F1);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    double times[kMaxRounds];
    int done = 0;
    const char* problem = NULL;
    XEvent event;
    Window main = None;
    int mainPainted = 0;
    double deadline = Now() + timeout;
    while (!mainPainted && NextEvent(display, &event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root)
            Watch(display, event.xcreatewindow.window);
        else if (event.type == MapNotify && main == None && !event.xmap.override_redirect)
            main = event.xmap.window;
        else if (event.type == damageEvent + XDamageNotify && main != None &&
                 ((XDamageNotifyEvent*)&event)->drawable == main)
            mainPainted = 1;
    }
    if (!mainPainted) problem = "the program's window was not painted in time";

    for (int round = 0; problem == NULL && round < rounds; ++round) {
        Settle(display, settle);
        // Without a window manager the keyboard goes where the focus is put.
        XSetInputFocus(display, main, RevertToParent, CurrentTime);
        Settle(display, settle);
        Rearm(display);
        const double start = Now();
        Key(keys, (xcb_window_t)root, f1);
        deadline = start + timeout;
        Window help = None;
        double painted = -1;
        while (painted < 0 && NextEvent(display, &event, deadline)) {
            if (event.type == CreateNotify && event.xcreatewindow.parent == root)
                Watch(display, event.xcreatewindow.window);
            else if (event.type == MapNotify && help == None && !event.xmap.override_redirect &&
                     event.xmap.window != main)
                help = event.xmap.window;
            else if (event.type == damageEvent + XDamageNotify && help != None &&
                     ((XDamageNotifyEvent*)&event)->drawable == help)
                painted = Now() - start;
        }
        if (painted < 0) {
            problem = "no window was painted in time after F1";
            break;
        }
        times[done++] = painted;
        Settle(display, settle);
        Close(display, help);
        // The round ends when the window is gone from the screen.
        deadline = Now() + timeout;
        int gone = 0;
        while (!gone && NextEvent(display, &event, deadline))
            gone = (event.type == UnmapNotify && event.xunmap.window == help) ||
                   (event.type == DestroyNotify && event.xdestroywindow.window == help);
        if (!gone) problem = "the window F1 opened did not close";
    }

    if (main != None) Close(display, main);
    int status = 0;
    const double end = Now() + 5000;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && Now() < end) usleep(2000);
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        if (problem == NULL) problem = "the program did not end";
    }
    if (problem != NULL) {
        fprintf(stderr, "f1paint: %s\n", problem);
        return 1;
    }
    for (int i = 0; i < done; ++i) printf("%.1f ", times[i]);
    printf("%d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
