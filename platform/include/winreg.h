// The per-user settings store: a tree of keys holding named values, kept in one file per user
// and shared by every program the user runs, even at the same time.
#pragma once

#include <functional>
#include <string>

#include "wintypes.h"

using LSTATUS = LONG;
using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};
using PFILETIME = FILETIME*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength = 0;
    LPVOID lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// Predefined keys. HKEY_LOCAL_MACHINE is read-only: the store belongs to one user.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000000))))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000002))))

// ---- results ----
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MORE_DATA 234
#define ERROR_NO_MORE_ITEMS 259
#define ERROR_BADDB 1009
#define ERROR_CANTWRITE 1013
#define ERROR_REGISTRY_IO_FAILED 1016
#define ERROR_KEY_DELETED 1018

// ---- value types ----
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

// ---- access rights ----
#define DELETE 0x00010000
#define READ_CONTROL 0x00020000
#define SYNCHRONIZE 0x00100000
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000
#define MAXIMUM_ALLOWED 0x02000000
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ ((STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & ~SYNCHRONIZE)
#define KEY_WRITE ((STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & ~SYNCHRONIZE)
#define KEY_EXECUTE (KEY_READ & ~SYNCHRONIZE)
#define KEY_ALL_ACCESS                                                                              \
    ((STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY |                \
      KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK) & ~SYNCHRONIZE)

// ---- key options and creation results ----
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// Limits of names, in bytes of UTF-8 without the terminating NUL.
#define REG_MAX_KEY_NAME_LENGTH 255
#define REG_MAX_VALUE_NAME_LENGTH 16383

// Key and value names are compared without regard to case and keep the case they were created
// with. A subkey path separates names with "\"; a key name is never empty and never holds "\".
// Text is UTF-8; a string value is stored up to its first NUL and always handed back with one.
// Every change is on disk when the call returns; RegFlushKey only checks its handle.
// A key's last write time is the time the settings file was last written. Key classes and
// security attributes are accepted and not kept: a key's class is always empty.
// A handle refers to its key by path: once the key is deleted, by this program or another,
// calls through the handle give ERROR_KEY_DELETED until it is closed.

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM desired,
                        const SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
// With a null or empty subKey, hands back `key` itself.
LSTATUS RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// With a null or empty subKey, hands back `key` itself.
LSTATUS RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);

// A null `data` asks for the size; too small a buffer gives ERROR_MORE_DATA and the size
// needed in *dataSize. Sizes of string values count their terminating NUL.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize);
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise). An empty subKey names
// `key` itself.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);
// Deletes subKey and everything below it; a null subKey empties `key` of values and subkeys.
LSTATUS RegDeleteTreeA(HKEY key, LPCSTR subKey);

// Subkeys come in the order of their names without regard to case, values in the order they
// were first set. Name sizes are in bytes: on entry the buffer size with room for the NUL, on
// success the name's length without it; on ERROR_MORE_DATA the name size is left unchanged.
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR keyClass,
                      LPDWORD classSize, PFILETIME lastWriteTime);
LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved,
                      LPDWORD type, LPBYTE data, LPDWORD dataSize);
// Maximum name lengths exclude the NUL; the maximum value length is in bytes of data.
LSTATUS RegQueryInfoKeyA(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                         LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                         PFILETIME lastWriteTime);
LSTATUS RegFlushKey(HKEY key);

// The platform's plain names for the text ("A") forms.
#define RegCreateKeyEx RegCreateKeyExA
#define RegCreateKey RegCreateKeyA
#define RegOpenKeyEx RegOpenKeyExA
#define RegOpenKey RegOpenKeyA
#define RegQueryValueEx RegQueryValueExA
#define RegSetValueEx RegSetValueExA
#define RegDeleteValue RegDeleteValueA
#define RegDeleteKey RegDeleteKeyA
#define RegDeleteTree RegDeleteTreeA
#define RegEnumKeyEx RegEnumKeyExA
#define RegEnumValue RegEnumValueA
#define RegQueryInfoKey RegQueryInfoKeyA

namespace registry {

// What the store tells the program about a settings file it could not use or write to.
struct SettingsReport {
    enum class Kind {
        KeptAside,      // damaged or too large: moved to `keptAs`, and the settings start empty
        NotMovable,     // damaged, and it could not be moved aside: the settings are empty, and
                        // changes fail with ERROR_BADDB until it is moved or removed
        ChangeRefused,  // a change could not be saved, so it was not made
    };
    Kind kind = Kind::KeptAside;
    std::string path;    // the settings file
    std::string keptAs;  // where a file kept aside is now
    std::string reason;  // what is wrong, as the message on stderr says it
};

// Called once for each such problem this process meets: each damaged file once, and a refusal
// for the same reason only once until a change succeeds again. A message goes to stderr either
// way; the framework uses the handler to tell the user. It runs outside the store's locks and
// after any transaction, so it may use the store itself. An empty handler removes it.
void SetReportHandler(std::function<void(const SettingsReport&)> handler);

// What a change does while another program holds the settings lock: it waits for the lock at
// most 2 seconds, calling `handler(ms)` again and again meanwhile, each time to wait up to `ms`
// (at most 10) milliseconds; a call that answers false gives the change up (the program is
// being asked to end). The handler may read the settings; a change made from within it does
// not wait. After a wait that came to nothing, changes do not wait again until one has had
// the lock. Without a handler a change only waits; the framework's keeps the windows painted.
// An empty handler removes it.
void SetLockWaitHandler(std::function<bool(int ms)> handler);

// Runs `work` as one change of the settings, while holding the lock that keeps other programs
// from changing them meanwhile: the registry calls it makes on this thread read the settings as
// the file holds them now and change them together, and the file is written once, when `work`
// has returned ERROR_SUCCESS and something changed. When `work` fails, nothing it changed is
// kept. A transaction begun inside another is part of that one. Other threads' calls wait.
// Returns what `work` returned, or why the settings could not be read or written.
LSTATUS Transact(const std::function<LSTATUS()>& work);

}  // namespace registry
