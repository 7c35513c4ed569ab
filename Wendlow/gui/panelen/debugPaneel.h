#pragma once
// "J-Link GDB Server": the vendor's GDB server with its port and options,
// the two TCP clients on its SWO ports that fill the SWO pages, and DDD
// beside it.
#include <wx/socket.h>

#include "gui/panelen/gereedschap.h"
#include "gui/panelen/paneel.h"
#include "gui/panelen/swoPaginas.h"
#include "stroom/regelStroom.h"

class RegelPaneel;
class wxCheckBox;
class wxDataViewEvent;
class wxProcessEvent;
class wxSpinCtrl;
class wxStaticText;
class wxToggleButton;

class DebugPaneel : public Paneel {
public:
    DebugPaneel(wxWindow* ouder, Omgeving& omgeving, ProcesPomp& pomp, SwoPaginas paginas);
    ~DebugPaneel() override;

    void startStopGDBHandler(wxCommandEvent& event);
    void startGDBSwoHandler(wxCommandEvent& event);
    void startStopDDDHandler(wxCommandEvent& event);
    void onGDBServerProcessTerm(wxProcessEvent& event);
    void onDDDProcessTerm(wxProcessEvent& event);
    void gdbFormattedSwoSocketHandler(wxSocketEvent& event);
    void gdbRawSwoSocketHandler(wxSocketEvent& event);
    // A line on what the raw trace held: packets, syncs, overflows, errors.
    void logSwoSamenvatting();
    bool swoClientsVerbonden() const { return gdbFormattedSwoClient || gdbRawSwoClient; }
    bool dddLoopt() const { return ddd.loopt(); }
    const ProcesPomp& procesPomp() const { return pomp; }

private:
    // The server's output into the log pane; DDD's is dropped so it never
    // waits on a full pipe. At idle time and on the polling timer.
    void gdbServerSTDIOHandler();
    void sluitSwoClients();
    // What belongs to one SWO client besides its socket.
    struct SwoStroom {
        RegelStroom tekst;            // the formatted port (the raw port's goes to the spoor)
        bool verbondenGemeld = false; // data may arrive before "connected"
    };
    void swoSocketGebeurtenis(wxSocketEvent& event, wxSocketClient*& client, RegelPaneel* venster,
                              int poort, SwoStroom& stroom, bool formatted);
    void swoRauwMenu(wxDataViewEvent& event);
    void zetSwoKnop(bool aan);

    wxStaticText* poortLabel;
    wxSpinCtrl* gdbPoortInvoer;
    wxCheckBox* gdbLocalhostKeuze;
    wxCheckBox* gdbStartHaltKeuze;
    wxCheckBox* gdbVerifyKeuze;
    wxCheckBox* gdbSilentKeuze;
    wxCheckBox* gdbSingleRunKeuze;
    wxToggleButton* gdbServerKnop;
    wxToggleButton* gdbSwoClientKnop;
    wxToggleButton* dddKnop;

    SwoPaginas paginas;
    ProcesPomp& pomp;
    std::unique_ptr<ProcesPomp::Aansluiting> aansluiting;
    Gereedschap gdbServer, ddd;
    wxSocketClient* gdbRawSwoClient = nullptr;
    wxSocketClient* gdbFormattedSwoClient = nullptr;
    SwoStroom swoFormattedStroom, swoRauwStroom;
};
