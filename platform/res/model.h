// A program's resources as typed structures: what the resource compiler reads from a script
// and what the window manager builds menus, dialogs and icons from. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "res/resource_id.h"
#include "wintypes.h"

namespace res {

// The platform's LANGID: primary language in the low 10 bits, sub-language above them.
using LanguageId = WORD;
constexpr LanguageId MakeLanguage(WORD primary, WORD sub) { return static_cast<LanguageId>((sub << 10) | primary); }
inline constexpr LanguageId kLanguageNeutral = 0;
inline constexpr LanguageId kLanguageEnglishUS = MakeLanguage(0x09, 0x01);

// Menu item flags, with the values the platform gives them.
inline constexpr UINT kMenuGrayed = 0x0001;
inline constexpr UINT kMenuDisabled = 0x0002;
inline constexpr UINT kMenuChecked = 0x0008;
inline constexpr UINT kMenuPopup = 0x0010;
inline constexpr UINT kMenuBarBreak = 0x0020;
inline constexpr UINT kMenuBreak = 0x0040;
inline constexpr UINT kMenuSeparator = 0x0800;
inline constexpr UINT kMenuHelp = 0x4000;

struct MenuItem {
    std::string text;
    UINT id = 0;  // 0 for pop-ups and separators
    UINT flags = 0;
    std::vector<MenuItem> items;  // the pop-up's own items when flags has kMenuPopup
};

struct MenuTemplate {
    std::vector<MenuItem> items;
};

// Accelerator flags, exactly as the platform keeps them in an entry's fVirt byte.
inline constexpr BYTE kAccelVirtKey = 0x01;
inline constexpr BYTE kAccelNoInvert = 0x02;
inline constexpr BYTE kAccelShift = 0x04;
inline constexpr BYTE kAccelControl = 0x08;
inline constexpr BYTE kAccelAlt = 0x10;
inline constexpr BYTE kAccelLastEntry = 0x80;

struct Accelerator {
    BYTE fVirt = 0;
    WORD key = 0;  // a virtual-key code with kAccelVirtKey, a character code without
    WORD cmd = 0;
};

struct AcceleratorTable {
    std::vector<Accelerator> entries;  // the last one carries kAccelLastEntry
};

struct DialogFont {
    WORD pointSize = 0;
    std::string faceName;
    WORD weight = 0;  // the rest only in the extended form
    BYTE italic = 0;
    BYTE charSet = 1;
};

// The platform's predefined control classes, as the resource compiler names them.
inline constexpr std::string_view kButtonClass = "Button";
inline constexpr std::string_view kEditClass = "Edit";
inline constexpr std::string_view kStaticClass = "Static";
inline constexpr std::string_view kListBoxClass = "ListBox";
inline constexpr std::string_view kScrollBarClass = "ScrollBar";
inline constexpr std::string_view kComboBoxClass = "ComboBox";

// Positions and sizes are in dialog units.
struct DialogControl {
    std::string className;
    ResourceId text;  // a name holds the text; a number names a resource (an SS_ICON static's icon)
    DWORD id = 0;     // 16 bits in the standard form, so IDC_STATIC (-1) reads 0xFFFF there
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD helpId = 0;
};

struct DialogTemplate {
    bool extended = false;  // DIALOGEX rather than DIALOG
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD helpId = 0;
    std::optional<ResourceId> menu;
    std::optional<ResourceId> windowClass;  // none: the system's dialog class
    std::string caption;
    std::optional<DialogFont> font;  // present exactly when style has DS_SETFONT
    std::vector<DialogControl> controls;
};

// An icon group keeps the icon file itself: its directory and every image, byte for byte.
struct IconGroup {
    std::vector<BYTE> file;
};

struct CursorGroup {
    std::vector<BYTE> file;
};

// The .bmp file, file header included.
struct Bitmap {
    std::vector<BYTE> file;
};

struct VersionFixedInfo {
    DWORD fileVersionMS = 0;
    DWORD fileVersionLS = 0;
    DWORD productVersionMS = 0;
    DWORD productVersionLS = 0;
    DWORD fileFlagsMask = 0;
    DWORD fileFlags = 0;
    DWORD fileOS = 0;
    DWORD fileType = 0;
    DWORD fileSubtype = 0;
    DWORD fileDateMS = 0;
    DWORD fileDateLS = 0;
};

struct VersionString {
    std::string key;
    std::string value;
};

struct VersionStringTable {
    std::string block;  // language and code page as eight hex digits, e.g. "040904B0"
    std::vector<VersionString> values;
};

struct VersionTranslation {
    WORD language = 0;
    WORD codePage = 0;
};

struct VersionInfo {
    VersionFixedInfo fixed;
    std::vector<VersionStringTable> stringTables;
    std::vector<VersionTranslation> translations;

    // The value `key` of the string table `block` (block compared without regard to case).
    const std::string* FindValue(std::string_view block, std::string_view key) const;
};

// A resource of a type the platform gives no structure to (RCDATA or a type of the
// program's own), as raw bytes.
struct UserData {
    std::vector<BYTE> bytes;
};

template <typename T>
struct Resource {
    ResourceId id;
    LanguageId language = kLanguageEnglishUS;
    T value;
};

struct StringResource {
    UINT id = 0;
    LanguageId language = kLanguageEnglishUS;
    std::string text;
};

struct UserResource {
    ResourceId type;
    ResourceId id;
    LanguageId language = kLanguageEnglishUS;
    UserData value;
};

// Every resource of one program (or library), in the order its script gives them.
struct Module {
    std::vector<StringResource> strings;
    std::vector<Resource<MenuTemplate>> menus;
    std::vector<Resource<AcceleratorTable>> accelerators;
    std::vector<Resource<DialogTemplate>> dialogs;
    std::vector<Resource<IconGroup>> icons;
    std::vector<Resource<CursorGroup>> cursors;
    std::vector<Resource<Bitmap>> bitmaps;
    std::vector<Resource<VersionInfo>> versions;
    std::vector<UserResource> userData;
};

// Of several translations of one resource the lookups take the one in the user's language
// (US English here), else the language-neutral one, else one of the same primary language,
// else the first. `languages` lists the candidates; the answer is an index into it.
std::size_t PickLanguage(const std::vector<LanguageId>& languages);

}  // namespace res
