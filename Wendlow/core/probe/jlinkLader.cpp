/*
 * Finds and opens the J-Link shared library with dlopen and resolves its whole function table in
 * one pass. kandidaten gives the ordered paths, and laad walks them through probeer. The first
 * file that has every required symbol is kept in handle, api and geladenBestand until the
 * destructor closes it. After that, laad hands back the same table without another attempt. A
 * failed run sets none of them, so the next call searches again.
 */
#include "probe/jlinkLader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

JLinkLader::JLinkLader(std::string vendorMap) : vendorMap(std::move(vendorMap)) {}

JLinkLader::~JLinkLader() {
    if (handle)
        dlclose(handle);
}

std::vector<std::string> JLinkLader::kandidaten() const {
    // A variable that is set but empty counts as unset, so the search goes on to the vendor folder
    // and the bare names.
    const char* gekozen = std::getenv(omgevingsVariabele);
    if (gekozen && *gekozen)
        return {gekozen};
    std::vector<std::string> lijst;
    for (const char* naam : bibliotheekNamen)
        lijst.push_back(vendorMap + "/" + naam);
    for (const char* naam : bibliotheekNamen)
        lijst.push_back(naam);
    return lijst;
}

bool JLinkLader::probeer(const std::string& pad, std::string& reden) {
    // Clearing dlerror first makes sure the text read after a failed dlopen belongs to this call.
    dlerror();
    void* h = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* tekst = dlerror();
        reden = tekst ? tekst : "unknown reason";
        return false;
    }
    JLinkApi gevonden;
    std::string ontbrekend;
// Each required function is looked up by its own name, and the absent ones are gathered into one
// comma-separated list. Optional ones stay null when absent, and their callers test them.
#define JLINK_ZOEK(ret, naam, args)                                                                \
    gevonden.naam = reinterpret_cast<ret(*) args>(dlsym(h, #naam));                                \
    if (!gevonden.naam)                                                                            \
        ontbrekend += (ontbrekend.empty() ? "" : ", ") + std::string(#naam);
    JLINKARM_FUNCTIES(JLINK_ZOEK)
#undef JLINK_ZOEK
#define JLINK_ZOEK_OPTIONEEL(ret, naam, args)                                                      \
    gevonden.naam = reinterpret_cast<ret(*) args>(dlsym(h, #naam));
    JLINKARM_OPTIONELE_FUNCTIES(JLINK_ZOEK_OPTIONEEL)
#undef JLINK_ZOEK_OPTIONEEL
    if (!ontbrekend.empty()) {
        dlclose(h);
        reden = "lacks " + ontbrekend;
        return false;
    }
    // Only a complete table is kept. A file missing any required symbol was closed above and
    // leaves the earlier state untouched.
    handle = h;
    api = gevonden;
    geladenBestand = pad;
    return true;
}

const JLinkApi* JLinkLader::laad(std::string& fout) {
    if (handle)
        return &api;
    const std::vector<std::string> lijst = kandidaten();
    // A single candidate means the environment variable chose it, so its own reason is reported
    // without summing up.
    if (lijst.size() == 1) {
        std::string reden;
        if (probeer(lijst.front(), reden))
            return &api;
        fout = lijst.front() + ": " + reden;
        return nullptr;
    }
    // Files that are there but would not load are worth naming with their
    // reason; the many that simply are not there are summed up.
    std::string redenen;
    for (const std::string& pad : lijst) {
        // Vendor-folder paths contain a slash and are skipped when absent. Bare names go to the
        // system search, where a "No such file" answer is left out of the reasons.
        const bool inMap = pad.find('/') != std::string::npos;
        if (inMap && access(pad.c_str(), F_OK) != 0)
            continue;
        std::string reden;
        if (probeer(pad, reden))
            return &api;
        if (inMap || reden.find("No such file") == std::string::npos)
            redenen += "; " + pad + ": " + reden;
    }
    fout = "tried " + vendorMap + "/: ";
    const char* scheiding = "";
    for (const char* naam : bibliotheekNamen) {
        fout += scheiding + std::string(naam);
        scheiding = ", ";
    }
    fout += ", then the same names through the system's library search" + redenen;
    return nullptr;
}
