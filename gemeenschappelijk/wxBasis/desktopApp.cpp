#include "wxBasis/desktopApp.h"
#include "wxBasis/configuratie.h"
#include "wxBasis/platform.h"

#include <algorithm>
#include <wx/aboutdlg.h>
#include <wx/artprov.h>
#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {
const char* const venstergroep = "/Gebruikersinstellingen/Venster";

// Dates and times are written in fixed ISO forms, whatever the locale.
void schrijfMoment(wxConfigBase* config, const char* datumSleutel, const char* tijdSleutel) {
    const wxDateTime nu = wxDateTime::Now();
    config->Write(datumSleutel, nu.Format("%Y-%m-%d"));
    config->Write(tijdSleutel, nu.Format("%H:%M:%S"));
}
// The instance lock's folder: /tmp, or WENDLOW_LOCK_DIR (a test's own, so
// a window the user has open elsewhere is none of its business).
wxString slotMap() {
    wxString map;
    if (wxGetEnv("WENDLOW_LOCK_DIR", &map) && !map.empty())
        return map;
    return "/tmp";
}
} // namespace

DesktopApp::DesktopApp(const wxString& appNaam)
    : config(wxBasis::maakConfiguratie(appNaam)), locale(new wxLocale), taal(wxLANGUAGE_DEFAULT),
      hoofdVenster(nullptr), instantieControle(new wxSingleInstanceChecker(
                                 appNaam + wxString::Format("-%s", wxGetUserId()), slotMap())),
      instellingenSlot(nullptr), platformInfo(wxPlatformInfo::Get()) {
    const wxFileName instellingen(wxFileConfig::GetLocalFileName(appNaam));
    slotBestand = instellingen.GetFullPath() + ".lock";
    instellingenSlot =
        new wxSingleInstanceChecker(instellingen.GetFullName() + ".lock", instellingen.GetPath());
    wxConfigBase::DontCreateOnDemand();
    wxConfigBase::Set(config);
    schrijfMoment(config, "/Statistiek/StartDatum", "/Statistiek/StartTijd");

    taal = config->ReadLong("/Basisconfiguratie/Taal", wxLocale::GetSystemLanguage());
    if (!locale->Init(taal, wxLOCALE_LOAD_DEFAULT)) {
        wxLogError(_("Could not initialise the Locale for ") + wxLocale::GetLanguageName(taal) +
                   _(", will opt for default English (NZ)"));
        taal = wxLANGUAGE_ENGLISH_NEW_ZEALAND;
    }

    SetAppName(appNaam);
    SetAppDisplayName(appNaam);
    SetVendorName(wxBasis::instelling);
    SetVendorDisplayName(wxBasis::instelling);
}

DesktopApp::~DesktopApp() {
    delete instantieControle;
    config->Write("/Basisconfiguratie/Taal", taal);
    schrijfMoment(config, "/Statistiek/StopDatum", "/Statistiek/StopTijd");
    if (wxConfigBase::Get(false) == config)
        wxConfigBase::Set(nullptr);
    delete locale;
    delete config;           // writes the file if anything changed
    delete instellingenSlot; // only once the settings are written
}

int DesktopApp::OnExit() {
    // The toolkit's own clean-up deletes the registered configuration object
    // before this application object goes; the destructor still writes to it,
    // so it is taken out of the toolkit's hands here.
    if (wxConfigBase::Get(false) == config)
        wxConfigBase::Set(nullptr);
    return 0;
}

void DesktopApp::zetHoofdVenster(wxWindow* win) {
    wxASSERT_MSG(win, "(DesktopApp::zetHoofdVenster) win = NULL");
    hoofdVenster = win;
    zetHoofdVensterGrootte();
    SetTopWindow(win);
}

void DesktopApp::zetHoofdVensterGrootte() {
    config->SetPath(venstergroep);
    const int scherm = wxDisplay::GetFromWindow(hoofdVenster);
    const wxRect werk = wxDisplay(scherm == wxNOT_FOUND ? 0 : scherm).GetClientArea();
    long breedte = 0, hoogte = 0;
    if (config->Read("GrootteX", &breedte) && config->Read("GrootteY", &hoogte) && breedte > 0 &&
        hoogte > 0) {
        // A size kept on a larger screen (or written by hand) is shrunk to
        // this one's work area, frame included: a window taller than the
        // screen hides its menus above the top edge.
        const wxSize rand = hoofdVenster->GetSize() - hoofdVenster->GetClientSize();
        hoofdVenster->SetClientSize(
            static_cast<int>(std::min<long>(breedte, werk.width - rand.x)),
            static_cast<int>(std::min<long>(hoogte, werk.height - rand.y)));
    } else {
        // The first start: as large as the content needs, as far as the
        // screen's work area allows (what is left over scrolls).
        const wxSize nodig = hoofdVenster->GetBestSize();
        hoofdVenster->SetSize(std::min(nodig.x, werk.width), std::min(nodig.y, werk.height));
    }
    // Inside the work area, centred in it.
    const wxSize grootte = hoofdVenster->GetSize();
    hoofdVenster->Move(werk.x + std::max(0, (werk.width - grootte.x) / 2),
                       werk.y + std::max(0, (werk.height - grootte.y) / 2));
}

void DesktopApp::bewaarHoofdVensterGrootte() const {
    const wxSize grootte = hoofdVenster->GetClientSize();
    config->SetPath(venstergroep);
    config->Write("GrootteX", grootte.GetWidth());
    config->Write("GrootteY", grootte.GetHeight());
}

void DesktopApp::zetTaal(wxLanguage nieuweTaal) {
    wxASSERT_MSG(hoofdVenster, "(DesktopApp::zetTaal) win = NULL");
    taal = nieuweTaal;
    wxMessageBox(_("De applicatie moet nu opnieuw opgestart worden om de nieuwe taal te aktiveren"),
                 _("Start de applicatie opnieuw"), wxOK, hoofdVenster);
}

void DesktopApp::toonOver(const wxString& naam, const wxString& beschrijving, const wxIcon& icoon,
                          const wxString& rechtenRegel, const wxString& versie) {
    const wxString platform =
        wxPlatformInfo::GetPortIdName(platformInfo.GetPortId(),
                                      platformInfo.IsUsingUniversalWidgets()) +
        " " + wxPlatformInfo::GetOperatingSystemIdName(platformInfo.GetOperatingSystemId()) + "(" +
        wxPlatformInfo::GetBitnessName(platformInfo.GetBitness()) + ")";
    wxAboutDialogInfo info;
    info.SetIcon(icoon);
    info.SetName(naam);
    info.SetVersion(versie);
    info.SetDescription(platform + "\n" + beschrijving);
    info.SetWebSite(brennikWebAdres, brennikWebAdres);
    info.SetCopyright(rechtenRegel);
    wxAboutBox(info);
}

void DesktopApp::geefCopyright(const wxString& naam, const wxString& beschrijving,
                               const char* const* logo, const wxString& rechtenRegel,
                               const wxString& versie) {
    toonOver(naam, beschrijving, wxIcon(logo), rechtenRegel, versie);
}

void DesktopApp::geefCopyright(const wxString& naam, const wxString& beschrijving,
                               const wxString& rechtenRegel, const wxString& versie) {
    wxIcon icoon;
    icoon.CopyFromBitmap(wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
    toonOver(naam, beschrijving, icoon, rechtenRegel, versie);
}

long DesktopApp::andereInstantie() const {
    if (!instellingenSlot->IsAnotherRunning())
        return 0;
    wxFile slot(slotBestand);
    char tekst[32] = {};
    long pid = 0;
    if (slot.IsOpened() && slot.Read(tekst, sizeof tekst - 1) > 0 &&
        wxString(tekst).Strip(wxString::both).ToLong(&pid) && pid > 0)
        return pid;
    return -1; // running, but the lock does not say which process
}

wxString DesktopApp::geefOS() const {
    return platformInfo.GetOperatingSystemFamilyName();
}

wxOperatingSystemId DesktopApp::geefOSID() const {
    return platformInfo.GetOperatingSystemId();
}

wxString DesktopApp::geefOSNaam(wxOperatingSystemId id) const {
    return wxBasis::osNaam(id);
}

wxString DesktopApp::wxFindAppPath(const wxString& argv0, const wxString& cwd,
                                   const wxString& appVariableName) {
    return wxBasis::vindAppPad(argv0, cwd, appVariableName);
}
