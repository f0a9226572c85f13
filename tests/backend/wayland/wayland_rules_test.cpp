// The Wayland backend's rules that need no compositor: which buffer a present may draw into and
// what it must copy there, where a pop-up is anchored, and when a held key repeats.
#include <gtest/gtest.h>

#include "backend/wayland/buffer_swap.h"
#include "backend/wayland/key_repeat.h"
#include "backend/wayland/popup_placement.h"

namespace {

using backend::wayland::BufferSwap;

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(WaylandBufferSwap, ANewBufferIsDrawnWholeAndTheOtherCatchesUpWithWhatChanged)
{
    BufferSwap swap;
    swap.Reset(100, 50);
    int first = swap.Writable();
    ASSERT_GE(first, 0);
    ASSERT_EQ(swap.Stale(first).size(), 1u);
    EXPECT_TRUE(Same(swap.Stale(first)[0], RECT{0, 0, 100, 50}));
    swap.Drawn(first, {RECT{0, 0, 100, 50}});
    swap.Committed();

    // The compositor holds the first: the next present goes into the other, whole, since it is new.
    int second = swap.Writable();
    ASSERT_NE(second, first);
    EXPECT_TRUE(Same(swap.Stale(second)[0], RECT{0, 0, 100, 50}));
    swap.Drawn(second, {RECT{10, 10, 20, 20}});
    ASSERT_EQ(swap.Damage().size(), 1u);
    EXPECT_TRUE(Same(swap.Damage()[0], RECT{10, 10, 20, 20}));
    swap.Committed();
    swap.Released(first);

    // Back to the first: it must take what the second showed before the present's own rectangle.
    EXPECT_EQ(swap.Writable(), first);
    ASSERT_EQ(swap.Stale(first).size(), 1u);
    EXPECT_TRUE(Same(swap.Stale(first)[0], RECT{10, 10, 20, 20}));
}

TEST(WaylandBufferSwap, NothingIsDrawnIntoABufferTheCompositorHolds)
{
    BufferSwap swap;
    swap.Reset(10, 10);
    swap.Drawn(swap.Writable(), {RECT{0, 0, 10, 10}});
    swap.Committed();
    swap.Drawn(swap.Writable(), {RECT{0, 0, 1, 1}});
    swap.Committed();
    EXPECT_EQ(swap.Writable(), -1) << "both held: the present must wait for a release";
    swap.Released(1);
    EXPECT_EQ(swap.Writable(), 1);
}

TEST(WaylandBufferSwap, PresentsBeforeTheNextFrameGoIntoTheSameBufferAndAddUpTheirDamage)
{
    BufferSwap swap;
    swap.Reset(10, 10);
    int buffer = swap.Writable();
    swap.Drawn(buffer, {RECT{0, 0, 2, 2}});
    EXPECT_EQ(swap.Writable(), buffer) << "drawn, not committed: the next present goes there too";
    EXPECT_TRUE(swap.Stale(buffer).empty());
    swap.Drawn(buffer, {RECT{5, 5, 6, 6}});
    EXPECT_EQ(swap.Ready(), buffer);
    ASSERT_EQ(swap.Damage().size(), 2u);
    swap.Committed();
    EXPECT_EQ(swap.Ready(), -1);
    EXPECT_TRUE(swap.Damage().empty());
    EXPECT_TRUE(swap.Held(buffer));
}

TEST(WaylandBufferSwap, ManySmallChangesBecomeTheRectangleAroundThem)
{
    BufferSwap swap;
    swap.Reset(100, 100);
    int buffer = swap.Writable();
    for (int i = 0; i < 40; ++i)
        swap.Drawn(buffer, {RECT{i, i, i + 1, i + 1}});
    ASSERT_LE(swap.Damage().size(), 17u);
    RECT around{100, 100, 0, 0};
    for (const RECT& r : swap.Damage())
        around = RECT{std::min(around.left, r.left), std::min(around.top, r.top), std::max(around.right, r.right),
                      std::max(around.bottom, r.bottom)};
    EXPECT_TRUE(Same(around, RECT{0, 0, 40, 40})) << "nothing that changed is left out";
}

TEST(WaylandPopupAnchor, AMenuUnderItsBarItemIsAnchoredAtTheItemsBottomLeftInItsParent)
{
    struct Case {
        const char* what;
        POINT parent;
        RECT popup;
        backend::wayland::PopupAnchor expected;
    };
    // The window system opens a menu at the bottom left of its bar item, a submenu at the top
    // right of its item in the parent menu, a drop-down list under its combo box.
    const Case cases[] = {
        {"File under its bar item", {100, 200}, {106, 219, 206, 319}, {6, 19, 1, 1, 100, 100}},
        {"a submenu beside its item", {106, 219}, {303, 238, 403, 288}, {197, 19, 1, 1, 100, 50}},
        {"a list left of the parent", {500, 300}, {480, 330, 600, 400}, {-20, 30, 1, 1, 120, 70}},
        {"an empty pop-up", {0, 0}, {10, 10, 10, 10}, {10, 10, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        backend::wayland::PopupAnchor a = backend::wayland::AnchorPopup(c.parent, c.popup);
        EXPECT_EQ(a.x, c.expected.x) << c.what;
        EXPECT_EQ(a.y, c.expected.y) << c.what;
        EXPECT_EQ(a.width, 1) << c.what;
        EXPECT_EQ(a.height, 1) << c.what;
        EXPECT_EQ(a.popupWidth, c.expected.popupWidth) << c.what;
        EXPECT_EQ(a.popupHeight, c.expected.popupHeight) << c.what;
    }
}

TEST(WaylandKeyRepeat, RepeatsAfterTheDelayAtTheRateAndOnceAfterAStall)
{
    backend::wayland::KeyRepeat repeat;
    repeat.SetTiming(25, 600);  // every 40 ms
    repeat.Press(38, 1000);
    EXPECT_EQ(repeat.Limit(-1, 1000), 600);
    EXPECT_EQ(repeat.Limit(100, 1000), 100);
    EXPECT_FALSE(repeat.TakeDue(1599));
    EXPECT_TRUE(repeat.TakeDue(1600));
    EXPECT_EQ(repeat.Key(), 38u);
    EXPECT_FALSE(repeat.TakeDue(1639));
    EXPECT_TRUE(repeat.TakeDue(1640));
    // A loop held up for a second gets one repeat, and the next comes a whole interval later.
    EXPECT_TRUE(repeat.TakeDue(2700));
    EXPECT_FALSE(repeat.TakeDue(2700));
    EXPECT_FALSE(repeat.TakeDue(2739));
    EXPECT_TRUE(repeat.TakeDue(2740));
}

TEST(WaylandKeyRepeat, TheLastKeyPressedRepeatsAndOnlyItsReleaseStopsIt)
{
    backend::wayland::KeyRepeat repeat;
    repeat.SetTiming(10, 200);
    repeat.Press(38, 0);
    repeat.Press(39, 100);
    repeat.Release(38);
    EXPECT_FALSE(repeat.TakeDue(299));
    EXPECT_TRUE(repeat.TakeDue(300));
    EXPECT_EQ(repeat.Key(), 39u);
    repeat.Release(39);
    EXPECT_FALSE(repeat.TakeDue(10000));
    EXPECT_EQ(repeat.Limit(-1, 10000), -1) << "no repeat: the wait has no limit of its own";
}

TEST(WaylandKeyRepeat, ARateOfZeroRepeatsNothing)
{
    backend::wayland::KeyRepeat repeat;
    repeat.Press(38, 0);
    repeat.SetTiming(0, 600);
    EXPECT_FALSE(repeat.TakeDue(5000)) << "the compositor turned repeat off while the key was held";
    repeat.Press(38, 5000);
    EXPECT_FALSE(repeat.TakeDue(10000));
}

}  // namespace
