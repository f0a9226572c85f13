/*
 * Turns registry call arguments into internal form and writes results back to caller buffers. A
 * handle resolves to an OpenKey once its access is checked, and a subkey string becomes a list of
 * names that can extend that key's path. Data, names and times are then converted for the caller.
 */
#include "registry/api_support.h"

#include <cstring>

namespace registry {

LSTATUS UseHandle(HKEY handle, REGSAM needed, OpenKey& key)
{
    std::optional<OpenKey> found = FindOpenKey(handle);
    if (!found)
        return ERROR_INVALID_HANDLE;
    // All needed bits must be present; on either failure key stays unchanged.
    if ((found->access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    key = std::move(*found);
    return ERROR_SUCCESS;
}

std::optional<std::vector<std::string>> SplitSubkeyPath(LPCSTR subKey)
{
    std::vector<std::string> names;
    if (subKey == nullptr || *subKey == '\0')
        return names;
    std::string_view path = subKey;
    // Only one trailing backslash is dropped: "A\B\" gives A and B.
    if (path.back() == '\\')
        path.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        std::string_view name = path.substr(start, end - start);
        if (!IsValidKeyName(name))
            return std::nullopt;
        names.emplace_back(name);
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

OpenKey Below(const OpenKey& key, const std::vector<std::string>& names, REGSAM desired)
{
    // Access is computed from the root and desired, not inherited from key.access.
    OpenKey below{key.root, key.path, GrantedAccess(key.root, desired)};
    below.path.insert(below.path.end(), names.begin(), names.end());
    return below;
}

LSTATUS CopyData(std::string_view data, LPBYTE buffer, LPDWORD size)
{
    if (size == nullptr)
        return ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(data.size());
    if (buffer == nullptr) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // On a short buffer *size still receives the required length, so the caller can retry.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, data.data(), data.size());
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS CopyName(std::string_view name, LPSTR buffer, LPDWORD size)
{
    // Here *size must include the terminator but returns without it: "Name" needs 5 and reports 4.
    // Failure leaves *size unchanged.
    if (name.size() + 1 > *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

FILETIME FileTimeOf(std::int64_t unixNs)
{
    if (unixNs == 0)
        return {};
    constexpr std::uint64_t kStepsFrom1601To1970 = 116444736000000000ULL;
    // Counts 100 ns steps, so one second adds 10000000; a negative input wraps, and the unsigned
    // addition brings it back.
    std::uint64_t steps = static_cast<std::uint64_t>(unixNs / 100) + kStepsFrom1601To1970;
    return FILETIME{static_cast<DWORD>(steps & 0xFFFFFFFF), static_cast<DWORD>(steps >> 32)};
}

}  // namespace registry
