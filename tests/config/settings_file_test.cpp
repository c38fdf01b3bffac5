// The settings file on a real file system under Wine. Each test gets its own
// empty folder as APPDATA, set inside the process.
#include "config/settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "config/json.h"

namespace velkor {
namespace {

// ----------------------------------------------------------------------------
// File helpers

struct HandleCloser {
    // Lets unique_ptr close a Win32 handle. open_with_share maps INVALID_HANDLE_VALUE to nullptr
    // first, since unique_ptr calls its deleter only for a non-null pointer.
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle open_with_share(const std::wstring& path, DWORD share) {
    // Opens an existing file for reading with the given sharing mode. With share 0 the file is
    // held exclusively, which the lock tests use to keep other opens out.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

void put(const std::wstring& path, std::string_view bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT in a void helper returns only from the helper, not from the calling test.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
    CloseHandle(h);
}

std::optional<std::string> get(const std::wstring& path) {
    // Opens with full sharing so reading never blocks the code under test. Returns nullopt when
    // the file cannot be opened: missing, a folder, or held without sharing.
    UniqueHandle file = open_with_share(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    return bytes;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool is_folder(const std::wstring& path) {
    const DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Deletes a folder's contents recursively and then the folder itself. Read-only attributes are
// cleared first because DeleteFileW refuses read-only files. Failures are ignored, so a missing
// folder simply leaves nothing to do.
void remove_tree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                remove_tree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

void set_appdata(const std::optional<std::wstring>& value) {
    // A null value deletes the variable, so tests can tell an absent APPDATA from an empty one.
    SetEnvironmentVariableW(L"APPDATA", value ? value->c_str() : nullptr);
}

// ----------------------------------------------------------------------------
// Fixture: a fresh APPDATA folder per test

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
        static int serial = 0;
        // The process id keeps concurrent test processes apart and serial numbers the tests within
        // one process. remove_tree clears any leftover folder of the same name before it is
        // created again.
        root_ = std::wstring(temp) + L"velkor-settings-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++serial);
        remove_tree(root_);
        ASSERT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
        set_appdata(root_);
        // A load before each test forgets what an earlier test's load found.
        load_config();
    }

    void TearDown() override {
        set_appdata(std::nullopt);
        remove_tree(root_);
    }

    // The folder and paths inside APPDATA that the code under test is expected to use.
    std::wstring folder() const { return root_ + L"\\VelkorCrosshair"; }
    std::wstring settings() const { return folder() + L"\\config.json"; }
    std::wstring temp() const { return folder() + L"\\config.tmp"; }
    std::wstring aside(int n) const {
        // The first set-aside copy is config.unreadable.json and later ones carry their number;
        // for example, aside(2) is config.unreadable-2.json.
        return folder() + (n == 1 ? L"\\config.unreadable.json" : L"\\config.unreadable-" + std::to_wstring(n) + L".json");
    }

    void put_settings(std::string_view bytes) {
        // The folder may already exist from an earlier case, so a failed CreateDirectoryW is
        // ignored.
        CreateDirectoryW(folder().c_str(), nullptr);
        put(settings(), bytes);
    }

    std::wstring root_;
};

AppConfig sample_config() {
    // Differs from the defaults in many fields: a second profile whose name needs escaping, values
    // on range bounds, zero alpha, and non-default active, hotkey, monitor and keep_running.
    AppConfig config = default_config();
    Crosshair c;
    c.arms = ArmStyle::Diagonal;
    c.thickness = 20;
    c.gap = -20;
    c.color = {10, 20, 30, 0};
    config.profiles.push_back(Profile{"Quote\" back\\ tab\t \x01 \xC3\xA9", c});
    config.active = 1;
    config.hotkey_vk = 0x70;
    config.monitor = 3;
    config.keep_running = false;
    return config;
}

// ----------------------------------------------------------------------------
// Loading

TEST_F(SettingsFile, MissingFileGivesDefaultsAndCreatesNothing) {
    EXPECT_EQ(load_config(), default_config());
    // Loading never creates the folder; only saving does.
    EXPECT_FALSE(exists(folder()));
}

TEST_F(SettingsFile, UnusableFileGivesDefaultsAndStaysAsItWas) {
    const std::string good = write_config_json(sample_config());
    std::string deep_bad = good;
    // Replaces the last thickness 20, the one in the sample profile, with 2.5; the 15 characters
    // replaced are exactly "thickness": 20. The file stays well-formed JSON but becomes invalid
    // deep inside the second profile.
    deep_bad.replace(deep_bad.rfind("\"thickness\": 20"), 15, "\"thickness\": 2.5");
    const std::string cases[] = {
        "",
        "  \n\r\n\t ",
        "\xEF\xBB\xBF" + good,
        good + "x",
        good + "\n{}",
        deep_bad,
        "{\"profiles\": null}",
    };
    for (const std::string& bytes : cases) {
        put_settings(bytes);
        EXPECT_EQ(load_config(), default_config()) << bytes.substr(0, 40);
        // A file that fails to load is left byte for byte as it was, and loading alone neither
        // sets it aside nor leaves a temporary file.
        EXPECT_EQ(get(settings()), bytes);
        EXPECT_FALSE(exists(aside(1)));
        EXPECT_FALSE(exists(temp()));
    }
}

TEST_F(SettingsFile, ReadValuesAreSettled) {
    AppConfig empty_list = default_config();
    empty_list.hotkey_vk = 65;
    AppConfig lowered = default_config();
    lowered.profiles.push_back(Profile{"B", Crosshair{}});
    lowered.active = 1;
    AppConfig clamped = default_config();
    clamped.profiles[0].crosshair.thickness = 20;
    AppConfig kept = default_config();
    kept.monitor = 9;
    kept.hotkey_vk = 0;
    // Loading settles values after parsing. Surrounding whitespace is accepted, and an empty
    // profile list comes back as the default profile. An out-of-range active with two profiles
    // comes back as 1, and thickness 50 is clamped to 20. monitor and hotkey_vk pass through
    // unchanged, hotkey 0 included.
    const std::pair<std::string, AppConfig> cases[] = {
        {"{}", default_config()},
        {"\n {\"profiles\": [], \"hotkey_vk\": 65} \r\n", empty_list},
        {R"({"profiles": [["My crosshair", {}], ["B", {}]], "active": 7})", lowered},
        {R"({"profiles": [{"name": "My crosshair", "crosshair": {"thickness": 50}}]})", clamped},
        {R"({"monitor": 9, "hotkey_vk": 0})", kept},
    };
    for (const auto& [bytes, expected] : cases) {
        put_settings(bytes);
        EXPECT_EQ(load_config(), expected) << bytes;
    }
}

// ----------------------------------------------------------------------------
// Saving

TEST_F(SettingsFile, SavesTheExactTextAndReadsItBack) {
    save_config(default_config());
    const auto text = get(settings());
    ASSERT_TRUE(text.has_value());
    // The saved text is exactly write_config_json's output, 1053 bytes for the defaults, and the
    // temporary file is gone after a successful save.
    EXPECT_EQ(text->size(), 1053u);
    EXPECT_EQ(*text, write_config_json(default_config()));
    EXPECT_FALSE(exists(temp()));
    EXPECT_EQ(load_config(), default_config());

    const AppConfig config = sample_config();
    save_config(config);
    EXPECT_NE(get(settings())->find(R"("name": "Quote\" back\\ tab\t \u0001 )" "\xC3\xA9\""), std::string::npos);
    const AppConfig loaded = load_config();
    EXPECT_EQ(loaded, config);
    // Saving what was loaded and loading it again must give the same config, so values do not
    // drift across cycles.
    save_config(loaded);
    EXPECT_EQ(load_config(), config);
}

TEST_F(SettingsFile, AppdataIsUsedUnchanged) {
    set_appdata(std::nullopt);
    // config_path appends the folder and file name to APPDATA without resolving anything. An
    // absent APPDATA gives a path under '.', an empty one gives a bare relative path, and a
    // trailing backslash is not doubled.
    EXPECT_EQ(config_path(), L".\\VelkorCrosshair\\config.json");
    set_appdata(L"");
    EXPECT_EQ(config_path(), L"VelkorCrosshair\\config.json");
    set_appdata(root_ + L"\\");
    EXPECT_EQ(config_path(), root_ + L"\\VelkorCrosshair\\config.json");
    save_config(default_config());
    EXPECT_TRUE(exists(settings()));
    // A non-ASCII APPDATA, including a character outside the Basic Multilingual Plane, is carried
    // through in UTF-16 unchanged.
    set_appdata(root_ + L"\\\u00e9t\u00e9 \U0001F3AF");
    EXPECT_EQ(config_path(), root_ + L"\\\u00e9t\u00e9 \U0001F3AF\\VelkorCrosshair\\config.json");
}

TEST_F(SettingsFile, RelativeAppdataFollowsTheCurrentFolder) {
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    ASSERT_TRUE(SetCurrentDirectoryW(root_.c_str()));
    set_appdata(std::nullopt);
    // With APPDATA absent or empty, the save lands relative to the current folder, here root_,
    // which is where settings() looks.
    save_config(sample_config());
    const auto absent = get(settings());
    set_appdata(L"");
    save_config(default_config());
    const auto empty = get(settings());
    SetCurrentDirectoryW(before);
    EXPECT_EQ(absent, write_config_json(sample_config()));
    EXPECT_EQ(empty, write_config_json(default_config()));
    set_appdata(root_ + L"\\.");
    // root_ + "\\." reaches the same file, which holds the last save of the defaults, so loading
    // gives the defaults.
    EXPECT_EQ(load_config(), default_config());
}

TEST_F(SettingsFile, FirstSaveCreatesOnlyTheMissingFolders) {
    const struct {
        const wchar_t* appdata;  // under the test's root
        const wchar_t* lands_in;
        const wchar_t* never_created;
    } cases[] = {
        {L"\\a\\b\\c", L"\\a\\b\\c", nullptr},
        // The folder a ".." cancels is never made, even with folders above it missing.
        {L"\\p\\..\\q", L"\\q", L"\\p"},
        {L"\\m\\n\\x\\..\\b", L"\\m\\n\\b", L"\\m\\n\\x"},
    };
    for (const auto& tc : cases) {
        // Each case saves under an APPDATA whose parent folders are missing, and loading must then
        // find the file in the folder it landed in.
        set_appdata(root_ + tc.appdata);
        save_config(sample_config());
        EXPECT_EQ(get(root_ + tc.lands_in + L"\\VelkorCrosshair\\config.json"), write_config_json(sample_config()))
            << tc.lands_in;
        if (tc.never_created) {
            EXPECT_FALSE(exists(root_ + tc.never_created)) << tc.never_created;
        }
        EXPECT_EQ(load_config(), sample_config());
    }
}

TEST_F(SettingsFile, FailedRenameKeepsTheOldFileThenRecovers) {
    save_config(default_config());
    const std::string old_text = *get(settings());
    const std::string new_text = write_config_json(sample_config());
    {
        // Held open without delete sharing, the file cannot be replaced.
        UniqueHandle held = open_with_share(settings(), FILE_SHARE_READ);
        ASSERT_TRUE(held);
        // The rename onto the held file fails, so the old text stays and the new text is left in
        // config.tmp.
        save_config(sample_config());
        EXPECT_EQ(get(settings()), old_text);
        EXPECT_EQ(get(temp()), new_text);
    }
    // Once the handle is closed, the next save replaces the file and leaves no temporary file
    // behind.
    save_config(sample_config());
    EXPECT_EQ(get(settings()), new_text);
    EXPECT_FALSE(exists(temp()));
}

TEST_F(SettingsFile, FolderInPlaceOfTheFileIsLeftAlone) {
    ASSERT_TRUE(CreateDirectoryW(folder().c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(settings().c_str(), nullptr));
    EXPECT_EQ(load_config(), default_config());
    // A folder at the settings path is neither set aside nor replaced; the save writes config.tmp
    // and stops there.
    save_config(default_config());
    EXPECT_TRUE(is_folder(settings()));
    EXPECT_FALSE(exists(aside(1)));
    EXPECT_EQ(get(temp()), write_config_json(default_config()));
}

// ----------------------------------------------------------------------------
// Protecting an unreadable file

TEST_F(SettingsFile, UnparsableFileIsSetAsideByTheNextSave) {
    put_settings("{\"profiles\": [ oops");
    EXPECT_EQ(load_config(), default_config());
    // The last load found an unparsable file, so this save keeps its bytes as
    // config.unreadable.json before writing the new settings.
    save_config(default_config());
    EXPECT_EQ(get(aside(1)), "{\"profiles\": [ oops");
    EXPECT_EQ(get(settings()), write_config_json(default_config()));

    // A later save sets nothing aside: the bad file is safe already.
    save_config(sample_config());
    EXPECT_FALSE(exists(aside(2)));

    // A second bad file never replaces the first set-aside one.
    put_settings("second");
    // The load must notice the new bad file for the next save to set it aside, under the next free
    // number, while the first copy stays intact.
    load_config();
    save_config(default_config());
    EXPECT_EQ(get(aside(1)), "{\"profiles\": [ oops");
    EXPECT_EQ(get(aside(2)), "second");

    // A good file is never set aside.
    load_config();
    save_config(sample_config());
    EXPECT_FALSE(exists(aside(3)));
    EXPECT_EQ(load_config(), sample_config());
}

TEST_F(SettingsFile, BrieflyHeldFileIsReadOnceReleased) {
    put_settings(write_config_json(sample_config()));
    UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(ready);
    std::atomic<bool> holding{false};
    // Another program (a virus scanner, say) holds the file unshared for a moment.
    std::thread holder([&] {
        UniqueHandle held = open_with_share(settings(), 0);
        holding = held != nullptr;
        SetEvent(ready.get());
        if (held) Sleep(500);
    });
    // The wait makes sure the holder has opened the file before load_config starts, so the load
    // meets the file while the 500 ms hold lasts.
    const DWORD waited = WaitForSingleObject(ready.get(), 10000);
    const AppConfig loaded = load_config();
    holder.join();
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    ASSERT_TRUE(holding);
    EXPECT_EQ(loaded, sample_config());
    save_config(loaded);
    EXPECT_FALSE(exists(aside(1)));  // it was never counted as unreadable
}

TEST_F(SettingsFile, LockedFileIsProtectedUntilItCanBeSetAside) {
    const std::string text = write_config_json(sample_config());
    put_settings(text);
    {
        UniqueHandle held = open_with_share(settings(), 0);
        ASSERT_TRUE(held);
        EXPECT_EQ(load_config(), default_config());  // held past the retries: could not be read
        // The file could not be read, so it is not known to be good, and while it is held the save
        // can neither replace it nor set it aside.
        save_config(default_config());
        EXPECT_EQ(get(settings()), std::nullopt);  // still held
        EXPECT_FALSE(exists(aside(1)));
    }
    EXPECT_EQ(get(settings()), text);
    // After release the original text is intact, and the next save sets it aside first, because it
    // was never read successfully.
    save_config(default_config());
    EXPECT_EQ(get(aside(1)), text);
    EXPECT_EQ(get(settings()), write_config_json(default_config()));
    EXPECT_FALSE(exists(temp()));
}

}  // namespace
}  // namespace velkor
