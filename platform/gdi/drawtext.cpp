// DrawText: formatted text in a rectangle.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/raster.h"
#include "gdi/text.h"

namespace gdi {

namespace {

// Lays out and paints text in a rectangle, or only measures it. The text is decoded and split into
// paragraphs of items, LineBuilder gives the items their advances, and each paragraph becomes one
// line or is wrapped into several. Lines that are too wide may then be shortened with dots, after
// which the height is known and the lines are either measured into the rectangle or painted from
// top to bottom. Measuring a paragraph has to come before building lines from it, since wrapping,
// trimming and the ellipses all work on the stored advances.
struct Item {
    char32_t codePoint = 0;
    bool underline = false;
    int advance = 0;  // as the paragraph shapes, tabs aside
};

using Paragraph = std::vector<Item>;

// Splits the text at its line breaks and takes out the prefix characters.
std::vector<Paragraph> Paragraphs(std::string_view text, bool singleLine, bool prefixes)
{
    std::vector<DecodedChar> chars = DecodeUtf8(text);
    std::vector<Paragraph> out(1);
    bool underlineNext = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].codePoint;
        if (c == '\r' || c == '\n') {
            // In single-line mode a break is dropped with nothing in its place, so "ab\ncd" reads
            // as "abcd".
            if (!singleLine) {
                // A carriage return and line feed pair counts as one break.
                if (c == '\r' && i + 1 < chars.size() && chars[i + 1].codePoint == '\n')
                    ++i;
                out.emplace_back();
            }
            underlineNext = false;
            continue;
        }
        if (prefixes && c == '&') {
            // A doubled ampersand stands for one literal character, while a single one vanishes
            // and underlines what follows: "&File" shows "File" with the F marked.
            if (i + 1 < chars.size() && chars[i + 1].codePoint == '&') {
                out.back().push_back(Item{'&', false});
                ++i;
            } else {
                underlineNext = true;
            }
            continue;
        }
        out.back().push_back(Item{c, underlineNext});
        underlineNext = false;
    }
    // A break at the very end starts no further line.
    if (out.size() > 1 && out.back().empty())
        out.pop_back();
    // Empty text gives no line at all and so no height. Text that only loses its characters, such
    // as a lone "&", keeps one empty paragraph and is one line high.
    if (out.size() == 1 && out.front().empty() && text.empty())
        out.clear();
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Turns items into laid-out lines for one font and one tab setting. Measure must have run on a
// paragraph before its items are passed to AdvanceOf or Append.
class LineBuilder {
public:
    LineBuilder(RealizedFont& font, int tabWidth, bool expandTabs)
        : m_font(font), m_tabWidth(tabWidth), m_expandTabs(expandTabs)
    {
    }

    // Gives each character of `para` its advance.
    void Measure(Paragraph& para, bool rightToLeft) const
    {
        // A tab is measured as a blank so that the string keeps one character per item and
        // advances[i] belongs to para[i].
        std::u32string chars;
        for (const Item& item : para)
            chars += item.codePoint == '\t' ? U' ' : item.codePoint;
        std::vector<int> advances = LineAdvances(m_font, chars, rightToLeft);
        for (std::size_t i = 0; i < para.size(); ++i)
            para[i].advance = advances[i];
    }

    int AdvanceOf(const Item& item, int x) const
    {
        if (item.codePoint == '\t') {
            if (!m_expandTabs || m_tabWidth <= 0)
                return 0;
            // The distance to the next tab stop: with stops every 64 pixels, x = 70 gives 58, and
            // x = 64 gives a full 64, so an expanded tab is never empty.
            return m_tabWidth - x % m_tabWidth;
        }
        return item.advance;
    }

    // Tabs are laid out as blanks of their width, since no face draws them.
    void Append(TextLine& line, const Item& item) const
    {
        char32_t shown = item.codePoint == '\t' ? U' ' : item.codePoint;
        line.Push(shown, AdvanceOf(item, line.width), item.underline);
    }

private:
    RealizedFont& m_font;
    int m_tabWidth{0};
    bool m_expandTabs{false};
};

// Removes tabs as well, because Append has stored them as blanks. The parallel arrays and the
// width have to shrink together.
void TrimTrailingSpaces(TextLine& line)
{
    while (!line.chars.empty() && line.chars.back() == U' ') {
        line.width -= line.advances.back();
        line.chars.pop_back();
        line.advances.pop_back();
        line.underlined.pop_back();
    }
}

// Greedy word wrap: a line breaks at the blanks before the word that would cross `width`.
// A word wider than the whole line stays whole unless `breakWords`.
void WrapParagraph(const Paragraph& para, const LineBuilder& builder, int width, bool breakWords,
                   bool rightToLeft, std::vector<TextLine>& lines)
{
    TextLine line;
    line.rightToLeft = rightToLeft;
    bool lineHasWord = false;
    std::size_t i = 0;
    while (i < para.size()) {
        if (IsSpace(para[i].codePoint)) {
            // Blanks before the paragraph's first word are dropped. Later ones are added even
            // beyond the width, because they are trimmed if the line breaks there.
            if (lineHasWord)
                builder.Append(line, para[i]);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < para.size() && !IsSpace(para[end].codePoint))
            ++end;
        int wordWidth = 0;
        // A word holds no tabs, so its width does not depend on where it starts and 0 will do.
        for (std::size_t k = i; k < end; ++k)
            wordWidth += builder.AdvanceOf(para[k], 0);
        // The line's width already includes the blanks before the word: 70 used and a word of 35
        // exceed 100, so the word moves to a new line.
        if (lineHasWord && line.width + wordWidth > width) {
            TrimTrailingSpaces(line);
            lines.push_back(std::move(line));
            // The moved-from line must be reset before reuse, and the reading direction set again
            // with it.
            line = TextLine{};
            line.rightToLeft = rightToLeft;
        }
        for (std::size_t k = i; k < end; ++k) {
            int advance = builder.AdvanceOf(para[k], line.width);
            // The test for an empty line lets each line take at least one character, so a
            // character wider than the rectangle causes no empty lines.
            if (breakWords && !line.chars.empty() && line.width + advance > width) {
                lines.push_back(std::move(line));
                line = TextLine{};
                line.rightToLeft = rightToLeft;
            }
            builder.Append(line, para[k]);
        }
        lineHasWord = true;
        i = end;
    }
    TrimTrailingSpaces(line);
    // Also reached by a paragraph with no words, so a blank line in the text keeps its height.
    lines.push_back(std::move(line));
}

TextLine Slice(const TextLine& line, std::size_t from, std::size_t to)
{
    TextLine out;
    out.rightToLeft = line.rightToLeft;
    for (std::size_t i = from; i < to; ++i)
        out.Push(line.chars[i], line.advances[i], line.underlined[i]);
    return out;
}

void AppendDots(TextLine& line, int dotAdvance)
{
    for (int i = 0; i < 3; ++i)
        line.Push(U'.', dotAdvance);
}

// Drops characters from the end until three dots fit. With 10-pixel characters, 4-pixel dots and a
// width of 40, two characters stay, as 20 + 12 fits and 30 + 12 does not. The dots are added even
// when nothing else fits.
void EndEllipsis(TextLine& line, int width, int dotAdvance)
{
    std::size_t keep = line.chars.size();
    int kept = line.width;
    while (keep > 0 && kept + 3 * dotAdvance > width)
        kept -= line.advances[--keep];
    line = Slice(line, 0, keep);
    AppendDots(line, dotAdvance);
}

// Keeps the last path component whole and drops what comes before it from its end.
void PathEllipsis(TextLine& line, int width, int dotAdvance)
{
    // The line's length serves as "no separator found", in which case the text is shortened at its
    // end instead.
    std::size_t separator = line.chars.size();
    for (std::size_t i = line.chars.size(); i-- > 0;) {
        if (line.chars[i] == U'\\' || line.chars[i] == U'/') {
            separator = i;
            break;
        }
    }
    if (separator == line.chars.size()) {
        EndEllipsis(line, width, dotAdvance);
        return;
    }
    // The tail starts with the separator itself, so "ab\cd\ef" can become "ab...\ef".
    TextLine tail = Slice(line, separator, line.chars.size());
    std::size_t keep = separator;
    int kept = 0;
    for (std::size_t i = 0; i < keep; ++i)
        kept += line.advances[i];
    while (keep > 0 && kept + 3 * dotAdvance + tail.width > width)
        kept -= line.advances[--keep];
    TextLine out = Slice(line, 0, keep);
    AppendDots(out, dotAdvance);
    for (std::size_t i = 0; i < tail.chars.size(); ++i)
        out.Push(tail.chars[i], tail.advances[i], tail.underlined[i]);
    line = std::move(out);
}

}  // namespace

}  // namespace gdi

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format)
{
    gdi::DeviceContext* d = gdi::DCFrom(dc);
    if (!d || !rect || (!text && length != 0))
        return 0;
    std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        // The tab size takes the place of the flags in the second byte, as on the platform.
        int chosen = static_cast<int>((format >> 8) & 0xff);
        tabChars = chosen > 0 ? chosen : 8;
        // Has to happen before any other flag is tested: a tab size of 4 is 0x0400, which would
        // otherwise read as DT_CALCRECT.
        format &= ~0xff00u;
    }
    gdi::FontObject& fontObject = (format & DT_INTERNAL) ? *gdi::ObjectFrom<gdi::FontObject>(GetStockObject(SYSTEM_FONT))
                                                         : d->CurrentFont();
    gdi::RealizedFont& font = fontObject.Realized();
    const gdi::FontMetrics& m = font.Metrics();
    int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    bool singleLine = (format & DT_SINGLELINE) != 0;
    int width = rect->right - rect->left;

    gdi::LineBuilder builder(font, tabChars * m.aveCharWidth, (format & DT_EXPANDTABS) != 0);
    bool rightToLeft = (format & DT_RTLREADING) != 0;
    std::vector<gdi::TextLine> lines;
    for (gdi::Paragraph& para :
         gdi::Paragraphs(std::string_view(text ? text : "", size), singleLine, (format & DT_NOPREFIX) == 0)) {
        builder.Measure(para, rightToLeft);
        if ((format & DT_WORDBREAK) && !singleLine) {
            gdi::WrapParagraph(para, builder, width, (format & DT_EDITCONTROL) != 0, rightToLeft, lines);
        } else {
            gdi::TextLine line;
            line.rightToLeft = rightToLeft;
            for (const gdi::Item& item : para)
                builder.Append(line, item);
            lines.push_back(std::move(line));
        }
    }
    int dot = font.Advance(U'.');
    for (gdi::TextLine& line : lines) {
        if (line.width <= width)
            continue;
        // The path form wins when both ellipsis flags are given.
        if (format & DT_PATH_ELLIPSIS)
            gdi::PathEllipsis(line, width, dot);
        else if (format & DT_END_ELLIPSIS)
            gdi::EndEllipsis(line, width, dot);
    }

    int total = static_cast<int>(lines.size()) * lineHeight;
    // Only measures: the rectangle is fitted to the text and nothing is painted. The left and top
    // edges stay as they are.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const gdi::TextLine& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    // Vertical placement applies to single-line text only. A 16-pixel line in a rectangle 50 high
    // starts 17 below its top.
    if (singleLine && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;

    gdi::Canvas canvas(*d);
    if (!(format & DT_NOCLIP))
        canvas.Restrict(d->ToSurface(*rect));
    gdi::LinePaint how;
    // DT_PREFIXONLY leaves just the underlines, so both the background box and the glyphs are
    // turned off.
    how.opaqueBox = d->State().bkMode == OPAQUE && (format & DT_PREFIXONLY) == 0;
    how.glyphs = (format & DT_PREFIXONLY) == 0;
    // Under DT_HIDEPREFIX the prefix characters have still been taken out of the text; only their
    // underlines are withheld.
    how.underlines = (format & (DT_NOPREFIX | DT_HIDEPREFIX)) == 0;
    int lineTop = y;
    for (const gdi::TextLine& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        gdi::PaintLine(canvas, fontObject, d->State(), d->ToSurface(POINT{x, lineTop}), 0, 0, line, how);
        lineTop += lineHeight;
    }
    // The distance from the rectangle's top to the bottom of the last line, including any offset
    // from vertical placement.
    return y - rect->top + total;
}
