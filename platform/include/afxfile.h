// Files for documents: CFile over a file descriptor, the exceptions that report what went wrong
// with a file or an archive, CArchive (a document's Serialize reads and writes through one),
// and the path helpers the document classes name files with.
#pragma once

#include <cstdint>
#include <vector>

#include "afx.h"

using ULONGLONG = unsigned long long;
using LONGLONG = long long;

class CDocument;

// ---- exceptions ----
// The framework's errors are thrown by value and caught by reference.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    CException(const CException&) : CObject() {}
    CException& operator=(const CException&) { return *this; }

    // The text the user is shown; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const;
    // Shows the text in the framework's message box, or string `messageId` when there is none.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
        writeProtected,  // the file is on a disk or file system that takes no writes
        generic = genericException,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCSTR fileName = nullptr);
    CFileException(const CFileException& other);
    CFileException& operator=(const CFileException& other);

    // The cause for an errno value.
    static int ErrnoToException(int error);
    static int OsErrorToException(LONG osError) { return ErrnoToException(static_cast<int>(osError)); }
    [[noreturn]] static void ThrowErrno(int error, LPCSTR fileName = nullptr);
    [[noreturn]] static void ThrowOsError(LONG osError, LPCSTR fileName = nullptr)
    {
        ThrowErrno(static_cast<int>(osError), fileName);
    }

    // The framework's text for the cause, with the file's name for "%1".
    BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
    CString GetErrorMessage() const;

    int m_cause{none};
    LONG m_lOsError{-1};  // the errno value, -1 when there is none
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, generic = genericException };

    explicit CArchiveException(int cause = none, LPCSTR archiveName = nullptr);
    CArchiveException(const CArchiveException& other);
    CArchiveException& operator=(const CArchiveException& other);

    BOOL GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

    int m_cause{none};
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR archiveName = nullptr);

// ---- CFile ----
class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens the file, throwing a CFileException when it cannot.
    CFile(LPCSTR fileName, UINT openFlags);
    ~CFile() override;

    // Opens only a regular file: a folder, a FIFO, a socket or a device is refused with
    // accessDenied, and opening never waits (a FIFO without a writer does not block). The
    // share modes are advisory locks, which other programs of the framework respect. On
    // failure answers FALSE and fills `error` when given.
    virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    // Closes without throwing, whatever state the file is in.
    virtual void Abort();

    // Each throws a CFileException when the system refuses.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }

    // The full path the file was opened with, its name, and its title.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual void SetFilePath(LPCSTR newName);

    static void Remove(LPCSTR fileName);
    static void Rename(LPCSTR oldName, LPCSTR newName);

    int m_hFile{hFileNull};
    BOOL m_bCloseOnDelete{FALSE};
    CString m_strFileName;

private:
    [[noreturn]] void ThrowLastError() const;
};

// ---- CArchive ----
// A buffered stream of values over a CFile, for storing or for loading; nothing is read from
// the file before the first value is asked for.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading ? TRUE : FALSE; }
    BOOL IsStoring() const { return m_loading ? FALSE : TRUE; }
    BOOL IsBufferEmpty() const { return m_position == m_buffer.size() ? TRUE : FALSE; }
    CFile* GetFile() const { return m_file; }

    // Reads up to `count` bytes and answers how many there were before the file's end.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // A storing archive writes what it has buffered to the file.
    void Flush();
    // Flushes and detaches from the file, which stays open.
    void Close();
    // Detaches without writing anything more.
    void Abort();

    // A text line, its end given by '\n'; ReadString answers FALSE at the file's end.
    void WriteString(LPCSTR text);
    BOOL ReadString(CString& text);

    // Values in little-endian order; a string is its length (one, three or seven bytes) and
    // its bytes.
    CArchive& operator<<(BYTE value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(DWORD value);
    CArchive& operator<<(LONG value);
    CArchive& operator<<(const CString& value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(DWORD& value);
    CArchive& operator>>(LONG& value);
    CArchive& operator>>(CString& value);

    CDocument* m_pDocument{nullptr};

private:
    void CheckMode(bool loading) const;
    void ReadExactly(void* buffer, UINT count);
    template <typename T>
    void WriteLittleEndian(T value);
    template <typename T>
    T ReadLittleEndian();

    CFile* m_file{nullptr};
    bool m_loading{false};
    bool m_flushOnDelete{true};
    std::vector<BYTE> m_buffer;
    std::size_t m_position{0};  // what has been taken of (loading) or put in (storing) the buffer
    std::size_t m_capacity{0};
};

// ---- paths ----
// The full path of `path`: made absolute from the current folder and normalised ("." and ".."
// resolved by name, doubled and trailing '/' removed). FALSE for an empty path.
BOOL AfxFullPath(CString& fullPath, LPCSTR path);
// What follows the last '/'.
CString AfxGetFileName(LPCSTR path);
// The file's title as the user sees it: its name, extension included.
CString AfxGetFileTitle(LPCSTR path);
// Whether two paths name the same file by name: their full paths are equal.
BOOL AfxComparePath(LPCSTR a, LPCSTR b);
// Shortens a full path to at most `maxLength` characters for a menu: the file name stays whole
// and as many of the leading folders as fit, with "..." where the rest were. A name that does
// not fit on its own is kept whole when `atLeastName`, else the result is empty.
CString AfxAbbreviateName(LPCSTR path, int maxLength, BOOL atLeastName = TRUE);
