// The settings file's Windows side: APPDATA, reading the file, creating the
// folder chain, and the replace through config.tmp. The rules themselves
// (paths, text, what loading makes of it) are portable and live elsewhere.
#include "config/settings_file.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "config/json.h"
#include "config/settings_rules.h"

namespace velkor {

namespace {

// ----------------------------------------------------------------------------
// Small helpers

struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle open_file(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
    return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

std::wstring to_wstring(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::u16string to_u16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

bool is_missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// What the last load found on disk that the next save must not destroy.
struct SettingsFileState {
    std::wstring unreadable_path;  // empty when there is none
};

SettingsFileState& state() {
    static SettingsFileState s;
    return s;
}

// ----------------------------------------------------------------------------
// Loading

// APPDATA as Windows holds it (UTF-16, unchanged), or nullopt when absent. A
// variable that is set but empty gives an empty text.
std::optional<std::wstring> read_appdata() {
    for (;;) {
        const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
        if (size == 0) return std::nullopt;
        std::wstring value(size, L'\0');
        const DWORD n = GetEnvironmentVariableW(L"APPDATA", value.data(), size);
        if (n < size) {
            value.resize(n);
            return value;
        }
        // It grew between the two calls: ask again.
    }
}

enum class ReadResult { Read, Missing, Unreadable };

// A virus scanner or backup tool may hold the file for a moment without
// sharing it; giving up at once would load the defaults over good settings.
constexpr ULONGLONG SHARING_RETRY_MS = 1000;
constexpr DWORD SHARING_RETRY_INTERVAL_MS = 50;

UniqueHandle open_for_reading(const std::wstring& path, DWORD& error) {
    const ULONGLONG deadline = GetTickCount64() + SHARING_RETRY_MS;
    for (;;) {
        UniqueHandle file = open_file(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (file) return file;
        error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION || GetTickCount64() >= deadline) return nullptr;
        Sleep(SHARING_RETRY_INTERVAL_MS);
    }
}

ReadResult read_whole_file(const std::wstring& path, std::string& bytes) {
    DWORD error = 0;
    UniqueHandle file = open_for_reading(path, error);
    if (!file) {
        if (is_missing(error)) return ReadResult::Missing;
        // A folder in the file's place is nothing of ours to protect.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return ReadResult::Missing;
        }
        return ReadResult::Unreadable;
    }
    try {
        char chunk[64 * 1024];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return ReadResult::Unreadable;
            if (got == 0) return ReadResult::Read;
            bytes.append(chunk, got);
        }
    } catch (const std::bad_alloc&) {
        return ReadResult::Unreadable;
    }
}

// ----------------------------------------------------------------------------
// Saving

// True when `folder` exists afterwards; otherwise `error` says why not.
bool create_folder(const std::wstring& folder, DWORD& error) {
    if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
    error = GetLastError();
    return error == ERROR_ALREADY_EXISTS;
}

// Creates `folder`, and the folders above it only while one is missing. Going
// up only on demand keeps a ".." in APPDATA from leaving the folder it cancels
// behind. Failures are left to the write that follows.
void create_folder_chain(const std::wstring& folder) {
    std::vector<std::wstring> missing;  // innermost first
    std::wstring current = folder;
    DWORD error = 0;
    while (!create_folder(current, error)) {
        if (error != ERROR_PATH_NOT_FOUND) return;
        std::optional<std::u16string> parent = parent_folder(to_u16(current));
        if (!parent) return;
        missing.push_back(std::move(current));
        current = to_wstring(*parent);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!create_folder(*it, error)) return;
    }
}

bool write_whole_file(const std::wstring& path, const std::string& text) {
    UniqueHandle file = open_file(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!file) return false;
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), text.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    // Without this a power cut soon after the rename can leave config.json
    // full of NUL bytes: the rename may reach the disk before the data does.
    if (!FlushFileBuffers(file.get())) return false;
    return CloseHandle(file.release()) != 0;
}

// The unreadable file moves to the first free set-aside name; an earlier
// set-aside file is never replaced. True when nothing is left to protect.
bool set_aside(const std::wstring& path) {
    constexpr unsigned MAX_ATTEMPTS = 1000;
    for (unsigned attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        const std::wstring aside = to_wstring(set_aside_path_of(to_u16(path), attempt));
        if (MoveFileExW(path.c_str(), aside.c_str(), 0)) return true;
        const DWORD error = GetLastError();
        if (is_missing(error)) return true;  // gone already: nothing to protect
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

// FileRenameInfoEx of the Windows SDK; mingw-w64's header hides it behind a
// version test that never passes.
constexpr auto FILE_RENAME_INFO_EX_CLASS = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Second way to replace the file when MoveFileExW is refused: a POSIX-style
// rename by handle, which also replaces a target that another program holds
// open with delete sharing.
bool rename_by_handle(const std::wstring& from, const std::wstring& to) {
    UniqueHandle file = open_file(from, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    if (!file) return false;
    DWORD n = GetFullPathNameW(to.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(to.c_str(), n, full.data(), nullptr);
    if (n == 0 || n >= full.size()) return false;
    full.resize(n);
    const size_t name_bytes = full.size() * sizeof(wchar_t);
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + name_bytes + sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name_bytes);
    std::memcpy(info->FileName, full.c_str(), name_bytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file.get(), FILE_RENAME_INFO_EX_CLASS, info, static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

// ----------------------------------------------------------------------------
// Public entry points

std::wstring config_path() {
    const std::optional<std::wstring> appdata = read_appdata();
    const std::u16string base = appdata ? to_u16(*appdata) : std::u16string();
    return to_wstring(config_path_for(appdata ? std::optional<std::u16string_view>(base) : std::nullopt));
}

AppConfig load_config() {
    const std::wstring path = config_path();
    std::string bytes;
    std::optional<AppConfig> config;
    state().unreadable_path.clear();
    switch (read_whole_file(path, bytes)) {
        case ReadResult::Read:
            // A huge hand-made file may not fit in memory once parsed: treat it
            // like any other file we cannot use rather than end the program.
            try {
                config = read_config_json(bytes);
            } catch (const std::bad_alloc&) {
                config.reset();
            }
            if (!config) state().unreadable_path = path;
            break;
        case ReadResult::Unreadable:
            state().unreadable_path = path;
            break;
        case ReadResult::Missing:
            break;
    }
    AppConfig result = config ? std::move(*config) : default_config();
    settle_loaded_config(result);
    return result;
}

void save_config(const AppConfig& config) {
    const std::wstring path = config_path();
    create_folder_chain(to_wstring(folder_of(to_u16(path))));
    const std::string text = write_config_json(config);
    const std::wstring temp = to_wstring(temp_path_of(to_u16(path)));
    if (!write_whole_file(temp, text)) return;
    if (state().unreadable_path == path) {
        if (!set_aside(path)) return;
        state().unreadable_path.clear();
    }
    if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return;
    if (GetLastError() == ERROR_ACCESS_DENIED) rename_by_handle(temp, path);
}

}  // namespace velkor
