/*
 * Implements the shared session pieces: loading the library with its single loaded line, running
 * library commands, the selected device's record, and the number formats of the log lines.
 */
#include "probe/sessieBasis.h"

#include <iterator>
#include <wx/intl.h>

#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"
#include "wxBasis/configuratie.h"

const JLinkApi* SessieBasis::bibliotheek() {
    // Taken before laad(), so the loaded line comes only from the call that actually loads. A
    // failed load is tried and said again at each call, and its line is kept for
    // zonderBibliotheek().
    const bool alGeladen = lader.geladen();
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    if (!api) {
        laadFout =
            wxString::Format(_("The J-Link library could not be loaded (%s). Install the "
                               "J-Link software or name the library in %s."),
                             wxString::FromUTF8(fout.c_str()), JLinkLader::omgevingsVariabele);
        melder.fout(laadFout);
        return nullptr;
    }
    if (!alGeladen)
        melder.goed(wxString::Format(_("J-Link library %s loaded (version %s)."),
                                     wxString::FromUTF8(lader.bestand().c_str()),
                                     dllVersieTekst(api->JLINKARM_GetDLLVersion())));
    return api;
}

const JLinkApi& SessieBasis::api() {
    std::string geenFout; // only called once the library is loaded
    // Precondition: bibliotheek() has returned non-null, so laad() hands back the loaded library.
    return *lader.laad(geenFout);
}

bool SessieBasis::voerOpdrachtUit(const wxString& opdracht) {
    // As the bytes it came as: a device name from the settings file that is
    // no UTF-8 reaches the library as it was stored.
    const wxScopedCharBuffer tekst = opdracht.mb_str(wxBasis::byteGetrouw());
    // A non-empty command that converts to no bytes is refused before it reaches the library.
    if (!opdracht.empty() && tekst.length() == 0) {
        melder.fout(_("Execution of Cmd String resulted in errors."));
        return false;
    }
    // Room for the library's whole text: it writes at most what it is given.
    char fout[256] = {};
    api().JLINKARM_ExecCommand(tekst.length() > 0 ? tekst.data() : "", fout, sizeof fout);
    // Terminated by hand in case the library fills all 256 bytes; an empty text means success.
    fout[sizeof fout - 1] = '\0';
    if (fout[0] == '\0')
        return true;
    melder.fout(_("Execution of Cmd String resulted in errors."));
    melder.fout(bibliotheekTekst(fout));
    return false;
}

std::optional<JLINKARM_DEVICE_INFO> SessieBasis::deviceInfo() {
    const JLinkApi* j = bibliotheek();
    const int index = j ? j->JLINKARM_DEVICE_GetIndex(nullptr) : -1;
    if (index < 0)
        return std::nullopt;
    JLINKARM_DEVICE_INFO info = {};
    // Set before the call to tell the library how large a record it may fill.
    info.SizeOfStruct = sizeof info;
    j->JLINKARM_DEVICE_GetInfo(index, &info);
    return info;
}

wxString duurTekst(double seconden) {
    // Truncated to whole milliseconds: 1.2349 s gives 1234 ms, shown as "1.234".
    const long ms = static_cast<long>(seconden * 1000.0);
    return wxString::Format("%ld.%03ld", ms / 1000, ms % 1000);
}

wxString kBytesTekst(uint64_t bytes) {
    // 5222 bytes are 5.0996 KiB, shown as "5.10".
    return wxString::Format("%.2f", static_cast<double>(bytes) / 1024.0);
}
