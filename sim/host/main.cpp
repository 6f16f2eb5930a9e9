// orvantrix-sim-host: a minimal host for the drop-in driver library, for tests of the control tool. It
// loads the library by its ordinary name (the loader's search, LD_LIBRARY_PATH included), then answers
// lines on standard input: "count" prints the number of devices the driver lists, "list" their
// descriptions, "open N" opens device N (and "close" closes it), "quit" (or end of input) ends it.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using ListDevices = std::uint32_t (*)(void*, void*, std::uint32_t);
using Open = std::uint32_t (*)(int, void**);
using Close = std::uint32_t (*)(void*);
constexpr std::uint32_t kNumberOnly = 0x80000000u;
constexpr std::uint32_t kByIndexDescription = 0x40000002u;

std::uint32_t Count(ListDevices list) {
    std::uint32_t n = 0;
    return list(&n, nullptr, kNumberOnly) == 0 ? n : 0;
}

}  // namespace

int main() {
    void* library = dlopen("libftd2xx.so", RTLD_NOW);
    if (!library) {
        std::printf("error %s\n", dlerror());
        return 1;
    }
    const auto list = reinterpret_cast<ListDevices>(dlsym(library, "FT_ListDevices"));
    const auto open = reinterpret_cast<Open>(dlsym(library, "FT_Open"));
    const auto close = reinterpret_cast<Close>(dlsym(library, "FT_Close"));
    if (!list || !open || !close) {
        std::printf("error no FT_ListDevices, FT_Open or FT_Close\n");
        return 1;
    }
    void* handle = nullptr;
    std::printf("ready %d %u\n", static_cast<int>(getpid()), Count(list));
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line) && line != "quit";) {
        if (line == "count") {
            std::printf("%u\n", Count(list));
        } else if (line == "list") {
            const std::uint32_t n = Count(list);
            for (std::uint32_t i = 0; i < n; ++i) {
                char description[64] = {};
                list(reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)), description,
                     kByIndexDescription);
                std::printf("%s\n", description);
            }
            std::printf(".\n");
        } else if (line.rfind("open ", 0) == 0 && !handle) {
            std::printf("%u\n", open(std::atoi(line.c_str() + 5), &handle));
        } else if (line == "close" && handle) {
            std::printf("%u\n", close(handle));
            handle = nullptr;
        } else {
            std::printf("?\n");
        }
        std::fflush(stdout);
    }
    if (handle) close(handle);
    dlclose(library);
    return 0;
}
