#pragma once
// Loads the J-Link library at the first probe operation and resolves every
// function at once: a library that lacks one is refused as a whole, with the
// name of what is missing, instead of failing later in the middle of a flash
// write. Unloaded by the destructor.
#include <string>

#include "probe/jlinkarm.h"

class JLinkLader {
public:
    JLinkLader() = default;
    ~JLinkLader();
    JLinkLader(const JLinkLader&) = delete;
    JLinkLader& operator=(const JLinkLader&) = delete;

    // The loaded library, or null with the reason in `fout`. A failed attempt
    // is tried again at the next call; a loaded library stays loaded.
    const JLinkApi* laad(std::string& fout);
    bool geladen() const { return handle != nullptr; }
    const std::string& bestand() const { return geladenBestand; }

    // Which file to try: WENDLOW_JLINK_LIB when set (and only that), else the
    // vendor's installation when present, else the system's search.
    static std::string kiesBestand();

    static constexpr const char* omgevingsVariabele = "WENDLOW_JLINK_LIB";
    static constexpr const char* vendorPad = "/opt/SEGGER/JLink/libjlinkarm.so.5";
    static constexpr const char* bibliotheekNaam = "libjlinkarm.so.5";

private:
    void* handle = nullptr;
    JLinkApi api;
    std::string geladenBestand;
};
