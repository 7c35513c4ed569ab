/*
 * Keeps the per-user settings in wxFileConfig with a UTF-8 conversion that carries invalid bytes
 * through unchanged. The constructor reads the file while a log counter notes complaints, keeps
 * the raw bytes read and turns the toolkit's own saving off. Flush renders the whole configuration
 * into memory, skips the write when that text matches the last one written and the file still
 * exists, and otherwise writes it atomically, first copying the original bytes to a backup if the
 * read had errors. The destructor flushes once more and reports a failure on standard error.
 */
#include "wxBasis/configuratie.h"
#include "wxBasis/veiligBestand.h"

#include <cstdio>
#include <memory>
#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/mstream.h>

namespace wxBasis {

// A function-local static built on the first call, so reading and saving share one conversion
// object and one byte mapping.
wxMBConv& byteGetrouw() {
    static wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}

bool bevatGeenUtf8(const wxString& tekst) {
    // Where wxMBConvUTF8 puts a byte that is no UTF-8.
    const wxUint32 begin = 0x100000, einde = begin + 0x100;
    for (wxUniChar c : tekst)
        if (c.GetValue() >= begin && c.GetValue() < einde)
            return true;
    return false;
}

namespace {
// Reads the file whole in 4096-byte blocks; a file that cannot be opened gives an empty string,
// the same as an empty file.
std::string leesRuw(const wxString& pad) {
    std::string tekst;
    if (std::FILE* f = std::fopen(pad.fn_str(), "rb")) {
        char blok[4096];
        for (size_t n; (n = std::fread(blok, 1, sizeof blok, f)) > 0;)
            tekst.append(blok, n);
        std::fclose(f);
    }
    return tekst;
}
} // namespace

Configuratie::Configuratie(const wxString& appNaam)
    : Configuratie(appNaam, std::make_unique<KlachtenTeller>()) {}

// The members are set in declaration order, pad before oorspronkelijk, so leesRuw already gets the
// path; the counter, as an argument, outlives the base constructor's read.
Configuratie::Configuratie(const wxString& appNaam, std::unique_ptr<wxLogChain> teller)
    : wxFileConfig(appNaam, instelling, wxEmptyString, wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE, byteGetrouw()),
      pad(wxFileConfig::GetLocalFileName(appNaam)), oorspronkelijk(leesRuw(pad)) {
    // The public constructor always passes a KlachtenTeller, which this cast relies on.
    hadFouten = static_cast<KlachtenTeller*>(teller.get())->aantal > 0;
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
    if (!Save(uit, byteGetrouw())) {
        reden = _("the settings could not be put into words");
        return false;
    }
    // Save went to memory; the bytes are copied out so they can be compared with the last text
    // written.
    std::string tekst(static_cast<size_t>(uit.GetLength()), '\0');
    uit.CopyTo(tekst.data(), tekst.size());
    // An unchanged text is still written when the file has disappeared since the last save.
    if (tekst == opgeslagen && wxFileExists(pad))
        return true;
    if (hadFouten && !oorspronkelijk.empty()) {
        const wxString reserve = reserveBestand();
        // A failed backup stops the save, leaving the original file untouched; hadFouten is
        // cleared only after success, so the backup is tried once more next time.
        if (!schrijfAtomisch(reserve, oorspronkelijk.data(), oorspronkelijk.size(), reden))
            return false;
        wxLogWarning(_("The settings file %s had errors: the old file was kept as %s."), pad,
                     reserve);
        hadFouten = false;
    }
    if (!schrijfAtomisch(pad, tekst.data(), tekst.size(), reden))
        return false;
    // opgeslagen changes only after a successful write, so a failed save is retried in full on the
    // next Flush.
    opgeslagen = std::move(tekst);
    reden.clear();
    return true;
}

// The caller owns the returned object and must delete it.
Configuratie* maakConfiguratie(const wxString& appNaam) {
    return new Configuratie(appNaam);
}

} // namespace wxBasis
