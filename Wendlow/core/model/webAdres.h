#pragma once
// Web addresses the program opens in the user's browser.
#include <wx/string.h>

inline const char* const seggerWebAdres = "https://www.segger.com";

// The vendor's list of supported devices for one manufacturer. The typed
// text is percent-encoded, so it can only ever be the value of the query.
wxString apparatenPagina(const wxString& fabrikant);
wxString procentCodeer(const wxString& tekst);
