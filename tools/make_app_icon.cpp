// Build tool: writes the program's icon file (make_app_ico) to the path given,
// for the resource compiler. Runs on the build machine.
#include <cstdio>
#include <fstream>

#include "app/icon_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_app_icon OUTPUT.ico\n");
        return 2;
    }
    const std::vector<uint8_t> ico = velkor::make_app_ico();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_app_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
