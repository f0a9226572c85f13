#include "registry/format.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "common/utf8.h"
#include "registry/text.h"
#include "winreg.h"

namespace registry {

namespace {

constexpr std::string_view kHeader = "winsys settings 1";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
// Long hex data is wrapped as the platform's export wraps it, so lines stay readable.
constexpr std::size_t kHexWrapColumn = 76;

// Takes an unsigned char because a plain char may be signed: a UTF-8 byte such as 0xC3 would then
// be negative and pass for a control character.
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string_view TrimLeft(std::string_view s)
{
    std::size_t start = s.find_first_not_of(kBlanks);
    return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}

std::string_view TrimRight(std::string_view s)
{
    std::size_t end = s.find_last_not_of(kBlanks);
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Writes two digits even for small values, so 0x0A becomes "0a"; the readers of \xHH and %HH count
// on exactly two.
void AppendHexByte(std::string& out, unsigned char byte)
{
    constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// Accepts one to `maxDigits` digits in either case: "fF" gives 255. Callers pass at most 8, which
// just fills a DWORD, so the shift below drops no digit.
std::optional<DWORD> ParseHexNumber(std::string_view digits, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    DWORD number = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        number = (number << 4) | static_cast<DWORD>(digit);
    }
    return number;
}

// The inverse of ReadQuoted: an escape added here must be understood there too. A byte of 0x07,
// which has no short form, becomes \x07.
std::string QuoteText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (IsControl(static_cast<unsigned char>(c))) {
                quoted += "\\x";
                AppendHexByte(quoted, static_cast<unsigned char>(c));
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

// Escaping "%" itself keeps the form reversible: a name "50%" is written as "50%25", so a "%" in
// the file starts an escape without exception.
void AppendEscapedKeyName(std::string& out, std::string_view name)
{
    for (char c : name) {
        if (c == '%' || IsControl(static_cast<unsigned char>(c))) {
            out += '%';
            AppendHexByte(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
}

std::optional<std::string> UnescapeKeyName(std::string_view escaped)
{
    std::string name;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '%') {
            name += escaped[i];
            continue;
        }
        // Both digits must lie inside the name: "%4" is refused, while in "%41" the last digit
        // sits at index 2 of 3 and is accepted.
        if (i + 2 >= escaped.size())
            return std::nullopt;
        std::optional<DWORD> byte = ParseHexNumber(escaped.substr(i + 1, 2), 2);
        if (!byte)
            return std::nullopt;
        name += static_cast<char>(*byte);
        i += 2;
    }
    return name;
}

void AppendHexData(std::string& line, std::string_view bytes)
{
    // The column where the data starts. Without a line break rfind gives npos, and npos + 1 wraps
    // to 0, so the whole line counts.
    std::size_t width = line.size() - (line.rfind('\n') + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        AppendHexByte(line, static_cast<unsigned char>(bytes[i]));
        width += 2;
        if (i + 1 == bytes.size())
            break;
        line += ',';
        ++width;
        // The test follows a comma, so a break falls between two bytes and never after the last
        // one. With the 8 columns of "a"=hex: in front, 23 bytes of 3 columns reach 77 and wrap;
        // later lines start at column 2 and take 25 bytes.
        if (width > kHexWrapColumn) {
            line += "\\\n  ";
            width = 2;
        }
    }
}

void AppendValue(std::string& out, const Value& value)
{
    // The unnamed value is written as a bare @, without quotes, so it stays distinct from a value
    // whose name is "@".
    std::string line = value.name.empty() ? "@" : QuoteText(value.name);
    line += '=';
    std::string_view data = value.data;
    switch (value.type) {
    case REG_SZ: {
        // The quoted form has no terminator, so the text stops at the first NUL; without one, find
        // gives npos and substr takes everything.
        std::string_view text = data.substr(0, data.find('\0'));
        bool quotable = true;
        for (char c : text)
            quotable = quotable && !IsControl(static_cast<unsigned char>(c));
        if (quotable) {
            line += QuoteText(text);
        } else {
            line += "hex(1):";
            AppendHexData(line, Utf8ToUtf16Le(data));
        }
        break;
    }
    // These types go out as hex even when their text is plain, since a quoted string in the file
    // is read back as REG_SZ.
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:
        line += value.type == REG_EXPAND_SZ ? "hex(2):" : "hex(7):";
        AppendHexData(line, Utf8ToUtf16Le(data));
        break;
    case REG_DWORD: {
        line += "dword:";
        // The data is little-endian and the text puts the high digits first, so the bytes go out
        // in reverse: 2a 00 00 00 becomes dword:0000002a. The loop relies on the data holding four
        // bytes.
        for (int i = 3; i >= 0; --i)
            AppendHexByte(line, static_cast<unsigned char>(data[static_cast<std::size_t>(i)]));
        break;
    }
    case REG_BINARY:
        line += "hex:";
        AppendHexData(line, data);
        break;
    default: {
        // Eight characters hold the largest 32-bit type in hex. to_chars adds no NUL, so the text
        // is taken up to `end`.
        char type[8];
        auto [end, error] = std::to_chars(std::begin(type), std::end(type), value.type, 16);
        line += "hex(";
        line.append(type, end);
        line += "):";
        AppendHexData(line, data);
    }
    }
    out += line;
    out += '\n';
}

void AppendSection(std::string& out, std::string_view path, const Key& key)
{
    out += "\n[";
    out += path;
    out += "]\n";
    for (const Value& value : key.Values())
        AppendValue(out, value);
}

// A key needs a section of its own when it holds values, or nothing at all, as a key's section
// implies its parents; a root only when it holds values. The walk keeps its own stack and one
// path that grows and shrinks, so that neither the depth of the keys nor the length of their
// paths costs more than writing the sections does.
void AppendKeys(std::string& out, const Key& root)
{
    struct Level {
        const Key* key;
        std::size_t next;        // the subkey to visit next
        std::size_t pathLength;  // of the key's own path
    };
    std::string path = root.Name();
    if (!root.Values().empty())
        AppendSection(out, path, root);
    std::vector<Level> levels{{&root, 0, path.size()}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.key->Subkeys().size()) {
            levels.pop_back();
            continue;
        }
        // The index moves on before the push below, which may reallocate `levels` and leave
        // `level` dangling; nothing may use `level` after that push.
        const Key& key = *level.key->Subkeys()[level.next++];
        // Cuts off whatever the previous sibling and its subkeys added, leaving this level's own
        // path to extend.
        path.resize(level.pathLength);
        path += '\\';
        AppendEscapedKeyName(path, key.Name());
        // With values only in A\B, A gets no section: the one for A\B recreates it on reading. An
        // empty A without subkeys would be lost, so it gets one.
        if (!key.Values().empty() || key.Subkeys().empty())
            AppendSection(out, path, key);
        levels.push_back({&key, 0, path.size()});
    }
}

// Reads the text in one pass. `m_section` carries the current key from a section line to the value
// lines after it, and `m_error` holds the reason for the first failure, which Run pairs with the
// number of the last line read.
class Parser {
public:
    Parser(std::string_view text, Tree& tree) : m_text(text), m_tree(tree)
    {
        // A line names at most one key or value of its own: with room for them all, the maps
        // never grow while the file is read.
        std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        m_subkeyAt.reserve(lines);
        m_valueAt.reserve(lines);
    }

    std::optional<ParseError> Run()
    {
        std::string_view line;
        // NextLine returns false both at the end and for a bad line; only a non-empty `m_error`
        // tells them apart. The same check follows the loop below.
        if (!NextLine(line))
            return Error(m_error.empty() ? "the file is empty" : m_error);
        if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size());
        if (TrimRight(line) != kHeader)
            return Error("the first line is not \"" + std::string(kHeader) + "\"");
        while (NextLine(line)) {
            std::string_view content = TrimLeft(line);
            if (content.empty() || content[0] == ';')
                continue;
            bool parsed;
            // A section line may lose its trailing blanks here. A value line is passed on whole,
            // and ParseValue trims around each part as its syntax allows.
            if (content[0] == '[')
                parsed = ParseSection(TrimRight(content));
            else if (content[0] == '"' || content[0] == '@')
                parsed = ParseValue(content);
            else
                parsed = Fail("a line is neither a [key] nor a \"name\"=data line");
            if (!parsed)
                return Error(m_error);
        }
        if (!m_error.empty())
            return Error(m_error);
        return std::nullopt;
    }

private:
    ParseError Error(std::string reason) const { return ParseError{m_lineNumber, std::move(reason)}; }

    // Returns false so that a parsing method can record the reason and give up in one statement.
    bool Fail(std::string reason)
    {
        m_error = std::move(reason);
        return false;
    }

    // The next line without its line break; false at the end or when the line is not text.
    bool NextLine(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        // This may step one past the end, which the check at the top allows for; a final line
        // break therefore yields no extra empty line.
        m_pos = end + 1;
        // Counted before the checks below, so that an error names the line that failed them.
        ++m_lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos)
            return Fail("a line holds a NUL byte");
        if (!utf8::IsValid(line))
            return Fail("a line is not valid UTF-8");
        return true;
    }

    bool ParseSection(std::string_view line)
    {
        // Only the last "]" closes the section, so a key name may contain that character.
        if (line.size() < 2 || line.back() != ']')
            return Fail("a [key] line does not end with \"]\"");
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path[0] == '-')
            return Fail("a settings file does not remove keys");
        // Without a "\" the split is npos: the whole path is then the root's name and the loop
        // below does not run.
        std::size_t split = path.find('\\');
        std::optional<Root> root = RootFromName(path.substr(0, split));
        if (!root)
            return Fail("a key is not below HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE");
        Key* key = &m_tree.RootKey(*root);
        // Each round takes one name and steps down, creating keys as needed: for "A\B" below a
        // root it first finds or adds A, then B within it. On the last name `split` is npos, and
        // substr clips the oversized count to the end of the path.
        while (split != std::string_view::npos) {
            std::size_t start = split + 1;
            split = path.find('\\', start);
            std::optional<std::string> name = UnescapeKeyName(path.substr(start, split - start));
            if (!name || !IsValidKeyName(*name))
                return Fail("a key name is empty, too long or badly escaped");
            key = &Subkey(*key, std::move(*name));
        }
        m_section = key;
        return true;
    }

    bool ParseValue(std::string_view line)
    {
        if (m_section == nullptr)
            return Fail("a value comes before any [key] line");
        std::size_t pos = 0;
        std::string name;
        if (line[0] == '@')
            pos = 1;
        else if (!ReadQuoted(line, pos, name))
            return false;
        // The line was checked as UTF-8, but \xHH escapes can add arbitrary bytes to the name, so
        // the finished name is checked again.
        if (!IsValidValueName(name))
            return Fail("a value name is too long or not UTF-8");
        std::string_view rest = TrimLeft(line.substr(pos));
        if (rest.empty() || rest[0] != '=')
            return Fail("a value name is not followed by \"=\"");
        rest = TrimLeft(rest.substr(1));

        DWORD type = REG_SZ;
        std::string raw;
        if (!rest.empty() && rest[0] == '"') {
            std::size_t end = 0;
            if (!ReadQuoted(rest, end, raw))
                return false;
            if (!TrimLeft(rest.substr(end)).empty())
                return Fail("text follows a quoted string");
        } else if (rest.substr(0, 6) == "dword:") {
            std::optional<DWORD> number = ParseHexNumber(TrimRight(rest.substr(6)), 8);
            if (!number)
                return Fail("dword: is not followed by one to eight hex digits");
            // Lays the number out low byte first, the order AppendValue reads it in:
            // dword:0000002a gives 2a 00 00 00.
            for (int i = 0; i < 4; ++i)
                raw += static_cast<char>((*number >> (8 * i)) & 0xFF);
            type = REG_DWORD;
        } else if (rest.substr(0, 3) == "hex") {
            if (!ParseHexValue(rest.substr(3), type, raw))
                return false;
        } else {
            return Fail("value data is neither \"text\", dword: nor hex:");
        }
        std::optional<std::string> stored = StoredData(type, raw);
        if (!stored)
            return Fail("value data does not suit its type");
        // The map holds the value's index in its key. A name repeated in the same key, even in
        // another case or a later section, replaces the earlier data and keeps its position, so
        // the last line wins.
        auto [slot, added] = m_valueAt.try_emplace(Slot(*m_section, FoldCase(name)), 0);
        if (added)
            slot->second = m_section->AppendValue(std::move(name), type, std::move(*stored));
        else
            m_section->ReplaceValue(slot->second, type, std::move(*stored));
        return true;
    }

    // A key's subkey or value by its folded name: a map keeps the whole read linear, whatever
    // the number of names in one key or the order of the sections.
    static std::string Slot(const Key& owner, std::string_view foldedName)
    {
        const Key* address = &owner;
        std::string slot(reinterpret_cast<const char*>(&address), sizeof address);
        slot += foldedName;
        return slot;
    }

    Key& Subkey(Key& owner, std::string name)
    {
        // The folded name is computed before `name` is moved into the new key. If the key exists
        // already, it is returned and keeps the spelling it was first given.
        auto [slot, added] = m_subkeyAt.try_emplace(Slot(owner, FoldCase(name)), nullptr);
        if (added)
            slot->second = &owner.AppendSubkey(std::move(name));
        return *slot->second;
    }

    // `rest` follows "hex": an optional "(type)", ":" and the bytes, perhaps over several lines.
    bool ParseHexValue(std::string_view rest, DWORD& type, std::string& raw)
    {
        // Plain "hex:" carries no type and means binary; "hex(7):" sets type 7 through the branch
        // below.
        type = REG_BINARY;
        if (!rest.empty() && rest[0] == '(') {
            std::size_t close = rest.find(')');
            std::optional<DWORD> number =
                close == std::string_view::npos ? std::nullopt : ParseHexNumber(rest.substr(1, close - 1), 8);
            if (!number)
                return Fail("hex( is not followed by a hex type number and \")\"");
            type = *number;
            rest.remove_prefix(close + 1);
        }
        if (rest.empty() || rest[0] != ':')
            return Fail("hex data does not start with \":\"");
        // A string of its own, because continued lines are joined onto it: `0a,\` followed by `
        // ff` becomes "0a,ff".
        std::string list(TrimRight(rest.substr(1)));
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            std::string_view next;
            // Continuations come through NextLine as well, so they get the same NUL and UTF-8
            // checks and move the line number on. If it failed on a bad line, that reason is kept.
            if (!NextLine(next))
                return m_error.empty() ? Fail("hex data ends with a line continuation") : false;
            list += TrimRight(TrimLeft(next));
        }
        if (!ParseByteList(list, raw))
            return Fail("hex data is not a list of bytes such as 0a,ff");
        // These types are UTF-16LE in the file but UTF-8 in the tree, so this undoes the
        // conversion in AppendValue. Other types keep their raw bytes.
        if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
            std::optional<std::string> text = Utf16LeToUtf8(raw);
            if (!text)
                return Fail("string data in hex is not UTF-16LE text");
            raw = std::move(*text);
        }
        return true;
    }

    static bool ParseByteList(std::string_view list, std::string& bytes)
    {
        // A blank list is valid and means empty data. Elsewhere each comma needs a byte on both
        // sides, so "0a," and "0a,,ff" fail on the empty piece.
        if (TrimLeft(list).empty())
            return true;
        std::size_t start = 0;
        while (true) {
            std::size_t comma = list.find(',', start);
            std::optional<DWORD> byte = ParseHexNumber(TrimRight(TrimLeft(list.substr(start, comma - start))), 2);
            if (!byte)
                return false;
            bytes += static_cast<char>(*byte);
            if (comma == std::string_view::npos)
                return true;
            start = comma + 1;
        }
    }

    // Reads the quoted text at `pos` and moves past its closing quote.
    bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& text)
    {
        // `pos` is on the opening quote, hence the + 1, and changes only on success.
        for (std::size_t i = pos + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c == '"') {
                pos = i + 1;
                return true;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash as the last character escapes nothing, and the string then fails for
            // want of a closing quote.
            if (++i == line.size())
                break;
            switch (line[i]) {
            case '\\':
            case '"':
                text += line[i];
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x': {
                // The strict bound also demands a character after the two digits, as the closing
                // quote has yet to come.
                std::optional<DWORD> byte =
                    i + 2 < line.size() ? ParseHexNumber(line.substr(i + 1, 2), 2) : std::nullopt;
                if (!byte || *byte == 0)
                    return Fail("\\x in a quoted string is not followed by two hex digits of a character");
                text += static_cast<char>(*byte);
                i += 2;
                break;
            }
            default:
                return Fail("a quoted string holds an unknown escape");
            }
        }
        return Fail("a quoted string has no closing quote");
    }

    std::string_view m_text;
    // Held by reference: keys and values go straight into the caller's tree while parsing.
    Tree& m_tree;
    std::size_t m_pos{0};
    int m_lineNumber{0};
    Key* m_section{nullptr};
    std::unordered_map<std::string, Key*> m_subkeyAt;
    std::unordered_map<std::string, std::size_t> m_valueAt;
    std::string m_error;
};

}  // namespace

// Walks the roots in the order of `kRoots`; a root without values or subkeys leaves no trace in
// the text.
std::string SerializeExport(const Tree& tree)
{
    std::string out(kHeader);
    out += '\n';
    for (Root root : kRoots)
        AppendKeys(out, tree.RootKey(root));
    return out;
}

std::optional<ParseError> ParseExport(std::string_view text, Tree& tree)
{
    // The parser's maps know only the keys and values it added itself, so content left in the tree
    // would escape its duplicate check.
    tree = Tree{};
    std::optional<ParseError> error = Parser(text, tree).Run();
    // Subkeys were appended in the order of the file, so each root is put in order once at the
    // end. This also runs after an error, when the tree holds what was read up to that point.
    for (Root root : kRoots)
        tree.RootKey(root).PutSubkeysInOrder();
    return error;
}

}  // namespace registry
