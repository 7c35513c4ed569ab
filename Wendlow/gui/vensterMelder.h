#pragma once
// The reporter of the window's thread: dark green, orange and red lines in
// the log pane (through the active log target, which also writes the log
// file) and the status bar's text.
#include <functional>

#include "probe/melder.h"

class VensterMelder : public Melder {
public:
    using StatusDoel = std::function<void(const wxString&)>;
    explicit VensterMelder(StatusDoel status = {}) : statusDoel(std::move(status)) {}
    void zetStatusDoel(StatusDoel status) { statusDoel = std::move(status); }

    void goed(const wxString& tekst) override;
    void waarschuwing(const wxString& tekst) override;
    void fout(const wxString& tekst) override;
    void bericht(const wxString& tekst) override;
    void status(const wxString& tekst) override;

private:
    StatusDoel statusDoel;
};
