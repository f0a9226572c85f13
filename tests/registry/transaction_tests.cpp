// Several calls made as one change: what they see, when the file is written, what a failed one
// leaves, and programs reading and changing one value at the same moment.
#include "registry_fixture.h"

namespace {

TEST_F(RegistryTest, ATransactionsCallsSeeEachOtherAndReachTheFileTogether)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Together");
    ASSERT_EQ(SetDword(key, "a", 1), ERROR_SUCCESS);
    const std::string before = ReadFile(FilePath());

    std::string during;
    LSTATUS status = registry::Transact([&] {
        if (SetDword(key, "a", 2) != ERROR_SUCCESS || SetDword(key, "b", 3) != ERROR_SUCCESS)
            return ERROR_CANTWRITE;
        EXPECT_EQ(QueryDword(key, "a"), 2u) << "a call sees what the one before it changed";
        RegCloseKey(CreateKey(key, "Sub"));
        // A transaction begun inside is part of this one.
        EXPECT_EQ(registry::Transact([&] { return RegDeleteValueA(key, "a"); }), ERROR_SUCCESS);
        during = ReadFile(FilePath());
        return ERROR_SUCCESS;
    });
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(during, before) << "nothing is written until the transaction ends";
    const std::string after = ReadFile(FilePath());
    Reload();
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"b"});
    EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"Sub"});

    // A failed one keeps nothing, neither in the file nor in what this program reads next.
    status = registry::Transact([&] {
        EXPECT_EQ(SetDword(key, "b", 9), ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteTreeA(key, "Sub"), ERROR_SUCCESS);
        return ERROR_CANTWRITE;
    });
    EXPECT_EQ(status, ERROR_CANTWRITE);
    EXPECT_EQ(QueryDword(key, "b"), 3u);
    EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"Sub"});
    EXPECT_EQ(ReadFile(FilePath()), after);
    EXPECT_TRUE(m_reports.empty());
    RegCloseKey(key);
}

TEST_F(RegistryTest, ProgramsCountingInTransactionsAtTheSameMomentLoseNoStep)
{
    constexpr int kPrograms = 3;
    constexpr DWORD kSteps = 100;
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Counter");
    ASSERT_EQ(SetDword(key, "n", 0), ERROR_SUCCESS);

    EXPECT_TRUE(RunTogether(kPrograms, [&](int) {
        for (DWORD step = 0; step < kSteps; ++step) {
            // Read and write in one: without the transaction, two programs read the same count
            // and one step is lost.
            LSTATUS status = registry::Transact([&] {
                auto [type, data] = Query(key, "n");
                DWORD n = 0;
                if (type != REG_DWORD || data.size() != sizeof n)
                    return ERROR_BADDB;
                std::memcpy(&n, data.data(), sizeof n);
                return SetDword(key, "n", n + 1);
            });
            if (status != ERROR_SUCCESS)
                return false;
        }
        return true;
    }));
    EXPECT_EQ(QueryDword(key, "n"), kPrograms * kSteps);
    RegCloseKey(key);
}

}  // namespace
