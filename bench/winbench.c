/* One measurement of one program on the X server in DISPLAY, which should be private to the
 * run (any top-level that appears is taken for the program's) and have no window manager.
 *
 *   winbench first-frame <program> [args...]
 *   winbench idle [--click X,Y] [--seconds N] <program> [args...]
 *   winbench input --drag X,Y,DX [--moves N] <program> [args...]
 *
 * The program is started by this tool, the clock read just before it is spawned. Its first
 * frame is the first drawing inside its top-level after that window is mapped, seen through
 * the Damage extension: one damage object on the root window, made before the program starts,
 * reports every rectangle drawn anywhere, so no drawing can slip in between the map and the
 * object's creation. A window the server paints itself on mapping (a background pixel) would
 * count as drawn; SDL's windows, FLTK's and the floors' have none.
 *
 * first-frame  runs the program with WINSYS_EXIT_AFTER_FIRST_FRAME=1 and prints the time
 *              from exec to its first frame. The program must end by itself within 5 s of
 *              that frame: one that does not has not taken the variable.
 * idle         waits a second after the first frame, clicks at X,Y of the top-level when asked
 *              (to start a timer), waits another second, then reads the CPU time of all the
 *              program's threads (schedstat) and their voluntary context switches before and
 *              after N seconds (default 10); prints the CPU used, the wake-ups a second, the
 *              frames drawn meanwhile and the peak resident size (VmHWM) at the end.
 * input        a second after the first frame, presses the first button at X,Y of the
 *              top-level and moves the pointer between X and X+DX, N times (default 60): the
 *              time from each motion (XTEST) to the first drawing in the window after it.
 *              Prints the median and the slowest.
 *
 * Every mode then closes the program as a window manager would (WM_DELETE_WINDOW), SIGTERM
 * after 5 s, SIGKILL after 2 more. Output: one line of key=value pairs. Exit status 0 when
 * measured, 1 when the program could not be run or measured, 2 for a wrong command line. */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

extern char** environ;

enum mode { kFirstFrame, kIdle, kInput };

enum { kStartLimitMs = 20000, kExitLimitMs = 5000, kSettleMs = 1000, kQuietMs = 30, kMoveLimitMs = 1000,
       kMaxMoves = 10000 };

struct options {
    enum mode mode;
    int click, click_x, click_y;
    int seconds;
    int drag_x, drag_y, drag_dx, moves;
    char** program;
};

/* The program's top-level: the first window that is not override-redirect mapped on root. */
struct target {
    xcb_window_t window;
    int16_t x, y;
    uint16_t width, height, border;
    int mapped;
};

/* The windows made on root so far, to know their geometry and kind once one is mapped. */
enum { kMaxWindows = 256 };
struct known {
    xcb_window_t window;
    int16_t x, y;
    uint16_t width, height, border;
    uint8_t override_redirect;
};

struct session {
    xcb_connection_t* c;
    xcb_screen_t* screen;
    uint8_t damage_event;
    pid_t pid;
    int exited;
    int status;
    struct known windows[kMaxWindows];
    int window_count;
    struct target top;
    long long damage_seen;  /* drawings inside the top-level since the last reset */
    long long last_damage_ns;
};

static long long now_ns(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void fail(const char* what)
{
    fprintf(stderr, "winbench: %s\n", what);
    exit(1);
}

static void usage(void)
{
    fprintf(stderr,
            "usage: winbench first-frame <program> [args...]\n"
            "       winbench idle [--click X,Y] [--seconds N] <program> [args...]\n"
            "       winbench input --drag X,Y,DX [--moves N] <program> [args...]\n");
    exit(2);
}

/* Whole numbers separated by commas, exactly `count` of them. */
static int parse_numbers(const char* text, int* out, int count)
{
    for (int i = 0; i < count; ++i) {
        char* end;
        errno = 0;
        long value = strtol(text, &end, 10);
        if (errno != 0 || end == text || value < -100000 || value > 100000)
            return 0;
        out[i] = (int)value;
        if (i + 1 < count) {
            if (*end != ',')
                return 0;
            text = end + 1;
        } else if (*end != '\0') {
            return 0;
        }
    }
    return 1;
}

static struct options parse(int argc, char** argv)
{
    struct options o = {.seconds = 10, .moves = 60};
    if (argc < 3)
        usage();
    if (strcmp(argv[1], "first-frame") == 0)
        o.mode = kFirstFrame;
    else if (strcmp(argv[1], "idle") == 0)
        o.mode = kIdle;
    else if (strcmp(argv[1], "input") == 0)
        o.mode = kInput;
    else
        usage();
    int i = 2;
    int drag = 0;
    for (; i + 1 < argc && strncmp(argv[i], "--", 2) == 0; i += 2) {
        int values[3];
        if (o.mode == kIdle && strcmp(argv[i], "--click") == 0 && parse_numbers(argv[i + 1], values, 2)) {
            o.click = 1;
            o.click_x = values[0];
            o.click_y = values[1];
        } else if (o.mode == kIdle && strcmp(argv[i], "--seconds") == 0 && parse_numbers(argv[i + 1], values, 1) &&
                   values[0] > 0 && values[0] <= 3600) {
            o.seconds = values[0];
        } else if (o.mode == kInput && strcmp(argv[i], "--drag") == 0 && parse_numbers(argv[i + 1], values, 3) &&
                   values[2] != 0) {
            drag = 1;
            o.drag_x = values[0];
            o.drag_y = values[1];
            o.drag_dx = values[2];
        } else if (o.mode == kInput && strcmp(argv[i], "--moves") == 0 && parse_numbers(argv[i + 1], values, 1) &&
                   values[0] > 0 && values[0] <= kMaxMoves) {
            o.moves = values[0];
        } else {
            usage();
        }
    }
    if (i >= argc || strncmp(argv[i], "--", 2) == 0 || (o.mode == kInput && !drag))
        usage();
    o.program = argv + i;
    return o;
}

static struct known* find_known(struct session* s, xcb_window_t window)
{
    for (int i = 0; i < s->window_count; ++i)
        if (s->windows[i].window == window)
            return &s->windows[i];
    return NULL;
}

static int inside_top(const struct session* s, const xcb_rectangle_t* r)
{
    const struct target* t = &s->top;
    if (!t->mapped)
        return 0;
    int right = t->x + t->width + 2 * t->border;
    int bottom = t->y + t->height + 2 * t->border;
    return r->x < right && r->x + r->width > t->x && r->y < bottom && r->y + r->height > t->y;
}

static void on_event(struct session* s, xcb_generic_event_t* e, long long at)
{
    uint8_t type = e->response_type & 0x7f;
    if (type == s->damage_event + XCB_DAMAGE_NOTIFY) {
        xcb_damage_notify_event_t* d = (xcb_damage_notify_event_t*)e;
        if (inside_top(s, &d->area)) {
            ++s->damage_seen;
            s->last_damage_ns = at;
        }
        return;
    }
    switch (type) {
    case XCB_CREATE_NOTIFY: {
        xcb_create_notify_event_t* n = (xcb_create_notify_event_t*)e;
        if (n->parent != s->screen->root || s->window_count == kMaxWindows)
            return;
        s->windows[s->window_count++] = (struct known){n->window, n->x, n->y, n->width, n->height,
                                                        n->border_width, n->override_redirect};
        return;
    }
    case XCB_CONFIGURE_NOTIFY: {
        xcb_configure_notify_event_t* n = (xcb_configure_notify_event_t*)e;
        struct known* k = find_known(s, n->window);
        if (k == NULL)
            return;
        k->x = n->x;
        k->y = n->y;
        k->width = n->width;
        k->height = n->height;
        k->border = n->border_width;
        if (s->top.window == n->window) {
            s->top.x = n->x;
            s->top.y = n->y;
            s->top.width = n->width;
            s->top.height = n->height;
            s->top.border = n->border_width;
        }
        return;
    }
    case XCB_MAP_NOTIFY: {
        xcb_map_notify_event_t* n = (xcb_map_notify_event_t*)e;
        struct known* k = find_known(s, n->window);
        if (s->top.window != XCB_NONE || k == NULL || n->override_redirect || k->override_redirect)
            return;
        s->top = (struct target){k->window, k->x, k->y, k->width, k->height, k->border, 1};
        s->damage_seen = 0;
        return;
    }
    case XCB_UNMAP_NOTIFY:
        if (((xcb_unmap_notify_event_t*)e)->window == s->top.window)
            s->top.mapped = 0;
        return;
    default:
        return;
    }
}

static void reap(struct session* s)
{
    if (!s->exited && waitpid(s->pid, &s->status, WNOHANG) == s->pid)
        s->exited = 1;
}

/* Takes the server's events for up to `ms` milliseconds, or until `done` says so. */
static void pump_until(struct session* s, int ms, int (*done)(const struct session*))
{
    long long deadline = now_ns() + (long long)ms * 1000000LL;
    struct pollfd fd = {.fd = xcb_get_file_descriptor(s->c), .events = POLLIN};
    for (;;) {
        xcb_generic_event_t* e;
        long long at = now_ns();
        while ((e = xcb_poll_for_event(s->c)) != NULL) {
            on_event(s, e, at);
            free(e);
        }
        if (xcb_connection_has_error(s->c))
            fail("lost the connection to the X server");
        reap(s);
        if ((done != NULL && done(s)) || at >= deadline)
            return;
        long long left_ms = (deadline - at + 999999) / 1000000;
        if (poll(&fd, 1, left_ms > 50 ? 50 : (int)left_ms) < 0 && errno != EINTR)
            fail("cannot wait for the X server");
    }
}

static int drawn(const struct session* s) { return s->damage_seen > 0; }

static int exited(const struct session* s) { return s->exited; }

/* Takes events until no drawing has come for kQuietMs, for at most `ms`. */
static void pump_until_quiet(struct session* s, int ms)
{
    long long deadline = now_ns() + (long long)ms * 1000000LL;
    do {
        s->damage_seen = 0;
        pump_until(s, kQuietMs, drawn);
    } while (s->damage_seen > 0 && now_ns() < deadline);
}

static void connect_server(struct session* s)
{
    s->c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(s->c))
        fail("cannot open the display in DISPLAY");
    s->screen = xcb_setup_roots_iterator(xcb_get_setup(s->c)).data;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(s->c, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(s->c, &xcb_test_id);
    if (damage == NULL || !damage->present)
        fail("the X server has no Damage extension");
    if (xtest == NULL || !xtest->present)
        fail("the X server has no XTEST extension");
    s->damage_event = damage->first_event;
    free(xcb_damage_query_version_reply(s->c, xcb_damage_query_version(s->c, 1, 1), NULL));
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        s->c, xcb_change_window_attributes_checked(s->c, s->screen->root, XCB_CW_EVENT_MASK, &mask));
    if (error != NULL)
        fail("cannot watch the root window");
    xcb_damage_damage_t damage_id = xcb_generate_id(s->c);
    error = xcb_request_check(s->c, xcb_damage_create_checked(s->c, damage_id, s->screen->root,
                                                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES));
    if (error != NULL)
        fail("cannot watch the drawing on the root window");
}

/* Starts the program; answers the clock just before it was spawned. */
static long long start(struct session* s, char** program, int exit_after_first_frame)
{
    if (exit_after_first_frame && setenv("WINSYS_EXIT_AFTER_FIRST_FRAME", "1", 1) != 0)
        fail("cannot set the environment");
    long long at = now_ns();
    int error = posix_spawnp(&s->pid, program[0], NULL, NULL, program, environ);
    if (error != 0) {
        fprintf(stderr, "winbench: cannot start %s: %s\n", program[0], strerror(error));
        exit(1);
    }
    return at;
}

static void close_program(struct session* s)
{
    reap(s);
    if (!s->exited && s->top.window != XCB_NONE) {
        const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW"};
        xcb_atom_t atoms[2];
        for (int i = 0; i < 2; ++i) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
                s->c, xcb_intern_atom(s->c, 0, (uint16_t)strlen(names[i]), names[i]), NULL);
            atoms[i] = r != NULL ? r->atom : XCB_ATOM_NONE;
            free(r);
        }
        xcb_client_message_event_t m = {.response_type = XCB_CLIENT_MESSAGE, .format = 32,
                                         .window = s->top.window, .type = atoms[0]};
        m.data.data32[0] = atoms[1];
        m.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(s->c, 0, s->top.window, XCB_EVENT_MASK_NO_EVENT, (const char*)&m);
        xcb_flush(s->c);
        pump_until(s, 5000, exited);
    }
    if (!s->exited) {
        kill(s->pid, SIGTERM);
        pump_until(s, 2000, exited);
    }
    if (!s->exited) {
        kill(s->pid, SIGKILL);
        waitpid(s->pid, &s->status, 0);
        s->exited = 1;
    }
}

static int drawn_or_gone(const struct session* s) { return drawn(s) || s->exited; }

/* Waits for the first frame; answers its time on the monotonic clock. */
static long long first_frame(struct session* s)
{
    pump_until(s, kStartLimitMs, drawn_or_gone);
    /* What a program drew just before it ended may still be on its way. */
    if (!drawn(s))
        pump_until(s, 200, drawn);
    if (!drawn(s)) {
        close_program(s);
        fail(s->top.window == XCB_NONE ? "the program showed no window" : "the program drew nothing in its window");
    }
    return s->last_damage_ns;
}

static void fake(struct session* s, uint8_t type, uint8_t detail, int x, int y)
{
    xcb_test_fake_input(s->c, type, detail, XCB_CURRENT_TIME, s->screen->root, (int16_t)x, (int16_t)y, 0);
    xcb_flush(s->c);
}

/* CPU time of every thread in nanoseconds and their voluntary context switches. */
static int usage_of(pid_t pid, long long* cpu_ns, long long* switches)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (tasks == NULL)
        return 0;
    *cpu_ns = 0;
    *switches = 0;
    struct dirent* d;
    while ((d = readdir(tasks)) != NULL) {
        if (d->d_name[0] == '.')
            continue;
        char file[384];
        snprintf(file, sizeof file, "%s/%s/schedstat", path, d->d_name);
        FILE* f = fopen(file, "r");
        long long run = 0;
        if (f != NULL) {
            if (fscanf(f, "%lld", &run) == 1)
                *cpu_ns += run;
            fclose(f);
        }
        snprintf(file, sizeof file, "%s/%s/status", path, d->d_name);
        f = fopen(file, "r");
        if (f != NULL) {
            char line[256];
            long long n;
            while (fgets(line, sizeof line, f) != NULL)
                if (sscanf(line, "voluntary_ctxt_switches: %lld", &n) == 1)
                    *switches += n;
            fclose(f);
        }
    }
    closedir(tasks);
    return 1;
}

static long peak_rss_kb(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (f == NULL)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f) != NULL)
        if (sscanf(line, "VmHWM: %ld", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

static int compare(const void* a, const void* b)
{
    long long x = *(const long long*)a;
    long long y = *(const long long*)b;
    return (x > y) - (x < y);
}

static void measure_idle(struct session* s, const struct options* o)
{
    pump_until(s, kSettleMs, exited);
    if (o->click) {
        int x = s->top.x + s->top.border + o->click_x;
        int y = s->top.y + s->top.border + o->click_y;
        fake(s, XCB_MOTION_NOTIFY, 0, x, y);
        fake(s, XCB_BUTTON_PRESS, 1, x, y);
        fake(s, XCB_BUTTON_RELEASE, 1, x, y);
    }
    pump_until(s, kSettleMs, exited);
    long long cpu0, switches0, cpu1, switches1;
    if (s->exited || !usage_of(s->pid, &cpu0, &switches0))
        fail("the program ended while idle");
    s->damage_seen = 0;
    pump_until(s, o->seconds * 1000, exited);
    long long frames = s->damage_seen;
    long rss = peak_rss_kb(s->pid);
    if (s->exited || !usage_of(s->pid, &cpu1, &switches1) || rss < 0)
        fail("the program ended while idle");
    printf("cpu_percent=%.3f wakeups_per_s=%.2f drawings=%lld peak_rss_kb=%ld", (double)(cpu1 - cpu0) / 1e7 / o->seconds,
           (double)(switches1 - switches0) / o->seconds, frames, rss);
}

static void measure_input(struct session* s, const struct options* o)
{
    pump_until(s, kSettleMs, exited);
    int x = s->top.x + s->top.border + o->drag_x;
    int y = s->top.y + s->top.border + o->drag_y;
    fake(s, XCB_MOTION_NOTIFY, 0, x, y);
    pump_until_quiet(s, 500);
    fake(s, XCB_BUTTON_PRESS, 1, x, y);
    pump_until_quiet(s, 500);
    long long* latencies = calloc((size_t)o->moves, sizeof *latencies);
    if (latencies == NULL)
        fail("out of memory");
    int count = 0;
    int missed = 0;
    for (int i = 0; i < o->moves && !s->exited; ++i) {
        int to = x + (i % 2 == 0 ? o->drag_dx : 0);
        s->damage_seen = 0;
        long long at = now_ns();
        fake(s, XCB_MOTION_NOTIFY, 0, to, y);
        pump_until(s, kMoveLimitMs, drawn);
        if (s->damage_seen > 0)
            latencies[count++] = s->last_damage_ns - at;
        else
            ++missed;
        pump_until_quiet(s, 500);
    }
    fake(s, XCB_BUTTON_RELEASE, 1, x, y);
    pump_until_quiet(s, 500);
    if (count == 0)
        fail("no move was drawn: is X,Y on the slider's thumb?");
    qsort(latencies, (size_t)count, sizeof *latencies, compare);
    long long median2 = count % 2 ? 2 * latencies[count / 2] : latencies[count / 2 - 1] + latencies[count / 2];
    printf("input_ms=%.4f input_max_ms=%.4f moves=%d missed=%d", (double)median2 / 2e6,
           (double)latencies[count - 1] / 1e6, count, missed);
    free(latencies);
}

int main(int argc, char** argv)
{
    struct options o = parse(argc, argv);
    static struct session s;
    connect_server(&s);
    long long began = start(&s, o.program, o.mode == kFirstFrame);
    long long frame = first_frame(&s);
    if (o.mode == kFirstFrame) {
        pump_until(&s, kExitLimitMs, exited);
        if (!s.exited) {
            close_program(&s);
            fail("the program did not exit after its first frame (WINSYS_EXIT_AFTER_FIRST_FRAME)");
        }
        printf("first_frame_ms=%.3f", (double)(frame - began) / 1e6);
    } else if (o.mode == kIdle) {
        measure_idle(&s, &o);
    } else {
        measure_input(&s, &o);
    }
    close_program(&s);
    const char* end = WIFEXITED(s.status) ? "exit" : "signal";
    int code = WIFEXITED(s.status) ? WEXITSTATUS(s.status) : WTERMSIG(s.status);
    printf(" end=%s:%d\n", end, code);
    xcb_disconnect(s.c);
    return 0;
}
