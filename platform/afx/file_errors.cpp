// What went wrong with a file or an archive, as the user is told it: the causes, their
// framework texts with the file's name in them, and the message box that shows them.
#include <cerrno>
#include <cstring>

#include "afx/state.h"
#include "afxfile.h"

// Turns an error number or a cause into an exception, and the exception into text for the user.
// ThrowErrno maps errno to a cause before throwing, while the two AfxThrow functions take the
// cause as given. For the text, the cause is added to a base string id, the file's name is
// formatted in, and CopyMessage fits the result into the caller's buffer. ReportError shows that
// text, or a prompt when there is none. Causes and string ids therefore have to keep the same
// order.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// Copies as much of the message as fits and terminates it. A shortened copy still counts as
// success; only a missing or zero-sized buffer gives FALSE.
BOOL CopyMessage(const CString& message, LPSTR error, UINT maxError)
{
    // The zero check also keeps maxError - 1 below from wrapping around.
    if (error == nullptr || maxError == 0)
        return FALSE;
    // One byte is kept for the terminator. With maxError 4 and a message of 'a', 'b' and a
    // two-byte character, length starts at 3, in the middle of that character, and steps back to
    // 2, so "ab" is copied. A message that fits whole skips the loop.
    std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(message.GetLength()), maxError - 1);
    // Never end the copy inside a UTF-8 sequence.
    while (length > 0 && length < static_cast<std::size_t>(message.GetLength()) &&
           (static_cast<unsigned char>(message[static_cast<int>(length)]) & 0xC0) == 0x80)
        --length;
    std::memcpy(error, static_cast<LPCSTR>(message), length);
    error[length] = '\0';
    return TRUE;
}

// The file as a message names it: a path too long to be read in a box is shortened to its
// first folders and its name, and a file without a name is called so.
CString NameForMessage(const CString& fileName)
{
    if (!fileName.IsEmpty())
        return AfxAbbreviateName(fileName, MAX_PATH);
    CString unnamed;
    unnamed.LoadString(AFX_IDS_UNNAMED_FILE);
    return unnamed;
}

}  // namespace

// The base class has no text: it empties the buffer, clears the help context and answers FALSE,
// which makes ReportError fall back to its prompt.
BOOL CException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const
{
    if (helpContext != nullptr)
        *helpContext = 0;
    if (error != nullptr && maxError > 0)
        error[0] = '\0';
    return FALSE;
}

int CException::ReportError(UINT type, UINT messageId) const
{
    // CopyMessage cuts a longer text to 1023 bytes.
    char message[1024];
    UINT helpContext = 0;
    if (GetErrorMessage(message, sizeof message, &helpContext))
        return AfxMessageBox(message, type, helpContext);
    return AfxMessageBox(messageId != 0 ? messageId : AFX_IDP_INTERNAL_FAILURE, type);
}

CFileException::CFileException(int cause, LONG osError, LPCSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

CFileException::CFileException(const CFileException& other)
    : CException(other), m_cause(other.m_cause), m_lOsError(other.m_lOsError), m_strFileName(other.m_strFileName)
{
}

CFileException& CFileException::operator=(const CFileException& other)
{
    m_cause = other.m_cause;
    m_lOsError = other.m_lOsError;
    m_strFileName = other.m_strFileName;
    return *this;
}

// Many error numbers share one cause, so the mapping can't be reversed; ThrowErrno keeps the
// original number in m_lOsError beside it.
int CFileException::ErrnoToException(int error)
{
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EFAULT:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENXIO:
    case ENODEV:
    case EEXIST:
        return accessDenied;
    case EROFS:
        return writeProtected;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
    // On Linux EAGAIN has this same value, so a separate label for it would not compile.
    case EWOULDBLOCK:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    // Numbers without a cause of their own still give a usable exception.
    default:
        return genericException;
    }
}

// Throws even for error 0, with the cause none. ENOSPC, for instance, arrives as diskFull with
// ENOSPC in m_lOsError.
void CFileException::ThrowErrno(int error, LPCSTR fileName)
{
    throw CFileException(ErrnoToException(error), error, fileName);
}

CString CFileException::GetErrorMessage() const
{
    CString message;
    // CDocument::ReportSaveLoadException computes the same id for its prompt, so the two must
    // change together.
    AfxFormatString1(message, static_cast<UINT>(AFX_IDP_FILE_NONE + m_cause), NameForMessage(m_strFileName));
    return message;
}

BOOL CFileException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const
{
    // The help context is set even when there is no buffer and the result is FALSE.
    if (helpContext != nullptr)
        *helpContext = static_cast<UINT>(AFX_IDP_FILE_NONE + m_cause);
    return CopyMessage(GetErrorMessage(), error, maxError);
}

CArchiveException::CArchiveException(int cause, LPCSTR archiveName) : m_cause(cause), m_strFileName(archiveName) {}

CArchiveException::CArchiveException(const CArchiveException& other)
    : CException(other), m_cause(other.m_cause), m_strFileName(other.m_strFileName)
{
}

CArchiveException& CArchiveException::operator=(const CArchiveException& other)
{
    m_cause = other.m_cause;
    m_strFileName = other.m_strFileName;
    return *this;
}

BOOL CArchiveException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const
{
    // Archive causes count from their own base id, separate from the file causes.
    if (helpContext != nullptr)
        *helpContext = static_cast<UINT>(AFX_IDP_ARCH_NONE + m_cause);
    CString message;
    AfxFormatString1(message, static_cast<UINT>(AFX_IDP_ARCH_NONE + m_cause), NameForMessage(m_strFileName));
    return CopyMessage(message, error, maxError);
}

// The cause and osError are stored as passed, without deriving one from the other; ThrowErrno is
// the way in when only errno is known.
void AfxThrowFileException(int cause, LONG osError, LPCSTR fileName)
{
    throw CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, LPCSTR archiveName)
{
    throw CArchiveException(cause, archiveName);
}
