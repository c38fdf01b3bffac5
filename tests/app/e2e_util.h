// Helpers of the end-to-end tests: start VelkorCrosshair.exe with a private
// APPDATA, find its windows, wait for conditions with a deadline.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

namespace velkor::e2e {

// The built program, beside this test's build folder.
std::wstring program_path();

// A new empty folder under the temporary folder.
std::wstring make_temp_folder(const wchar_t* prefix);

// Polls `condition` until it holds or `deadline` passes; true when it held.
bool wait_for(const std::function<bool()>& condition, std::chrono::milliseconds deadline = std::chrono::seconds(20));

// One started program. The destructor ends it if it still runs.
class Program {
public:
    Program(const std::wstring& exe, const std::wstring& folder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return process_ != nullptr; }
    bool running() const;
    // Waits for the end; the exit status, or -1 when it did not end in time.
    long wait_exit(std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // A top-level window of this process with that class (null: any class)
    // and title (null: any title).
    HWND find_window(const wchar_t* class_name, const wchar_t* title) const;

private:
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

std::string read_file(const std::wstring& path);
void write_file(const std::wstring& path, const std::string& bytes);
bool file_exists(const std::wstring& path);

}  // namespace velkor::e2e
