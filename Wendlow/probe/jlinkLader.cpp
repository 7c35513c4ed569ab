/*
 * Loads the J-Link library with dlopen and fills one JLinkApi with every function listed by
 * JLINKARM_FUNCTIES through dlsym. kiesBestand picks the path, laad stores the handle and the
 * table only when every symbol was found, and the destructor closes the handle that was stored.
 */
#include "probe/jlinkLader.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

JLinkLader::~JLinkLader() {
    if (handle)
        dlclose(handle);
}

std::string JLinkLader::kiesBestand() {
    const char* gekozen = std::getenv(omgevingsVariabele);
    if (gekozen && *gekozen)
        return gekozen;
    if (access(vendorPad, F_OK) == 0)
        return vendorPad;
    return bibliotheekNaam;
}

const JLinkApi* JLinkLader::laad(std::string& fout) {
    if (handle)
        return &api;
    const std::string pad = kiesBestand();
    // Clears any earlier dlerror text, so the reason read after a failed dlopen belongs to this
    // attempt.
    dlerror();
    void* h = dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* reden = dlerror();
        fout = pad + ": " + (reden ? reden : "unknown reason");
        return nullptr;
    }
    JLinkApi gevonden;
    std::string ontbrekend;
// Each listed function is looked up by its name and cast to its own signature; every missing name
// is added to one comma-separated list, so the report names all of them at once.
#define JLINK_ZOEK(ret, naam, args)                                                                \
    gevonden.naam = reinterpret_cast<ret(*) args>(dlsym(h, #naam));                                \
    if (!gevonden.naam)                                                                            \
        ontbrekend += (ontbrekend.empty() ? "" : ", ") + std::string(#naam);
    JLINKARM_FUNCTIES(JLINK_ZOEK)
#undef JLINK_ZOEK
    if (!ontbrekend.empty()) {
        dlclose(h);
        fout = pad + " lacks " + ontbrekend;
        return nullptr;
    }
    // The members are set only here, after every lookup succeeded, so a failed attempt leaves
    // geladen() false and the next laad tries again.
    handle = h;
    api = gevonden;
    geladenBestand = pad;
    return &api;
}
