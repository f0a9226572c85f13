// Documents and their templates: CDocument, CDocTemplate and CSingleDocTemplate, the
// application's CDocManager, the recent-file list, and the command line of a document program.
#pragma once

#include <string>
#include <vector>

#include "afxfile.h"
#include "afxframe.h"

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Also the caption of every frame that shows the document.
    virtual void SetTitle(LPCSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // Takes the full path, the file's title as the document's title, and (with `addToMRU`) puts
    // the path at the top of the recent-file list.
    virtual void SetPathName(LPCSTR pathName, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // ---- views ----
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& position) const;
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Calls OnUpdate of every view but `sender`.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // With no views left, an auto-deleting document closes itself.
    virtual void OnChangedViewList();
    virtual void UpdateFrameCounts();
    void SendInitialUpdate();

    // ---- the document's life ----
    // Clears the contents, the path and the modified flag.
    virtual BOOL OnNewDocument();
    // Opens the file for reading (a regular file only; it is read only by Serialize), loads it
    // and clears the modified flag. A file that cannot be opened is reported in the framework's
    // file-error box, and the document stays as it was.
    virtual BOOL OnOpenDocument(LPCSTR pathName);
    // Creates or empties the file, stores the document in it, clears the modified flag.
    virtual BOOL OnSaveDocument(LPCSTR pathName);
    // Closes every frame that shows the document, then the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    void Serialize(CArchive&) override {}

    // Saves to `pathName`, or with none asks for a name in the save dialog first (proposing
    // the document's path, else its title). With `replace` the document then takes the new path.
    virtual BOOL DoSave(LPCSTR pathName, BOOL replace = TRUE);
    // Save: an unmodified document whose file is there and writable has nothing to write, so
    // that file is left as it is; a new or read-only one goes through Save As.
    virtual BOOL DoFileSave();
    // TRUE when the document may be closed: at once when it is unmodified, else after asking.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual void PreCloseFrame(CFrameWnd*) {}
    virtual CFile* GetFile(LPCSTR fileName, UINT openFlags, CFileException* error);
    virtual void ReleaseFile(CFile* file, BOOL abort);
    virtual void ReportSaveLoadException(LPCSTR pathName, const CException* error, BOOL saving, UINT defaultPrompt);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate{nullptr};
    BOOL m_bModified{FALSE};
    BOOL m_bAutoDelete{TRUE};  // the document deletes itself once closed
    BOOL m_bEmbedded{FALSE};

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    CDocument() = default;
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CView*> m_viewList;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document string, in their order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };

    ~CDocTemplate() override;

    // Field `index` of the document string; FALSE (and empty) when the string has no such field.
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
    // Loads the document string once.
    virtual void LoadTemplate();

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& position) const = 0;
    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    // yesAlreadyOpen for the path of an open document, yesAttemptNative for a file of the
    // default extension, yesAttemptForeign for any other.
    virtual Confidence MatchDocType(LPCSTR pathName, CDocument*& match);

    virtual CDocument* CreateNewDocument();
    // A frame loaded from the template's resource, its view showing `document`.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // Null path: a new document. Answers the document, or null after telling the user why not.
    virtual CDocument* OpenDocumentFile(LPCSTR pathName, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* document) = 0;

    UINT m_nIDResource{0};
    CRuntimeClass* m_pDocClass{nullptr};
    CRuntimeClass* m_pFrameClass{nullptr};
    CRuntimeClass* m_pViewClass{nullptr};
    CString m_strDocStrings;
    BOOL m_bAutoDelete{TRUE};  // the application's document manager deletes it

protected:
    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
};

// One document at a time, in the application's main frame: a second File New or Open reuses
// the document, its frame and its view.
class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& position) const override;
    void AddDocument(CDocument* document) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* OpenDocumentFile(LPCSTR pathName, BOOL makeVisible = TRUE) override;
    // Field 2 of the document string, or "Untitled" when it is empty.
    void SetDefaultTitle(CDocument* document) override;

    CDocument* m_pOnlyDoc{nullptr};
};

// The application's templates and what File New and File Open do with them.
class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    ~CDocManager() override;

    virtual void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    int GetDocumentCount() const;

    // The open or save dialog with the templates' filters and "All Files (*.*)"; TRUE with the
    // chosen full path in `fileName`.
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);
    // The document of the full path of `fileName`: the open one if it is open, else opened by
    // the template that matches it best. A path that cannot be made full is reported as invalid.
    virtual CDocument* OpenDocumentFile(LPCSTR fileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);
    // The first template makes the document: a choice among several would need the framework's
    // document-type dialog, which no program of this framework carries.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Removes the document types of the templates from HKEY_CLASSES_ROOT.
    virtual void UnregisterShellFileTypes();

private:
    std::vector<CDocTemplate*> m_templateList;
};

// The most recently used files, most recent first, kept in the application's settings as
// "File1", "File2", ... of one section. Writing merges with what the store holds then, in one
// transaction of the store, so that another instance's entries survive even when it writes at
// the same moment: this list's own additions go first. A name that is not UTF-8 is shown, but
// not kept.
class CRecentFileList {
public:
    static constexpr int kDisplayLength = 30;  // characters of a path in the menu

    CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength = kDisplayLength);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int index) const { return m_arrNames[static_cast<std::size_t>(index)]; }
    // Moves the full path of `pathName` to the top.
    virtual void Add(LPCSTR pathName);
    virtual void Remove(int index);
    // The entry as the menu shows it: the name alone for a file of `currentFolder`, else the
    // path shortened to the display length. FALSE for an empty entry.
    BOOL GetDisplayName(CString& name, int index, LPCSTR currentFolder, BOOL atLeastName = TRUE) const;
    // In place of the placeholder item: "&1 <path>" ... for each entry, or the placeholder
    // grayed while the list is empty.
    virtual void UpdateMenu(CCmdUI* cmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart{0};
    int m_nMaxDisplayLength{kDisplayLength};
    CString m_strOriginal;  // the placeholder's text

private:
    std::vector<CString> ReadStoredList() const;
    std::vector<CString> MergedWithStored() const;
    CString EntryName(int index) const;

    std::vector<CString> m_arrNames;
    std::vector<CString> m_added;    // this list's own additions, most recent first
    std::vector<CString> m_removed;  // and its removals, which the store's copy must not bring back
};

// The command line of a document program.
class CCommandLineInfo : public CObject {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;

    // One argument, without its '/' or '-' when `flag`; `last` after the final one.
    virtual void ParseParam(LPCSTR param, BOOL flag, BOOL last);
    // Whether `word` (without its '/' or '-') is one of the framework's switches, in any case.
    static BOOL IsSwitchWord(LPCSTR word);

    BOOL m_bShowSplash{TRUE};
    BOOL m_bRunEmbedded{FALSE};
    BOOL m_bRunAutomated{FALSE};
    ShellCommand m_nShellCommand{FileNew};
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCSTR param);
    void ParseParamNotFlag(LPCSTR param);
    void ParseLast(BOOL last);
};

// Field `index` of `fullString`, whose fields `separator` ends; FALSE when there are fewer.
BOOL AfxExtractSubString(CString& field, LPCSTR fullString, int index, char separator = '\n');
