#include "wxBasis/configuratie.h"

#include <wx/convauto.h>

namespace wxBasis {

wxFileConfig* maakConfiguratie(const wxString& appNaam) {
    return new wxFileConfig(appNaam, instelling, wxEmptyString, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, wxConvAuto());
}

} // namespace wxBasis
