/*
 * Builds a Taak for each probe operation: a translated name for the user, an Actie, and a werk
 * function that, given the ProbeSessie and a Voortgang, makes the call and hands back a
 * Taak::Daarna holding the follow-up. metUitkomst does this wrapping for every job, so each job
 * function only chooses the call, the Actie and any extra fields. Arguments are captured by value,
 * so the Taak does not depend on the caller's variables once it is built.
 */
#include "jobs/taken.h"

#include <memory>
#include <wx/filename.h>
#include <wx/intl.h>

namespace taken {

namespace {
// A job whose follow-up hands its result over. The result is shared, not
// copied into every function object that carries it.
template <class T>
Taak metUitkomst(const wxString& naam, Actie actie,
                 std::function<Uitkomst<T>(ProbeSessie&, Voortgang&)> werk, Na<T> na) {
    Taak t;
    t.naam = naam;
    t.actie = actie;
    t.werk = [werk = std::move(werk), na = std::move(na)](ProbeSessie& s, Voortgang& v) {
        // The result lives in one shared_ptr, so each copy of the Daarna closure carries a pointer
        // rather than its own Uitkomst, which for a read can hold a whole byte vector.
        auto uitkomst = std::make_shared<Uitkomst<T>>(werk(s, v));
        return Taak::Daarna([na, uitkomst] {
            // An empty follow-up, as verbreek and updateFirmware pass, drops the result after the
            // call has run.
            if (na)
                na(*uitkomst);
        });
    };
    return t;
}

wxString naamVan(const wxString& pad) {
    return wxFileName(pad).GetFullName();
}
} // namespace

// Any nonzero DebugInterface selects SWD; the record supplies the probe's serial number and the
// device name, while the interface kind and the speed come from the caller.
Verbinding::Opties verbindOpties(const DeviceConfig& target, bool ethernet, uint16_t snelheid) {
    Verbinding::Opties o;
    o.ethernet = ethernet;
    o.serie = target.SerNumberID;
    o.device = target.DebugTarget;
    o.swd = target.DebugInterface != 0;
    o.snelheid = snelheid;
    o.cpuFrequentie = static_cast<uint32_t>(target.CPUFreq);
    return o;
}

Taak verbind(const Verbinding::Opties& o, Na<Verbinding::Verbonden> na) {
    return metUitkomst<Verbinding::Verbonden>(
        wxString::Format(_("Connecting to %s"), o.device), Actie::Verbind,
        [o](ProbeSessie& s, Voortgang& v) { return s.verbinding().verbind(o, v); }, std::move(na));
}

Taak verbreek() {
    // Disconnecting always answers a plain done Uitkomst, carries no Actie and no follow-up, and
    // is the only job here that sets eindigtStromen.
    Taak t = metUitkomst<Leeg>(_("Disconnecting"), Actie::Geen,
                               [](ProbeSessie& s, Voortgang&) {
                                   s.verbinding().verbreek();
                                   return Uitkomst<Leeg>();
                               },
                               {});
    t.eindigtStromen = true;
    return t;
}

// A write and an erase are the only jobs here that set veranderdFlash; a write also stores the
// image's file name, without its folders, in beeld, as verifieer does.
Taak schrijf(const Flash::BeeldOpties& beeld, bool verifieer, Na<Flash::Geschreven> na) {
    Taak t = metUitkomst<Flash::Geschreven>(
        _("Writing ") + naamVan(beeld.bestand), Actie::SchrijfFlash,
        [beeld, verifieer](ProbeSessie& s, Voortgang& v) {
            return s.flash().schrijf(beeld, verifieer, v);
        },
        std::move(na));
    t.beeld = naamVan(beeld.bestand);
    t.veranderdFlash = true;
    return t;
}

// Verifying names the image in beeld but leaves veranderdFlash unset.
Taak verifieer(const Flash::BeeldOpties& beeld, Na<Flash::Vergelijking> na) {
    Taak t = metUitkomst<Flash::Vergelijking>(
        _("Verifying ") + naamVan(beeld.bestand), Actie::Verifieer,
        [beeld](ProbeSessie& s, Voortgang& v) { return s.flash().verifieer(beeld, v); },
        std::move(na));
    t.beeld = naamVan(beeld.bestand);
    return t;
}

Taak lees(uint32_t adres, uint64_t bytes, Na<Gelezen> na) {
    return metUitkomst<Gelezen>(
        _("Reading memory"), Actie::LeesFlash,
        [adres, bytes](ProbeSessie& s, Voortgang& v) { return s.geheugen().lees(adres, bytes, v); },
        std::move(na));
}

Taak wis(Na<Flash::Gewist> na) {
    Taak t = metUitkomst<Flash::Gewist>(
        _("Erasing the flash"), Actie::Wis,
        [](ProbeSessie& s, Voortgang& v) { return s.flash().wis(v); }, std::move(na));
    t.veranderdFlash = true;
    return t;
}

// The bytes and the mask are moved into the job once; an empty mask is passed on to schrijfRam as
// it is.
Taak schrijfRam(uint32_t adres, std::vector<uint8_t> bytes, Na<Leeg> na,
                std::vector<uint8_t> masker) {
    return metUitkomst<Leeg>(
        _("Writing to RAM"), Actie::SchrijfRam,
        [adres, b = std::move(bytes), m = std::move(masker)](ProbeSessie& s, Voortgang&) {
            return s.geheugen().schrijfRam(adres, b, m);
        },
        std::move(na));
}

Taak halt(Na<Leeg> na) {
    return metUitkomst<Leeg>(
        _("Halting the target"), Actie::Halt,
        [](ProbeSessie& s, Voortgang&) { return s.runControl().halt(); }, std::move(na));
}

Taak go(Na<Leeg> na) {
    return metUitkomst<Leeg>(
        _("Starting the target"), Actie::Go,
        [](ProbeSessie& s, Voortgang&) { return s.runControl().go(); }, std::move(na));
}

Taak reset(int type, unsigned vertragingMs, Na<Leeg> na) {
    return metUitkomst<Leeg>(
        _("Resetting the target"), Actie::Reset,
        [type, vertragingMs](ProbeSessie& s, Voortgang&) {
            return s.runControl().reset(type, vertragingMs);
        },
        std::move(na));
}

Taak probes(bool usb, bool ip, Na<Probes> na) {
    return metUitkomst<Probes>(
        _("Listing the J-Link devices"), Actie::ZoekProbes,
        [usb, ip](ProbeSessie& s, Voortgang&) { return s.verbinding().probes(usb, ip); },
        std::move(na));
}

Taak updateFirmware() {
    return metUitkomst<Leeg>(
        _("Updating the probe's firmware"), Actie::UpdateFirmware,
        [](ProbeSessie& s, Voortgang&) { return s.verbinding().updateFirmware(); }, {});
}

Taak swoSnelheden(uint32_t cpuFrequentie, Na<SwoSnelheden> na) {
    return metUitkomst<SwoSnelheden>(
        _("Asking the SWO speeds"), Actie::SwoSnelheden,
        [cpuFrequentie](ProbeSessie& s, Voortgang&) { return s.swo().snelheden(cpuFrequentie); },
        std::move(na));
}

// The result is the speed in Hz that Swo::kies answers for this core clock and wanted speed, filed
// under the SwoOpname action.
Taak kiesSwoSnelheid(uint32_t cpuFrequentie, uint32_t snelheidHz, Na<uint32_t> na) {
    return metUitkomst<uint32_t>(
        _("Choosing the SWO speed"), Actie::SwoOpname,
        [cpuFrequentie, snelheidHz](ProbeSessie& s, Voortgang&) {
            return s.swo().kies(cpuFrequentie, snelheidHz, false);
        },
        std::move(na));
}

Taak converteer(const wxString& armDir, const wxString& bron, const wxString& doel,
                Na<Flash::Geconverteerd> na) {
    return metUitkomst<Flash::Geconverteerd>(
        _("Converting ") + naamVan(bron), Actie::Converteer,
        [armDir, bron, doel](ProbeSessie& s, Voortgang&) {
            return s.flash().converteer(armDir, bron, doel);
        },
        std::move(na));
}

// The job answers a missing-library failure with empty text when the session has no library, or
// when rtt is asked and RTT is not possible; with rtt false a present library is enough, whatever
// RTT can do.
Taak laadBibliotheek(bool rtt, Na<Leeg> na) {
    return metUitkomst<Leeg>(
        _("Loading the J-Link library"), Actie::Geen,
        [rtt](ProbeSessie& s, Voortgang&) {
            if (!s.bibliotheek() || (rtt && !s.rtt().mogelijk()))
                return Uitkomst<Leeg>::zonderBibliotheek(wxString());
            return Uitkomst<Leeg>();
        },
        std::move(na));
}

} // namespace taken
