// Values: what is stored comes back the same after a trip through the file, in the file's
// export form, and through the platform's buffer-size protocol.
#include <algorithm>

#include "registry_fixture.h"

namespace {

// Builds a string byte by byte, so zeros in the middle are kept; a plain literal turned into a
// string would end at the first one. Taking int lets callers write 0xff without a cast.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int byte : bytes)
        out += static_cast<char>(byte);
    return out;
}

// The added character counts in size(), which matches how string data is handed back: with its NUL
// included.
std::string WithNul(const std::string& text)
{
    return text + '\0';
}

// Every kind of text a name or string may hold.
const std::vector<std::string> kTrickyTexts = {
    "plain",
    "quote \" and \"\"",
    "back\\slash\\\\",
    "equals = sign=",
    "[brackets] and ]",
    "]",
    "line\nfeed\n",
    "tab\there",
    "carriage\rreturn",
    "bell\x07 and del\x7f",
    "100% and %41",
    "non-ASCII: \xC3\xA4\xC3\xB6 \xC3\x9F \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9D\x84\x9E",
    " spaced ",
    "",
};

TEST_F(RegistryTest, TextRoundTripsThroughTheFileInValueNamesValuesAndKeyNames)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\RoundTrip");
    for (std::size_t i = 0; i < kTrickyTexts.size(); ++i) {
        const std::string& text = kTrickyTexts[i];
        // Each text is tried as a value's name, as a value's data and, where possible, as a key's
        // name. The index in the other half of the pair tells which text got mixed up if one comes
        // back wrong.
        ASSERT_EQ(SetString(app, text, "named " + std::to_string(i)), ERROR_SUCCESS) << i;
        ASSERT_EQ(SetString(app, "data " + std::to_string(i), text), ERROR_SUCCESS) << i;
        // A backslash in a key name separates levels and an empty name adds no key, so those texts
        // are tried as value names and data only.
        if (!text.empty() && text.find('\\') == std::string::npos)
            RegCloseKey(CreateKey(app, text));
    }
    Reload();

    std::vector<std::string> valueNames = ValueNames(app);
    std::vector<std::string> keyNames = SubkeyNames(app);
    for (std::size_t i = 0; i < kTrickyTexts.size(); ++i) {
        const std::string& text = kTrickyTexts[i];
        SCOPED_TRACE(i);
        // For the empty text this reads the key's default value, which is stored under an empty
        // name.
        EXPECT_EQ(Query(app, text), std::make_pair(DWORD{REG_SZ}, WithNul("named " + std::to_string(i))));
        EXPECT_EQ(Query(app, "data " + std::to_string(i)), std::make_pair(DWORD{REG_SZ}, WithNul(text)));
        // Looking a value up by name is not enough: the name must also come back unchanged when
        // the values are listed.
        EXPECT_NE(std::find(valueNames.begin(), valueNames.end(), text), valueNames.end());
        if (!text.empty() && text.find('\\') == std::string::npos) {
            EXPECT_NE(std::find(keyNames.begin(), keyNames.end(), text), keyNames.end());
            HKEY sub = nullptr;
            EXPECT_EQ(RegOpenKeyExA(app, text.c_str(), 0, KEY_READ, &sub), ERROR_SUCCESS);
            RegCloseKey(sub);
        }
    }
    EXPECT_TRUE(m_reports.empty());
    RegCloseKey(app);
}

TEST_F(RegistryTest, TypedDataRoundTripsThroughTheFile)
{
    std::string everyByte;
    // 300 bytes run through 0 to 255 and then 0 to 43 again, so every byte value occurs and the
    // data is longer than one full round.
    for (int byte = 0; byte < 300; ++byte)
        everyByte += static_cast<char>(byte & 0xFF);
    // What is handed to the store and what must come back; the two differ where the store
    // completes or cuts text.
    struct Case {
        const char* name;
        DWORD type;
        std::string set;
        std::string stored;
    };
    // Strings with a NUL inside are given with their length, or they would end there: the list's
    // 12 bytes are "one" and its NUL, "two " with a two-byte letter, and two closing NULs. The
    // DWORD bytes are in little-endian order, so 78 56 34 12 is 0x12345678. An empty list comes
    // back as a single NUL.
    const std::vector<Case> cases = {
        {"Zero", REG_DWORD, Bytes({0, 0, 0, 0}), Bytes({0, 0, 0, 0})},
        {"Mixed", REG_DWORD, Bytes({0x78, 0x56, 0x34, 0x12}), Bytes({0x78, 0x56, 0x34, 0x12})},
        {"Full", REG_DWORD, Bytes({0xff, 0xff, 0xff, 0xff}), Bytes({0xff, 0xff, 0xff, 0xff})},
        {"EmptyBlob", REG_BINARY, "", ""},
        {"LongBlob", REG_BINARY, everyByte, everyByte},
        {"Expand", REG_EXPAND_SZ, WithNul("%HOME%\\docs\n"), WithNul("%HOME%\\docs\n")},
        {"List", REG_MULTI_SZ, std::string("one\0two \xC3\xA4\0\0", 12), std::string("one\0two \xC3\xA4\0\0", 12)},
        {"EmptyList", REG_MULTI_SZ, "", std::string("\0", 1)},
        {"None", REG_NONE, Bytes({1, 2}), Bytes({1, 2})},
        {"OwnType", 0x1234, Bytes({0xab}), Bytes({0xab})},
        // Strings are kept up to their first NUL and always handed back with one.
        {"NoNul", REG_SZ, "abc", WithNul("abc")},
        {"CutAtNul", REG_SZ, std::string("ab\0cd", 5), WithNul("ab")},
        {"EmptyText", REG_SZ, "", WithNul("")},
    };
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Typed");
    for (const Case& c : cases) {
        ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.set.data()),
                                 static_cast<DWORD>(c.set.size())),
                  ERROR_SUCCESS)
            << c.name;
    }
    Reload();
    // The type is compared along with the data, so a type the store has no name for, such as
    // 0x1234, must survive as well.
    for (const Case& c : cases)
        EXPECT_EQ(Query(key, c.name), std::make_pair(c.type, c.stored)) << c.name;
    EXPECT_TRUE(m_reports.empty());
    RegCloseKey(key);
}

TEST_F(RegistryTest, FileIsInThePlatformsExportForm)
{
    HKEY app = CreateKey(HKEY_CURRENT_USER, "Software\\Local Applications\\Velnor");
    HKEY recent = CreateKey(app, "Recent File List");
    // The value with the empty name is the key's default and is written as @ instead of a quoted
    // name.
    ASSERT_EQ(SetString(app, "", "default"), ERROR_SUCCESS);
    ASSERT_EQ(SetString(recent, "File1", "/home/u/a \"b\"\\c.txt"), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(recent, "PreviewPages", 1), ERROR_SUCCESS);
    const BYTE blob[] = {0x01, 0x02, 0xff};
    ASSERT_EQ(RegSetValueExA(recent, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // A newline in the name is written as \n inside the quotes, but one in the data turns the
    // value into hex(1), with the text in UTF-16: 6c,00 is the l, 0a,00 the newline and 00,00 the
    // closing NUL.
    ASSERT_EQ(SetString(recent, "Two\nLines", "l\n"), ERROR_SUCCESS);
    // Key names are escaped differently from value names: the percent sign becomes %25 and the
    // byte 1 becomes %01. This key is created last yet comes first in the file, so sections do not
    // simply follow the order of creation.
    RegCloseKey(CreateKey(HKEY_CLASSES_ROOT, ".vel%\x01"));

    // An empty key has a section; keys that only hold other keys are implied by theirs.
    EXPECT_EQ(ReadFile(FilePath()),
              "winsys settings 1\n"
              "\n"
              "[HKEY_CLASSES_ROOT\\.vel%25%01]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Local Applications\\Velnor]\n"
              "@=\"default\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Local Applications\\Velnor\\Recent File List]\n"
              "\"File1\"=\"/home/u/a \\\"b\\\"\\\\c.txt\"\n"
              "\"PreviewPages\"=dword:00000001\n"
              "\"Blob\"=hex:01,02,ff\n"
              "\"Two\\nLines\"=hex(1):6c,00,0a,00,00,00\n");
    RegCloseKey(recent);
    RegCloseKey(app);
}

TEST_F(RegistryTest, QueryFollowsTheBufferSizeProtocol)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Sizes");
    ASSERT_EQ(SetString(key, "Greeting", "hello"), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the call just reports type and size, which is how callers learn how much to
    // allocate.
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 6u);  // the NUL counts

    BYTE buffer[64] = {};
    // Room for the letters but not the NUL. The call fails, yet size is set to what is needed, so
    // the caller can try again.
    size = 5;
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    size = 6;
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), WithNul("hello"));
    // With room to spare, size must come back as the bytes used, 6, and not stay at 64.
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);

    // A buffer without a size gives the call no way to know how much it may write, so it is
    // refused.
    EXPECT_EQ(RegQueryValueExA(key, "Greeting", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // Enumeration hands out names the same way, but leaves a too small name size alone.
    char name[9] = {};
    // The name has 8 letters and the size passed in has to count the NUL too, so 8 is one short
    // and 9 is just enough. On success the size comes back without the NUL, as 8.
    DWORD nameSize = 8;
    size = 0;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, &size), ERROR_MORE_DATA);
    EXPECT_EQ(nameSize, 8u);
    nameSize = 9;
    // Now the name fits and the data does not; unlike the name's size, the data's size is set to
    // what is needed.
    size = 2;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    // Set again so that the last call does not depend on what the failed one left there.
    nameSize = 9;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "Greeting");
    EXPECT_EQ(nameSize, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), WithNul("hello"));
    RegCloseKey(key);
}

TEST_F(RegistryTest, SetRefusesDataAndNamesTheFileCannotHold)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Refused");
    const BYTE three[] = {1, 2, 3};
    // The byte 0xff occurs nowhere in valid UTF-8, so this cannot be stored as text although it
    // ends in a NUL.
    const BYTE notUtf8[] = {'a', 0xff, 0};
    // A REG_DWORD is exactly four bytes; three are refused rather than padded.
    EXPECT_EQ(RegSetValueExA(key, "ShortDword", 0, REG_DWORD, three, sizeof three), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "BadText", 0, REG_SZ, notUtf8, sizeof notUtf8), ERROR_INVALID_PARAMETER);
    // Four bytes are promised but no pointer is given.
    EXPECT_EQ(RegSetValueExA(key, "NoData", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    // 0xC3 opens a two-byte character and nothing follows it, so the name is not valid UTF-8; the
    // data itself would be fine.
    EXPECT_EQ(RegSetValueExA(key, "\xC3", 0, REG_BINARY, three, sizeof three), ERROR_INVALID_PARAMETER);
    // The limit is inclusive: a name of exactly that length is stored and one byte more is
    // refused.
    std::string longest(REG_MAX_VALUE_NAME_LENGTH, 'n');
    EXPECT_EQ(SetString(key, longest, "fits"), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, longest + "n", "too long"), ERROR_INVALID_PARAMETER);
    // Just the one accepted value is listed, so none of the refused calls left a trace.
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{longest});
    RegCloseKey(key);
}

}  // namespace
