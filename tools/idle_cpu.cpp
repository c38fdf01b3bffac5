// Drives the idle measurement of VelkorCrosshair.exe (scripts/measure-idle.sh
// reads the process's CPU time from the Linux side, because Wine does not
// report another process's times): copies the program into a private folder
// that also serves as APPDATA, starts it, waits until its settings window and
// overlay are up, and prints a marker line at the start and end of each 10 s
// phase, first with the window shown, then hidden (closed while keep_running
// is on).
//   idle_cpu.exe PATH\VelkorCrosshair.exe
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD SETTLE_MS = 3000;
constexpr DWORD MEASURE_MS = 10000;

void marker(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void phase(const char* name) {
    Sleep(SETTLE_MS);
    std::printf("begin %s\n", name);
    std::fflush(stdout);
    Sleep(MEASURE_MS);
    std::printf("end %s\n", name);
    std::fflush(stdout);
}

struct FindData {
    DWORD pid;
    const wchar_t* class_name;
    HWND found;
};

HWND find_window(DWORD pid, const wchar_t* class_name) {
    FindData data{pid, class_name, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM l) -> BOOL {
            auto* d = reinterpret_cast<FindData*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[128] = {};
            GetClassNameW(hwnd, name, 128);
            if (owner != d->pid || lstrcmpW(name, d->class_name) != 0 || !IsWindowVisible(hwnd)) return TRUE;
            d->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&data));
    return data.found;
}

HWND wait_window(DWORD pid, const wchar_t* class_name) {
    for (int i = 0; i < 1500; ++i, Sleep(20))
        if (HWND hwnd = find_window(pid, class_name)) return hwnd;
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: idle_cpu.exe PATH\\VelkorCrosshair.exe\n");
        return 2;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring appdata = std::wstring(temp) + L"velkor-idle-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(appdata.c_str(), nullptr);
    SetEnvironmentVariableW(L"APPDATA", appdata.c_str());

    const std::wstring exe = appdata + L"\\VelkorCrosshair.exe";
    CopyFileW(argv[1], exe.c_str(), FALSE);

    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::wstring command = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "cannot start the program\n");
        return 1;
    }
    int status = 0;
    HWND window = wait_window(pi.dwProcessId, L"Velkor Crosshair");
    if (!window || !wait_window(pi.dwProcessId, L"VelkorCrosshairOverlay")) {
        std::fprintf(stderr, "the settings window or the overlay did not appear\n");
        status = 1;
    } else {
        phase("shown");
        PostMessageW(window, WM_CLOSE, 0, 0);  // keep_running is on: the window hides
        phase("hidden");
        if (IsWindowVisible(window)) marker("note: the window did not hide");
        Sleep(SETTLE_MS);  // the script takes its last reading before the program ends
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    DeleteFileW(exe.c_str());
    return status;
}
