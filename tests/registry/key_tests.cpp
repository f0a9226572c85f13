// Keys: order of enumeration, deletion, case, handles and access.
#include "registry_fixture.h"

namespace {

// Drives the registry calls through real handles and checks the status each returns, the names
// that can be listed afterwards and what is still there once the file is read again. Each test
// works on the fixture's private file, and Reload separates what was merely remembered from what
// was saved; handles opened before it stay usable. KeyExists asks by opening a path. Predefined
// makes a root handle from its number by sign extension, so on a 64-bit platform 0x80000003
// becomes 0xFFFFFFFF80000003.
HKEY Predefined(DWORD number)
{
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(number)));
}

// A failed open leaves the key null, and closing null only returns an error that is ignored here,
// so one close serves both outcomes. Every failure counts as absence, a refused access included.
bool KeyExists(HKEY parent, const char* path)
{
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(parent, path, 0, KEY_READ, &key);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

TEST_F(RegistryTest, SubkeysEnumerateByNameAndValuesInTheOrderFirstSet)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Order");
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2", "\xC3\x84rger", "zeta"})
        RegCloseKey(CreateKey(key, name));
    ASSERT_EQ(SetString(key, "zulu", "1"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "alpha", "22"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Mike", "333"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "ALPHA", "4444"), ERROR_SUCCESS);  // keeps its place and first name

    // Subkeys are sorted without regard to case, with the non-ASCII name after zeta. Values keep
    // the order they were first set in, so the second write to alpha adds no fourth name.
    const std::vector<std::string> subkeys = {"Alpha", "ALPHA2", "beta", "gamma", "zeta", "\xC3\x84rger"};
    const std::vector<std::string> values = {"zulu", "alpha", "Mike"};
    EXPECT_EQ(SubkeyNames(key), subkeys);
    EXPECT_EQ(ValueNames(key), values);
    // The same order must come back from the file, through a handle opened before the reload.
    Reload();
    EXPECT_EQ(SubkeyNames(key), subkeys);
    EXPECT_EQ(ValueNames(key), values);

    char name[16];
    DWORD size = sizeof name;
    // Indexes start at 0, so six subkeys end at 5 and three values at 2; these are the first ones
    // past the end.
    EXPECT_EQ(RegEnumKeyExA(key, 6, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValueA(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // maxClass starts at 1 so that the 0 expected below can only have been written by the call.
    DWORD subkeyCount = 0, maxSubkey = 0, maxClass = 1, valueCount = 0, maxValueName = 0, maxValue = 0;
    FILETIME written;
    ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeyCount, &maxSubkey, &maxClass, &valueCount,
                               &maxValueName, &maxValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeyCount, 6u);
    EXPECT_EQ(maxSubkey, 6u);  // "ALPHA2", and "Ärger" in UTF-8
    EXPECT_EQ(maxClass, 0u);
    EXPECT_EQ(valueCount, 3u);
    // Name lengths leave out the terminator, so alpha counts 5. Data lengths include it: the
    // longest text, 4444, takes 4 + 1 = 5 bytes.
    EXPECT_EQ(maxValueName, 5u);
    EXPECT_EQ(maxValue, 5u);
    // The high half goes up by one about every 430 seconds counted from 1601, so it is nonzero for
    // any present-day time.
    EXPECT_NE(written.dwHighDateTime, 0u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletesValuesKeysAndTrees)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Del");
    // This handle stays open on purpose, to be used after its key is deleted.
    HKEY leaf = CreateKey(app, "Branch\\Leaf");
    ASSERT_EQ(SetString(leaf, "kept", "x"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(app, "gone", "x"), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteValueA(app, "GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(app, "gone"), ERROR_FILE_NOT_FOUND);
    // Query gives REG_NONE when the value cannot be read, which here means it is gone.
    EXPECT_EQ(Query(app, "gone").first, static_cast<DWORD>(REG_NONE));

    EXPECT_EQ(RegDeleteKeyA(app, "Branch"), ERROR_ACCESS_DENIED);  // it has a subkey
    EXPECT_EQ(RegDeleteKeyA(app, "Branch\\Leaf"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(app, "Branch\\Leaf"), ERROR_FILE_NOT_FOUND);
    // A handle outliving its key is refused, and writing through it does not bring it back.
    EXPECT_EQ(RegQueryValueExA(leaf, "kept", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(SetString(leaf, "kept", "y"), ERROR_KEY_DELETED);
    EXPECT_FALSE(KeyExists(app, "Branch\\Leaf"));
    // The handle outlives the key and still has to be closed, which succeeds.
    EXPECT_EQ(RegCloseKey(leaf), ERROR_SUCCESS);

    HKEY deep = CreateKey(app, "Tree\\a\\b\\c");
    ASSERT_EQ(SetDword(deep, "depth", 4), ERROR_SUCCESS);
    RegCloseKey(deep);
    // One call removes all four levels, where RegDeleteKeyA refused a key with a single subkey.
    EXPECT_EQ(RegDeleteTreeA(app, "tree"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeA(app, "Tree"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(KeyExists(app, "Tree"));
    EXPECT_TRUE(KeyExists(app, "Branch"));

    // A null subkey empties the key itself, which stays.
    ASSERT_EQ(SetString(app, "value", "x"), ERROR_SUCCESS);
    // Branch and value both exist at this point, so the two emptiness checks below have something
    // to prove.
    EXPECT_EQ(RegDeleteTreeA(app, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(app).empty());
    EXPECT_TRUE(ValueNames(app).empty());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Del"));

    // An empty subkey deletes the handle's own key; a root cannot go.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    // This works only because the tree delete above left no subkeys; with Branch still there it
    // would be denied.
    EXPECT_EQ(RegDeleteKeyA(app, ""), ERROR_SUCCESS);
    Reload();
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Del"));
    // Software was created only on the way to Del and holds nothing now, yet deleting its child
    // does not remove it.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software"));
    RegCloseKey(app);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstCase)
{
    HKEY created = CreateKey(HKEY_CURRENT_USER, "Software\\MyApp\\\xC3\x84rger");
    HKEY opened = nullptr;
    // The bytes C3 84 and C3 A4 are the capital and small form of one letter in UTF-8, so ignoring
    // case reaches beyond ASCII.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\myapp\\\xC3\xA4RGER", 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    HKEY again = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\MYAPP", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &again, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(SubkeyNames(again), std::vector<std::string>{"\xC3\x84rger"});

    ASSERT_EQ(SetDword(created, "Width", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(created, "WIDTH", 2), ERROR_SUCCESS);
    // Written through one handle and read through another: both stand for the same key, and the
    // second write changed the data but not the name.
    EXPECT_EQ(ValueNames(opened), std::vector<std::string>{"Width"});
    EXPECT_EQ(QueryDword(opened, "width"), 2u);

    HKEY fresh = nullptr;
    ASSERT_EQ(RegCreateKeyExA(again, "New", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &fresh,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    for (HKEY key : {created, opened, again, fresh})
        RegCloseKey(key);
}

TEST_F(RegistryTest, StaleAndUnknownHandlesAreRefused)
{
    HKEY stale = CreateKey(HKEY_CURRENT_USER, "Software\\Handles");
    ASSERT_EQ(RegCloseKey(stale), ERROR_SUCCESS);
    HKEY live = CreateKey(HKEY_CURRENT_USER, "Software\\Handles");  // may take the same slot
    // Even if the slot is reused the handle's value must differ, or a program holding the old
    // handle would reach the new key.
    EXPECT_NE(stale, live);

    const BYTE byte = 1;
    char name[32];
    DWORD size = sizeof name;
    HKEY out = nullptr;
    // A closed handle, null, small, huge and arbitrary numbers, and a number in the predefined
    // range that has no root here.
    for (HKEY bad : {stale, static_cast<HKEY>(nullptr), reinterpret_cast<HKEY>(1), reinterpret_cast<HKEY>(~0ULL),
                     reinterpret_cast<HKEY>(0xdeadbeefcafeULL), Predefined(0x80000003)}) {
        SCOPED_TRACE(reinterpret_cast<ULONG_PTR>(bad));
        // For the stale handle this is a second close, which must not close the live one.
        EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryValueExA(bad, "v", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegSetValueExA(bad, "v", 0, REG_BINARY, &byte, 1), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValueA(bad, "v"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyExA(bad, "Sub", 0, KEY_READ, &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKeyA(bad, "Sub", &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKeyA(bad, "Sub"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteTreeA(bad, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumKeyExA(bad, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumValueA(bad, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegQueryInfoKeyA(bad, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
                  ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegFlushKey(bad), ERROR_INVALID_HANDLE);
    }
    // Refused opens and creates leave the caller's variable as it was.
    EXPECT_EQ(out, nullptr);
    // The live handle still works after all the calls made with the stale one.
    EXPECT_EQ(RegSetValueExA(live, "v", 0, REG_BINARY, &byte, 1), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(live), ERROR_SUCCESS);

    // Closing a predefined key does nothing.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Handles"));
    RegCloseKey(live);
}

TEST_F(RegistryTest, HandlesGrantOnlyTheAccessAskedFor)
{
    // Created with full access and closed at once, so the two handles below hold only the rights
    // they ask for.
    RegCloseKey(CreateKey(HKEY_CURRENT_USER, "Software\\Access"));
    HKEY reader = nullptr;
    HKEY writer = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Access", 0, KEY_READ, &reader), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Access", 0, KEY_WRITE, &writer), ERROR_SUCCESS);
    HKEY sub = nullptr;
    EXPECT_EQ(SetDword(reader, "x", 1), ERROR_ACCESS_DENIED);
    // No value x exists yet, but the answer is denied and not missing: access is checked before
    // the name is looked up.
    EXPECT_EQ(RegDeleteValueA(reader, "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExA(reader, "Sub", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(writer, "x", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(writer, "x", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(QueryDword(reader, "x"), 1u);

    // The machine's settings are no one user's to change.
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                              nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "x", 1), ERROR_ACCESS_DENIED);
    // Reading under the machine root is allowed, so the answer is that no such key exists. It also
    // shows that the denied create above left nothing behind.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    RegCloseKey(reader);
    RegCloseKey(writer);
}

TEST_F(RegistryTest, SubkeyPathsMustHoldValidNames)
{
    const std::string tooLong(REG_MAX_KEY_NAME_LENGTH + 1, 'k');
    HKEY key = nullptr;
    // A leading, doubled or lone backslash leaves an empty name, the next path is one character
    // over the limit, and in the last one the byte C3 lacks the continuation byte that UTF-8
    // requires.
    for (const std::string& path : {std::string("\\Leading"), std::string("a\\\\b"), std::string("\\"), tooLong,
                                    std::string("bad\xC3UTF-8")}) {
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_INVALID_PARAMETER)
            << path;
        EXPECT_EQ(key, nullptr);
    }
    // One backslash after a name is accepted and dropped.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Trailing\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Trailing"));
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, nullptr,
                              nullptr),
              ERROR_INVALID_PARAMETER);
    const DWORD volatileKey = 1;
    // Software exists by now and opens with other options, so the option alone causes the refusal.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, volatileKey, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ShortFormsHandBackTheSameKeyForAnEmptySubkey)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Short");
    HKEY same = nullptr;
    EXPECT_EQ(RegOpenKeyA(app, "", &same), ERROR_SUCCESS);
    // The very same handle comes back, not a second one, so app is closed just once at the end.
    EXPECT_EQ(same, app);
    same = nullptr;
    EXPECT_EQ(RegCreateKeyA(app, nullptr, &same), ERROR_SUCCESS);
    EXPECT_EQ(same, app);

    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyA(app, "Sub", &sub), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyA(app, "Sub", &sub), ERROR_SUCCESS);
    // The short forms take no access argument; writing here and reading below show that both
    // rights are granted.
    EXPECT_EQ(SetDword(sub, "n", 7), ERROR_SUCCESS);
    RegCloseKey(sub);
    EXPECT_EQ(RegOpenKeyA(app, "SUB", &sub), ERROR_SUCCESS);
    EXPECT_EQ(QueryDword(sub, "n"), 7u);
    RegCloseKey(sub);
    RegCloseKey(app);
}

}  // namespace
