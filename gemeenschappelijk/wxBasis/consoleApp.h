#pragma once
// Base for the maker's console tools: application identity and an owned,
// uninitialised locale.
#include <wx/app.h>
#include <wx/intl.h>

class ConsoleApp : public wxAppConsole {
public:
    explicit ConsoleApp(const wxString& appNaam);
    ~ConsoleApp() override;
    int OnExit() override;

protected:
    wxLocale* locale;
};
