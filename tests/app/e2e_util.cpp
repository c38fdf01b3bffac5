// Helpers of the end-to-end tests; see e2e_util.h.
#include "e2e_util.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace velkor::e2e {

// Takes the folder of the running test executable and climbs two levels to reach the program's
// build output, so the result depends on the test and program build folders sitting side by side.
std::wstring program_path() {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir(self, n);
    // Keeps everything up to and including the last backslash or slash, so the relative part can
    // be appended without adding a separator.
    dir.resize(dir.find_last_of(L"\\/") + 1);
    return dir + L"..\\..\\src\\app\\VelkorCrosshair.exe";
}

std::wstring make_temp_folder(const wchar_t* prefix) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id, tick count and this counter together make each attempt's name different, so
    // a failed CreateDirectoryW is retried with a new name.
    static int counter = 0;
    for (;;) {
        const std::wstring dir = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
        // CreateDirectoryW fails if the folder already exists, so success means the folder is new
        // and empty.
        if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    }
}

bool wait_for(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // The condition is checked before the deadline, so it runs at least once even with a zero
        // deadline, and once more after the deadline passes before giving up.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        Sleep(20);
    }
}

Program::Program(const std::wstring& exe, const std::wstring& folder) {
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::wstring command = L"\"" + exe + L"\"";
    // The child's working directory is the given folder, and the command line must be a writable
    // buffer. If creation fails, process_ stays null, which started() reports. The thread handle
    // is closed at once because only the process handle is needed for waiting and exit codes.
    if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        CloseHandle(pi.hThread);
        process_ = pi.hProcess;
        pid_ = pi.dwProcessId;
    }
}

Program::~Program() {
    if (!process_) return;
    if (running()) {
        // Waits up to 20 seconds for the termination to finish before the handle is closed.
        TerminateProcess(process_, 9);
        WaitForSingleObject(process_, 20000);
    }
    CloseHandle(process_);
}

// A zero-timeout wait returns WAIT_TIMEOUT only while the process is still alive.
bool Program::running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

long Program::wait_exit(std::chrono::milliseconds deadline) {
    // Gives -1 both when the program never started and when the wait did not see it end.
    if (!process_ || WaitForSingleObject(process_, static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return static_cast<long>(code);
}

// The callback skips windows of other processes, then filters by class and title when they are
// given. Returning FALSE stops the enumeration, so the first matching window is returned, or null
// when none matches.
HWND Program::find_window(const wchar_t* class_name, const wchar_t* title) const {
    struct Search {
        DWORD pid;
        const wchar_t *class_name, *title;
        HWND found;
    } search{pid_, class_name, title, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != s->pid) return TRUE;
            wchar_t text[256] = {};
            // Class names longer than the 256-unit buffer are cut short and so cannot match.
            if (s->class_name && (!GetClassNameW(hwnd, text, 256) || lstrcmpW(text, s->class_name) != 0)) return TRUE;
            if (s->title && (GetWindowTextW(hwnd, text, 256), lstrcmpW(text, s->title) != 0)) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string read_file(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

// Any existing path, file or folder, counts.
bool file_exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace velkor::e2e
