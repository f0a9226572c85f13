// The handle table every part of the system keeps its objects in: stale handles refused, an
// index that does not fit a handle refused, generations that wrap, owned objects destroyed
// only once their handle is stale.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/handle_table.h"

namespace {

// Room for indices 1 .. 3 and generations 1 .. 3, so every limit is a few steps away.
using Small = common::HandleTable<int*, 2, 2>;

TEST(HandleTable, RefusesStaleMadeUpAndNullHandles)
{
    int a = 1;
    int b = 2;
    common::HandleTable<int*> table;
    std::uintptr_t first = table.Add(&a);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(table.Find(first), &a);

    EXPECT_TRUE(table.Remove(first));
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_FALSE(table.Remove(first));

    std::uintptr_t second = table.Add(&b);  // the same slot, a new generation
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(second), &b);
    EXPECT_EQ(table.Find(first), nullptr);

    for (std::uintptr_t made : {std::uintptr_t{0}, std::uintptr_t{1}, second + 1, second ^ (std::uintptr_t{1} << 40)})
        EXPECT_EQ(table.Find(made), nullptr) << made;
}

TEST(HandleTable, NoHandleIsZeroOrBelowTheIndexRange)
{
    int value = 0;
    common::HandleTable<int*> table;
    for (int i = 0; i < 100; ++i) {
        std::uintptr_t handle = table.Add(&value);
        EXPECT_GT(handle, std::uintptr_t{1} << 20);
        if (i % 3 == 0)
            table.Remove(handle);
    }
}

TEST(HandleTable, RefusesAnIndexThatDoesNotFitItsBits)
{
    int value = 0;
    Small table;
    std::set<std::uintptr_t> handles;
    for (std::uint32_t i = 1; i <= Small::kMaxIndex; ++i)
        handles.insert(table.Add(&value));
    EXPECT_EQ(handles.size(), Small::kMaxIndex);
    EXPECT_FALSE(handles.contains(0));

    EXPECT_EQ(table.Add(&value), 0u);  // full: no handle that would name another slot
    for (std::uintptr_t handle : handles)
        EXPECT_EQ(table.Find(handle), &value);

    table.Remove(*handles.begin());
    EXPECT_NE(table.Add(&value), 0u);  // a freed slot is taken again
}

TEST(HandleTable, GenerationsWrapToOneAndNeverReachZero)
{
    int value = 0;
    Small table;
    std::vector<std::uintptr_t> seen;
    for (int i = 0; i < 2 * static_cast<int>(Small::kMaxGeneration); ++i) {
        std::uintptr_t handle = table.Add(&value);
        seen.push_back(handle);
        EXPECT_EQ(handle & Small::kMaxIndex, 1u);
        EXPECT_GE(handle >> 2, 1u);
        EXPECT_LE(handle >> 2, Small::kMaxGeneration);
        table.Remove(handle);
    }
    // After every generation has been used the first comes round again.
    EXPECT_EQ(seen[0], seen[Small::kMaxGeneration]);
    EXPECT_NE(seen[0], seen[1]);
}

TEST(HandleTable, CountsAndVisitsExactlyTheObjectsItHolds)
{
    Small table;
    int a = 1, b = 2, c = 3;
    auto visited = [&table] {
        std::vector<std::pair<std::uintptr_t, int>> seen;
        table.ForEach([&seen](std::uintptr_t handle, const int& value) { seen.emplace_back(handle, value); });
        return seen;
    };
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(visited().empty());

    std::uintptr_t ha = table.Add(&a);
    std::uintptr_t hb = table.Add(&b);
    std::uintptr_t hc = table.Add(&c);
    ASSERT_TRUE(table.Remove(hb));
    EXPECT_FALSE(table.Remove(hb));  // refused: the count is not taken down twice
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(visited(), (std::vector<std::pair<std::uintptr_t, int>>{{ha, 1}, {hc, 3}}));

    std::uintptr_t hb2 = table.Add(&b);  // the freed slot again, with its next generation
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_EQ(visited(), (std::vector<std::pair<std::uintptr_t, int>>{{ha, 1}, {hb2, 2}, {hc, 3}}));

    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(visited().empty());
}

// An object that, as it is destroyed, asks the table whether its own handle still names it.
struct Watcher {
    common::HandleTable<std::unique_ptr<Watcher>>* table = nullptr;
    const std::uintptr_t* handle = nullptr;
    std::vector<bool>* foundWhileDying = nullptr;
    ~Watcher() { foundWhileDying->push_back(table->Find(*handle) != nullptr); }
};

TEST(HandleTable, OwnedObjectsDieOnlyOnceTheirHandleIsStale)
{
    std::vector<bool> found;
    std::deque<std::uintptr_t> handles;  // where each watcher finds its handle
    auto table = std::make_unique<common::HandleTable<std::unique_ptr<Watcher>>>();
    auto add = [&] {
        std::uintptr_t& handle = handles.emplace_back(0);
        handle = table->Add(std::unique_ptr<Watcher>(new Watcher{table.get(), &handle, &found}));
        return handle;
    };

    EXPECT_TRUE(table->Remove(add()));
    ASSERT_EQ(found, std::vector<bool>{false});

    found.clear();
    std::uintptr_t kept = add();
    add();
    table->Clear();
    EXPECT_EQ(found, (std::vector<bool>{false, false}));
    EXPECT_EQ(table->Find(kept), nullptr);

    found.clear();
    add();
    table.reset();  // the table's own end clears it the same way
    EXPECT_EQ(found, std::vector<bool>{false});
}

}  // namespace
