// CArchive: a document's values buffered on their way to or from its file.
#include <algorithm>
#include <cstring>
#include <limits>

#include "afxfile.h"

// Moves values between a program and a CFile through one byte buffer, in the single direction that
// the load bit of mode fixes at construction. When storing, Write gathers bytes in m_buffer and
// Flush hands them to the file; when loading, Read refills m_buffer and m_position marks how much
// of it has been taken. The stream operators for numbers go through two little-endian helpers, so
// the stored form does not depend on the machine's byte order. A null m_file means closed or
// aborted, and reads and writes then throw. Call Close to learn of a failed last write, as the
// destructor swallows that exception.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file),
      m_loading((mode & load) != 0),
      m_flushOnDelete((mode & bNoFlushOnDelete) == 0),
      m_capacity(static_cast<std::size_t>(std::max(bufferSize, 128)))
{
    m_buffer.reserve(m_capacity);
}

CArchive::~CArchive()
{
    // A destructor must not throw: whatever the last flush meets is lost with the archive.
    if (m_file != nullptr && m_flushOnDelete) {
        try {
            Flush();
        } catch (const CException&) {
            TRACE("an archive was destroyed before its last values reached %s\n",
                  static_cast<LPCSTR>(m_file->GetFilePath()));
        }
    }
    Abort();
}

// The null test comes first because the second throw asks m_file for its path. The error names
// what the archive is, not what was tried: writing to a loading archive throws readOnly.
void CArchive::CheckMode(bool loading) const
{
    if (m_file == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (loading != m_loading)
        AfxThrowArchiveException(m_loading ? CArchiveException::readOnly : CArchiveException::writeOnly,
                                 m_file->GetFilePath());
}

UINT CArchive::Read(void* buffer, UINT count)
{
    CheckMode(true);
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    // With a capacity of 4096, 10 bytes still buffered and 5000 asked for, the first pass copies
    // the 10 and the second reads the other 4990 straight from the file. The direct read happens
    // only once the buffer is drained, which keeps the bytes in order.
    while (done < count) {
        if (m_position == m_buffer.size()) {
            // Large reads go straight to the caller; small ones refill the buffer.
            if (count - done >= m_capacity) {
                done += m_file->Read(out + done, count - done);
                break;
            }
            // The buffer grows to full capacity to give the file room, then shrinks to what
            // arrived. An empty result is the end of the file, and the caller gets a short count
            // rather than an exception.
            m_buffer.resize(m_capacity);
            m_buffer.resize(m_file->Read(m_buffer.data(), static_cast<UINT>(m_capacity)));
            m_position = 0;
            if (m_buffer.empty())
                break;
        }
        std::size_t take = std::min<std::size_t>(count - done, m_buffer.size() - m_position);
        std::memcpy(out + done, m_buffer.data() + m_position, take);
        m_position += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

// Turns the short count that Read gives at the end of the file into an exception. The typed loads
// rely on this and never build a value from missing bytes.
void CArchive::ReadExactly(void* buffer, UINT count)
{
    if (Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

void CArchive::Write(const void* buffer, UINT count)
{
    CheckMode(false);
    const auto* in = static_cast<const BYTE*>(buffer);
    // Older bytes must reach the file before newer ones, so the buffer is flushed even when the
    // new block then bypasses it. With a capacity of 4096 and 4000 bytes held, 96 more still fit,
    // while 200 more cause a flush and then start the new buffer.
    if (m_buffer.size() + count > m_capacity) {
        Flush();
        if (count >= m_capacity) {
            m_file->Write(in, count);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), in, in + count);
}

void CArchive::Flush()
{
    if (m_file == nullptr)
        return;
    if (m_loading) {
        // The file goes back to where the values taken so far end.
        if (m_position < m_buffer.size())
            m_file->Seek(-static_cast<LONGLONG>(m_buffer.size() - m_position), CFile::current);
        // The buffered bytes no longer match the file position after the seek, so they are dropped
        // and the next Read starts from the file.
        m_buffer.clear();
        m_position = 0;
        return;
    }
    if (!m_buffer.empty()) {
        // The bytes leave m_buffer before the write. If the write throws, a later Flush, such as
        // the destructor's, finds nothing and does not send them twice.
        std::vector<BYTE> pending;
        pending.swap(m_buffer);
        m_buffer.reserve(m_capacity);
        m_file->Write(pending.data(), static_cast<UINT>(pending.size()));
    }
}

// The CFile itself stays open here; the archive only lets go of it. If Flush throws, m_file
// remains set.
void CArchive::Close()
{
    Flush();
    m_file = nullptr;
}

// Lets go of the file without writing or seeking, so values still buffered are lost.
void CArchive::Abort()
{
    m_file = nullptr;
    m_buffer.clear();
    m_position = 0;
}

// Neither a terminator nor a line end is written. Text meant for ReadString must bring its own
// '\n'.
void CArchive::WriteString(LPCSTR text)
{
    if (text != nullptr)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

// FALSE means that not one byte was left. An empty line gives TRUE with empty text, and a last
// line without '\n' is still returned.
BOOL CArchive::ReadString(CString& text)
{
    std::string line;
    char c = 0;
    bool any = false;
    while (Read(&c, 1) == 1) {
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    text = line;
    return any ? TRUE : FALSE;
}

// The lowest byte goes first: the DWORD 0x12345678 is stored as 78 56 34 12.
template <typename T>
void CArchive::WriteLittleEndian(T value)
{
    BYTE bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<BYTE>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    Write(bytes, sizeof(T));
}

template <typename T>
T CArchive::ReadLittleEndian()
{
    BYTE bytes[sizeof(T)];
    ReadExactly(bytes, sizeof(T));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

CArchive& CArchive::operator<<(BYTE value)
{
    WriteLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    WriteLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value)
{
    WriteLittleEndian(value);
    return *this;
}

CArchive& CArchive::operator<<(LONG value) { return *this << static_cast<DWORD>(value); }

// The length goes ahead of the characters in the shortest of three forms: one byte below 0xFF,
// then 0xFF and a WORD, then 0xFF, 0xFFFF and a DWORD. A text of 300 characters starts with FF 2C
// 01. Length 0xFFFE already takes the longest form, because as a WORD it would read back as the
// wide-string mark.
CArchive& CArchive::operator<<(const CString& value)
{
    auto length = static_cast<DWORD>(value.GetLength());
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Write(static_cast<LPCSTR>(value), length);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    value = ReadLittleEndian<BYTE>();
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    value = ReadLittleEndian<WORD>();
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    value = ReadLittleEndian<DWORD>();
    return *this;
}

CArchive& CArchive::operator>>(LONG& value)
{
    value = static_cast<LONG>(ReadLittleEndian<DWORD>());
    return *this;
}

CArchive& CArchive::operator>>(CString& value)
{
    DWORD length = ReadLittleEndian<BYTE>();
    if (length == 0xFF) {
        length = ReadLittleEndian<WORD>();
        // 0xFFFE marks the platform's wide strings, which this archive never writes.
        if (length == 0xFFFE)
            AfxThrowArchiveException(CArchiveException::badSchema, m_file->GetFilePath());
        if (length == 0xFFFF)
            length = ReadLittleEndian<DWORD>();
    }
    if (length > static_cast<DWORD>(std::numeric_limits<int>::max()))
        AfxThrowArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
    // In pieces, so that a damaged length meets the file's end before it costs the memory.
    std::string text;
    while (text.size() < length) {
        // A length of 150000 is read as 65536, 65536 and 18928 bytes. The caller's string is
        // assigned after the last piece, so a throw on the way leaves it unchanged.
        std::size_t piece = std::min<std::size_t>(length - text.size(), 65536);
        std::size_t at = text.size();
        text.resize(at + piece);
        ReadExactly(text.data() + at, static_cast<UINT>(piece));
    }
    value = text;
    return *this;
}
