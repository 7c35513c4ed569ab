#pragma once
// The text of an RTT up buffer as lines per virtual terminal: the firmware
// switches terminals with the byte 0xFF and a digit 0-9 or A-F (never part
// of UTF-8 text), and the switch may be split across two reads.
#include <array>
#include <vector>
#include <wx/string.h>

#include "stroom/regelStroom.h"

class RttTerminals {
public:
    struct Regel {
        int terminal;
        wxString tekst;
    };
    explicit RttTerminals(size_t maxRegel = 4096);
    void voegToe(const uint8_t* data, size_t lengte, std::vector<Regel>& uit);
    // The stream ended: unfinished lines go out.
    void einde(std::vector<Regel>& uit);

private:
    void geef(const uint8_t* data, size_t lengte, std::vector<Regel>& uit);

    std::array<RegelStroom, 16> stromen;
    std::vector<wxString> regels;
    int huidig = 0;
    bool wissel = false; // the last byte was 0xFF
};
