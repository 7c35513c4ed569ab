#pragma once
// The Settings menu: where the vendor's tools, the toolchain and DDD are,
// the tools' niceness and verifying after a write. The locations are
// checked at start and whenever one is chosen.
#include <wx/filename.h>

class Melder;
class Model;
class wxCommandEvent;
class wxWindow;

class GereedschapInstellingen {
public:
    GereedschapInstellingen(wxWindow* ouder, Model& model, Melder& melder);

    // At start: a line per location saying whether it is known.
    void controleerGereedschap();

    void kiesSeggerDirHandler(wxCommandEvent& event);
    void kiesARMDirHandler(wxCommandEvent& event);
    void kiesDDDHandler(wxCommandEvent& event);
    void nicenessHandler(wxCommandEvent& event);
    void verifieerNaSchrijvenHandler(wxCommandEvent& event);

    // The second halves of the dialog handlers: what happens with a choice.
    void seggerDirGekozen(const wxString& map);
    void armDirGekozen(const wxString& map);
    void dddGekozen(const wxString& bestand);

private:
    wxWindow* ouder;
    Model& model;
    Melder& melder;
    wxFileName laatsteMap;
};
