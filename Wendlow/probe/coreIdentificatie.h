#pragma once
// What sits at the other end of the probe: core, debug-port ID code, STM32
// family and unique ID, target voltage, as display texts.
#include <cstdint>
#include <wx/hashmap.h>
#include <wx/string.h>

#include "probe/jlinkarm.h"

WX_DECLARE_HASH_MAP(uint32_t, wxString, wxIntegerHash, wxIntegerEqual, STM32HashMap);
WX_DECLARE_HASH_MAP(uint32_t, uint32_t, wxIntegerHash, wxIntegerEqual, STM32UnIDHashMap);

class JLinkCoreIdentificatie {
public:
    enum Familie { STM32 = 0, Onbekend = 3 };

    JLinkCoreIdentificatie();

    // Reads the ID code and core code; must come first. The library is kept
    // for the later reads.
    void identificeer(const JLinkApi& jlink);
    wxString geefCoreID() const;
    wxString geefCoreNaam() const;
    wxString geefChipID() const;
    wxString geefCoreSpanning() const;
    int geefFamilie();
    wxString geefSTM32IDentificatie();
    wxString geefSTM32UniqueID();

private:
    STM32HashMap stm32Familie;
    STM32UnIDHashMap stm32UniqueIDAdres;
    uint32_t coreCode = 0;
    uint32_t idCode = 0;
    uint32_t deviceID = 0;
    uint32_t chipIDAdres = 0;
    const JLinkApi* jlink = nullptr;
};
