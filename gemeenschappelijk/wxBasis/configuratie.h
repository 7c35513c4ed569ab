#pragma once
// The per-user configuration file every tool of the base uses: a dot followed
// by the application name in the home directory, plus an optional read-only
// system file in /etc.
#include <wx/fileconf.h>

namespace wxBasis {

inline const char* const instelling = "Brennik";

wxFileConfig* maakConfiguratie(const wxString& appNaam);

} // namespace wxBasis
