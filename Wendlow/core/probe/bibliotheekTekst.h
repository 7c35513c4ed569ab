#pragma once
// Texts handed out by the J-Link library are 8-bit C strings of unknown
// encoding: UTF-8 when they are, else taken byte for byte.
#include <wx/string.h>

inline wxString bibliotheekTekst(const char* tekst) {
    if (!tekst || !*tekst)
        return wxString();
    wxString uit = wxString::FromUTF8(tekst);
    return uit.empty() ? wxString(tekst, wxConvISO8859_1) : uit;
}
