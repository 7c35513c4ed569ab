#pragma once
// What sits at the other end of the probe: core, debug-port ID code, STM32
// family and unique ID, target voltage, as display texts.
#include <cstdint>
#include <optional>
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

    // The numbers behind the texts, for those who want them as numbers;
    // the unique ID and voltage once their texts were asked, when known.
    uint32_t geefCoreCode() const { return coreCode; }
    wxString kaleCoreNaam() const; // "Cortex-M3"; empty when no core answered
    uint32_t geefIdCode() const { return idCode; }
    std::optional<uint32_t> uniekID() const { return uniek; }
    std::optional<unsigned> spanningMv() const { return spanning; }

private:
    STM32HashMap stm32Familie;
    STM32UnIDHashMap stm32UniqueIDAdres;
    uint32_t coreCode = 0;
    uint32_t idCode = 0;
    uint32_t deviceID = 0;
    uint32_t chipIDAdres = 0;
    const JLinkApi* jlink = nullptr;
    std::optional<uint32_t> uniek;
    mutable std::optional<unsigned> spanning;
};
