#pragma once
// The window's side of the enabling rules: which action each control and
// menu item carries out (the rules themselves are the core's, over the
// model and the job that runs), and which control stands for a job's
// action (it reads "Cancel" while the job runs).
#include <functional>
#include <map>
#include <wx/string.h>

#include "model/regels.h"

class Model;
class TaakBeheer;
class wxUpdateUIEvent;

class Voorwaarden {
public:
    Voorwaarden(const Model& model, const TaakBeheer& taken, std::function<bool()> magOpslaan);
    // False for an identifier the table does not know.
    bool pas(wxUpdateUIEvent& event) const;
    // Why the control or menu item cannot act now ("Disconnect first.");
    // empty when it can, or the table does not know it.
    wxString waaromNiet(int id) const;
    // The control that carries out the action, 0 for none.
    static int knopVoor(Actie actie);

private:
    const Model& model;
    const TaakBeheer& taken;
    std::function<bool()> magOpslaan;
    std::map<int, Actie> tabel;
};
