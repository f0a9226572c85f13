// Gives each test a settings file in a private temporary folder, records the store's reports,
// and offers short forms of the calls the tests make most.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "registry/store.h"
#include "winreg.h"

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        winreg_internal::SetRegistryPath(FilePath());
        registry::SetReportHandler([this](const registry::SettingsReport& report) { m_reports.push_back(report); });
    }

    void TearDown() override
    {
        registry::SetLockWaitHandler(nullptr);
        registry::SetReportHandler(nullptr);
        winreg_internal::SetRegistryPath("");
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }

    std::string FilePath() const { return m_folder + "/winsys/registry.reg"; }

    // Makes the store forget what it read, so the next call parses the file again.
    void Reload() { winreg_internal::SetRegistryPath(FilePath()); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    static void WriteFile(const std::string& path, const std::string& contents)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    // Runs `body` in a child process, as another program sharing the settings; true when the
    // child ran it to the end and it returned true.
    static bool RunInChild(const std::function<bool()>& body)
    {
        pid_t child = fork();
        if (child == 0)
            _exit(body() ? 0 : 1);
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Runs `body` in `count` child processes at once, as programs sharing the settings: each
    // starts once all are there, and is told its index. True when every child ran it to the
    // end and it returned true.
    static bool RunTogether(int count, const std::function<bool(int)>& body)
    {
        int start[2];
        if (pipe(start) != 0)
            return false;
        std::vector<pid_t> children;
        for (int index = 0; index < count; ++index) {
            pid_t child = fork();
            if (child == 0) {
                close(start[1]);
                char go;
                // Returns once the last child is made and the pipe closed.
                _exit(read(start[0], &go, 1) == 0 && body(index) ? 0 : 1);
            }
            if (child > 0)
                children.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        bool allDone = static_cast<int>(children.size()) == count;
        for (pid_t child : children) {
            int status = 0;
            allDone = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allDone;
        }
        return allDone;
    }

    static HKEY CreateKey(HKEY parent, const std::string& path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS)
            << path;
        return key;
    }

    static LSTATUS SetString(HKEY key, const std::string& name, const std::string& text, DWORD type = REG_SZ)
    {
        return RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }

    static LSTATUS SetDword(HKEY key, const std::string& name, DWORD number)
    {
        return RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof number);
    }

    // The value's type and bytes as the query hands them out; type REG_NONE and no bytes when
    // the query fails.
    static std::pair<DWORD, std::string> Query(HKEY key, const std::string& name)
    {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {REG_NONE, {}};
        std::string data(size, '\0');
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return {REG_NONE, {}};
        data.resize(size);
        return {type, data};
    }

    static DWORD QueryDword(HKEY key, const std::string& name)
    {
        auto [type, data] = Query(key, name);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << name;
        DWORD number = 0;
        if (data.size() == sizeof number)
            std::memcpy(&number, data.data(), sizeof number);
        return number;
    }

    static std::vector<std::string> SubkeyNames(HKEY key)
    {
        std::vector<std::string> names;
        for (DWORD index = 0;; ++index) {
            char name[REG_MAX_KEY_NAME_LENGTH + 1];
            DWORD size = sizeof name;
            LSTATUS status = RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) {
                EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
                return names;
            }
            names.emplace_back(name, size);
        }
    }

    static std::vector<std::string> ValueNames(HKEY key)
    {
        std::vector<std::string> names;
        for (DWORD index = 0;; ++index) {
            std::string name(REG_MAX_VALUE_NAME_LENGTH + 1, '\0');
            DWORD size = static_cast<DWORD>(name.size());
            LSTATUS status = RegEnumValueA(key, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
            if (status != ERROR_SUCCESS) {
                EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
                return names;
            }
            name.resize(size);
            names.push_back(name);
        }
    }

    std::string m_folder;
    std::vector<registry::SettingsReport> m_reports;  // what the report handler was given
};
