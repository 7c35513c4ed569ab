#pragma once
// What the panels of the main window share: the model, the job controller
// and the reporter, model and job listeners that end with the panel, and the
// labelled groups the window is laid out in.
#include <functional>
#include <vector>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "gui/omgeving.h"
#include "jobs/taakBeheer.h"
#include "model/model.h"

class wxCheckBox;
class wxSpinCtrl;

class Paneel : public wxPanel {
public:
    Paneel(wxWindow* ouder, Omgeving& omgeving);
    ~Paneel() override;

protected:
    Model& model() const { return omgeving.model; }
    TaakBeheer& taken() const { return omgeving.taken; }
    Melder& melder() const { return omgeving.melder; }
    // Told of every change of the model while the panel lives.
    void luister(std::function<void(Model::Wijziging)> luisteraar);
    // Told of jobs starting and ending, and of their progress, while the
    // panel lives.
    void luisterNaarTaken(TaakLuisteraar luisteraar);
    wxStaticBoxSizer* groep(const wxString& label, int richting);
    static constexpr int rand = 2;
    // A control that shows a setting and changes it: filled from the model
    // now and whenever the settings change, and every edit goes into it.
    void koppel(wxCheckBox* vakje, bool instellingen::ConfiguratieWaarden::*veld);
    void koppel(wxSpinCtrl* invoer, int instellingen::ConfiguratieWaarden::*veld);

private:
    void toonGekoppeld() const;

    Omgeving& omgeving;
    std::vector<int> luisteraars;
    std::vector<int> taakLuisteraars;
    std::vector<std::function<void()>> gekoppeld; // each fills one control from the model
};
