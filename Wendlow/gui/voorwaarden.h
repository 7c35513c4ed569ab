#pragma once
// When each control and menu item may be used: one table from identifier to
// a rule over the model (the rules themselves are plain functions of the
// core). While a job runs, only its own control (which cancels it), Exit
// (which waits for it), clearing the panes and the gauge stay usable; a few
// settings ignore jobs.
#include <functional>
#include <map>

#include "model/regels.h"

class Model;
class TaakBeheer;
class wxUpdateUIEvent;

class Voorwaarden {
public:
    Voorwaarden(const Model& model, const TaakBeheer& taken, std::function<bool()> magOpslaan);
    // False for an identifier the table does not know.
    bool pas(wxUpdateUIEvent& event) const;

private:
    struct Voorwaarde {
        std::function<bool(const regels::Toestand&, int id)> regel;
        bool tijdensTaak = false; // keeps its rule while a job runs
    };
    void zet(std::initializer_list<int> ids, bool (*regel)(const regels::Toestand&));

    const Model& model;
    const TaakBeheer& taken;
    std::map<int, Voorwaarde> tabel;
};
