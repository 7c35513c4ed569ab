/*
 * Turns the library's packed numbers into display text by division and modulo by 100, together
 * with speed settings and probe addresses.
 */
#include "probe/versieTeksten.h"

wxString dllVersieTekst(uint32_t v) {
    const uint32_t r = v % 100;
    wxString achtervoegsel;
    if (r >= 1 && r <= 26)
        achtervoegsel = wxString(wxUniChar('a' + r - 1));
    else if (r >= 27)
        achtervoegsel = wxString::Format("z%c%c", '0' + (r - 26) / 10, '0' + (r - 26) % 10);
    return wxString::Format("V%u.%.2u%s", v / 10000, (v / 100) % 100, achtervoegsel);
}

wxString hardwareVersieTekst(uint32_t h) {
    if (h == 0)
        return wxString();
    // Only the two digit pairs above the last two digits are shown, so 12345 gives "V1.23".
    return wxString::Format("V%u.%.2u", (h / 10000) % 100, (h / 100) % 100);
}

wxString snelheidOmschrijving(uint16_t snelheid) {
    if (snelheid == 0xFFFF)
        return "Adaptive clocking.";
    if (snelheid == 0)
        return "Auto detection.";
    return wxString::Format("%u kHz.", static_cast<unsigned>(snelheid));
}

wxString ipAdresTekst(const uint8_t b[4]) {
    return wxString::Format("%u.%u.%u.%u", b[3], b[2], b[1], b[0]);
}
