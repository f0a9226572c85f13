/*
 * Turns a resource module into C++ source text that rebuilds the same module and registers it when
 * the program starts. A Writer gathers two texts side by side: the head takes byte arrays for
 * embedded files, and the body takes the push_back statements that refer to them.
 * GenerateModuleSource runs through the resource kinds in a fixed order and then joins head and
 * body, so arrays are declared before their use. The small helpers at the top and CppString write
 * single values as C++ expressions, and the braces they are set in must match the shape of the
 * model's structs.
 */
#include "res/compiler/codegen.h"

#include <cstdio>
#include <vector>

namespace wrc {

namespace {

// The digit count is a minimum, and a wider value is not cut: 0x409 with 4 digits gives 0x0409,
// and 0x12345 gives 0x12345. A DWORD needs at most eight digits, so widths up to 8 fit the buffer
// with the prefix and the NUL.
std::string Hex(DWORD value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, static_cast<unsigned>(value));
    return buffer;
}

// Keeps the two kinds of id apart in the output, so the number 5 and the name "5" do not become
// the same id.
std::string Id(const res::ResourceId& id)
{
    return id.IsNumber() ? "res::ResourceId::Number(" + std::to_string(id.Number()) + ")"
                         : "res::ResourceId::Name(" + CppString(id.Name()) + ")";
}

std::string OptionalId(const std::optional<res::ResourceId>& id) { return id ? Id(*id) : "std::nullopt"; }

std::string Language(res::LanguageId language) { return Hex(language, 4); }

// Embedded files become arrays ahead of the function that builds the module.
class Writer {
public:
    // Adds the array to the head and returns an expression for the body that copies it into a
    // vector. One counter serves every resource kind, so the names kFile0, kFile1 and so on never
    // repeat within a Writer.
    std::string FileArray(const std::vector<BYTE>& bytes)
    {
        const std::string name = "kFile" + std::to_string(m_arrays++);
        m_head += "const BYTE " + name + "[] = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Starts a new row at bytes 0, 16, 32 and so on.
            m_head += i % 16 == 0 ? "\n   " : "";
            m_head += " " + Hex(bytes[i], 2) + ",";
        }
        m_head += "\n};\n\n";
        return "std::vector<BYTE>(std::begin(" + name + "), std::end(" + name + "))";
    }

    void Line(int indent, const std::string& text) { m_body += std::string(4 * indent, ' ') + text + "\n"; }

    const std::string& Head() const { return m_head; }
    const std::string& Body() const { return m_body; }

private:
    std::string m_head{};
    std::string m_body{};
    int m_arrays{0};
};

// Opens one brace for the item and one for the list of its children, and closes both with "}},".
// It calls itself for each submenu, one indent deeper.
void WriteMenuItems(Writer& out, const std::vector<res::MenuItem>& items, int indent)
{
    for (const res::MenuItem& item : items) {
        const std::string head = "res::MenuItem{" + CppString(item.text) + ", " + std::to_string(item.id) + ", " +
                                 Hex(item.flags, 4) + ", {";
        // An item without children is closed on its own line with an empty list, which is also how
        // a submenu with no entries comes out.
        if (item.items.empty()) {
            out.Line(indent, head + "}},");
            continue;
        }
        out.Line(indent, head);
        WriteMenuItems(out, item.items, indent + 1);
        out.Line(indent, "}},");
    }
}

void WriteMenus(Writer& out, const res::Module& module)
{
    for (const auto& menu : module.menus) {
        // The first of the two last braces opens the MenuTemplate and the second its item list.
        // The closing line ends the list, the template and the pushed resource, in that order.
        out.Line(1, "module.menus.push_back({" + Id(menu.id) + ", " + Language(menu.language) + ", res::MenuTemplate{{");
        WriteMenuItems(out, menu.value.items, 2);
        out.Line(1, "}}});");
    }
}

void WriteAccelerators(Writer& out, const res::Module& module)
{
    for (const auto& table : module.accelerators) {
        out.Line(1, "module.accelerators.push_back({" + Id(table.id) + ", " + Language(table.language) +
                        ", res::AcceleratorTable{{");
        for (const res::Accelerator& entry : table.value.entries) {
            // The fields go in by position, so this order must match the members of
            // res::Accelerator.
            out.Line(2, "res::Accelerator{" + Hex(entry.fVirt, 2) + ", " + Hex(entry.key, 4) + ", " +
                            std::to_string(entry.cmd) + "},");
        }
        out.Line(1, "}}});");
    }
}

void WriteDialogs(Writer& out, const res::Module& module)
{
    for (const auto& resource : module.dialogs) {
        const res::DialogTemplate& d = resource.value;
        out.Line(1, "module.dialogs.push_back({" + Id(resource.id) + ", " + Language(resource.language) +
                        ", res::DialogTemplate{");
        // C++ accepts designated initializers only in the order the members are declared, so a
        // reordering in DialogTemplate or DialogControl must be repeated here.
        out.Line(2, std::string{".extended = "} + (d.extended ? "true" : "false") + ",");
        out.Line(2, ".style = " + Hex(d.style, 8) + ",");
        out.Line(2, ".exStyle = " + Hex(d.exStyle, 8) + ",");
        out.Line(2, ".x = " + std::to_string(d.x) + ", .y = " + std::to_string(d.y) + ", .cx = " +
                        std::to_string(d.cx) + ", .cy = " + std::to_string(d.cy) + ",");
        out.Line(2, ".helpId = " + std::to_string(d.helpId) + ",");
        out.Line(2, ".menu = " + OptionalId(d.menu) + ",");
        out.Line(2, ".windowClass = " + OptionalId(d.windowClass) + ",");
        out.Line(2, ".caption = " + CppString(d.caption) + ",");
        if (d.font) {
            out.Line(2, ".font = res::DialogFont{" + std::to_string(d.font->pointSize) + ", " +
                            CppString(d.font->faceName) + ", " + std::to_string(d.font->weight) + ", " +
                            std::to_string(d.font->italic) + ", " + std::to_string(d.font->charSet) + "},");
        } else {
            // Written out so that a dialog without a font stays distinct from one with an empty
            // face name.
            out.Line(2, ".font = std::nullopt,");
        }
        out.Line(2, ".controls = {");
        for (const res::DialogControl& c : d.controls) {
            // The text is written as an id because a control may name a resource by number instead
            // of carrying a caption.
            out.Line(3, "res::DialogControl{.className = " + CppString(c.className) + ", .text = " + Id(c.text) +
                            ", .id = " + std::to_string(c.id) + ",");
            out.Line(4, ".style = " + Hex(c.style, 8) + ", .exStyle = " + Hex(c.exStyle, 8) + ", .x = " +
                            std::to_string(c.x) + ", .y = " + std::to_string(c.y) + ", .cx = " +
                            std::to_string(c.cx) + ", .cy = " + std::to_string(c.cy) + ", .helpId = " +
                            std::to_string(c.helpId) + "},");
        }
        out.Line(2, "},");
        out.Line(1, "}});");
    }
}

// Serves every kind whose value has a `file` member. The member and type names are pasted into the
// output as text: "icons" and "res::IconGroup" give module.icons.push_back with a res::IconGroup
// inside.
template <typename T>
void WriteFiles(Writer& out, const std::vector<res::Resource<T>>& resources, const std::string& member,
                const std::string& type)
{
    for (const auto& resource : resources) {
        const std::string bytes = out.FileArray(resource.value.file);
        out.Line(1, "module." + member + ".push_back({" + Id(resource.id) + ", " + Language(resource.language) +
                        ", " + type + "{" + bytes + "}});");
    }
}

void WriteVersions(Writer& out, const res::Module& module)
{
    for (const auto& resource : module.versions) {
        const res::VersionInfo& v = resource.value;
        const res::VersionFixedInfo& f = v.fixed;
        out.Line(1, "module.versions.push_back({" + Id(resource.id) + ", " + Language(resource.language) +
                        ", res::VersionInfo{");
        // The designators here too must follow the order in which VersionFixedInfo declares its
        // members.
        out.Line(2, ".fixed = res::VersionFixedInfo{");
        out.Line(3, ".fileVersionMS = " + Hex(f.fileVersionMS, 8) + ", .fileVersionLS = " + Hex(f.fileVersionLS, 8) +
                        ",");
        out.Line(3, ".productVersionMS = " + Hex(f.productVersionMS, 8) +
                        ", .productVersionLS = " + Hex(f.productVersionLS, 8) + ",");
        out.Line(3, ".fileFlagsMask = " + Hex(f.fileFlagsMask, 8) + ", .fileFlags = " + Hex(f.fileFlags, 8) + ",");
        out.Line(3, ".fileOS = " + Hex(f.fileOS, 8) + ", .fileType = " + Hex(f.fileType, 8) +
                        ", .fileSubtype = " + Hex(f.fileSubtype, 8) + ",");
        out.Line(3, ".fileDateMS = " + Hex(f.fileDateMS, 8) + ", .fileDateLS = " + Hex(f.fileDateLS, 8) + "},");
        out.Line(2, ".stringTables = {");
        for (const res::VersionStringTable& table : v.stringTables) {
            // The table's own brace stays open around the list of its strings, and the "}}," below
            // closes the list and then the table.
            out.Line(3, "res::VersionStringTable{" + CppString(table.block) + ", {");
            for (const res::VersionString& value : table.values)
                out.Line(4, "{" + CppString(value.key) + ", " + CppString(value.value) + "},");
            out.Line(3, "}},");
        }
        out.Line(2, "},");
        out.Line(2, ".translations = {");
        // Language 0x409 with code page 1200 comes out as {0x0409, 0x04B0}.
        for (const res::VersionTranslation& t : v.translations)
            out.Line(3, "{" + Hex(t.language, 4) + ", " + Hex(t.codePage, 4) + "},");
        out.Line(2, "},");
        out.Line(1, "}});");
    }
}

}  // namespace

std::string CppString(std::string_view text)
{
    std::string literal = "\"";
    bool hasNul = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\t': literal += "\\t"; break;
        case '\r': literal += "\\r"; break;
        default:
            // Bytes from 0x80 up are escaped one by one, so the two bytes of a UTF-8 e with an
            // acute accent become \303\251 and the generated source stays plain ASCII.
            if (byte >= 0x20 && byte < 0x7F) {
                literal += c;
            } else {
                // Three digits always, so that a digit after the escape stays a digit.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03o", byte);
                literal += escape;
                hasNul = hasNul || byte == 0;
            }
        }
    }
    literal += '"';
    // A bare literal turned into a std::string would stop at its first NUL, so the length is
    // passed along. It counts the bytes of the text, not of the escapes: a, NUL, b gives
    // std::string("a\000b", 3).
    return hasNul ? "std::string(" + literal + ", " + std::to_string(text.size()) + ")" : literal;
}

std::string GenerateModuleSource(const res::Module& module, std::string_view scriptName)
{
    Writer out;
    for (const res::StringResource& s : module.strings) {
        out.Line(1, "module.strings.push_back({" + std::to_string(s.id) + ", " + Language(s.language) + ", " +
                        CppString(s.text) + "});");
    }
    WriteMenus(out, module);
    WriteAccelerators(out, module);
    WriteDialogs(out, module);
    WriteFiles(out, module.icons, "icons", "res::IconGroup");
    WriteFiles(out, module.cursors, "cursors", "res::CursorGroup");
    WriteFiles(out, module.bitmaps, "bitmaps", "res::Bitmap");
    WriteVersions(out, module);
    // User data carries a type id besides its own id, so it cannot go through WriteFiles.
    for (const res::UserResource& u : module.userData) {
        const std::string bytes = out.FileArray(u.value.bytes);
        out.Line(1, "module.userData.push_back({" + Id(u.type) + ", " + Id(u.id) + ", " + Language(u.language) +
                        ", res::UserData{" + bytes + "}});");
    }

    // A file name may hold anything, even a line break that would end the comment.
    std::string shownName;
    // Bytes from 0x80 up become '_' whether char is signed or not: they are either negative or not
    // below 0x7F.
    for (const char c : scriptName)
        shownName += (c >= 0x20 && c < 0x7F) ? c : '_';
    std::string source;
    source += "// Generated by wrc from " + shownName + "; edit the script, not this file.\n";
    source += "#include <iterator>\n#include <optional>\n#include <string>\n#include <vector>\n\n";
    source += "#include \"res/module.h\"\n\nnamespace {\n\n";
    // The arrays must stand before BuildModule, whose statements name them.
    source += out.Head();
    source += "res::Module BuildModule()\n{\n    res::Module module;\n";
    source += out.Body();
    source += "    return module;\n}\n\n";
    // The initializer does the work: it registers the module as the constant is set up. Nothing in
    // the generated text reads the constant, hence the maybe_unused.
    source += "[[maybe_unused]] const HINSTANCE kInstance = res::RegisterMainModule(BuildModule());\n\n";
    source += "}  // namespace\n";
    return source;
}

}  // namespace wrc
