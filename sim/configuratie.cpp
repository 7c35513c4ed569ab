/*
 * Reads the simulator's settings from an INI-like text file into a Configuratie. Each line loses
 * its # comment and outer blanks, then is either a [section] header or a key = value pair handled
 * by the current section; [probe] and [variable] headers each start a new entry that the keys
 * below fill in. A problem does not stop reading: it goes to `fout` with file name and line
 * number, and each later problem replaces the earlier one. A missing file gives
 * standaardConfiguratie().
 */
#include "configuratie.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sim {

// The settings used without a file: one probe with default fields, the rest as Configuratie
// initialises it.
Configuratie standaardConfiguratie() {
    Configuratie c;
    c.probes.push_back(Probe{});
    return c;
}

namespace {
// Strips spaces, tabs and carriage returns at both ends, so CRLF files read the same: "  a b \r"
// becomes "a b", and an all-blank text becomes empty.
std::string bijgeknipt(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    const auto einde = s.find_last_not_of(" \t\r");
    return s.substr(begin, einde - begin + 1);
}

// Base 0 reads "0x1F" as 31 and "010" as octal 8. The whole text must be used: "12abc" and the
// empty string fail, though `waarde` still holds what was parsed.
bool getal(const std::string& tekst, long long& waarde) {
    char* einde = nullptr;
    waarde = std::strtoll(tekst.c_str(), &einde, 0);
    return !tekst.empty() && einde && *einde == '\0';
}

// Exactly four dot-separated parts, each 0 to 255: three parts, a part of 256 or an empty part
// between two dots fail. Parts stored before a failure stay in `ip`.
bool ipAdres(const std::string& tekst, uint8_t ip[4]) {
    std::istringstream in(tekst);
    std::string deel;
    int i = 0;
    while (std::getline(in, deel, '.')) {
        long long v = 0;
        if (i >= 4 || !getal(deel, v) || v < 0 || v > 255)
            return false;
        ip[i++] = static_cast<uint8_t>(v);
    }
    return i == 4;
}

// One key of a [variable] section; false with the reason in `fout`.
bool variabele(VariabeleInstelling& v, const std::string& sleutel, const std::string& waarde,
               std::string& fout) {
    if (sleutel == "address") {
        long long a = 0;
        // Checked on the 64-bit value before narrowing, so anything above 0xFFFFFFFF is refused,
        // not wrapped.
        if (!getal(waarde, a) || a < 0 || a > 0xFFFFFFFFLL) {
            fout = "address needs a number from 0 to 0xFFFFFFFF";
            return false;
        }
        v.adres = static_cast<uint32_t>(a);
        return true;
    }
    if (sleutel == "type") {
        static const std::pair<const char*, VariabeleInstelling::Soort> soorten[] = {
            {"u8", VariabeleInstelling::Soort::U8},   {"u16", VariabeleInstelling::Soort::U16},
            {"u32", VariabeleInstelling::Soort::U32}, {"i32", VariabeleInstelling::Soort::I32},
            {"f32", VariabeleInstelling::Soort::F32}, {"f64", VariabeleInstelling::Soort::F64}};
        for (const auto& [naam, soort] : soorten)
            if (waarde == naam) {
                v.soort = soort;
                return true;
            }
        fout = "type takes u8, u16, u32, i32, f32 or f64";
        return false;
    }
    if (sleutel == "law") {
        // The first word names the law and the rest must be numbers: "sine 2.5 10" gives a = 2.5,
        // b = 10. A non-number stops the reading before the end, so `rest` is true and the line is
        // refused, as it is for a wrong count.
        std::istringstream in(waarde);
        std::string wet;
        in >> wet;
        std::vector<double> getallen;
        double d = 0;
        while (in >> d)
            getallen.push_back(d);
        const bool rest = !in.eof();
        static const struct {
            const char* naam;
            VariabeleInstelling::Wet wet;
            size_t aantal;
            const char* vorm;
        } wetten[] = {{"counter", VariabeleInstelling::Wet::Teller, 1, "counter STEP_PER_S"},
                      {"sine", VariabeleInstelling::Wet::Sinus, 2, "sine AMPLITUDE HZ"},
                      {"square", VariabeleInstelling::Wet::Blok, 3, "square LOW HIGH HZ"},
                      {"random", VariabeleInstelling::Wet::Toeval, 2, "random LOW HIGH"}};
        for (const auto& w : wetten)
            if (wet == w.naam) {
                if (rest || getallen.size() != w.aantal) {
                    fout = std::string("law takes: ") + w.vorm;
                    return false;
                }
                // Missing parameters become b = 0 and c = 1; getallen[0] exists because every law
                // needs at least one number and the count was checked.
                v.wet = w.wet;
                v.a = getallen[0];
                v.b = getallen.size() > 1 ? getallen[1] : 0;
                v.c = getallen.size() > 2 ? getallen[2] : 1;
                return true;
            }
        fout = "law takes counter, sine, square or random";
        return false;
    }
    fout = "unknown key " + sleutel;
    return false;
}
} // namespace

Configuratie leesConfiguratie(const std::string& pad, std::string& fout) {
    Configuratie c;
    std::ifstream in(pad);
    // An unreadable file is reported but still gives a usable configuration.
    if (!in) {
        fout = "cannot read " + pad;
        return standaardConfiguratie();
    }
    std::string regel, sectie;
    int nummer = 0;
    // Applied only after the whole file is read, so it also drops probes declared in [probe]
    // sections.
    bool geenProbes = false;
    auto mislukt = [&](const std::string& reden) {
        fout = pad + ":" + std::to_string(nummer) + ": " + reden;
    };
    while (std::getline(in, regel)) {
        ++nummer;
        // Everything from the first # on is dropped, so no value can contain #.
        const auto commentaar = regel.find('#');
        if (commentaar != std::string::npos)
            regel.erase(commentaar);
        regel = bijgeknipt(regel);
        if (regel.empty())
            continue;
        // "[ probe ]" reads as probe. An unknown section is reported, and its keys then end in
        // "key outside a section".
        if (regel.front() == '[' && regel.back() == ']') {
            sectie = bijgeknipt(regel.substr(1, regel.size() - 2));
            // The entry appended here is what c.probes.back() and c.variabelen.back() fill below,
            // so those exist whenever their branch runs.
            if (sectie == "probe")
                c.probes.push_back(Probe{});
            else if (sectie == "variable")
                c.variabelen.push_back(VariabeleInstelling{});
            else if (sectie != "library" && sectie != "target" && sectie != "timing" &&
                     sectie != "swo" && sectie != "rtt")
                mislukt("unknown section [" + sectie + "]");
            continue;
        }
        const auto is = regel.find('=');
        if (is == std::string::npos) {
            mislukt("expected key = value");
            continue;
        }
        // Only the first = splits the line, so a value may itself contain =.
        const std::string sleutel = bijgeknipt(regel.substr(0, is));
        const std::string waarde = bijgeknipt(regel.substr(is + 1));
        long long g = 0;
        // Parsed for every line, but a non-number is reported only when a branch calls vraagGetal,
        // which the && tests do just after the key matched.
        const bool isGetal = getal(waarde, g);
        auto vraagGetal = [&]() {
            if (!isGetal)
                mislukt("key " + sleutel + " needs a number");
            return isGetal;
        };
        if (sectie == "library") {
            // When dll_version or connect_result is no number, vraagGetal has already reported it
            // and the chain goes on; the last test names both keys so they are not also reported
            // as unknown. The probe and rtt sections work the same way.
            if (sleutel == "dll_version" && vraagGetal())
                c.dllVersie = static_cast<uint32_t>(g);
            else if (sleutel == "compile_date")
                c.compileDatum = waarde;
            else if (sleutel == "open_error")
                c.openFout = waarde;
            else if (sleutel == "refuse_command")
                c.weigerOpdracht = waarde;
            else if (sleutel == "probes" && waarde == "none")
                geenProbes = true;
            else if (sleutel == "connect_result" && vraagGetal())
                c.verbindUitkomst = static_cast<int>(g);
            else if (sleutel != "dll_version" && sleutel != "connect_result")
                mislukt("unknown key " + sleutel);
        } else if (sectie == "probe") {
            Probe& p = c.probes.back();
            if (sleutel == "serial" && vraagGetal())
                p.serie = static_cast<uint32_t>(g);
            else if (sleutel == "interface")
                p.netwerk = waarde == "ip";
            else if (sleutel == "ip") {
                if (!ipAdres(waarde, p.ip))
                    mislukt("bad address " + waarde);
            } else if (sleutel == "product")
                p.product = waarde;
            else if (sleutel == "firmware")
                p.firmware = waarde;
            else if (sleutel == "hardware_version" && vraagGetal())
                p.hardwareVersie = static_cast<uint32_t>(g);
            else if (sleutel == "firmware_update" && vraagGetal())
                p.firmwareUpdate = static_cast<uint32_t>(g);
            else if (sleutel != "serial" && sleutel != "hardware_version" &&
                     sleutel != "firmware_update")
                mislukt("unknown key " + sleutel);
        } else if (sectie == "timing") {
            // A number from 0 to 1000000 is demanded before the key is looked at, so an unknown
            // key with a non-numeric value is reported as needing a number.
            if (!vraagGetal())
                continue;
            if (g < 0 || g > 1000000) {
                mislukt("key " + sleutel + " needs a number from 0 to 1000000");
                continue;
            }
            const auto v = static_cast<unsigned>(g);
            if (sleutel == "connect_ms")
                c.verbindMs = v;
            else if (sleutel == "flash_kib_per_s")
                c.flashKibPerS = v;
            else if (sleutel == "read_kib_per_s")
                c.leesKibPerS = v;
            else if (sleutel == "erase_ms_per_area")
                c.wisMsPerGebied = v;
            else if (sleutel == "readmem_us")
                c.leesMemUs = v;
            else
                mislukt("unknown key " + sleutel);
        } else if (sectie == "swo") {
            if (!vraagGetal())
                continue;
            if (g < 0 || g > 1000000000) {
                mislukt("key " + sleutel + " needs a number from 0 to 1000000000");
                continue;
            }
            // tick_ms and buffer_kib must be above 0, the others may be 0. buffer_kib is capped at
            // 1 << 20 KiB before the multiply, so at most 1073741824 bytes, which fits in 32 bits;
            // 64 gives 65536.
            if ((sleutel == "tick_ms" || sleutel == "buffer_kib") && g == 0)
                mislukt("key " + sleutel + " needs a number above 0");
            else if (sleutel == "tick_ms")
                c.swo.tikMs = static_cast<unsigned>(g);
            else if (sleutel == "corrupt_every")
                c.swo.bederfElke = static_cast<uint64_t>(g);
            else if (sleutel == "overflow_every")
                c.swo.overflowElke = static_cast<unsigned>(g);
            else if (sleutel == "buffer_kib")
                c.swo.bufferBytes = static_cast<uint32_t>(std::min<long long>(g, 1 << 20) * 1024);
            else
                mislukt("unknown key " + sleutel);
        } else if (sectie == "rtt" && sleutel == "mode") {
            // mode takes a word, so it is handled before the numeric rtt branch: skip is 0, trim
            // 1, block 2.
            if (waarde == "skip" || waarde == "trim" || waarde == "block")
                c.rtt.modus = waarde == "skip" ? 0 : waarde == "trim" ? 1 : 2;
            else
                mislukt("mode takes skip, trim or block");
        } else if (sectie == "rtt") {
            if (!vraagGetal())
                continue;
            if (g < 0 || g > 0xFFFFFFFFLL) {
                mislukt("key " + sleutel + " needs a number from 0 to 0xFFFFFFFF");
                continue;
            }
            const auto v = static_cast<uint32_t>(g);
            // Reports and returns false outside [laag, hoog], leaving the field as it was:
            // up_buffers = 17 fails with "from 1 to 16". echo and terminal_switch take any
            // non-zero value as on.
            auto binnen = [&](uint32_t laag, uint32_t hoog) {
                if (v >= laag && v <= hoog)
                    return true;
                mislukt("key " + sleutel + " needs a number from " + std::to_string(laag) + " to " +
                        std::to_string(hoog));
                return false;
            };
            if (sleutel == "address")
                c.rtt.adres = v;
            else if (sleutel == "found_after_ms")
                c.rtt.gevondenNaMs = v;
            else if (sleutel == "up_buffers" && binnen(1, 16))
                c.rtt.opBuffers = v;
            else if (sleutel == "down_buffers" && binnen(0, 16))
                c.rtt.neerBuffers = v;
            else if (sleutel == "up_size" && binnen(16, 1u << 20))
                c.rtt.opGrootte = v;
            else if (sleutel == "down_size" && binnen(4, 1u << 20))
                c.rtt.neerGrootte = v;
            else if (sleutel == "lines_per_s" && binnen(0, 100000))
                c.rtt.regelsPerS = v;
            else if (sleutel == "bytes_per_s" && binnen(0, 100000000))
                c.rtt.bytesPerS = v;
            else if (sleutel == "echo")
                c.rtt.echo = v != 0;
            else if (sleutel == "terminal_switch")
                c.rtt.terminalWissel = v != 0;
            else if (sleutel != "up_buffers" && sleutel != "down_buffers" && sleutel != "up_size" &&
                     sleutel != "down_size" && sleutel != "lines_per_s" && sleutel != "bytes_per_s")
                mislukt("unknown key " + sleutel);
        } else if (sectie == "variable") {
            // The reason from variabele gets the file name and line number put before it.
            std::string reden;
            if (!variabele(c.variabelen.back(), sleutel, waarde, reden))
                mislukt(reden);
        } else if (sectie == "target" && sleutel == "hang") {
            c.hangt = waarde;
        } else if (sectie == "target" && sleutel == "device_info") {
            if (waarde == "empty")
                c.legeDeviceInfo = true;
            else
                mislukt("device_info takes only: empty");
        } else if (sectie == "target") {
            // The remaining target keys take numbers narrowed to the field's type; core_found and
            // halted count any non-zero value as true.
            if (!vraagGetal())
                continue;
            const int v = static_cast<int>(g);
            if (sleutel == "voltage_mv")
                c.spanningMv = static_cast<uint16_t>(g);
            else if (sleutel == "hw_status")
                c.hwStatus = v;
            else if (sleutel == "interfaces")
                c.interfaces = static_cast<uint32_t>(g);
            else if (sleutel == "core_found")
                c.coreGevonden = v != 0;
            else if (sleutel == "halted")
                c.gestopt = v != 0;
            else if (sleutel == "swo_speeds")
                c.swoSnelheden = v;
            else if (sleutel == "write_mem")
                c.schrijfGeheugen = v;
            else if (sleutel == "end_download")
                c.eindDownload = v;
            else if (sleutel == "read_mem")
                c.leesGeheugen = v;
            else if (sleutel == "readmem_u32")
                c.leesU32 = v;
            else if (sleutel == "is_halted")
                c.isGestopt = v;
            else if (sleutel == "reset")
                c.resetUitkomst = v;
            else if (sleutel == "fail_after_bytes" && g >= 0)
                c.faalNaBytes = static_cast<uint64_t>(g);
            else if (sleutel == "device_index")
                c.deviceIndex = v;
            else
                mislukt("unknown key " + sleutel);
        } else {
            // Reached by keys before the first header and by keys under an unknown section.
            mislukt("key outside a section");
        }
    }
    // A file without any [probe] section still gets one default probe, as standaardConfiguratie()
    // gives.
    if (geenProbes)
        c.probes.clear();
    else if (c.probes.empty())
        c.probes.push_back(Probe{});
    return c;
}

} // namespace sim
