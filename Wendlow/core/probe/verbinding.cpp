/*
 * Connects to one probe and its target as a fixed chain of member steps that share the options,
 * the progress and the record being filled. verbind() runs the steps in order and stops at the
 * first failure. The lock in slot is taken before the library selects the probe, and it is
 * released when connecting ends unconnected or verbreek() is called. geopend records whether Open
 * succeeded, so the failure path knows whether to close. The file also lists probes and updates a
 * probe's firmware.
 */
#include "probe/verbinding.h"

#include <wx/intl.h>

#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"

Uitkomst<Verbinding::Verbonden> Verbinding::verbind(const Opties& o, Voortgang& voortgang) {
    using U = Uitkomst<Verbonden>;
    if (!basis.bibliotheek())
        return basis.zonderBibliotheek<Verbonden>();
    // The order matters: the serial number must be known before the lock is taken, and the lock
    // must be held before the library selects the probe. The later steps work on the connection
    // that open() made.
    static constexpr Stap stappen[] = {&Verbinding::bepaalSerie, &Verbinding::neemProbe,
                                       &Verbinding::kiesProbe,   &Verbinding::open,
                                       &Verbinding::kiesDevice,  &Verbinding::kiesInterface,
                                       &Verbinding::zetSnelheid, &Verbinding::zetGeheugenKaartTerug,
                                       &Verbinding::toonVersies, &Verbinding::identificeer};
    Verbonden uit;
    for (const Stap stap : stappen) {
        // Once the probe is open, a cancel seen after a successful step turns it into a cancelled
        // result, except after identificeer: a connection that is already complete is kept.
        auto u = (this->*stap)(o, voortgang, uit);
        // Asked between the steps once the probe is open.
        if (u && geopend && voortgang.geannuleerd() && stap != &Verbinding::identificeer) {
            basis.melder.waarschuwing(_("Connecting was cancelled."));
            u = Uitkomst<Leeg>::geannuleerd();
        }
        if (u)
            continue;
        // Only open() sets geopend, so a failure in an earlier step releases the lock without
        // closing anything.
        if (geopend)
            basis.api().JLINKARM_Close();
        geopend = false;
        // The probe stays ours only when this ends connected.
        slot.laatLos();
        return U::zoals(u);
    }
    // Recorded only on success, so a failed connect leaves the name of the last good connection.
    basis.device = o.device;
    return U::gedaan(std::move(uit));
}

// Serial number 0 names the first probe on the interface: the lock must be
// the one that probe's own number takes, or two names of one probe would
// let two programs on it.
Uitkomst<Leeg> Verbinding::bepaalSerie(const Opties& o, Voortgang&, Verbonden& uit) {
    // Stays 0 when the list finds no probe, and the lock file is then named after 0.
    uit.serie = o.serie;
    if (o.serie != 0)
        return {};
    const JLinkApi& j = basis.api();
    JLINKARM_EMU_CONNECT_INFO eerste{};
    if (j.JLINKARM_EMU_GetList(o.ethernet ? JLINKARM_HOSTIF_IP : JLINKARM_HOSTIF_USB, &eerste, 1) >
        0)
        uit.serie = eerste.SerialNumber;
    return {};
}

// Another Wendlow on the same probe would undo what this one writes.
Uitkomst<Leeg> Verbinding::neemProbe(const Opties& o, Voortgang& voortgang, Verbonden& uit) {
    bool gemeld = false;
    // Warns only on the first wait and keeps waiting until the progress is cancelled.
    const auto wacht = [&](const wxString& bezet) {
        if (!gemeld)
            basis.melder.waarschuwing(bezet + _(" Waiting until it is free."));
        gemeld = true;
        return !voortgang.geannuleerd();
    };
    wxString bezet;
    // Without wachtOpProbe no waiter is given, so a held probe fails at once with the line that
    // names its holder. neem() also answers true, with no lock held, when no lock folder or file
    // can be made.
    if (slot.neem(uit.serie, bezet,
                  o.wachtOpProbe ? wacht : std::function<bool(const wxString&)>()))
        return {};
    // A wait ended by cancelling is reported as cancelled, not as a held probe.
    if (voortgang.geannuleerd()) {
        basis.melder.fout(_("Connecting was cancelled."));
        return Uitkomst<Leeg>::geannuleerd();
    }
    return basis.faal<Leeg>(bezet);
}

Uitkomst<Leeg> Verbinding::kiesProbe(const Opties& o, Voortgang&, Verbonden& uit) {
    const JLinkApi& j = basis.api();
    // A pending error is cleared and an open connection closed first, so the selection starts with
    // nothing left from an earlier connection.
    if (j.JLINKARM_HasError())
        j.JLINKARM_ClrError();
    if (j.JLINKARM_IsConnected() == 1 || j.JLINKARM_IsOpen() == 1)
        j.JLINKARM_Close();
    if (o.ethernet) {
        // The selection answers nothing; whether the probe is there shows
        // at Open, which names the problem in its error text.
        basis.melder.goed(_("Ethernet connection procedure initiated"));
        j.JLINKARM_EMU_SelectIPBySN(uit.serie);
        return {};
    }
    basis.melder.goed(_("USB connection procedure initiated"));
    // Only a negative answer means no probe of that number; its code becomes the result's.
    if (const int r = j.JLINKARM_EMU_SelectByUSBSN(uit.serie); r < 0)
        return basis.faal<Leeg>(wxString::Format(_("No USB J-Link unit with serial number %u "
                                                   "number present on USB bus."),
                                                 uit.serie),
                                r);
    return {};
}

Uitkomst<Leeg> Verbinding::open(const Opties&, Voortgang&, Verbonden&) {
    const JLinkApi& j = basis.api();
    // Open answers null on success and an error text otherwise. On failure the error is cleared
    // and the library closed here, because geopend is still false and verbind() will not close it.
    if (const char* fout = j.JLINKARM_Open()) {
        const wxString tekst = bibliotheekTekst(fout);
        basis.melder.fout(_("Error opening connection to J-Link and the target.\nThe error "
                            "message is \"") +
                          tekst + "\"");
        basis.melder.fout(_("Connection setup error"));
        basis.melder.status(_("JLink target connection wasn't established."));
        j.JLINKARM_ClrError();
        j.JLINKARM_Close();
        return Uitkomst<Leeg>::mislukt(tekst);
    }
    geopend = true;
    char naam[256] = {};
    j.JLINKARM_EMU_GetProductName(naam, sizeof naam);
    naam[sizeof naam - 1] = '\0';
    basis.melder.goed(_("Debugger : ") + bibliotheekTekst(naam));
    return {};
}

Uitkomst<Leeg> Verbinding::kiesDevice(const Opties& o, Voortgang&, Verbonden&) {
    if (basis.voerOpdrachtUit("device=" + o.device))
        return {};
    return basis.faal<Leeg>(_("Selecting \"") + o.device + _("\" as target was not successfull."));
}

Uitkomst<Leeg> Verbinding::kiesInterface(const Opties& o, Voortgang&, Verbonden& uit) {
    const JLinkApi& j = basis.api();
    Melder& melder = basis.melder;
    if (!o.swd) {
        if (const int r = j.JLINKARM_Connect(); r < 0) {
            auto fout = basis.faal<Leeg>(_("NO JTAG connection logic present on the target"), r);
            melder.status(_("NO JTAG interface present."));
            return fout;
        }
        return {};
    }
    U32 beschikbaar = 0;
    j.JLINKARM_TIF_GetAvailable(&beschikbaar);
    // SWD must both be in the available mask and be selected with answer 0.
    if (!(beschikbaar & (1u << JLINKARM_TIF_SWD)) || j.JLINKARM_TIF_Select(JLINKARM_TIF_SWD) != 0) {
        auto fout = basis.faal<Leeg>(_("No SWD interface logic is present on target."));
        melder.status(_("NO SWD interface present."));
        return fout;
    }
    // SWO speeds are asked only over SWD and only when the caller has none yet. If asking fails,
    // its error line is said and the list stays empty, but connecting goes on.
    if (!o.swoSnelhedenBekend)
        if (auto snelheden = swo.snelheden(o.cpuFrequentie))
            uit.swoSnelheden = std::move(*snelheden);
    return {};
}

Uitkomst<Leeg> Verbinding::zetSnelheid(const Opties& o, Voortgang&, Verbonden& uit) {
    const JLinkApi& j = basis.api();
    j.JLINKARM_SetInitRegsOnReset(0);
    basis.melder.status(_("Connected to JLink target"));
    // The start speed is set and then the maximum; the current speed logged is whatever GetSpeed
    // answers after both calls.
    j.JLINKARM_SetSpeed(o.snelheid);
    j.JLINKARM_SetMaxSpeed();
    uit.snelheid = static_cast<uint16_t>(j.JLINKARM_GetSpeed());
    basis.melder.goed(_("Speed Selection: start speed   : ") + snelheidOmschrijving(o.snelheid));
    basis.melder.bericht(wxString::Format(_("Speed Selection: current speed : %d kHz."),
                                          static_cast<int>(uit.snelheid)));
    return {};
}

Uitkomst<Leeg> Verbinding::zetGeheugenKaartTerug(const Opties& o, Voortgang&, Verbonden&) {
    if (basis.voerOpdrachtUit("Map Reset"))
        return {};
    return basis.faal<Leeg>(_("Memory Map Reset on \"") + o.device + _("\" was not successfull."));
}

Uitkomst<Leeg> Verbinding::toonVersies(const Opties&, Voortgang&, Verbonden& uit) {
    const JLinkApi& j = basis.api();
    uit.dllVersie = dllVersieTekst(j.JLINKARM_GetDLLVersion());
    basis.melder.goed(wxString::Format(_("DLL version %s, compiled %s"), uit.dllVersie,
                                       bibliotheekTekst(j.JLINKARM_GetCompileDateTime())));
    uit.firmware = toonFirmware();
    return {};
}

wxString Verbinding::toonFirmware() {
    const JLinkApi& j = basis.api();
    char firmware[256] = {};
    j.JLINKARM_GetFirmwareString(firmware, sizeof firmware);
    firmware[sizeof firmware - 1] = '\0';
    // With no firmware text, the hardware version is not asked either.
    if (firmware[0] == '\0') {
        basis.melder.waarschuwing(_("Unable to retrieve firmware info !"));
        return wxString();
    }
    basis.melder.goed(_("Firmware: ") + bibliotheekTekst(firmware));
    const int hardware = j.JLINKARM_GetHardwareVersion();
    if (hardware > 0)
        basis.melder.goed(_("Hardware: ") + hardwareVersieTekst(static_cast<uint32_t>(hardware)));
    return bibliotheekTekst(firmware);
}

Uitkomst<Leeg> Verbinding::identificeer(const Opties&, Voortgang&, Verbonden& uit) {
    identificatie.identificeer(basis.api());
    basis.melder.goed(identificatie.geefCoreID());
    basis.melder.goed(identificatie.geefChipID());
    // The tree gets, in this order, the core name, the chip id, any family lines, and the core
    // voltage last.
    uit.boom.push_back(identificatie.geefCoreNaam());
    uit.boom.push_back(identificatie.geefChipID());
    switch (identificatie.geefFamilie()) {
    case JLinkCoreIdentificatie::STM32:
        uit.familie = identificatie.geefSTM32IDentificatie();
        uit.boom.push_back(uit.familie);
        uit.boom.push_back(identificatie.geefSTM32UniqueID());
        break;
    case 1:
    case 2:
        break;
    // A family that no case names adds the unknown-device line; only STM32 adds a family line and
    // a unique id.
    default:
        uit.boom.push_back(_("Unknown ARM device."));
        break;
    }
    uit.boom.push_back(identificatie.geefCoreSpanning());
    uit.coreCode = identificatie.geefCoreCode();
    uit.kern = identificatie.kaleCoreNaam();
    uit.idCode = identificatie.geefIdCode();
    uit.uniekID = identificatie.uniekID();
    uit.spanningMv = identificatie.spanningMv();
    return {};
}

void Verbinding::verbreek() {
    // api() needs a loaded library; checking geladen() instead of calling bibliotheek() keeps a
    // disconnect from loading it.
    if (basis.geladen())
        basis.api().JLINKARM_Close();
    geopend = false;
    slot.laatLos();
}

Uitkomst<std::vector<JLINKARM_EMU_CONNECT_INFO>> Verbinding::probes(bool usb, bool ip) {
    using Lijst = std::vector<JLINKARM_EMU_CONNECT_INFO>;
    using U = Uitkomst<Lijst>;
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Lijst>();
    const int hostIF = (usb ? JLINKARM_HOSTIF_USB : 0) | (ip ? JLINKARM_HOSTIF_IP : 0);
    // The library counts before it fills: asked with no records it answers
    // how many it found; between the two calls probes may come or go.
    const int aantal = j->JLINKARM_EMU_GetList(hostIF, nullptr, 0);
    if (aantal < 0)
        return basis.faal<Lijst>(
            wxString::Format(_("Listing the J-Link devices failed with error code %d."), aantal),
            aantal);
    if (aantal == 0) {
        // These are the interfaces not asked. With both asked this is 0, nothing more is counted,
        // and the line says none anywhere.
        const int anders = (JLINKARM_HOSTIF_USB | JLINKARM_HOSTIF_IP) & ~hostIF;
        const int elders = anders ? j->JLINKARM_EMU_GetList(anders, nullptr, 0) : 0;
        if (elders > 0)
            basis.melder.waarschuwing(wxString::Format(_("No J-Link devices found on the "
                                                         "selected interface, but %d J-Link "
                                                         "devices were seen the other "
                                                         "interface."),
                                                       elders));
        else
            basis.melder.waarschuwing(_("No J-Link devices found on any interface."));
        return U::gedaan({});
    }
    Lijst records(static_cast<size_t>(aantal));
    const int gevonden = j->JLINKARM_EMU_GetList(hostIF, records.data(), aantal);
    if (gevonden < 0)
        return basis.faal<Lijst>(
            wxString::Format(_("Listing the J-Link devices failed with error code %d."), gevonden),
            gevonden);
    // Probes may go between the calls, so the list is cut to what the second call filled. Ones
    // that came meanwhile are left out, since the array has room only for the first count.
    records.resize(static_cast<size_t>(std::min(gevonden, aantal)));
    if (records.empty())
        basis.melder.waarschuwing(_("No J-Link devices found on any interface."));
    // The last byte of the product name is forced to NUL, so each name ends within its array.
    for (JLINKARM_EMU_CONNECT_INFO& r : records)
        r.acProduct[sizeof r.acProduct - 1] = '\0';
    return U::gedaan(std::move(records));
}

Uitkomst<Leeg> Verbinding::updateFirmware() {
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Leeg>();
    const uint32_t uitkomst = j->JLINKARM_UpdateFirmwareIfNewer();
    // Zero means nothing was updated, and any other answer is the new firmware's checksum; both
    // count as done.
    if (uitkomst == 0)
        basis.melder.goed(_("JLink firmware is up to date, no updating necessary."));
    else
        basis.melder.goed(wxString::Format(
            _("JLink firmware updated. Checksum of the new firmware =%u."), uitkomst));
    return {};
}
