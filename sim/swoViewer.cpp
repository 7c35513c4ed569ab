// Stand-in for the probe vendor's SWO viewer: takes its options, names them,
// then prints ITM text for each channel of its mask at a steady pace until
// SIGTERM.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

#include "standin.h"

// Reads its options in pairs (-device, -itmmask, -swofreq and -cpufreq, each followed by a value)
// and echoes each one as it is taken. It then prints a banner with the process id and settings.
// Finally it loops, printing one line per set bit of the ITM mask every tick, until
// standin::stoppen is set. An unknown option, a missing value, or a numeric value that
// standin::getal rejects ends the run with status 1.
int main(int argc, char** argv) {
    standin::vangSignalen();
    std::string device;
    // Defaults: mask 1 prints channel 0 only, and a SWO speed of -1 prints as "auto".
    long long masker = 1, swoFrequentie = -1, cpuFrequentie = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "-device" && arg != "-itmmask" && arg != "-swofreq" && arg != "-cpufreq") {
            std::fprintf(stderr, "ERROR: Unknown command line parameter %s found.\n", arg.c_str());
            return 1;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ERROR: Missing value for parameter %s.\n", arg.c_str());
            return 1;
        }
        const std::string waarde = argv[++i];
        long long getal = 0;
        if (arg != "-device" && !standin::getal(waarde, getal)) {
            std::fprintf(stderr, "ERROR: Invalid value %s for %s.\n", waarde.c_str(), arg.c_str());
            return 1;
        }
        if (arg == "-device")
            device = waarde;
        else if (arg == "-itmmask")
            masker = getal;
        else if (arg == "-swofreq")
            swoFrequentie = getal;
        else
            cpuFrequentie = getal;
        std::printf("Option %s = %s\n", arg.c_str(), waarde.c_str());
    }
    std::printf("SEGGER J-Link SWO Viewer stand-in, process id %d\n", static_cast<int>(getpid()));
    std::printf("Target device: %s, ITM mask 0x%llx, SWO speed %s\n", device.c_str(), masker,
                swoFrequentie < 0 ? "auto" : (std::to_string(swoFrequentie) + " Hz").c_str());
    (void)cpuFrequentie;
    long tik = 0;
    while (!standin::stoppen) {
        ++tik;
        // Only bits 0 to 31 are looked at; with mask 0x5, each tick prints a ch0 line and then a
        // ch2 line.
        for (int kanaal = 0; kanaal < 32; ++kanaal)
            if (masker & (1LL << kanaal))
                std::printf("ITM ch%d: tick %ld\n", kanaal, tik);
        // The 200 ms between ticks is slept in 20 ms slices, so a stop is noticed within about 20
        // ms instead of a full tick.
        for (int i = 0; i < 10 && !standin::stoppen; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("Shutting down...\n");
    return 0;
}
