/*
 * Carries out the flash jobs of a probe session. schrijf loads an image, halts the core, writes
 * the image and, when asked, compares it through vergelijk. verifieer loads an image, checks that
 * its range lies in known memory, then compares. wis erases every flash area, and converteer runs
 * the toolchain conversion on its own. laadBeeld turns any image into a raw .bin in a temporary
 * folder and refuses one larger than the given maximum. Each result goes to the session's melder
 * and is also returned as an Uitkomst, and voortgang is polled for cancellation between steps.
 */
#include "probe/flash.h"

#include <algorithm>
#include <chrono>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "flash/bereik.h"
#include "flash/conversie.h"
#include "flash/flashReeksen.h"
#include "wxBasis/veiligBestand.h"

namespace {
using Klok = std::chrono::steady_clock;

// A steady clock is used, so a change of the wall clock during a job cannot bend the reported
// seconds.
double secondenSinds(Klok::time_point begin) {
    return std::chrono::duration<double>(Klok::now() - begin).count();
}
} // namespace

Uitkomst<Flash::Geconverteerd> Flash::converteer(const wxString& armDir, const wxString& bron,
                                                 const wxString& doel) {
    const conversie::Resultaat r = conversie::converteer(armDir, bron, doel);
    // Code 2 fails the conversion. Code 1 is shown as a warning and sets nietsTeDoen. Any other
    // code is done, and its line is shown as good news when there is one.
    if (r.code == 2)
        return basis.faal<Geconverteerd>(r.regel, r.code);
    if (r.code == 1)
        basis.melder.waarschuwing(r.regel);
    else if (!r.regel.empty())
        basis.melder.goed(r.regel);
    return Uitkomst<Geconverteerd>::gedaan({r.code == 1});
}

uint64_t Flash::maximumVoor(uint32_t adres) {
    // The limit is the smaller of the flash total and the room left up to the end of the address
    // space. For example, with 512 KBytes of flash and only 64 KBytes left above adres, the limit
    // is 64 KBytes. With no known flash size, only the room applies.
    const uint64_t ruimte = bereik::adresruimte - adres;
    const auto flash = geheugen.flashGrootte();
    return flash ? std::min(*flash, ruimte) : ruimte;
}

Uitkomst<std::vector<uint8_t>> Flash::laadBeeld(const BeeldOpties& o, uint64_t maximum) {
    using U = Uitkomst<std::vector<uint8_t>>;
    const wxFileName bron(o.bestand);
    // The refusal names both sizes, so the user sees by how much the image is too large.
    auto weiger = [&](uint64_t bytes) {
        return basis.weiger<std::vector<uint8_t>>(wxString::Format(
            _("%s holds %s KBytes, more than the %s KBytes that fit at 0x%08x "
              "(the device's flash, or the 32-bit address space); nothing was "
              "written."),
            bron.GetFullName(), kBytesTekst(bytes), kBytesTekst(maximum), o.adres));
    };
    // A raw image is as large as its file: measured before anything is
    // copied (a sparse file of gigabytes would be read whole).
    if (bron.GetExt().Lower() == "bin") {
        // When the size cannot be read, this early check is skipped. The measurement of the
        // converted file later still applies.
        const wxULongLong grootte = bron.GetSize();
        if (grootte != wxInvalidSize && grootte.GetValue() > maximum)
            return weiger(grootte.GetValue());
    }
    const wxBasis::TijdelijkeMap tijdelijk;
    // An empty path means no folder could be made, so there is nowhere to put the converted file.
    if (tijdelijk.map().empty())
        return basis.faal<std::vector<uint8_t>>(
            _("Could not create a temporary folder for the converted image."));
    // The output keeps the source's base name with a .bin extension, so app.hex becomes app.bin in
    // the temporary folder.
    const wxFileName binair(tijdelijk.map(), bron.GetName() + ".bin");
    if (const auto c = converteer(o.armDir, bron.GetFullPath(), binair.GetFullPath()); !c)
        return U::zoals(c);
    wxFFile bestand(binair.GetFullPath(), "rb");
    const wxFileOffset lengte = bestand.IsOpened() ? bestand.Length() : wxInvalidOffset;
    // This second check covers formats such as hex, whose raw size is only known after conversion.
    if (lengte != wxInvalidOffset && static_cast<uint64_t>(lengte) > maximum)
        return weiger(static_cast<uint64_t>(lengte));
    std::vector<uint8_t> beeld;
    if (lengte != wxInvalidOffset) {
        beeld.resize(static_cast<size_t>(lengte));
        // A zero-length file gives an empty image without a read. schrijf then rejects it as
        // holding no data, while verifieer compares nothing and finds it equal.
        if (lengte == 0 || bestand.Read(beeld.data(), beeld.size()) == beeld.size())
            return U::gedaan(std::move(beeld));
    }
    // Reached when the converted file could not be opened or measured, or when fewer bytes were
    // read than its length.
    return basis.faal<std::vector<uint8_t>>(_("The converted image of ") + bron.GetFullName() +
                                            _(" could not be read. Writing flash was cancelled."));
}

Uitkomst<Flash::Geschreven> Flash::schrijf(const BeeldOpties& o, bool verifieer,
                                           Voortgang& voortgang) {
    using U = Uitkomst<Geschreven>;
    // The clock starts before loading, so the reported seconds include conversion and loading as
    // well as writing.
    const auto begin = Klok::now();
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Geschreven>();
    const auto beeld = laadBeeld(o, maximumVoor(o.adres));
    if (!beeld)
        return U::zoals(beeld);
    Melder& melder = basis.melder;
    const wxString naam = wxFileName(o.bestand).GetFullName();
    if (beeld->empty()) {
        auto fout = basis.faal<Geschreven>(naam + _(" holds no data: nothing was written."));
        melder.status(_("Flash write error"));
        return fout;
    }
    // This is the last cancellation check before the core is halted. From here on, cancelling is
    // left to flash::schrijf.
    if (voortgang.geannuleerd()) {
        melder.waarschuwing(_("Writing flash was cancelled."));
        return U::geannuleerd();
    }
    runControl.halt();

    const flash::SchrijfUitkomst s = flash::schrijf(*j, o.adres, *beeld, voortgang, melder);
    // The seconds are taken here, so a verify that follows is not counted in the write time.
    Geschreven geschreven{beeld->size(), secondenSinds(begin), std::nullopt};
    if (s.geannuleerd) {
        melder.waarschuwing(_("Writing flash was cancelled."));
        return U::geannuleerd();
    }
    // A negative end code decides the outcome before the write code is looked at. When s.deels is
    // set, the user is also told that the flash holds a partly written image.
    if (s.einde < 0) {
        const wxString tekst = flash::eindDownloadFout(s.einde);
        melder.fout(tekst);
        if (s.deels)
            melder.fout(naam + _(" could not be written completely: the flash now holds a partly "
                                 "written image."));
        melder.status(_("Flash write error"));
        return U::mislukt(tekst, s.einde);
    }
    const wxString codes =
        wxString::Format(_("Flash write cycle exitcodes : (%d,%d)"), s.schrijven, s.einde);
    const wxString grootte = _(" (size = ") + kBytesTekst(beeld->size()) + _(" KBytes)");
    // A negative write code with a good end still fails the job with that code. The exit codes
    // line is shown after the failure is reported.
    if (s.schrijven < 0) {
        auto fout = basis.faal<Geschreven>(
            naam + grootte +
                wxString::Format(_(" was written to flash with error code %d."), s.schrijven),
            s.schrijven);
        melder.status(_("Memory write error"));
        melder.bericht(codes);
        return fout;
    }
    melder.goed(naam + grootte + _(" was written to flash successfully in ") +
                duurTekst(geschreven.seconden) + _(" seconds."));
    melder.status(_("Flash was written in ") + duurTekst(geschreven.seconden) + _(" seconds"));
    melder.bericht(codes);
    // The verify runs only after a successful write. If it could not compare, its failure replaces
    // the write's success. A mismatch still returns gedaan, with a verificatie that makes goed()
    // false.
    if (verifieer) {
        const auto vergeleken = vergelijk(o, *beeld, voortgang);
        if (!vergeleken)
            return U::zoals(vergeleken);
        geschreven.verificatie = *vergeleken;
    }
    return U::gedaan(geschreven);
}

Uitkomst<Flash::Vergelijking> Flash::verifieer(const BeeldOpties& o, Voortgang& voortgang) {
    using U = Uitkomst<Vergelijking>;
    if (!basis.bibliotheek())
        return basis.zonderBibliotheek<Vergelijking>();
    // Here the limit is only the room left in the address space, not the flash size. magLezen then
    // requires the whole range to lie in one named area.
    const auto beeld = laadBeeld(o, bereik::adresruimte - o.adres);
    if (!beeld)
        return U::zoals(beeld);
    if (const auto mag = geheugen.magLezen(o.adres, beeld->size()); !mag)
        return U::zoals(mag);
    return vergelijk(o, *beeld, voortgang);
}

Uitkomst<Flash::Vergelijking>
Flash::vergelijk(const BeeldOpties& o, const std::vector<uint8_t>& beeld, Voortgang& voortgang) {
    using U = Uitkomst<Vergelijking>;
    Melder& melder = basis.melder;
    const wxString naam = wxFileName(o.bestand).GetFullName();
    const JLinkApi& j = basis.api();
    constexpr uint32_t stukGrootte = Geheugen::stukGrootte;
    std::vector<uint8_t> stuk(stukGrootte);
    Vergelijking v;
    // The image is read back chunk by chunk. Progress is reported and cancellation checked before
    // each chunk, so a cancel takes effect within one chunk.
    for (uint64_t gedaan = 0; gedaan < beeld.size(); gedaan += stukGrootte) {
        voortgang.meld(Fase::Verifieren, gedaan, beeld.size());
        if (voortgang.geannuleerd()) {
            melder.waarschuwing(_("Verifying was cancelled."));
            return U::geannuleerd();
        }
        // The last chunk is shorter. If the chunk size were 4096, a 10000-byte image would be read
        // as 4096, 4096, then 1808 bytes.
        const auto n = static_cast<U32>(std::min<uint64_t>(stukGrootte, beeld.size() - gedaan));
        const int r = j.JLINKARM_ReadMem(static_cast<U32>(o.adres + gedaan), n, stuk.data());
        if (r != 0) {
            auto fout = basis.faal<Vergelijking>(
                _("Error reading the requested data block from flash memory"), r);
            melder.status(_("Memory read error"));
            return fout;
        }
        for (U32 i = 0; i < n; ++i) {
            if (stuk[i] == beeld[gedaan + i])
                continue;
            // The post-increment sees 0 only on the first mismatch, so eersteVerschil keeps the
            // lowest differing address while every mismatch is still counted.
            if (v.verschillendeBytes++ == 0)
                v.eersteVerschil = static_cast<uint32_t>(o.adres + gedaan + i);
        }
    }
    // A final report at the full size shows the gauge complete even when the image is an exact
    // multiple of the chunk size.
    voortgang.meld(Fase::Verifieren, beeld.size(), beeld.size());
    v.bytes = beeld.size();
    if (v.gelijk()) {
        melder.goed(wxString::Format(_("%s matches the flash at 0x%08x (%s KBytes)."), naam,
                                     o.adres, kBytesTekst(beeld.size())));
        melder.status(_("Flash matches the image"));
    } else {
        melder.fout(wxString::Format(
            _("%s differs from the flash: first difference at 0x%08x, %llu bytes differ."), naam,
            v.eersteVerschil, static_cast<unsigned long long>(v.verschillendeBytes)));
        melder.status(_("Flash differs from the image"));
    }
    return U::gedaan(v);
}

Uitkomst<Flash::Gewist> Flash::wis(Voortgang& voortgang) {
    using U = Uitkomst<Gewist>;
    const auto begin = Klok::now();
    const JLinkApi* j = basis.bibliotheek();
    if (!j)
        return basis.zonderBibliotheek<Gewist>();
    Melder& melder = basis.melder;
    const flash::WisUitkomst uitkomst = flash::wis(*j, voortgang);
    // No device was selected, so nothing was tried. This path reports no status line.
    if (uitkomst.geenDevice)
        return basis.faal<Gewist>(_("Please select a device with \"device <DeviceName>\" before "
                                    "using this command."));
    // The erase still goes on: the error is only reported, since the core was halted anyway.
    if (uitkomst.runToestand < 0)
        melder.fout(wxString::Format(_("The core's run state could not be read (error code %d); "
                                       "it was halted before erasing."),
                                     uitkomst.runToestand));
    melder.goed(wxString::Format(_("Erasing device (%s)..."),
                                 uitkomst.deviceNaam.empty() ? basis.device : uitkomst.deviceNaam));
    // The device name comes from the library when it gave one. Otherwise the session's typed
    // device is shown.
    if (uitkomst.maximumBereikt)
        melder.waarschuwing(_("maximum number of flash ranges (32) reached."));
    if (uitkomst.geannuleerd) {
        melder.waarschuwing(wxString::Format(_("Erasing was cancelled after %d of %d flash "
                                               "areas."),
                                             uitkomst.gewist, uitkomst.gebieden));
        melder.status(_("Flash erase cancelled"));
        return U::geannuleerd();
    }
    if (!uitkomst.gelukt()) {
        wxString reden;
        int code = 0;
        // The reason is chosen in order: an area beyond the address space, no areas at all, a
        // negative end code, otherwise the first write error. The first two keep code 0.
        if (uitkomst.ongeldigGebied) {
            reden = wxString::Format(_("the library describes a flash area of %u bytes at "
                                       "0x%08x, beyond the 32-bit address space; nothing was "
                                       "erased."),
                                     uitkomst.gebied.Size, uitkomst.gebied.Addr);
        } else if (uitkomst.gebieden == 0) {
            reden = _("the library names no flash area for this device; nothing was erased.");
        } else if (uitkomst.einde < 0) {
            reden = flash::eindDownloadFout(uitkomst.einde);
            code = uitkomst.einde;
        } else {
            reden = wxString::Format(_("writing the erased pattern failed with code %d."),
                                     uitkomst.eersteSchrijfFout);
            code = uitkomst.eersteSchrijfFout;
        }
        auto fout = basis.faal<Gewist>(_("Erasing the flash failed: ") + reden, code);
        melder.status(_("Flash erase error"));
        return fout;
    }
    // Timed only after a successful erase, from before the first area, so the time covers the
    // whole erase.
    const double seconden = secondenSinds(begin);
    melder.goed(_("Succesfully erased the entire flash in ") + duurTekst(seconden) +
                _(" seconds."));
    melder.status(_("Succesfully erased the entire flash."));
    return U::gedaan({seconden});
}
