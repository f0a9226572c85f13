// CFile: a regular file through its descriptor, every failure reported as a CFileException.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "afxfile.h"

// Wraps one descriptor, kept in m_hFile, where hFileNull marks a closed object. Open opens without
// waiting, checks what kind of file it got, locks it, then truncates it, and stores the descriptor
// only once all of that has succeeded. Reading, writing and positioning use m_hFile directly, so a
// successful Open must come first. A failed system call travels through errno into a
// CFileException, which Open fills in for its caller and the other methods throw.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// What a failed open of `path` means: a missing file in a folder that does not exist either is
// a bad path rather than a missing file.
int OpenCause(int error, const std::string& path)
{
    int cause = CFileException::ErrnoToException(error);
    if (cause == CFileException::fileNotFound) {
        // For "/docs/a.txt" the folder is "/docs"; for "/a.txt" the text before the slash is
        // empty, so the root has to be named outright.
        std::string::size_type slash = path.find_last_of('/');
        std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        struct stat info;
        if (slash != std::string::npos && (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            cause = CFileException::badPath;
    }
    return cause;
}

int ShareLock(UINT flags)
{
    // flock locks are advisory and bind only programs that take them too. None of them denies
    // reading alone, so shareDenyRead gets the exclusive one; 0 makes Open skip locking.
    switch (flags & 0x70) {
    case CFile::shareExclusive:
    case CFile::shareDenyRead:
        return LOCK_EX;
    case CFile::shareDenyWrite:
        return LOCK_SH;
    default:
        return 0;
    }
}

}  // namespace

CFile::CFile(LPCSTR fileName, UINT openFlags)
{
    CFileException error;
    // The destructor does not run after a throw from here, so this relies on Open closing its
    // descriptor whenever it fails.
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Abort ignores a failing close, whereas Close could throw out of the destructor.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error)
{
    // The earlier file is given up first, so a failed Open leaves the object closed and already
    // carrying the new name.
    if (m_hFile != hFileNull)
        Abort();
    if (!AfxFullPath(m_strFileName, fileName))
        m_strFileName = fileName;
    const std::string path = static_cast<LPCSTR>(m_strFileName);
    auto fail = [&](int cause, int osError) {
        if (error != nullptr) {
            error->m_cause = cause;
            error->m_lOsError = osError;
            error->m_strFileName = m_strFileName;
        }
        return FALSE;
    };
    if (path.empty())
        return fail(CFileException::badPath, EINVAL);

    int access = O_RDONLY;
    if ((openFlags & 3) == modeWrite)
        access = O_WRONLY;
    else if ((openFlags & 3) == modeReadWrite)
        access = O_RDWR;
    // Never waits for the other end of a FIFO or for a device; the truncation waits until the
    // file is known to be a regular one that is not locked by another program.
    int flags = access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (openFlags & modeCreate)
        flags |= O_CREAT;
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        // Saved at once, because the stat in OpenCause may overwrite errno.
        int saved = errno;
        return fail(OpenCause(saved, path), saved);
    }
    struct stat info;
    if (fstat(fd, &info) != 0) {
        int saved = errno;
        ::close(fd);
        return fail(CFileException::ErrnoToException(saved), saved);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
    }
    int lock = ShareLock(openFlags);
    bool truncate = (openFlags & modeCreate) && !(openFlags & modeNoTruncate);
    // Only the open itself had to be non-blocking. The lock does not wait either: if another
    // program holds it, flock fails with EWOULDBLOCK, reported as sharingViolation, before the
    // contents are touched.
    int status = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (status == 0 && lock != 0)
        status = ::flock(fd, lock | LOCK_NB);
    if (status == 0 && truncate)
        status = ::ftruncate(fd, 0);
    if (status != 0) {
        int saved = errno;
        ::close(fd);
        return fail(CFileException::ErrnoToException(saved), saved);
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// Reads errno, so call it directly after the failed call, with nothing between.
void CFile::ThrowLastError() const { CFileException::ThrowErrno(errno, m_strFileName); }

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    // Cleared before the close, so that even when this throws, nobody closes the same number again
    // after the system has given it to another file.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// Gathers short reads until count is reached, so a smaller result means the end of the file: with
// 7 bytes left and count 10, the reads give 7, then 0, and 7 is returned.
UINT CFile::Read(void* buffer, UINT count)
{
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t got = ::read(m_hFile, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowLastError();
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t put = ::write(m_hFile, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            ThrowLastError();
        done += static_cast<UINT>(put);
    }
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL)
        ThrowLastError();
}

ULONGLONG CFile::GetLength() const
{
    struct stat info;
    if (fstat(m_hFile, &info) != 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(info.st_size);
}

// The position does not move. Growing the file fills it with zeros; writing after a cut below the
// position leaves a gap that reads as zeros.
void CFile::SetLength(ULONGLONG length)
{
    if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0)
        ThrowLastError();
}

ULONGLONG CFile::GetPosition() const
{
    off_t at = ::lseek(m_hFile, 0, SEEK_CUR);
    if (at < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t at = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (at < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(at);
}

CString CFile::GetFileName() const { return AfxGetFileName(m_strFileName); }

CString CFile::GetFileTitle() const { return AfxGetFileTitle(m_strFileName); }

// Changes only the name used in messages and by GetFileName; the open descriptor stays with its
// file.
void CFile::SetFilePath(LPCSTR newName)
{
    if (!AfxFullPath(m_strFileName, newName))
        m_strFileName = newName;
}

void CFile::Remove(LPCSTR fileName)
{
    // unlink, not remove: a folder is never taken for a file.
    if (::unlink(fileName) != 0)
        CFileException::ThrowErrno(errno, fileName);
}

// An existing file at newName is replaced without a question. A failure is reported under oldName,
// whichever path caused it.
void CFile::Rename(LPCSTR oldName, LPCSTR newName)
{
    if (std::rename(oldName, newName) != 0)
        CFileException::ThrowErrno(errno, oldName);
}
