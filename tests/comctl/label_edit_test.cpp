// The end of an in-place label edit, which the list view and the tree view share: Enter, a focus
// that goes elsewhere and a click on another item keep the text typed, Escape cancels; the end
// notification carries the text or null, a non-zero answer from the parent stores it, and the
// parent may destroy the control while it answers. Each case runs on both controls, through
// their messages and notifications.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comctl_fixture.h"

namespace comctltest {
namespace {

// An end notification as the parent heard it.
struct HeardEnd {
    LPARAM item;  // the list's row, or the tree's item handle
    bool hasText;
    std::string text;
};

std::vector<HeardEnd> g_ends;
// What the parent answers an end notification from `control`; 0 without it.
std::function<LRESULT(HWND control)> g_answerEnd;

LRESULT CALLBACK EditParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_NOTIFY)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    LPARAM item = 0;
    const char* text = nullptr;
    if (header->code == LVN_ENDLABELEDITA) {
        const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
        item = info->item.iItem;
        text = info->item.pszText;
    } else if (header->code == TVN_ENDLABELEDITA) {
        const auto* info = reinterpret_cast<const NMTVDISPINFOA*>(lParam);
        item = reinterpret_cast<LPARAM>(info->item.hItem);
        text = info->item.pszText;
    } else {
        return 0;
    }
    g_ends.push_back({item, text != nullptr, text != nullptr ? text : ""});
    return g_answerEnd ? g_answerEnd(header->hwndFrom) : 0;
}

constexpr int kCount = 5;
const char* const kLabels[kCount] = {"John", "Marie", "Beth", "Gregory", "Willy"};
constexpr int kEdited = 2;  // Beth

// A control with the five labels, whose third is the one edited.
class Editable {
public:
    virtual ~Editable() = default;
    virtual const char* Name() const = 0;
    virtual HWND Make(HWND parent) = 0;
    // Opens the edit of the third label by the control's own message.
    virtual void Begin() = 0;
    virtual HWND Field() const = 0;
    // The edited item as the end notification names it.
    virtual LPARAM Edited() const = 0;
    // Everything the control shows as text, in order.
    virtual std::vector<std::string> Texts() const = 0;
    virtual RECT LabelRect(int index) const = 0;

protected:
    HWND m_control{nullptr};
};

// A report with the labels in the first column and an id beside each.
class EditedList : public Editable {
public:
    const char* Name() const override { return "list view"; }
    HWND Make(HWND parent) override
    {
        m_control = CreateWindowExA(0, WC_LISTVIEWA, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, 10,
                                    10, 300, 200, parent, nullptr, nullptr, nullptr);
        LVCOLUMNA column;
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = 100;
        for (int k = 0; k < 2; ++k) {
            column.iSubItem = k;
            SendMessageA(m_control, LVM_INSERTCOLUMNA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&column));
        }
        for (int i = 0; i < kCount; ++i) {
            std::string id = std::to_string(100 + i);
            LVITEMA item;
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.iSubItem = 0;
            item.pszText = const_cast<char*>(kLabels[i]);
            SendMessageA(m_control, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 1;
            item.pszText = id.data();
            SendMessageA(m_control, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        return m_control;
    }
    void Begin() override { SendMessageA(m_control, LVM_EDITLABELA, kEdited, 0); }
    HWND Field() const override { return reinterpret_cast<HWND>(SendMessageA(m_control, LVM_GETEDITCONTROL, 0, 0)); }
    LPARAM Edited() const override { return kEdited; }
    std::vector<std::string> Texts() const override
    {
        std::vector<std::string> texts;
        for (int i = 0; i < kCount; ++i) {
            for (int k = 0; k < 2; ++k)
                texts.push_back(ListCellText(m_control, i, k));
        }
        return texts;
    }
    RECT LabelRect(int index) const override
    {
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageA(m_control, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

// The labels as five items at the top level.
class EditedTree : public Editable {
public:
    const char* Name() const override { return "tree view"; }
    HWND Make(HWND parent) override
    {
        m_control = CreateWindowExA(0, WC_TREEVIEWA, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_EDITLABELS,
                                    10, 10, 300, 200, parent, nullptr, nullptr, nullptr);
        for (int i = 0; i < kCount; ++i) {
            TVINSERTSTRUCTA in;
            in.hParent = TVI_ROOT;
            in.hInsertAfter = TVI_LAST;
            in.item.mask = TVIF_TEXT;
            in.item.pszText = const_cast<char*>(kLabels[i]);
            m_items[i] =
                reinterpret_cast<HTREEITEM>(SendMessageA(m_control, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
        }
        return m_control;
    }
    void Begin() override { SendMessageA(m_control, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(m_items[kEdited])); }
    HWND Field() const override { return reinterpret_cast<HWND>(SendMessageA(m_control, TVM_GETEDITCONTROL, 0, 0)); }
    LPARAM Edited() const override { return reinterpret_cast<LPARAM>(m_items[kEdited]); }
    std::vector<std::string> Texts() const override
    {
        std::vector<std::string> texts;
        for (HTREEITEM item : m_items)
            texts.push_back(TreeItemText(m_control, item));
        return texts;
    }
    RECT LabelRect(int index) const override
    {
        RECT r;
        std::memcpy(static_cast<void*>(&r), &m_items[index], sizeof m_items[index]);
        SendMessageA(m_control, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
        return r;
    }

private:
    HTREEITEM m_items[kCount]{};
};

class LabelEditEnd : public CommonControlTest {
protected:
    LabelEditEnd()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = EditParentProc;
        wc.lpszClassName = "EditParent";
        RegisterClassA(&wc);
        m_controls.push_back(std::make_unique<EditedList>());
        m_controls.push_back(std::make_unique<EditedTree>());
    }
    ~LabelEditEnd() override { g_answerEnd = nullptr; }

    // A fresh parent and `control` in it with the focus, its edit open, and `typed` typed over
    // the label. Answers the field.
    HWND BeginTyping(Editable& control, const char* typed)
    {
        g_ends.clear();
        m_parent = CreateWindowExA(0, "EditParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
        m_control = control.Make(m_parent);
        h.Pump();
        SetFocus(m_control);
        control.Begin();
        HWND field = control.Field();
        EXPECT_NE(field, nullptr);
        EXPECT_EQ(GetFocus(), field);
        DWORD start = 1, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 4u);  // the whole label selected, so typing replaces it
        h.Type(typed);
        return field;
    }

    std::vector<std::unique_ptr<Editable>> m_controls;
    HWND m_parent{nullptr};
    HWND m_control{nullptr};
};

TEST_F(LabelEditEnd, EnterFocusLossAndAClickElsewhereKeepTheTextEscapeCancels)
{
    enum class Focus { Control, Parent };
    struct Case {
        const char* name;
        std::function<void(const Editable&)> end;
        LRESULT answer;     // the parent's answer to the end notification
        const char* heard;  // the text the notification carries; null when cancelled
        const char* label;  // the label afterwards
        Focus focus;
    };
    const Case cases[] = {
        {"enter", [&](const Editable&) { h.Key(VK_RETURN); }, 1, "Typed", "Typed", Focus::Control},
        {"enter, the parent keeps the text", [&](const Editable&) { h.Key(VK_RETURN); }, 0, "Typed", "Beth",
         Focus::Control},
        {"focus elsewhere", [&](const Editable&) { SetFocus(m_parent); }, 1, "Typed", "Typed", Focus::Parent},
        {"click on another label",
         [&](const Editable& control) {
             RECT r = control.LabelRect(4);
             h.Click(m_control, r.left + 3, (r.top + r.bottom) / 2);
         },
         1, "Typed", "Typed", Focus::Control},
        {"escape", [&](const Editable&) { h.Key(VK_ESCAPE); }, 1, nullptr, "Beth", Focus::Control},
        {"emptied",
         [&](const Editable& control) {
             SendMessageA(control.Field(), EM_SETSEL, 0, -1);
             h.Key(VK_DELETE);
             h.Key(VK_RETURN);
         },
         1, "", "", Focus::Control},
    };
    for (const auto& control : m_controls) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(control->Name()) + ", " + c.name);
            g_answerEnd = [&c](HWND) { return c.answer; };
            HWND field = BeginTyping(*control, "Typed");
            std::vector<std::string> expected = control->Texts();
            std::replace(expected.begin(), expected.end(), std::string("Beth"), std::string(c.label));
            c.end(*control);
            h.Pump();
            EXPECT_EQ(control->Field(), nullptr);
            EXPECT_FALSE(IsWindow(field));
            ASSERT_EQ(g_ends.size(), 1u);
            EXPECT_EQ(g_ends[0].item, control->Edited());
            EXPECT_EQ(g_ends[0].hasText, c.heard != nullptr);
            if (c.heard != nullptr) {
                EXPECT_EQ(g_ends[0].text, c.heard);
            }
            EXPECT_EQ(control->Texts(), expected);  // only the edited label, and only on a non-zero answer
            EXPECT_EQ(GetFocus(), c.focus == Focus::Control ? m_control : m_parent);
            DestroyWindow(m_parent);
        }
    }
}

TEST_F(LabelEditEnd, TheParentMayDestroyTheControlWhileItAnswersTheEnd)
{
    g_answerEnd = [](HWND control) -> LRESULT {
        DestroyWindow(control);
        return 1;
    };
    for (const auto& control : m_controls) {
        for (int key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(std::string(control->Name()) + (key == VK_RETURN ? ", enter" : ", escape"));
            HWND field = BeginTyping(*control, "x");
            h.Key(key);
            h.Pump();
            EXPECT_FALSE(IsWindow(m_control));
            EXPECT_FALSE(IsWindow(field));
            EXPECT_EQ(g_ends.size(), 1u);
            EXPECT_TRUE(IsWindow(m_parent));
            DestroyWindow(m_parent);
        }
    }
}

// The label editor is an edit field: an input method composes in it without touching the
// label, its committed text is typed, and a click elsewhere mid-composition drops what was
// being composed and ends the edit with the text as it was.
TEST_F(LabelEditEnd, AnInputMethodComposesInTheLabelEditor)
{
    g_answerEnd = [](HWND) -> LRESULT { return 1; };
    for (const auto& control : m_controls) {
        SCOPED_TRACE(control->Name());
        HWND field = BeginTyping(*control, "");
        EXPECT_EQ(h.Backend().TextInputWindow(), h.NativeId(field));
        std::vector<std::string> before = control->Texts();
        h.Compose("ni hao", 6);
        EXPECT_EQ(control->Texts(), before);
        h.Commit("\xE4\xBD\xA0\xE5\xA5\xBD");
        h.Compose("zai", 3);
        RECT r = control->LabelRect(4);
        h.Click(m_control, r.left + 3, (r.top + r.bottom) / 2);
        h.Pump();
        EXPECT_FALSE(IsWindow(field));
        EXPECT_EQ(h.Backend().TextInputWindow(), 0u);
        ASSERT_EQ(g_ends.size(), 1u);
        EXPECT_EQ(g_ends[0].text, "\xE4\xBD\xA0\xE5\xA5\xBD");
        DestroyWindow(m_parent);
    }
}

}  // namespace
}  // namespace comctltest
