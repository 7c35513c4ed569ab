#pragma once
// The flash through the probe: an image converted with the toolchain and
// written (then verified, when asked), compared with what the flash holds,
// or the whole flash erased. An image that does not fit is refused before
// anything is read or written.
#include <cstdint>
#include <optional>
#include <vector>

#include "probe/geheugen.h"
#include "probe/runControl.h"
#include "probe/sessieBasis.h"

class Flash {
public:
    Flash(SessieBasis& basis, Geheugen& geheugen, RunControl& runControl)
        : basis(basis), geheugen(geheugen), runControl(runControl) {}

    // The image, converted with the toolchain under `armDir`.
    struct BeeldOpties {
        wxString bestand;
        wxString armDir;
        uint32_t adres = 0;
    };
    struct Vergelijking {
        uint64_t bytes = 0;
        uint32_t eersteVerschil = 0;
        uint64_t verschillendeBytes = 0;
        bool gelijk() const { return verschillendeBytes == 0; }
    };
    struct Geschreven {
        uint64_t bytes = 0;
        double seconden = 0;
        // The verify that followed, when one was asked for.
        std::optional<Vergelijking> verificatie;
        // Written, and the same as the image when it was verified.
        bool goed() const { return !verificatie || verificatie->gelijk(); }
    };
    struct Gewist {
        double seconden = 0;
    };
    struct Geconverteerd {
        bool nietsTeDoen = false; // the image already was in that format (said as a warning)
    };

    // Converts, halts the core and writes; with `verifieer` the flash is
    // read back and compared after a successful write (a verify that could
    // not compare fails the job). An empty image fails.
    Uitkomst<Geschreven> schrijf(const BeeldOpties& opties, bool verifieer, Voortgang& voortgang);
    Uitkomst<Vergelijking> verifieer(const BeeldOpties& opties, Voortgang& voortgang);
    // Every flash area of the selected device, one area at a time.
    Uitkomst<Gewist> wis(Voortgang& voortgang);
    // A conversion on its own ("Save As").
    Uitkomst<Geconverteerd> converteer(const wxString& armDir, const wxString& bron,
                                       const wxString& doel);

private:
    // The image as raw bytes, converted through a private temporary folder;
    // refused when it holds more than `maximum` bytes (a raw image is
    // measured before it is read).
    Uitkomst<std::vector<uint8_t>> laadBeeld(const BeeldOpties& opties, uint64_t maximum);
    // What the image may hold at its address: the device's flash, and what
    // is left of the address space.
    uint64_t maximumVoor(uint32_t adres);
    Uitkomst<Vergelijking> vergelijk(const BeeldOpties& opties, const std::vector<uint8_t>& beeld,
                                     Voortgang& voortgang);
    void meldGeschreven(const wxString& naam, uint64_t bytes, double seconden, int schrijven,
                        int einde);

    SessieBasis& basis;
    Geheugen& geheugen;
    RunControl& runControl;
};
