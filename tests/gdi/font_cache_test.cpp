// The answers of fontconfig kept on disk: a later run gets the same faces from the file, and a
// file that is damaged, or that anything it depends on has outgrown, is not believed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gdi/font.h"
#include "gdi/font_cache.h"
#include "gdi/font_match.h"

namespace {

// Fills in only the fields the matching tests vary; the others keep what LOGFONTA starts with. The
// copy stops at LF_FACESIZE - 1 characters, so the array's last byte is not written here.
LOGFONTA Request(const char* face, LONG height, LONG weight, BYTE pitchAndFamily, BYTE italic = 0)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// What programs ask for: every stock font, Tavrin's 36-pixel serif readout, the dialogs'
// 8-point face, a point font, bold and italic, and a face nothing has.
std::vector<LOGFONTA> ProgramRequests()
{
    std::vector<LOGFONTA> requests;
    // The order of this list is part of the tests: MatchAll keeps it, and
    // TheAnswerInTheFileIsTheOneUsed reads the results by position. ANSI_FIXED_FONT is entry 4 and
    // the readout added after the seven stock fonts is entry 7, so a new request belongs at the
    // end.
    for (int index : {SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT,
                      OEM_FIXED_FONT, SYSTEM_FIXED_FONT})
        requests.push_back(gdi::StockLogFont(index));
    LOGFONTA readout = Request("Times New Roman", 36, FW_NORMAL, VARIABLE_PITCH | FF_ROMAN);
    readout.lfQuality = PROOF_QUALITY;
    requests.push_back(readout);
    requests.push_back(Request("MS Sans Serif", -11, FW_NORMAL, 0));
    requests.push_back(Request("Arial", -13, FW_NORMAL, 0));
    requests.push_back(Request("Arial", -13, FW_BOLD, 0, TRUE));
    // With no face of that name to be found, only the pitch and family hint is left to decide the
    // match.
    requests.push_back(Request("No Such Face 123", -12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    return requests;
}

std::vector<gdi::FaceMatch> MatchAll()
{
    std::vector<gdi::FaceMatch> faces;
    for (const LOGFONTA& lf : ProgramRequests()) {
        gdi::FaceMatch found;
        // A failed match is reported but still pushed below, so the positions of the later faces
        // do not shift.
        EXPECT_TRUE(gdi::MatchLogFont(lf, found)) << lf.lfFaceName;
        faces.push_back(found);
    }
    return faces;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // A file that cannot be opened gives an empty string, so a missing cache shows up as a failed
    // comparison and not as an error here.
    contents << in.rdbuf();
    return contents.str();
}

void WriteFile(const std::string& path, const std::string& contents)
{
    // Removing first means the text goes into a new file: if the path is a symbolic link, the link
    // goes and its target is not written through. The folder must already exist.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << contents;
}

// The fields of the file's line for the request of `face` ("match", request, file, index, family,
// state), and where the line starts.
std::vector<std::string> MatchLine(const std::string& text, const std::string& face, std::size_t& start)
{
    // The request field holds the face name between escaped newlines, with its spaces escaped too:
    // "Times New Roman" is looked for as "%0aTimes%20New%20Roman%0a". The newlines at both ends
    // keep a name from matching as part of a longer one.
    std::string escaped = "%0a" + face + "%0a";
    for (std::size_t space = escaped.find(' '); space != std::string::npos; space = escaped.find(' '))
        escaped.replace(space, 1, "%20");
    for (start = 0; start < text.size(); start = text.find('\n', start) + 1) {
        std::istringstream line(text.substr(start, text.find('\n', start) - start));
        std::vector<std::string> fields;
        for (std::string field; line >> field;)
            fields.push_back(field);
        if (fields.size() == 6 && fields[0] == "match" && fields[1].find(escaped) != std::string::npos)
            return fields;
        // After the last line the loop's own step would compute npos + 1, which is 0, and start
        // over from the top for ever.
        if (text.find('\n', start) == std::string::npos)
            break;
    }
    // Nothing found is an empty list, and `start` then points at no useful line; callers check for
    // six fields before using either.
    return {};
}

// `text` with the line at `start` made of `fields`.
std::string WithLine(std::string text, std::size_t start, const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : " ") + field;
    // Only the text up to the newline is replaced, so the line stays terminated and the lines
    // around it keep their bytes, even when the new line has another length.
    return text.replace(start, text.find('\n', start) - start, line);
}

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string and not a
        // literal.
        std::string pattern = ::testing::TempDir() + "font-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_path = m_folder + "/winsys/font-matches";
        // What fontconfig itself answers, with no file to answer from.
        gdi::SetMatchCachePath(m_path);
        // The folder is new and empty, so these matches cannot come from a file. Saving them then
        // gives the reference text that the tests damage, edit or compare against.
        m_fromFontconfig = MatchAll();
        gdi::SaveMatches();
        m_saved = ReadFile(m_path);
    }

    void TearDown() override
    {
        // The cache path outlives the test object, so it is pointed away from the folder before
        // that is deleted.
        gdi::SetMatchCachePath("");
        std::filesystem::remove_all(m_folder);
    }

    // The faces a new run gets with the file as it is now.
    std::vector<gdi::FaceMatch> NextRun()
    {
        // Setting the path again stands for a restart: the tests change the file and rely on this
        // call to have it read afresh, not answered from matches already in memory.
        gdi::SetMatchCachePath(m_path);
        return MatchAll();
    }

    std::string m_folder;
    std::string m_path;
    std::vector<gdi::FaceMatch> m_fromFontconfig;
    std::string m_saved;
};

TEST_F(FontCacheTest, ALaterRunGetsTheSameFacesFromTheFileAndLeavesItAsItIs)
{
    ASSERT_EQ(m_saved.rfind("winsys font matches 1\ncontext ", 0), 0u) << m_saved;
    // The folder made for the cache is open to its owner alone, mode 0700.
    EXPECT_EQ(std::filesystem::status(m_folder + "/winsys").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(NextRun(), m_fromFontconfig);
    gdi::SaveMatches();
    EXPECT_TRUE(ReadFile(m_path) == m_saved) << "nothing new was learnt, nothing changed";
    for (const gdi::FaceMatch& face : m_fromFontconfig)
        EXPECT_EQ(face.file.front(), '/') << face.family;
}

TEST_F(FontCacheTest, TheAnswerInTheFileIsTheOneUsed)
{
    // Times New Roman's line given Courier's face: only the file can answer that.
    std::size_t serifStart = 0;
    std::size_t monoStart = 0;
    std::vector<std::string> serif = MatchLine(m_saved, "Times New Roman", serifStart);
    // No request spells out Courier New; its line comes from a stock font, and entry 4,
    // ANSI_FIXED_FONT, is what the result is compared with.
    std::vector<std::string> mono = MatchLine(m_saved, "Courier New", monoStart);
    ASSERT_EQ(serif.size(), 6u) << m_saved;
    ASSERT_EQ(mono.size(), 6u) << m_saved;
    // The request stays that of Times New Roman while file, index, family and state all come from
    // the other line. The state has to move with the file, because a line whose state does not fit
    // its file is rejected.
    WriteFile(m_path, WithLine(m_saved, serifStart, {serif[0], serif[1], mono[2], mono[3], mono[4], mono[5]}));
    std::vector<gdi::FaceMatch> faces = NextRun();
    EXPECT_EQ(faces[7].file, m_fromFontconfig[4].file) << "Times New Roman as Courier New";
    EXPECT_NE(faces[7].file, m_fromFontconfig[7].file);
}

TEST_F(FontCacheTest, AFileThatIsDamagedOrOutgrownFallsBackToFontconfigAndIsWrittenAnew)
{
    std::size_t serifStart = 0;
    std::vector<std::string> serif = MatchLine(m_saved, "Times New Roman", serifStart);
    ASSERT_EQ(serif.size(), 6u) << m_saved;
    const auto withSerif = [&](std::size_t field, const std::string& value) {
        std::vector<std::string> fields = serif;
        fields[field] = value;
        return WithLine(m_saved, serifStart, fields);
    };
    // Another file for the face, with the state that file has.
    const auto withSerifFile = [&](const std::string& file) {
        // With a state that fits the path, the line cannot be turned down for a stale state, so
        // the file itself has to be found unusable.
        return WithLine(m_saved, serifStart, {serif[0], serif[1], file, serif[3], serif[4], gdi::FileState(file)});
    };
    const std::string notAFont = m_folder + "/not-a-font.ttf";
    WriteFile(notAFont, std::string(4096, 'x'));
    std::size_t stamp = m_saved.find("\nstamp ") + 1;
    // The state is the last field of the stamp line: the search goes back from the line's end to
    // the nearest space.
    std::size_t stampState = m_saved.rfind(' ', m_saved.find('\n', stamp)) + 1;
    std::string staleStamp = m_saved;
    staleStamp.replace(stampState, m_saved.find('\n', stamp) - stampState, "d:1:1:1:1:1");
    std::string otherContext = m_saved;
    // "context fontconfig-" is 19 characters long, so this changes the first character after it
    // and leaves the length alone.
    otherContext.replace(otherContext.find("context fontconfig-") + 19, 1, "x");

    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not this kind of file", "font matches\nof another kind\n"},
        {"cut short", m_saved.substr(0, m_saved.size() - 7)},
        {"a broken escape", withSerif(2, "/usr/share/fonts/%zz")},
        {"an index that is no number", withSerif(3, "-1")},
        {"an index the file does not hold", withSerif(3, "1")},
        {"a family with a control character", withSerif(4, "Liberation%0aSerif")},
        {"larger than any written", m_saved + std::string(300 << 10, '\n')},
        {"a configuration file changed since", staleStamp},
        {"another fontconfig or environment", otherContext},
        {"the face's file changed since", withSerif(5, "f:1:2:3:4:5")},
        {"a face's file that is gone", withSerifFile(m_folder + "/gone.ttf")},
        {"a face's file that is a folder", withSerifFile(m_folder)},
        {"a face's file that is no font", withSerifFile(notAFont)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(m_path, c.text);
        EXPECT_EQ(NextRun(), m_fromFontconfig);
        // The bad file must be replaced and not merely ignored, and the result must equal the
        // first save byte for byte, so the order of the entries has to be the same in each run.
        gdi::SaveMatches();
        EXPECT_TRUE(ReadFile(m_path) == m_saved) << "written anew as fontconfig answered";
    }
}

TEST_F(FontCacheTest, ACacheThatIsALinkIsNotFollowedAndOneThatCannotBeWrittenIsNoFault)
{
    std::string elsewhere = m_folder + "/elsewhere";
    WriteFile(elsewhere, m_saved);
    std::filesystem::remove(m_path);
    std::filesystem::create_symlink(elsewhere, m_path);
    // The target holds a good cache, so the faces would be the same if the link were followed; the
    // checks after saving tell the two apart.
    EXPECT_EQ(NextRun(), m_fromFontconfig);
    gdi::SaveMatches();
    // Reading through a link would give the same text, so the comparison below proves nothing
    // without this check.
    EXPECT_FALSE(std::filesystem::is_symlink(m_path)) << "replaced by a file of its own";
    EXPECT_TRUE(ReadFile(m_path) == m_saved);
    EXPECT_TRUE(ReadFile(elsewhere) == m_saved) << "the link's target is left alone";

    // A cache folder that cannot be made: the faces are fontconfig's, and nothing fails.
    WriteFile(m_folder + "/file", "");
    // "file" is a regular file, so no folder can be made beneath it.
    gdi::SetMatchCachePath(m_folder + "/file/winsys/font-matches");
    EXPECT_EQ(MatchAll(), m_fromFontconfig);
    gdi::SaveMatches();
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/file/winsys"));
}

TEST(FontCachePath, LivesUnderXdgCacheHomeOnlyWhenThatIsAbsolute)
{
    const char* saved = getenv("XDG_CACHE_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
    std::string old = saved != nullptr ? saved : "";
    // The trailing slash must not end up doubled in the result.
    setenv("XDG_CACHE_HOME", "/somewhere/cache/", 1);
    EXPECT_EQ(gdi::DefaultMatchCachePath(), "/somewhere/cache/winsys/font-matches");
    setenv("XDG_CACHE_HOME", "relative", 1);
    std::string home = getenv("HOME") != nullptr ? getenv("HOME") : "";
    // The fallback is checked only where HOME is itself an absolute path.
    if (!home.empty() && home[0] == '/') {
        EXPECT_EQ(gdi::DefaultMatchCachePath(), home + "/.cache/winsys/font-matches");
    }
    // A variable that was unset is unset again, not left behind as an empty one.
    if (saved != nullptr)
        setenv("XDG_CACHE_HOME", old.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
