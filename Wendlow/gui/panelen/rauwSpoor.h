#pragma once
// The raw SWO page's trace. Whoever brings the bytes (the GDB server's raw
// port, the probe's own capture) hands them here: they are decoded into the
// page's lines, counted for the summary and, for a capture, kept as they
// came so they can be saved (up to a limit; beyond it they are still shown).
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include <wx/timer.h>

#include "trace/itm.h"

class RegelPaneel;

class RauwSpoor {
public:
    static constexpr size_t maxBewaard = 256u << 20;

    explicit RauwSpoor(RegelPaneel* pagina);
    // A new stream: decoded afresh with these stimulus ports shown; its
    // bytes kept when `bewaren`.
    void begin(uint32_t poortMasker, bool bewaren);
    void voegToe(const uint8_t* data, size_t lengte);
    // The stream ended: what the decoder still held goes to the page.
    void einde();
    wxString samenvatting() const { return regels.samenvatting(); }
    const std::vector<uint8_t>& opname() const { return bewaard; }
    bool opnameVol() const { return vol; }

private:
    RegelPaneel* pagina;
    itm::Regels regels;
    // While a stream runs: lines that wait too long for a timestamp go out.
    wxTimer klok;
    std::vector<uint8_t> bewaard;
    bool bewaren = false, vol = false;
};
