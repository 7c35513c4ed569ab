#pragma once
// The output pages: the log (with the GDB server's output), the target
// information learnt when connecting, and the formatted and raw SWO trace.
// While it lives, the log page's sink is the program's log target.
#include <memory>
#include <wx/notebook.h>

#include "gui/panelen/rauwSpoor.h"
#include "gui/panelen/swoPaginas.h"

class LogVensterDoel;
class wxLog;
class Melder;
class Model;
class wxDataViewEvent;
class wxDataViewTreeCtrl;
class wxTextCtrl;

class UitvoerNotebook : public wxNotebook {
public:
    UitvoerNotebook(wxWindow* ouder, Model& model, Melder& melder);
    ~UitvoerNotebook() override;

    // Records logged from now on go to the log page and the log file.
    void startLog();
    // The log target from before startLog() is active again.
    void stopLog();
    LogVensterDoel* logDoel() const { return doel; }
    // Shows the lines that wait for the log pane's next insert at once.
    void toonLog();

    SwoPaginas swoPaginas() { return {swoFormattedVenster, swoRauwVenster, rauwSpoor.get()}; }
    wxTextCtrl* logPaneel() const { return logVenster; }
    // The target tree as indented text, as "Copy" puts it on the clipboard.
    wxString targetInfoTekst() const;
    void kopieerTargetInfo();

    void clearLogWindowsHandler(wxCommandEvent& event);
    void copySWOHandler(wxCommandEvent& event);
    void saveSWOHandler(wxCommandEvent& event);
    void swoBestandGekozen(const wxString& pad);

private:
    void toonTargetInfo();
    void targetInfoMenu(wxDataViewEvent& event);

    Model& model;
    Melder& melder;
    int luisteraar = 0;
    wxTextCtrl* logVenster;
    wxDataViewTreeCtrl* targetInfoBoom;
    RegelPaneel* swoFormattedVenster;
    RegelPaneel* swoRauwVenster;
    std::unique_ptr<RauwSpoor> rauwSpoor;
    LogVensterDoel* doel = nullptr; // owned by the toolkit's logging while active
    wxLog* oudeLogTarget = nullptr;
};
