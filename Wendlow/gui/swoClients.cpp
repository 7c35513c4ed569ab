// The two TCP clients on the GDB server's SWO ports, and copying or saving
// the formatted trace.
#include "gui/ids.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/venster.h"
#include "wxBasis/veiligBestand.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

namespace {
// At most this much is taken per notification, in reads of up to 64 KiB, so a
// flood of trace cannot freeze the window; the rest raises the next
// notification.
const size_t maximumPerMelding = 32 * 1024;
} // namespace

// Closes both SWO sockets and resets both streams. Turning notification off before Destroy stops
// further events for the socket.
void JLinkVensterKlasse::sluitSwoClients() {
    // Loops over the addresses of the two members, so each one can be set to nullptr in place; the
    // socket handler ignores a null client.
    for (wxSocketClient** client : {&gdbFormattedSwoClient, &gdbRawSwoClient}) {
        if (*client) {
            (*client)->Notify(false);
            (*client)->Destroy();
            *client = nullptr;
        }
    }
    // Resetting the streams drops partial lines, decoder state, the ITM mask and the connected
    // flag.
    swoFormattedStroom = SwoStroom{};
    swoRauwStroom = SwoStroom{};
}

void JLinkVensterKlasse::startGDBSwoHandler(wxCommandEvent&) {
    // Whether the formatted client exists decides if the button stops or starts. Stopping writes a
    // disconnect line in both panes.
    if (gdbFormattedSwoClient) {
        sluitSwoClients();
        gdbSwoClientKnop->SetValue(false);
        gdbSwoClientKnop->SetLabel(_("Start GDB SWO Client"));
        swoFormattedVenster->AppendText(
            wxString::Format(_("GDB server SWO Formatted Client was disconnected from port %d\n"),
                             swoFormattedPoortInvoer->GetValue()));
        swoRauwVenster->AppendText(
            wxString::Format(_("GDB server SWO Raw Client was disconnected from port %d\n"),
                             swoRauwPoortInvoer->GetValue()));
        return;
    }
    // A raw client left over from a session whose formatted partner was lost.
    sluitSwoClients();
    // The mask is set after sluitSwoClients because that call resets swoRauwStroom, and with it
    // the mask.
    swoRauwStroom.itm.zetMasker(leesSWOMaskBits());
    // Builds a non-blocking client that sends input, connection and loss events to this window
    // under the given id. Connect with false does not wait; success arrives later as
    // wxSOCKET_CONNECTION.
    auto verbind = [this](int id, int poort) {
        wxIPV4address adres;
        adres.Hostname("localhost");
        adres.Service(static_cast<unsigned short>(poort));
        auto* client = new wxSocketClient(wxSOCKET_NOWAIT);
        client->SetEventHandler(*this, id);
        client->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_CONNECTION_FLAG | wxSOCKET_LOST_FLAG);
        client->Notify(true);
        client->Connect(adres, false);
        return client;
    };
    gdbFormattedSwoClient = verbind(ID_SWO_FORMATTED_SOCKET, swoFormattedPoortInvoer->GetValue());
    gdbRawSwoClient = verbind(ID_SWO_RAUW_SOCKET, swoRauwPoortInvoer->GetValue());
    gdbSwoClientKnop->SetValue(true);
    gdbSwoClientKnop->SetLabel(_("Stop GDB SWO Client"));
}

// Shared by both ports. client refers to the member itself, so setting it to nullptr here also
// ends the session for later queued events.
void JLinkVensterKlasse::swoSocketGebeurtenis(wxSocketEvent& event, wxSocketClient*& client,
                                              RegelPaneel* venster, wxSpinCtrl* poortInvoer,
                                              SwoStroom& stroom, bool formatted) {
    wxSocketBase* socket = event.GetSocket();
    // Events of a client that was already closed may still be queued.
    if (!client || socket != client)
        return;
    // The formatted port carries text, the raw port the ITM packets of the
    // wire, decoded into lines per stimulus port.
    auto leesWatKlaarStaat = [&] {
        // Reads in 64 KiB chunks until a read returns nothing or the total reaches
        // maximumPerMelding. One read can pass the cap: 40 KiB waiting is taken in a single read,
        // then the loop stops.
        std::vector<wxString> regels;
        std::vector<char> buffer(64 * 1024);
        size_t gelezen = 0;
        while (gelezen < maximumPerMelding) {
            socket->Read(buffer.data(), buffer.size());
            const size_t n = socket->LastCount();
            // On this non-blocking socket, a count of 0 means nothing more is waiting now.
            if (n == 0)
                break;
            gelezen += n;
            // The decoders keep partial lines and packets in stroom between calls, so data split
            // across reads still gives whole lines.
            if (formatted)
                stroom.tekst.voegToe(buffer.data(), n, regels);
            else
                stroom.itm.voegToe(reinterpret_cast<const uint8_t*>(buffer.data()), n, regels);
        }
        venster->voegRegelsToe(regels);
    };
    // The connected line comes first, also when data overtakes its event.
    auto meldVerbonden = [&] {
        // Reported once per session; the flag is cleared again when the connection is lost.
        if (stroom.verbondenGemeld)
            return;
        stroom.verbondenGemeld = true;
        venster->AppendText(wxString::Format(
            formatted ? _("GDB server SWO Formatted Client is connected on port %d\n")
                      : _("GDB server SWO Raw Client is connected on port %d\n"),
            poortInvoer->GetValue()));
    };
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
        wxLogDebug(formatted ? "GDB server SWO Client formatted data was received."
                             : "GDB server SWO Raw Client data was received.");
        meldVerbonden();
        leesWatKlaarStaat();
        break;
    case wxSOCKET_CONNECTION:
        meldVerbonden();
        break;
    case wxSOCKET_LOST:
        // The end of the trace may still be waiting to be read.
        leesWatKlaarStaat();
        // rest() holds the unfinished last text line, which is shown as a line of its own so it is
        // not lost.
        if (const wxString rest = stroom.tekst.rest(); !rest.empty())
            venster->voegRegelsToe({rest});
        venster->AppendText(wxString::Format(
            formatted ? _("GDB server SWO Formatted Client was disconnected from port %d\n")
                      : _("GDB server SWO Raw Client was disconnected from port %d\n"),
            poortInvoer->GetValue()));
        client->Notify(false);
        client->Destroy();
        client = nullptr;
        // Only the text decoder and the flag are reset here. stroom.itm keeps its state, so the
        // trace summary still covers the ended session until the next start.
        stroom.tekst = RegelStroom{};
        stroom.verbondenGemeld = false;
        // The loss of either port resets the button. The next press checks gdbFormattedSwoClient
        // to decide between stopping and starting.
        gdbSwoClientKnop->SetLabel(_("Start GDB SWO Client"));
        gdbSwoClientKnop->SetValue(false);
        break;
    default:
        printFout(_("Unknown socket event in SWO Socket interface"));
        break;
    }
}

void JLinkVensterKlasse::gdbFormattedSwoSocketHandler(wxSocketEvent& event) {
    swoSocketGebeurtenis(event, gdbFormattedSwoClient, swoFormattedVenster, swoFormattedPoortInvoer,
                         swoFormattedStroom, true);
}

void JLinkVensterKlasse::gdbRawSwoSocketHandler(wxSocketEvent& event) {
    swoSocketGebeurtenis(event, gdbRawSwoClient, swoRauwVenster, swoRauwPoortInvoer, swoRauwStroom,
                         false);
}

void JLinkVensterKlasse::copySWOHandler(wxCommandEvent&) {
    // The clipboard must be opened before SetData and closed afterwards. SetData takes ownership
    // of the data object.
    if (!wxTheClipboard->Open()) {
        printFout(_("Cannot open the clipboard"));
        return;
    }
    // Only the formatted pane is copied.
    wxTheClipboard->SetData(new wxTextDataObject(swoFormattedVenster->GetValue()));
    wxTheClipboard->Close();
    printGoed(_("ITM Trace output copied to the copy buffer."));
}

void JLinkVensterKlasse::saveSWOHandler(wxCommandEvent&) {
    wxFileDialog dialoog(this, _("Please enter the name of the file for saving the SWO output to"),
                         wxFileName(SWOBestandDir).GetPath(), wxEmptyString,
                         "Text files (*.txt)|*.txt", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialoog.ShowModal() == wxID_OK)
        swoBestandGekozen(dialoog.GetPath());
}

void JLinkVensterKlasse::swoBestandGekozen(const wxString& pad) {
    // The path is remembered even when the write fails, so the next save dialog opens in its
    // folder.
    SWOBestandDir = pad;
    const wxString inhoud = swoFormattedVenster->GetValue();
    const wxScopedCharBuffer tekst = inhoud.utf8_str(); // lives as long as `inhoud`
    wxString reden;
    // The text is written as UTF-8. On failure, reason holds why, and the message tells the user
    // the file was left as it was.
    if (!wxBasis::schrijfAtomisch(pad, tekst.data(), tekst.length(), reden))
        printFout(_("The SWO output could not be written to ") + pad + " (" + reden +
                  _("); the file was left as it was."));
}

// The raw pane's context menu: what the trace held besides its text.
void JLinkVensterKlasse::swoRauwMenu(wxDataViewEvent&) {
    // The menu lives on the stack because PopupMenu returns only after the menu is dismissed, and
    // the bound handler has run by then.
    wxMenu menu;
    menu.Append(ID_SWO_SAMENVATTING, _("Log trace summary"));
    menu.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { logSwoSamenvatting(); }, ID_SWO_SAMENVATTING);
    swoRauwVenster->PopupMenu(&menu);
}

void JLinkVensterKlasse::logSwoSamenvatting() {
    printGoed(swoRauwStroom.itm.samenvatting());
}
