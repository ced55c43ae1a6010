// Starts a program and watches the X server for its first top-level window: the time from the
// start to the window's map and to the first damage of its contents, that is its first paint.
// Then, once the program has been idle for a moment, its peak resident memory, and the window
// is closed through the window manager protocol as a user's close would. One line of figures:
//
//   map_ms paint_ms peak_kib exit_status
//
// Usage: firstpaint [-w settle_ms] [-t timeout_ms] program [arguments...]
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static long PeakKib(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* file = fopen(path, "r");
    if (file == NULL) return -1;
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, file) != NULL)
        if (sscanf(line, "VmHWM: %ld", &peak) == 1) break;
    fclose(file);
    return peak;
}

// Waits for the next event up to the deadline; 0 when the time ran out.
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

int main(int argc, char** argv) {
    int settle = 300;
    int timeout = 20000;
    int opt;
    while ((opt = getopt(argc, argv, "+w:t:")) != -1) {
        if (opt == 'w')
            settle = atoi(optarg);
        else if (opt == 't')
            timeout = atoi(optarg);
        else
            return 2;
    }
    if (optind >= argc) {
        fprintf(stderr, "usage: %s [-w settle_ms] [-t timeout_ms] program [arguments...]\n",
                argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "firstpaint: cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "firstpaint: the display has no damage extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = Now();
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    // Every new top-level window is watched for damage from its creation on, so that no paint
    // can come before the watch.
    const double deadline = start + timeout;
    Window window = None;
    double mapped = -1;
    double painted = -1;
    XEvent event;
    while (painted < 0 && NextEvent(display, &event, deadline)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify && window == None && !event.xmap.override_redirect) {
            window = event.xmap.window;
            mapped = Now() - start;
        } else if (event.type == damageEvent + XDamageNotify && window != None &&
                   ((XDamageNotifyEvent*)&event)->drawable == window) {
            painted = Now() - start;
        }
    }

    long peak = -1;
    if (painted >= 0) {
        // The paint is counted done once the program has drawn nothing for the settle time.
        const double quiet = Now() + settle;
        while (NextEvent(display, &event, quiet)) {
        }
        peak = PeakKib(child);
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        XEvent close;
        memset(&close, 0, sizeof close);
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
        XFlush(display);
    }

    int status = 0;
    const double end = Now() + (painted >= 0 ? 5000 : 0);
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && Now() < end) usleep(2000);
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        fprintf(stderr, "firstpaint: %s\n",
                painted < 0 ? "no window was painted in time" : "the program did not end");
        return 1;
    }
    printf("%.1f %.1f %ld %d\n", mapped, painted, peak,
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
