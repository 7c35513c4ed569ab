// Any bytes as a settings file: the model reads what it can, saves, and the
// saved file reads back to the same records.
#include <cstdint>
#include <cstdlib>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "model/model.h"
#include "wxBasis/configuratie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t lengte) {
    static wxInitializer wx;
    static wxLogNull stil;
    wxMemoryInputStream in(data, lengte);
    wxFileConfig config(in, wxBasis::byteGetrouw());
    Model model;
    model.laad(config, instellingen::Standaarden{});
    if (model.deviceConfigLijst().GetCount() == 0)
        std::abort(); // there is always a record
    wxFileConfig uit;
    model.wijzigWaarden([](auto&) {}); // saved even when nothing changed
    model.slaOp(uit);
    // As the program writes the file and reads it again.
    wxMemoryOutputStream bytes;
    uit.Save(bytes, wxBasis::byteGetrouw());
    wxMemoryInputStream terugIn(bytes);
    wxFileConfig terug(terugIn, wxBasis::byteGetrouw());
    Model opnieuw;
    opnieuw.laad(terug, instellingen::Standaarden{});
    if (opnieuw.deviceConfigLijst().GetCount() != model.deviceConfigLijst().GetCount())
        std::abort(); // a save loses no record
    return 0;
}
