#include "wxBasis/configuratie.h"
#include "wxBasis/veiligBestand.h"

#include <cstdio>
#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/mstream.h>

namespace wxBasis {

Configuratie::Configuratie(const wxString& appNaam)
    : wxFileConfig(appNaam, instelling, wxEmptyString, wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, wxConvAuto()),
      pad(wxFileConfig::GetLocalFileName(appNaam)) {
    // The toolkit's own saving removes the old file before it renames the
    // new one into place; this class saves instead.
    DisableAutoSave();
}

Configuratie::~Configuratie() {
    if (!Flush())
        std::fprintf(stderr, "%s\n",
                     static_cast<const char*>(
                         wxString::Format(_("The settings could not be saved (%s); %s was kept "
                                            "as it was."),
                                          reden, pad)
                             .utf8_str()));
}

bool Configuratie::Flush(bool) {
    if (alleenLezen)
        return true;
    wxMemoryOutputStream uit;
    if (!Save(uit, wxConvUTF8)) {
        reden = _("the settings could not be put into words");
        return false;
    }
    std::string tekst(static_cast<size_t>(uit.GetLength()), '\0');
    uit.CopyTo(tekst.data(), tekst.size());
    if (tekst == opgeslagen && wxFileExists(pad))
        return true;
    if (!schrijfAtomisch(pad, tekst.data(), tekst.size(), reden))
        return false;
    opgeslagen = std::move(tekst);
    reden.clear();
    return true;
}

Configuratie* maakConfiguratie(const wxString& appNaam) {
    return new Configuratie(appNaam);
}

} // namespace wxBasis
