#include "jobs/taken.h"

#include <memory>
#include <wx/filename.h>
#include <wx/intl.h>

namespace taken {

namespace {
// A job whose follow-up hands its outcome over. The outcome is shared, not
// copied into every function object that carries it.
template <class U>
Taak metUitkomst(const wxString& naam, std::function<U(ProbeSessie&, Voortgang&)> werk, Na<U> na) {
    Taak t;
    t.naam = naam;
    t.werk = [werk = std::move(werk), na = std::move(na)](ProbeSessie& s, Voortgang& v) {
        auto uitkomst = std::make_shared<U>(werk(s, v));
        return Taak::Daarna([na, uitkomst] {
            if (na)
                na(*uitkomst);
        });
    };
    return t;
}

Taak zonderUitkomst(const wxString& naam, std::function<void(ProbeSessie&)> werk) {
    Taak t;
    t.naam = naam;
    t.werk = [werk = std::move(werk)](ProbeSessie& s, Voortgang&) {
        werk(s);
        return Taak::Daarna();
    };
    return t;
}

wxString naamVan(const wxString& pad) {
    return wxFileName(pad).GetFullName();
}
} // namespace

ProbeSessie::VerbindOpties verbindOpties(const DeviceConfig& target, bool ethernet,
                                         uint16_t snelheid) {
    ProbeSessie::VerbindOpties o;
    o.ethernet = ethernet;
    o.serie = target.SerNumberID;
    o.device = target.DebugTarget;
    o.swd = target.DebugInterface != 0;
    o.snelheid = snelheid;
    o.cpuFrequentie = static_cast<uint32_t>(target.CPUFreq);
    return o;
}

Taak verbind(const ProbeSessie::VerbindOpties& o, Na<ProbeSessie::VerbindUitkomst> na) {
    return metUitkomst<ProbeSessie::VerbindUitkomst>(
        wxString::Format(_("Connecting to %s"), o.device),
        [o](ProbeSessie& s, Voortgang& v) { return s.verbind(o, v); }, std::move(na));
}

Taak verbreek() {
    Taak t = zonderUitkomst(_("Disconnecting"), [](ProbeSessie& s) { s.verbreek(); });
    t.eindigtStromen = true;
    return t;
}

Taak schrijf(const ProbeSessie::BeeldOpties& beeld, bool verifieer,
             Na<ProbeSessie::SchrijfUitkomst> na) {
    Taak t = metUitkomst<ProbeSessie::SchrijfUitkomst>(
        _("Writing ") + naamVan(beeld.bestand),
        [beeld, verifieer](ProbeSessie& s, Voortgang& v) { return s.schrijf(beeld, verifieer, v); },
        std::move(na));
    t.beeld = naamVan(beeld.bestand);
    return t;
}

Taak verifieer(const ProbeSessie::BeeldOpties& beeld, Na<ProbeSessie::VerifieerUitkomst> na) {
    Taak t = metUitkomst<ProbeSessie::VerifieerUitkomst>(
        _("Verifying ") + naamVan(beeld.bestand),
        [beeld](ProbeSessie& s, Voortgang& v) { return s.verifieer(beeld, v); }, std::move(na));
    t.beeld = naamVan(beeld.bestand);
    return t;
}

Taak lees(uint32_t adres, uint64_t bytes, Na<Gelezen> na) {
    return metUitkomst<Gelezen>(
        _("Reading memory"),
        [adres, bytes](ProbeSessie& s, Voortgang& v) { return s.lees(adres, bytes, v); },
        std::move(na));
}

Taak wis(Na<bool> na) {
    return metUitkomst<bool>(
        _("Erasing the flash"), [](ProbeSessie& s, Voortgang& v) { return s.wis(v); },
        std::move(na));
}

Taak halt(Na<bool> na) {
    return metUitkomst<bool>(
        _("Halting the target"), [](ProbeSessie& s, Voortgang&) { return s.halt(); },
        std::move(na));
}

Taak go(Na<bool> na) {
    return metUitkomst<bool>(
        _("Starting the target"), [](ProbeSessie& s, Voortgang&) { return s.go(); }, std::move(na));
}

Taak reset(int type, unsigned vertragingMs, Na<bool> na) {
    return metUitkomst<bool>(
        _("Resetting the target"),
        [type, vertragingMs](ProbeSessie& s, Voortgang&) { return s.reset(type, vertragingMs); },
        std::move(na));
}

Taak probes(bool usb, bool ip, Na<Probes> na) {
    return metUitkomst<Probes>(
        _("Listing the J-Link devices"),
        [usb, ip](ProbeSessie& s, Voortgang&) { return s.probes(usb, ip); }, std::move(na));
}

Taak updateFirmware() {
    return zonderUitkomst(_("Updating the probe's firmware"),
                          [](ProbeSessie& s) { s.updateFirmware(); });
}

Taak swoSnelheden(uint32_t cpuFrequentie, Na<SwoSnelheden> na) {
    return metUitkomst<SwoSnelheden>(
        _("Asking the SWO speeds"),
        [cpuFrequentie](ProbeSessie& s, Voortgang&) { return s.swoSnelheden(cpuFrequentie); },
        std::move(na));
}

Taak converteer(const wxString& armDir, const wxString& bron, const wxString& doel, Na<int> na) {
    return metUitkomst<int>(
        _("Converting ") + naamVan(bron),
        [armDir, bron, doel](ProbeSessie& s, Voortgang&) {
            return s.converteer(armDir, bron, doel);
        },
        std::move(na));
}

Stroom swoOpname(const SwoOpnameOpties& o, std::function<void(std::vector<uint8_t>)> bytes,
                 std::function<void()> afgelopen) {
    Stroom s;
    s.naam = _("SWO capture through the probe");
    s.begin = [o](ProbeSessie& sessie) {
        return sessie.swoBegin(o.cpuFrequentie, o.snelheidKhz, o.poortMasker);
    };
    // Shared: what was given may run after the stream has gone.
    auto doel = std::make_shared<std::function<void(std::vector<uint8_t>)>>(std::move(bytes));
    s.peil = [doel](ProbeSessie& sessie, const Stroom::Geef& geef) {
        std::vector<uint8_t> gelezen;
        // A line of 7.5 Mbit/s fills less than this between two polls.
        const bool gelukt = sessie.swoLees(gelezen, 1 << 20);
        if (!gelezen.empty())
            geef([doel, g = std::move(gelezen)]() mutable { (*doel)(std::move(g)); });
        return gelukt;
    };
    s.einde = [](ProbeSessie& sessie) { sessie.swoEinde(); };
    s.afgelopen = std::move(afgelopen);
    return s;
}

} // namespace taken
