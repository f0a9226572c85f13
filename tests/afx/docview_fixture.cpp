/*
 * Builds the resources, document, view and application that the document/view tests run on, and
 * the fixture that drives them. The resources are assembled in memory and registered under one
 * instance, where the template finds its string, menu, accelerators and icon by the number 128. A
 * test starts either through Run, which goes through AfxWinMain and CTestApp::InitInstance, or
 * through StartWithoutLoop, which does the same set-up by hand and leaves out the command line.
 * The document and view report what happened to them through static counters, which the fixture's
 * constructor resets. The remaining helpers read or operate the active dialog, the menu and the
 * stored settings.
 */
#include "docview_fixture.h"

#include "commdlg.h"
#include "res/module.h"
#include "user/msgbox.h"

namespace docviewtest {

namespace {

// Low byte first, as icon files need: 0x1234 becomes 34 12.
void Put16(std::vector<BYTE>& out, unsigned value)
{
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

// The low half goes first, so 0x00C02020 becomes 20 20 C0 00.
void Put32(std::vector<BYTE>& out, unsigned value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An icon file of 16 colours with a 32x32 and a 16x16 image: a solid square of colour 1.
std::vector<BYTE> IconFile()
{
    const int sizes[] = {32, 16};
    std::vector<std::vector<BYTE>> images;
    for (int size : sizes) {
        std::vector<BYTE> image;
        // A BITMAPINFOHEADER: size, width, height, planes and bits per pixel take 16 bytes, and
        // the six zeros below fill it up to 40.
        Put32(image, 40);
        Put32(image, static_cast<unsigned>(size));
        Put32(image, static_cast<unsigned>(size * 2));  // colour bits and mask
        Put16(image, 1);
        Put16(image, 4);
        for (int i = 0; i < 6; ++i)
            Put32(image, 0);
        // Four bits per pixel call for a table of 16 colours. Entries are stored blue, green, red,
        // so colour 1 is a dark red and the others are black.
        for (int colour = 0; colour < 16; ++colour)
            Put32(image, colour == 1 ? 0x00C02020u : 0u);
        // Each 0x11 byte is two pixels of colour 1, giving 512 bytes for the large image and 128
        // for the small one. Rows are 16 and 8 bytes long, already multiples of 4, so they need no
        // padding.
        image.insert(image.end(), static_cast<std::size_t>(size * size / 2), 0x11);
        // One mask bit per pixel: 32 pixels fill a 4-byte row, and 16 pixels use 2 bytes padded to
        // 4.
        image.insert(image.end(), static_cast<std::size_t>(size * 4), 0x00);  // 32-bit rows, all opaque
        images.push_back(std::move(image));
    }
    std::vector<BYTE> file;
    // The icon directory starts with a reserved 0, the type 1 for icons and the number of images.
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image, here at 38. The
    // large image takes 40 + 64 + 512 + 128 = 744 bytes, so the small one starts at 782.
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<BYTE>(sizes[i]));
        file.push_back(static_cast<BYTE>(sizes[i]));
        file.push_back(16);
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 4);
        Put32(file, static_cast<unsigned>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    // The images must follow in the order of their entries, or the offsets written above point at
    // the wrong data.
    for (const auto& image : images)
        file.insert(file.end(), image.begin(), image.end());
    return file;
}

res::MenuItem Item(const char* text, UINT id, UINT flags = 0) { return res::MenuItem{text, id, flags, {}}; }

res::MenuItem Separator() { return res::MenuItem{"", 0, res::kMenuSeparator, {}}; }

res::Module TestResources()
{
    res::Module module;
    // The document string has seven parts separated by line feeds. The empty second part gives no
    // base name for new documents, hence "Untitled" in the tests; the sixth must equal kTypeId,
    // which the unregister test looks for.
    module.strings = {{128, res::kLanguageEnglishUS, "DocTest\n\nDocTest\n\n\nDocTest.Document\nDocTest Document"}};
    res::MenuItem file{"&File",
                       0,
                       res::kMenuPopup,
                       {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS), Separator(),
                        Item("Recent File", ID_FILE_MRU_FILE1, res::kMenuGrayed), Separator(),
                        Item("E&xit", ID_APP_EXIT)}};
    res::MenuItem edit{"&Edit", 0, res::kMenuPopup, {Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste", ID_EDIT_PASTE)}};
    module.menus.push_back({res::ResourceId::Number(128), res::kLanguageEnglishUS, {{file, edit}}});
    res::AcceleratorTable keys;
    // The last entry carries the end flag, so a key added after it needs the flag moved along.
    keys.entries = {{res::kAccelVirtKey | res::kAccelControl, 'N', ID_FILE_NEW},
                    {res::kAccelVirtKey | res::kAccelControl, 'C', ID_EDIT_COPY},
                    {res::kAccelVirtKey | res::kAccelLastEntry, VK_F6, ID_NEXT_PANE}};
    module.accelerators.push_back({res::ResourceId::Number(128), res::kLanguageEnglishUS, keys});
    module.icons.push_back({res::ResourceId::Number(128), res::kLanguageEnglishUS, res::IconGroup{IconFile()}});
    return module;
}

// Must name the same place as the application's settings, which lie under its registry key and its
// name: Software\Doc Test Company\DocTest\Recent File List.
std::string RecentFileKey()
{
    return std::string("Software\\") + kRegistryKey + "\\" + kAppName + "\\Recent File List";
}

}  // namespace

HINSTANCE Resources()
{
    // A static local, so the module is registered on the first call and every later call gets the
    // same instance.
    static const HINSTANCE instance = res::RegisterModule(TestResources());
    return instance;
}

// ---- the document ----
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(kDocCommand, OnDocCommand)
    ON_COMMAND(kSharedCommand, OnSharedCommand)
END_MESSAGE_MAP()

CTestDoc::CTestDoc() { ++s_live; }

// Documents and views delete themselves, so tests look for s_live back at 0 to see that it
// happened.
CTestDoc::~CTestDoc() { --s_live; }

BOOL CTestDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // Counted only after the base class has succeeded, so a refused new document does not show up.
    ++s_newDocuments;
    return TRUE;
}

void CTestDoc::Serialize(CArchive& archive)
{
    if (archive.IsLoading()) {
        ++s_loads;
        // Nothing is read from the archive here, so the position shows what was consumed before
        // Serialize was called.
        s_positionWhenLoaded = archive.GetFile()->GetPosition();
    } else {
        ++s_stores;
    }
}

void CTestDoc::OnDocCommand()
{
    // s_routed points to a vector owned by the running test and is null whenever no test is
    // recording.
    if (s_routed != nullptr)
        s_routed->push_back("document");
}

void CTestDoc::OnSharedCommand()
{
    if (s_routed != nullptr)
        s_routed->push_back("document shared");
}

// ---- the view ----
IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
    ON_COMMAND(kViewCommand, OnViewCommand)
    ON_COMMAND(kSharedCommand, OnSharedCommand)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
END_MESSAGE_MAP()

CTestView::CTestView() { ++s_live; }

CTestView::~CTestView() { --s_live; }

int CTestView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // The base class is created first, so the failure comes from an otherwise complete view.
    // Returning -1 makes the window's creation fail.
    return s_failCreate ? -1 : 0;
}

void CTestView::OnDraw(CDC*) { ++s_draws; }

void CTestView::OnViewCommand()
{
    if (CTestDoc::s_routed != nullptr)
        CTestDoc::s_routed->push_back("view");
}

void CTestView::OnSharedCommand()
{
    if (CTestDoc::s_routed != nullptr)
        CTestDoc::s_routed->push_back("view shared");
}

// ---- the application ----
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CTestApp::InitInstance()
{
    // Set before the template and the main window need resource 128, which is looked up through
    // this handle.
    AfxSetResourceHandle(Resources());
    SetRegistryKey(kRegistryKey);
    // Has to follow SetRegistryKey, because the recent files are read from under that key.
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                          RUNTIME_CLASS(CTestView)));
    CCommandLineInfo info;
    ParseCommandLine(info);
    // FALSE does not always mean failure: the print switch ends here too, with exit status 0. The
    // result is kept so that tests can tell.
    m_shellCommandResult = ProcessShellCommand(info);
    if (!m_shellCommandResult)
        return FALSE;
    // Reached only when the shell command succeeded and left a main window.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

// ---- the fixture ----
DocViewTest::DocViewTest()
{
    // Statics outlive a test, so each test must start by clearing what the one before left in
    // them.
    CTestDoc::s_live = CTestDoc::s_newDocuments = CTestDoc::s_loads = CTestDoc::s_stores = 0;
    CTestDoc::s_positionWhenLoaded = 0;
    CTestDoc::s_routed = nullptr;
    CTestView::s_live = CTestView::s_draws = 0;
    CTestView::s_failCreate = false;
    CTestView::s_copyEnabled = false;
    CTestView::s_copies = 0;
}

DocViewTest::~DocViewTest()
{
    // The window goes while the application object still exists, because closing it involves the
    // application. A test that ran the program to its end has no window left, which the null
    // checks allow for.
    if (m_app != nullptr && m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr)
        m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    AfxSetResourceHandle(nullptr);
}

int DocViewTest::Run(const std::vector<std::string>& args)
{
    // Destroys the old application before the new one is built. The assignment alone would
    // construct the second while the first still existed.
    m_app.reset();
    m_app = std::make_unique<CTestApp>();
    // The strings are complete before any pointer to them is taken. Both vectors are members, so
    // the application's argv stays valid after Run returns and App() is examined.
    m_arguments.assign(1, "doctest");
    m_arguments.insert(m_arguments.end(), args.begin(), args.end());
    m_argv.clear();
    for (std::string& argument : m_arguments)
        m_argv.push_back(argument.data());
    m_argv.push_back(nullptr);
    int status = AfxWinMain(static_cast<int>(m_arguments.size()), m_argv.data());
    EXPECT_FALSE(h.Hung());
    // What the ended program left in the queue is no business of the next one.
    MSG leftover;
    while (PeekMessageA(&leftover, nullptr, 0, 0, PM_REMOVE)) {
    }
    return status;
}

// Follows InitInstance up to the template, without a command line or a main window. The caller
// opens or creates the document, and the fixture's destructor destroys the window.
CTestApp& DocViewTest::StartWithoutLoop()
{
    m_app.reset();
    m_app = std::make_unique<CTestApp>();
    m_arguments.assign(1, "doctest");
    m_argv = {m_arguments[0].data(), nullptr};
    m_app->SetCurrentHandles(AfxGetInstanceHandle(), 1, m_argv.data());
    AfxSetResourceHandle(Resources());
    m_app->SetRegistryKey(kRegistryKey);
    m_app->LoadStdProfileSettings(4);
    m_app->AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                                 RUNTIME_CLASS(CTestView)));
    return *m_app;
}

std::vector<std::string> DocViewTest::StoredRecentFiles() const { return wintest::ReadRecentFiles(RecentFileKey()); }

void DocViewTest::StoreRecentFiles(const std::vector<std::string>& paths) const
{
    wintest::StoreRecentFiles(RecentFileKey(), paths);
}

// Null before the first document is opened and after the frame is destroyed.
HWND DocViewTest::MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

std::string DocViewTest::MessageText()
{
    HWND text = GetDlgItem(GetActiveWindow(), user::kMessageBoxTextId);
    // One character more than the length leaves room for the terminating null that GetWindowTextA
    // writes; resizing to the returned count drops it again.
    std::string shown(static_cast<std::size_t>(GetWindowTextLengthA(text)) + 1, '\0');
    shown.resize(static_cast<std::size_t>(GetWindowTextA(text, shown.data(), static_cast<int>(shown.size()))));
    return shown;
}

void DocViewTest::Answer(int button) { h.Click(GetDlgItem(GetActiveWindow(), button), 3, 3); }

std::string DocViewTest::FileName() { return TextOf(GetDlgItem(GetActiveWindow(), FILEDLG_NAME)); }

void DocViewTest::TypeFileName(const std::string& text)
{
    HWND edit = GetDlgItem(GetActiveWindow(), FILEDLG_NAME);
    SetFocus(edit);
    // 0 to -1 selects the whole text, so the first typed character replaces it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    h.Type(text);
}

std::vector<std::pair<std::string, bool>> DocViewTest::MenuItems(int popup)
{
    std::vector<std::pair<std::string, bool>> items;
    // popup is a position in the menu bar: 0 is File and 1 is Edit.
    HMENU menu = GetSubMenu(GetMenu(MainWindow()), popup);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[512] = {};
        // Items are fetched by position because separators have no id of their own; they come back
        // with empty text.
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.emplace_back(text, (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    return items;
}

}  // namespace docviewtest
