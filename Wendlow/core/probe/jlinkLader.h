#pragma once
// Loads the J-Link library at the first probe operation and resolves every
// function at once: a library that lacks one is refused as a whole, with the
// name of what is missing, instead of failing later in the middle of a flash
// write. Unloaded by the destructor.
#include <string>
#include <vector>

#include "probe/jlinkarm.h"

class JLinkLader {
public:
    // `vendorMap`: where the vendor's installation puts the library.
    explicit JLinkLader(std::string vendorMap = standaardVendorMap);
    ~JLinkLader();
    JLinkLader(const JLinkLader&) = delete;
    JLinkLader& operator=(const JLinkLader&) = delete;

    // The loaded library, or null with the reason in `fout`. A failed attempt
    // is tried again at the next call; a loaded library stays loaded.
    const JLinkApi* laad(std::string& fout);
    bool geladen() const { return handle != nullptr; }
    const std::string& bestand() const { return geladenBestand; }

    // The files to try, in order; the first that loads is used.
    // WENDLOW_JLINK_LIB when set, and only that; else each name in the vendor
    // folder, then the same names through the system's library search.
    std::vector<std::string> kandidaten() const;

    static constexpr const char* omgevingsVariabele = "WENDLOW_JLINK_LIB";
    static constexpr const char* standaardVendorMap = "/opt/SEGGER/JLink";
    // Newest first: installations of the last years ship .so.7 and .so.8
    // behind the unversioned link.
    static constexpr const char* bibliotheekNamen[] = {"libjlinkarm.so", "libjlinkarm.so.8",
                                                       "libjlinkarm.so.7", "libjlinkarm.so.6",
                                                       "libjlinkarm.so.5"};

private:
    // One file: the table of functions, or false with the reason.
    bool probeer(const std::string& pad, std::string& reden);

    std::string vendorMap;
    void* handle = nullptr;
    JLinkApi api;
    std::string geladenBestand;
};
