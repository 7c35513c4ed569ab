/*
 * Implements the shared panel base. Model and job listeners are registered through the
 * environment, and their numbers are kept so the destructor can unregister them. Check boxes and
 * spin controls are bound both ways to fields of the configuration values. Each bound control gets
 * a fill function in `gekoppeld`. The first binding also adds one settings listener that reruns
 * every fill function, so the controls follow the model after any settings change.
 */
#include "gui/panelen/paneel.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

Paneel::Paneel(wxWindow* ouder, Omgeving& omgeving) : wxPanel(ouder), omgeving(omgeving) {}

Paneel::~Paneel() {
    // Unregistering by number stops model and job callbacks, which capture `this`, from reaching a
    // panel that is gone.
    for (int nummer : luisteraars)
        omgeving.model.vergeet(nummer);
    for (int nummer : taakLuisteraars)
        omgeving.taken.vergeet(nummer);
}

void Paneel::luisterNaarTaken(TaakLuisteraar luisteraar) {
    taakLuisteraars.push_back(omgeving.taken.luister(std::move(luisteraar)));
}

void Paneel::luister(std::function<void(Model::Wijziging)> luisteraar) {
    luisteraars.push_back(omgeving.model.luister(std::move(luisteraar)));
}

wxStaticBoxSizer* Paneel::groep(const wxString& label, int richting) {
    return new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, label), richting);
}

void Paneel::toonGekoppeld() const {
    for (const auto& toon : gekoppeld)
        toon();
}

void Paneel::koppel(wxCheckBox* vakje, bool instellingen::ConfiguratieWaarden::*veld) {
    // Only the first binding adds the settings listener. Later bindings join the same list, so one
    // change refreshes each bound control once.
    if (gekoppeld.empty())
        luister([this](Model::Wijziging w) {
            if (w == Model::Wijziging::Instellingen)
                toonGekoppeld();
        });
    gekoppeld.push_back([this, vakje, veld] { vakje->SetValue(model().waarden().*veld); });
    // Fills the new control from the current value at once, not only on the next change.
    gekoppeld.back()();
    vakje->Bind(wxEVT_CHECKBOX, [this, vakje, veld](wxCommandEvent&) {
        const bool aan = vakje->GetValue();
        model().wijzigWaarden([veld, aan](auto& w) { w.*veld = aan; });
    });
}

void Paneel::koppel(wxSpinCtrl* invoer, int instellingen::ConfiguratieWaarden::*veld) {
    if (gekoppeld.empty())
        luister([this](Model::Wijziging w) {
            if (w == Model::Wijziging::Instellingen)
                toonGekoppeld();
        });
    gekoppeld.push_back([this, invoer, veld] {
        // Setting the value only when it differs leaves a spin control that already shows the
        // model's value untouched.
        if (invoer->GetValue() != model().waarden().*veld)
            invoer->SetValue(model().waarden().*veld);
    });
    gekoppeld.back()();
    // The value counts once it is taken (Enter, leaving the field, the
    // arrows); text events come also while the value is being set.
    invoer->Bind(wxEVT_SPINCTRL, [this, invoer, veld](wxSpinEvent&) {
        const int waarde = invoer->GetValue();
        // Comparing first means an unchanged value makes no settings change, and so no refresh of
        // every bound control.
        if (waarde != model().waarden().*veld)
            model().wijzigWaarden([veld, waarde](auto& w) { w.*veld = waarde; });
    });
}
