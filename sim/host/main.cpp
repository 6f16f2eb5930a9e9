// orvantrix-sim-host: a minimal host for the drop-in driver library, for tests of the control tool. It
// loads the library by its ordinary name (the loader's search, LD_LIBRARY_PATH included), then answers
// lines on standard input: "count" prints the number of devices the driver lists, "list" their
// descriptions, "quit" (or end of input) ends it.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using ListDevices = std::uint32_t (*)(void*, void*, std::uint32_t);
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
    if (!list) {
        std::printf("error no FT_ListDevices\n");
        return 1;
    }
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
        } else {
            std::printf("?\n");
        }
        std::fflush(stdout);
    }
    dlclose(library);
    return 0;
}
