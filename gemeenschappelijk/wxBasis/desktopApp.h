#pragma once
// Base of the maker's desktop tools: configuration file, single-instance lock,
// start/stop statistics, a persistent language, the main window's size and an
// About box built from platform information.
#include <wx/app.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/platinfo.h>
#include <wx/snglinst.h>

class DesktopApp : public wxApp {
public:
    explicit DesktopApp(const wxString& appNaam);
    ~DesktopApp() override;
    int OnExit() override;

    void zetHoofdVenster(wxWindow* win);
    void zetHoofdVensterGrootte();
    void bewaarHoofdVensterGrootte() const;
    void zetTaal(wxLanguage nieuweTaal);

    void geefCopyright(const wxString& naam, const wxString& beschrijving, const char* const* logo,
                       const wxString& rechtenRegel, const wxString& versie);
    void geefCopyright(const wxString& naam, const wxString& beschrijving,
                       const wxString& rechtenRegel, const wxString& versie);

    // The process id of another running instance that uses the same
    // settings file, or 0 when there is none.
    long andereInstantie() const;

    wxString geefOS() const;
    wxOperatingSystemId geefOSID() const;
    wxString geefOSNaam(wxOperatingSystemId id) const;
    wxString wxFindAppPath(const wxString& argv0, const wxString& cwd,
                           const wxString& appVariableName);

    wxConfigBase* config;

protected:
    wxLocale* locale;
    int taal;
    wxWindow* hoofdVenster;
    wxSingleInstanceChecker* instantieControle; // shows that one runs for this login
    // Held by the instance that owns the settings file; beside that file, so
    // instances with settings of their own (another HOME) do not meet.
    wxSingleInstanceChecker* instellingenSlot;
    wxString slotBestand; // that lock, holding its owner's pid
    wxPlatformInfo platformInfo;

private:
    void toonOver(const wxString& naam, const wxString& beschrijving, const wxIcon& icoon,
                  const wxString& rechtenRegel, const wxString& versie);
};

// The maker's web address, shown in every About box.
inline const char* const brennikWebAdres = "https://www.brennik.nl";
