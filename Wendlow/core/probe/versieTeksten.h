#pragma once
// Texts about the library and the probe, built from the library's numbers.
#include <cstdint>
#include <wx/string.h>

// 49805 -> "V4.98e", 50000 -> "V5.00", 49827 -> "V4.98z01".
wxString dllVersieTekst(uint32_t versie);
// 0 means no hardware version, which gives an empty text.
wxString hardwareVersieTekst(uint32_t versie);
// "Speed Selection: start speed   : " description of a speed setting.
wxString snelheidOmschrijving(uint16_t snelheid);
// Dotted IPv4 address from the probe record's bytes 12..15 (lowest byte first).
wxString ipAdresTekst(const uint8_t bytes[4]);
