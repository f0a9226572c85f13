// The application's settings in the per-user store, one value per entry, under
// HKEY_CURRENT_USER "Software", the registry key, the application's name and the section.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "afxwin.h"
#include "winreg.h"

namespace {

HKEY CreateKey(HKEY parent, LPCSTR name)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The key of the application's settings, or of one section of them, as the store holds it now;
// null when it is not there. Reading and removing settings open keys only: a program that
// only reads its settings leaves the store as it found it.
HKEY OpenKey(LPCSTR registryKey, LPCSTR profileName, LPCSTR section)
{
    if (registryKey == nullptr || profileName == nullptr)
        return nullptr;
    std::string path = std::string("Software\\") + registryKey + "\\" + profileName;
    if (section != nullptr)
        path += std::string("\\") + section;
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Closes the key it holds when it goes.
class KeyHolder {
public:
    explicit KeyHolder(HKEY key) : m_key(key) {}
    ~KeyHolder()
    {
        if (m_key != nullptr)
            ::RegCloseKey(m_key);
    }
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key{nullptr};
};

// Creates what is missing of the section's key and sets a value in it as one change, so that
// the file is replaced once, with the keys and the value together, or not at all.
BOOL SetInSection(CWinApp& app, LPCSTR section, const std::function<LSTATUS(HKEY)>& set)
{
    if (app.m_pszRegistryKey == nullptr || app.m_pszProfileName == nullptr || section == nullptr)
        return FALSE;
    return registry::Transact([&] {
               KeyHolder key(app.GetSectionKey(section));
               return key.Get() != nullptr ? set(key.Get()) : ERROR_CANTWRITE;
           }) == ERROR_SUCCESS;
}

}  // namespace

void CWinApp::SetRegistryKey(LPCSTR registryKey)
{
    m_registryKey = registryKey;
    m_pszRegistryKey = m_registryKey;
    // In the registry the profile is the application's own key.
    m_profileName = m_pszAppName;
    m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(UINT registryKeyId)
{
    CString key;
    key.LoadString(registryKeyId);
    SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    KeyHolder software(CreateKey(HKEY_CURRENT_USER, "Software"));
    if (software.Get() == nullptr)
        return nullptr;
    KeyHolder company(CreateKey(software.Get(), m_pszRegistryKey));
    if (company.Get() == nullptr)
        return nullptr;
    return CreateKey(company.Get(), m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(LPCSTR section)
{
    KeyHolder app(GetAppRegistryKey());
    if (app.Get() == nullptr || section == nullptr)
        return nullptr;
    return CreateKey(app.Get(), section);
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue)
{
    if (m_pszRegistryKey == nullptr) {
        TRACE("GetProfileInt before SetRegistryKey: no settings store is chosen\n");
        return static_cast<UINT>(defaultValue);
    }
    KeyHolder key(section != nullptr ? OpenKey(m_pszRegistryKey, m_pszProfileName, section) : nullptr);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    if (key.Get() == nullptr ||
        ::RegQueryValueExA(key.Get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    if (entry == nullptr)
        return FALSE;
    auto data = static_cast<DWORD>(value);
    return SetInSection(*this, section, [&](HKEY key) {
        return ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    });
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue)
{
    if (m_pszRegistryKey == nullptr) {
        TRACE("GetProfileString before SetRegistryKey: no settings store is chosen\n");
        return CString(defaultValue);
    }
    KeyHolder key(section != nullptr ? OpenKey(m_pszRegistryKey, m_pszProfileName, section) : nullptr);
    DWORD type = 0;
    DWORD size = 0;
    if (key.Get() == nullptr || ::RegQueryValueExA(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return CString(defaultValue);
    std::vector<BYTE> data(size + 1, 0);
    if (::RegQueryValueExA(key.Get(), entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return CString(defaultValue);
    return CString(reinterpret_cast<const char*>(data.data()));
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    if (entry == nullptr) {
        KeyHolder app(OpenKey(m_pszRegistryKey, m_pszProfileName, nullptr));
        return app.Get() != nullptr && section != nullptr && ::RegDeleteTreeA(app.Get(), section) == ERROR_SUCCESS;
    }
    if (value == nullptr) {
        KeyHolder key(section != nullptr ? OpenKey(m_pszRegistryKey, m_pszProfileName, section) : nullptr);
        return key.Get() != nullptr && ::RegDeleteValueA(key.Get(), entry) == ERROR_SUCCESS;
    }
    return SetInSection(*this, section, [&](HKEY key) {
        return ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>(std::strlen(value) + 1));
    });
}
