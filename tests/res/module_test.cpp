// Registered modules and the lookups over them, on modules built in the test.
#include <gtest/gtest.h>

#include <cstring>

#include "res/module.h"
#include "res_test_support.h"
#include "windows.h"

namespace {

// Fills in the strings alone; every other resource list of the module stays empty.
res::Module ModuleWithStrings(std::vector<res::StringResource> strings)
{
    res::Module module;
    module.strings = std::move(strings);
    return module;
}

TEST(Registry, EachModuleGetsItsOwnInstance)
{
    // Both modules use the same id and language, so only the instance can tell the two strings
    // apart.
    const HINSTANCE first = res::RegisterModule(ModuleWithStrings({{1, res::kLanguageEnglishUS, "first"}}));
    const HINSTANCE second = res::RegisterModule(ModuleWithStrings({{1, res::kLanguageEnglishUS, "second"}}));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, res::MainInstance());
    EXPECT_EQ(*res::FindString(first, 1), "first");
    EXPECT_EQ(*res::FindString(second, 1), "second");
    EXPECT_NE(res::ModuleFromInstance(first), res::ModuleFromInstance(second));
}

TEST(Registry, ProgramWithoutAScriptHasAnEmptyMainModule)
{
    ASSERT_NE(res::MainInstance(), nullptr);
    EXPECT_EQ(res::ModuleFromInstance(res::MainInstance()), &res::MainModule());
    // No generated module is registered as this program's main one, yet the main instance and
    // module exist, and lookups on them return null.
    EXPECT_TRUE(res::MainModule().strings.empty());
    EXPECT_EQ(res::FindMenu(res::MainInstance(), 128), nullptr);
}

TEST(Registry, UnknownInstancesFindNothing)
{
    const HINSTANCE registered = res::RegisterModule(ModuleWithStrings({{1, res::kLanguageEnglishUS, "x"}}));
    // Null, an arbitrary address, and two values near a registered instance, one byte and
    // 0x1000000 bytes above it. The near ones show that an instance must match exactly and is not
    // rounded to a module.
    for (HINSTANCE bogus : {static_cast<HINSTANCE>(nullptr), reinterpret_cast<HINSTANCE>(std::uintptr_t{0x1234}),
                            reinterpret_cast<HINSTANCE>(reinterpret_cast<std::uintptr_t>(registered) + 1),
                            reinterpret_cast<HINSTANCE>(reinterpret_cast<std::uintptr_t>(registered) + 0x1000000)}) {
        EXPECT_EQ(res::ModuleFromInstance(bogus), nullptr);
        EXPECT_EQ(res::FindString(bogus, 1), nullptr);
        // Starts with text in it, so the empty string afterwards proves that a failed load still
        // writes a terminator.
        char buffer[8] = "unset";
        EXPECT_EQ(LoadStringA(bogus, 1, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
    }
}

TEST(Lookups, ByNumberByNameAndByTheirTextForms)
{
    res::Module module;
    module.menus.push_back({res::ResourceId::Number(128), res::kLanguageEnglishUS, {{{"numbered", 1, 0, {}}}}});
    module.menus.push_back({res::ResourceId::Name("MainMenu"), res::kLanguageEnglishUS, {{{"named", 2, 0, {}}}}});
    module.userData.push_back({res::ResourceId::Name("BLOB"), res::ResourceId::Number(5), res::kLanguageEnglishUS,
                               {{1, 2, 3}}});
    const HINSTANCE instance = res::RegisterModule(std::move(module));

    // The number 128 as an integer, as a MAKEINTRESOURCE pointer and as the text "#128" must all
    // reach the same menu.
    for (const res::ResourceId& id :
         {res::ResourceId{128}, res::ResourceId{MAKEINTRESOURCE(128)}, res::ResourceId{"#128"}}) {
        ASSERT_NE(res::FindMenu(instance, id), nullptr);
        EXPECT_EQ(res::FindMenu(instance, id)->items.at(0).text, "numbered");
    }
    // Names match in any letter case.
    for (const char* name : {"MainMenu", "MAINMENU", "mainmenu"}) {
        ASSERT_NE(res::FindMenu(instance, name), nullptr) << name;
        EXPECT_EQ(res::FindMenu(instance, name)->items.at(0).text, "named");
    }
    EXPECT_EQ(res::FindMenu(instance, "#129"), nullptr);
    // Without the # the digits are a name, and no menu is called "128".
    EXPECT_EQ(res::FindMenu(instance, "128"), nullptr);
    // Ids are separate for each kind of resource: menu 128 does not answer for a dialog.
    EXPECT_EQ(res::FindDialog(instance, 128), nullptr);
    ASSERT_NE(res::FindUserData(instance, "blob", 5), nullptr);
    EXPECT_EQ(res::FindUserData(instance, "blob", 5)->bytes, (std::vector<BYTE>{1, 2, 3}));
    // User data needs both its type and its name to match; entry 5 exists, but under the type
    // BLOB, not 10.
    EXPECT_EQ(res::FindUserData(instance, 10, 5), nullptr);
}

struct LanguageCase {
    // Languages of the copies of one string, in the order they are registered; the order decides
    // only when no preferred language is there.
    std::vector<res::LanguageId> present;
    res::LanguageId chosen;
};

class LanguagePreference : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguagePreference, PrefersUsEnglishThenNeutralThenEnglishThenTheFirst)
{
    std::vector<res::StringResource> strings;
    // Each copy's text is its own language number in decimal, 0x0409 giving "1033", so the string
    // found tells which copy was picked.
    for (res::LanguageId language : GetParam().present)
        strings.push_back({1, language, std::to_string(language)});
    const HINSTANCE instance = res::RegisterModule(ModuleWithStrings(std::move(strings)));
    ASSERT_NE(res::FindString(instance, 1), nullptr);
    EXPECT_EQ(*res::FindString(instance, 1), std::to_string(GetParam().chosen));
}

// The first three cases put 0x0407 in front to show that a preferred language wins from a later
// place. 0x0809 counts as English because its low ten bits, the primary language, are 0x09 as in
// 0x0409. With 0x0407 and 0x040C nothing is preferred, and the first one is taken.
INSTANTIATE_TEST_SUITE_P(Cases, LanguagePreference,
                         ::testing::Values(LanguageCase{{0x0407, 0x0409, 0x0000}, 0x0409},
                                           LanguageCase{{0x0407, 0x0000}, 0x0000},
                                           LanguageCase{{0x0407, 0x0809}, 0x0809},
                                           LanguageCase{{0x0407, 0x040C}, 0x0407}));

struct LoadStringCase {
    // Buffer size given to LoadStringA, terminator included; the length below leaves the
    // terminator out.
    int max;
    int length;
    std::string copied;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter.
void PrintTo(const LoadStringCase& c, std::ostream* os) { *os << "max " << c.max; }

class LoadStringCopies : public ::testing::TestWithParam<LoadStringCase> {};

// "né!" is four bytes in UTF-8; a cut must not leave half of the é.
TEST_P(LoadStringCopies, CopiesWhatFitsAndTerminates)
{
    // Static, so the module is registered once in the process and not again for each case.
    static const HINSTANCE instance =
        res::RegisterModule(ModuleWithStrings({{7, res::kLanguageEnglishUS, "n\xC3\xA9!"}}));
    char buffer[16];
    // The filler makes untouched bytes visible: with a size of zero or less, the first one must
    // still be x.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadStringA(instance, 7, buffer, GetParam().max), GetParam().length);
    if (GetParam().max > 0)
        EXPECT_EQ(std::string(buffer), GetParam().copied);
    else
        EXPECT_EQ(buffer[0], 'x');
}

// One byte goes to the terminator. Size 5 just holds all four bytes, and size 4 keeps "né". Size 3
// leaves room for two, but the second would be the first half of the é, so only "n" is copied and
// 1 returned.
INSTANTIATE_TEST_SUITE_P(Cases, LoadStringCopies,
                         ::testing::Values(LoadStringCase{16, 4, "n\xC3\xA9!"}, LoadStringCase{5, 4, "n\xC3\xA9!"},
                                           LoadStringCase{4, 3, "n\xC3\xA9"}, LoadStringCase{3, 1, "n"},
                                           LoadStringCase{2, 1, "n"}, LoadStringCase{1, 0, ""},
                                           LoadStringCase{0, 0, ""}, LoadStringCase{-1, 0, ""}));

TEST(LoadStringEdges, MissingStringAndNullBuffer)
{
    const HINSTANCE instance = res::RegisterModule(ModuleWithStrings({{7, res::kLanguageEnglishUS, "seven"}}));
    char buffer[8] = "unset";
    EXPECT_EQ(LoadStringA(instance, 8, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // String 7 exists and the size is positive, so the null buffer alone causes the 0.
    EXPECT_EQ(LoadStringA(instance, 7, nullptr, 8), 0);
}

TEST(IconLoader, LoadIconBuildsModuleIconsByNumberAndName)
{
    const std::string file = restest::SmallIconFile();
    res::Module module;
    // Both icons hold the same bytes, so they differ only in their ids.
    module.icons.push_back({res::ResourceId::Number(5), res::kLanguageEnglishUS, {{file.begin(), file.end()}}});
    module.icons.push_back({res::ResourceId::Name("AppIcon"), res::kLanguageEnglishUS, {{file.begin(), file.end()}}});
    const HINSTANCE instance = res::RegisterModule(std::move(module));

    HICON numbered = LoadIconA(instance, MAKEINTRESOURCE(5));
    ASSERT_NE(numbered, nullptr);
    SIZE size;
    ASSERT_TRUE(GetIconSize(numbered, &size));
    EXPECT_EQ(size.cx, 32);  // the 16x16 image, at LoadIcon's size
    EXPECT_EQ(size.cy, 32);
    HICON named = LoadIconA(instance, "appicon");
    ASSERT_NE(named, nullptr);
    // Handles are shared per resource, not per content: equal bytes under two ids give two icons,
    // while another spelling of the same name gives the first handle again.
    EXPECT_NE(named, numbered);
    EXPECT_EQ(LoadIconA(instance, "APPICON"), named);
    EXPECT_EQ(LoadIconA(instance, MAKEINTRESOURCE(6)), nullptr);
    // The id is valid in the registered module, so the unknown instance is what makes this fail.
    EXPECT_EQ(LoadIconA(reinterpret_cast<HINSTANCE>(std::uintptr_t{0x1234}), MAKEINTRESOURCE(5)), nullptr);
}

}  // namespace
