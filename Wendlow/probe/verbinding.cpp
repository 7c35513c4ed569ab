// Connecting to a probe and the target behind it, and what is learnt then.
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"
#include "target/getallen.h"
#include "window/venster.h"

#include <wx/combobox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/tglbtn.h>

// Every probe call goes through here. The library is loaded on first use, or loaded again after a
// failed attempt; a failure is logged with the loader's reason and the environment variable's
// name. File and version are logged only on the call that did the loading, which is found by
// comparing geladen() before and after.
const JLinkApi* JLinkVensterKlasse::jlink() const {
    const bool alGeladen = lader.geladen();
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    if (!api) {
        printFout(wxString::Format(_("The J-Link library could not be loaded (%s). Install the "
                                     "J-Link software or name the library in %s."),
                                   wxString::FromUTF8(fout.c_str()),
                                   JLinkLader::omgevingsVariabele));
        return nullptr;
    }
    if (!alGeladen)
        printGoed(wxString::Format(_("J-Link library %s loaded (version %s)."),
                                   wxString::FromUTF8(lader.bestand().c_str()),
                                   dllVersieTekst(api->JLINKARM_GetDLLVersion())));
    return api;
}

// The connected state is the toggle button's value, not an answer from the probe.
bool JLinkVensterKlasse::verbonden() const {
    return verbindKnop->GetValue();
}

// The menu item flips the toggle itself and then runs the button's handler, which reads the new
// value.
void JLinkVensterKlasse::verbindMenuHandler(wxCommandEvent& event) {
    verbindKnop->SetValue(!verbindKnop->GetValue());
    verbindHandler(event);
}

void JLinkVensterKlasse::verbindHandler(wxCommandEvent&) {
    // An unchecked button means disconnect; Close is called only when the library is already
    // loaded, so disconnecting never loads it.
    if (!verbindKnop->GetValue()) {
        if (lader.geladen())
            jlink()->JLINKARM_Close();
        verbindKnop->SetLabel(_("Connect"));
        printGoed(_("Connection terminated"));
        zetStatus(_("Disconnected from JLink target"));
        targetInfoBoom->DeleteAllItems();
        voortgangsBalk->SetValue(0);
        return;
    }

    // A number longer than 32 bits is no probe's; cut short it would select
    // another one.
    wxString fout;
    const JLinkApi* j = nullptr;
    // j stays null when an oversized serial number cannot be read (its error is printed) or when
    // the library fails to load; the button is then released below.
    if (isTeGrootSerienummer(serialNummerKeuze->GetValue()) &&
        !leesSerienummer(serialNummerKeuze->GetValue(), fout))
        printFout(fout);
    else
        j = jlink();
    if (!j) {
        verbindKnop->SetValue(false);
        verbindKnop->SetLabel(_("Connect"));
        return;
    }
    // A pending library error is cleared and any open connection is closed, so the new probe
    // selection starts from a closed state.
    if (j->JLINKARM_HasError())
        j->JLINKARM_ClrError();
    if (j->JLINKARM_IsConnected() == 1 || j->JLINKARM_IsOpen() == 1)
        j->JLINKARM_Close();

    // Choice index 1 means Ethernet; any other index takes the USB path.
    if (interfaceTypeKeuze->GetSelection() == 1) {
        // The selection answers nothing; whether the probe is there shows
        // at Open, which names the problem in its error text.
        printGoed(_("Ethernet connection procedure initiated"));
        j->JLINKARM_EMU_SelectIPBySN(leesUSBSerialID());
        verbind();
        return;
    }
    printGoed(_("USB connection procedure initiated"));
    // A negative answer means no USB probe with that serial number was found, so the button is
    // released.
    if (j->JLINKARM_EMU_SelectByUSBSN(leesUSBSerialID()) >= 0) {
        verbind();
        return;
    }
    printFout(
        wxString::Format(_("No USB J-Link unit with serial number %u number present on USB bus."),
                         leesUSBSerialID()));
    verbindKnop->SetValue(false);
    verbindKnop->SetLabel(_("Connect"));
}

// Runs the connection steps in this order: Open, device selection, JTAG connect or SWD selection,
// speed, memory map reset, version output, and core identification into the tree. Every failure
// after Open goes through afbreken, which closes the connection and releases the button.
void JLinkVensterKlasse::verbind() {
    const JLinkApi* j = jlink();
    if (!j)
        return;
    auto afbreken = [&] {
        j->JLINKARM_Close();
        verbindKnop->SetValue(false);
        verbindKnop->SetLabel(_("Connect"));
    };

    // Open returns null on success and an error text otherwise; this path also clears the library
    // error before closing.
    if (const char* fout = j->JLINKARM_Open()) {
        printFout(_("Error opening connection to J-Link and the target.\nThe error message is \"") +
                  bibliotheekTekst(fout) + "\"");
        verbindKnop->SetValue(false);
        verbindKnop->SetLabel(_("Connect"));
        printFout(_("Connection setup error"));
        zetStatus(_("JLink target connection wasn't established."));
        j->JLINKARM_ClrError();
        j->JLINKARM_Close();
        return;
    }
    showJLinkInfo();

    const wxString naam = targetKeuze->GetValue();
    // The target name from the combo box is sent as a device= command; any error text from the
    // library ends the attempt.
    if (!JLinkExecCmd("device=" + naam)) {
        printFout(_("Selecting \"") + naam + _("\" as target was not successfull."));
        afbreken();
        return;
    }

    // Index 0 uses JTAG through Connect. Otherwise SWD is used only when the probe lists it among
    // its available interfaces (bit JLINKARM_TIF_SWD) and TIF_Select returns 0; the SWO speeds are
    // cached at that point.
    if (debugInterfaceKeuze->GetSelection() == 0) {
        if (j->JLINKARM_Connect() < 0) {
            printFout(_("NO JTAG connection logic present on the target"));
            zetStatus(_("NO JTAG interface present."));
            afbreken();
            return;
        }
    } else {
        U32 beschikbaar = 0;
        j->JLINKARM_TIF_GetAvailable(&beschikbaar);
        if ((beschikbaar & (1u << JLINKARM_TIF_SWD)) &&
            j->JLINKARM_TIF_Select(JLINKARM_TIF_SWD) == 0) {
            leesSWOInfo();
        } else {
            printFout(_("No SWD interface logic is present on target."));
            zetStatus(_("NO SWD interface present."));
            afbreken();
            return;
        }
    }
    j->JLINKARM_SetInitRegsOnReset(0);
    verbindKnop->SetLabel(_("Disconnect"));
    zetStatus(_("Connected to JLink target"));
    getSetMaxSpeed();

    if (!JLinkExecCmd("Map Reset")) {
        printFout(_("Memory Map Reset on \"") + naam + _("\" was not successfull."));
        afbreken();
        return;
    }
    showDLLInfo();
    showFirmwareInfo();

    // identificeer has to come before the geef calls. The tree is cleared and rebuilt on every
    // connect, so no lines from an earlier target remain.
    coreIdentificatie.identificeer(*j);
    targetInfoBoom->DeleteAllItems();
    const wxTreeItemId wortel = targetInfoBoom->AddRoot(_("ARM processor"));
    printGoed(coreIdentificatie.geefCoreID());
    printGoed(coreIdentificatie.geefChipID());
    targetInfoBoom->AppendItem(wortel, coreIdentificatie.geefCoreNaam());
    targetInfoBoom->AppendItem(wortel, coreIdentificatie.geefChipID());
    // STM32 adds the family and unique-ID lines, the values 1 and 2 add nothing, and any other
    // value, Onbekend included, adds the unknown-device line.
    switch (coreIdentificatie.geefFamilie()) {
    case JLinkCoreIdentificatie::STM32:
        targetInfoBoom->AppendItem(wortel, coreIdentificatie.geefSTM32IDentificatie());
        targetInfoBoom->AppendItem(wortel, coreIdentificatie.geefSTM32UniqueID());
        break;
    case 1:
    case 2:
        break;
    default:
        targetInfoBoom->AppendItem(wortel, _("Unknown ARM device."));
        break;
    }
    targetInfoBoom->AppendItem(wortel, coreIdentificatie.geefCoreSpanning());
    targetInfoBoom->ExpandAll();
}

void JLinkVensterKlasse::showJLinkInfo() const {
    // The buffer starts zeroed and its last byte is forced to a terminator, so a name that fills
    // the buffer still ends inside it.
    char naam[256] = {};
    jlink()->JLINKARM_EMU_GetProductName(naam, sizeof naam);
    naam[sizeof naam - 1] = '\0';
    printGoed(_("Debugger : ") + bibliotheekTekst(naam));
}

// The library writes any error text into fout, and an empty text means success. The 24-byte buffer
// with a forced terminator keeps at most 23 characters of that text.
bool JLinkVensterKlasse::JLinkExecCmd(const wxString& opdracht) const {
    const wxScopedCharBuffer tekst = opdracht.mb_str(wxConvLibc);
    char fout[24] = {};
    // A text the C library cannot convert is sent as an empty command.
    jlink()->JLINKARM_ExecCommand(tekst.length() > 0 ? tekst.data() : "", fout, sizeof fout);
    fout[sizeof fout - 1] = '\0';
    if (fout[0] == '\0')
        return true;
    printFout(_("Execution of Cmd String resulted in errors."));
    printFout(bibliotheekTekst(fout));
    return false;
}

void JLinkVensterKlasse::showDLLInfo() const {
    const JLinkApi* j = jlink();
    printGoed(wxString::Format(_("DLL version %s, compiled %s"),
                               dllVersieTekst(j->JLINKARM_GetDLLVersion()),
                               bibliotheekTekst(j->JLINKARM_GetCompileDateTime())));
}

void JLinkVensterKlasse::showFirmwareInfo() const {
    const JLinkApi* j = jlink();
    char firmware[256] = {};
    j->JLINKARM_GetFirmwareString(firmware, sizeof firmware);
    firmware[sizeof firmware - 1] = '\0';
    // An empty firmware string gives a warning and skips the hardware line; the hardware version
    // is printed only when it is positive.
    if (firmware[0] == '\0') {
        printWaarschuwing(_("Unable to retrieve firmware info !"));
        return;
    }
    printGoed(_("Firmware: ") + bibliotheekTekst(firmware));
    const int hardware = j->JLINKARM_GetHardwareVersion();
    if (hardware > 0)
        printGoed(_("Hardware: ") + hardwareVersieTekst(static_cast<uint32_t>(hardware)));
}
