/*
 * Sets the application and vendor names and owns an uninitialised wxLocale, deleted with the
 * application.
 */
#include "wxBasis/consoleApp.h"
#include "wxBasis/configuratie.h"

ConsoleApp::ConsoleApp(const wxString& appNaam) : locale(new wxLocale) {
    SetAppName(appNaam);
    SetVendorName(wxBasis::instelling);
}

ConsoleApp::~ConsoleApp() {
    delete locale;
}

int ConsoleApp::OnExit() {
    return 0;
}
