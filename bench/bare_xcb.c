/* The least a program can do to put the demo's first frame on screen with XCB alone: the
 * floor below SDL2. It opens a 480x320 window, fills an image white with the demo's navy
 * rectangle and puts it once through MIT-SHM (a plain PutImage where the server has no shared
 * memory or the segment cannot be made). With WINSYS_EXIT_AFTER_FIRST_FRAME set it exits once
 * the server has taken the frame; otherwise it repaints on exposure until it is closed
 * (WM_DELETE_WINDOW). */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <xcb/shm.h>
#include <xcb/xcb.h>

enum { kWidth = 480, kHeight = 320 };
enum { kNavyX = 20, kNavyY = 20, kNavyWidth = 200, kNavyHeight = 120 };

struct frame {
    uint32_t* pixels;
    int shmid;            /* -1 when the frame is a plain PutImage */
    xcb_shm_seg_t seg;
};

static void fill(uint32_t* pixels)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int navy = x >= kNavyX && x < kNavyX + kNavyWidth && y >= kNavyY && y < kNavyY + kNavyHeight;
            pixels[y * kWidth + x] = navy ? 0x000080u : 0xffffffu;
        }
}

/* A shared segment attached at both ends, or none. */
static void attach_shared(xcb_connection_t* c, struct frame* f)
{
    f->shmid = -1;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (ext == NULL || !ext->present)
        return;
    int id = shmget(IPC_PRIVATE, (size_t)kWidth * kHeight * 4, IPC_CREAT | 0600);
    if (id < 0)
        return;
    void* at = shmat(id, NULL, 0);
    if (at == (void*)-1) {
        shmctl(id, IPC_RMID, NULL);
        return;
    }
    f->seg = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, f->seg, (uint32_t)id, 0));
    /* Gone once both ends have detached, however the program ends. */
    shmctl(id, IPC_RMID, NULL);
    if (error != NULL) {
        free(error);
        shmdt(at);
        return;
    }
    f->pixels = at;
    f->shmid = id;
}

static void put(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc, uint8_t depth, const struct frame* f)
{
    if (f->shmid >= 0)
        xcb_shm_put_image(c, window, gc, kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0, depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, f->seg, 0);
    else
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kWidth, kHeight, 0, 0, 0, depth,
                      (uint32_t)kWidth * kHeight * 4, (const uint8_t*)f->pixels);
    xcb_flush(c);
}

static xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply != NULL ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

int main(void)
{
    const char* exit_after = getenv("WINSYS_EXIT_AFTER_FIRST_FRAME");
    int exit_after_frame = exit_after != NULL && *exit_after != '\0';
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "cannot open a display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        fprintf(stderr, "the screen is %d bits deep; this program draws only 24\n", screen->root_depth);
        xcb_disconnect(c);
        return 1;
    }

    /* No background: the server paints nothing of its own on mapping, as with SDL's windows. */
    xcb_window_t window = xcb_generate_id(c);
    uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
    static const char kTitle[] = "bare XCB";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof kTitle - 1, kTitle);
    xcb_atom_t protocols = intern(c, "WM_PROTOCOLS");
    xcb_atom_t delete_window = intern(c, "WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &delete_window);
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, NULL);

    struct frame f = {0};
    attach_shared(c, &f);
    if (f.shmid < 0) {
        f.pixels = malloc((size_t)kWidth * kHeight * 4);
        if (f.pixels == NULL) {
            fprintf(stderr, "out of memory\n");
            xcb_disconnect(c);
            return 1;
        }
    }
    fill(f.pixels);

    xcb_map_window(c, window);
    xcb_flush(c);

    int status = 1;
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(c)) != NULL) {
        uint8_t type = event->response_type & 0x7f;
        int done = 0;
        if (type == XCB_EXPOSE && ((xcb_expose_event_t*)event)->count == 0) {
            put(c, window, gc, screen->root_depth, &f);
            status = 0;
            /* A round trip: the server has taken the frame once it answers. */
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
            done = exit_after_frame;
        } else if (type == XCB_CLIENT_MESSAGE) {
            xcb_client_message_event_t* message = (xcb_client_message_event_t*)event;
            done = message->type == protocols && message->data.data32[0] == delete_window;
        }
        free(event);
        if (done)
            break;
    }
    if (xcb_connection_has_error(c))
        status = 1;
    if (status != 0)
        fprintf(stderr, "cannot show the frame\n");
    xcb_disconnect(c);
    return status;
}
