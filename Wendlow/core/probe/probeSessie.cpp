/*
 * Runs one J-Link session for the window or command line: loading the library, taking the probe's
 * lock, connecting, and run control. It also covers SWO and RTT capture, probe listing, and
 * writing, verifying, reading and erasing memory. Most operations start with bibliotheek(), which
 * loads the library on demand and reports a failure to the Melder. Helpers that call api() instead
 * need that load to have succeeded already. Results go two ways: lines and status text to the
 * Melder, and a result struct, optional or boolean to the caller. The connected device name, the
 * SWO port mask and the verification after the last write persist as members between calls.
 */
#include "probe/probeSessie.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "flash/bereik.h"
#include "flash/conversie.h"
#include "flash/flashReeksen.h"
#include "probe/bibliotheekTekst.h"
#include "probe/versieTeksten.h"
#include "wxBasis/configuratie.h"
#include "wxBasis/veiligBestand.h"

namespace {
using Klok = std::chrono::steady_clock;

// The steady clock is used, so a change of wall-clock time during a long flash write does not skew
// the reported duration.
double secondenSinds(Klok::time_point begin) {
    return std::chrono::duration<double>(Klok::now() - begin).count();
}

// "1.234" for a duration, as the log lines give it.
wxString duurTekst(double seconden) {
    // The value is truncated to whole milliseconds: 2.3456 s becomes 2345 ms, which prints as
    // "2.345".
    const long ms = static_cast<long>(seconden * 1000.0);
    return wxString::Format("%ld.%03ld", ms / 1000, ms % 1000);
}

// Kilobytes of 1024 bytes with two decimals: 1536 bytes print as "1.50".
wxString kBytesTekst(uint64_t bytes) {
    return wxString::Format("%.2f", static_cast<double>(bytes) / 1024.0);
}
} // namespace

ProbeSessie::ProbeSessie(JLinkLader& lader, Melder& melder) : lader(lader), melder(melder) {}

// alGeladen is read before laad, so only the call that actually loads the library logs the loaded
// line. A failure is reported on every call, because laad tries again each time.
const JLinkApi* ProbeSessie::bibliotheek() {
    const bool alGeladen = lader.geladen();
    std::string fout;
    const JLinkApi* api = lader.laad(fout);
    if (!api) {
        melder.fout(wxString::Format(_("The J-Link library could not be loaded (%s). Install the "
                                       "J-Link software or name the library in %s."),
                                     wxString::FromUTF8(fout.c_str()),
                                     JLinkLader::omgevingsVariabele));
        return nullptr;
    }
    if (!alGeladen)
        melder.goed(wxString::Format(_("J-Link library %s loaded (version %s)."),
                                     wxString::FromUTF8(lader.bestand().c_str()),
                                     dllVersieTekst(api->JLINKARM_GetDLLVersion())));
    return api;
}

// ---------------------------------------------------------------- connecting

ProbeSessie::VerbindUitkomst ProbeSessie::verbind(const VerbindOpties& o, Voortgang& voortgang) {
    VerbindUitkomst uitkomst;
    const JLinkApi* j = bibliotheek();
    if (!j)
        return uitkomst;
    // Another Wendlow on the same probe would undo what this one writes.
    bool gemeld = false;
    // Called by the lock while the probe is taken: it warns once and keeps waiting as long as
    // nobody has cancelled.
    const auto wacht = [&](const wxString& bezet) {
        if (!gemeld)
            melder.waarschuwing(bezet + _(" Waiting until it is free."));
        gemeld = true;
        return !voortgang.geannuleerd();
    };
    wxString bezet;
    // An empty function is passed when the caller does not want to wait for a busy probe.
    if (!slot.neem(o.serie, bezet,
                   o.wachtOpProbe ? wacht : std::function<bool(const wxString&)>())) {
        melder.fout(voortgang.geannuleerd() ? _("Connecting was cancelled.") : bezet);
        // bezet and geannuleerd exclude each other: a cancelled wait is reported as a cancel, not
        // as a busy probe.
        uitkomst.bezet = !voortgang.geannuleerd();
        uitkomst.geannuleerd = voortgang.geannuleerd();
        return uitkomst;
    }
    // The probe stays ours only when this ends connected.
    struct Loslaten {
        ProbeSlot& slot;
        const bool& verbonden;
        ~Loslaten() {
            if (!verbonden)
                slot.laatLos();
        }
    } loslaten{slot, uitkomst.verbonden};
    // Leftover errors are cleared and any session still open is closed, so the probe selection
    // below starts from a closed library.
    if (j->JLINKARM_HasError())
        j->JLINKARM_ClrError();
    if (j->JLINKARM_IsConnected() == 1 || j->JLINKARM_IsOpen() == 1)
        j->JLINKARM_Close();

    if (o.ethernet) {
        // The selection answers nothing; whether the probe is there shows
        // at Open, which names the problem in its error text.
        melder.goed(_("Ethernet connection procedure initiated"));
        j->JLINKARM_EMU_SelectIPBySN(o.serie);
    } else {
        melder.goed(_("USB connection procedure initiated"));
        // A negative answer means no probe with that serial on USB. Nothing is logged here; the
        // caller reports it through usbProbeOntbreekt.
        if (j->JLINKARM_EMU_SelectByUSBSN(o.serie) < 0) {
            uitkomst.usbProbeOntbreekt = true;
            return uitkomst;
        }
    }

    // A non-null result is the library's error text. ClrError and Close leave it ready for the
    // next attempt.
    if (const char* fout = j->JLINKARM_Open()) {
        melder.fout(_("Error opening connection to J-Link and the target.\nThe error message is "
                      "\"") +
                    bibliotheekTekst(fout) + "\"");
        melder.fout(_("Connection setup error"));
        melder.status(_("JLink target connection wasn't established."));
        j->JLINKARM_ClrError();
        j->JLINKARM_Close();
        return uitkomst;
    }
    // From here on the library is open: afbreken closes it before returning, and the guard then
    // frees the lock.
    auto afbreken = [&] {
        j->JLINKARM_Close();
        return uitkomst;
    };
    // Cancel is looked at only between the slow steps below. It returns true and marks the outcome
    // when a stop was asked for.
    auto geannuleerd = [&] {
        if (!voortgang.geannuleerd())
            return false;
        melder.waarschuwing(_("Connecting was cancelled."));
        uitkomst.geannuleerd = true;
        return true;
    };
    toonProbe();

    // The device must be chosen before the interface is selected, since everything after it works
    // on that device.
    if (!voerOpdrachtUit("device=" + o.device)) {
        melder.fout(_("Selecting \"") + o.device + _("\" as target was not successfull."));
        return afbreken();
    }
    if (geannuleerd())
        return afbreken();

    if (!o.swd) {
        if (j->JLINKARM_Connect() < 0) {
            melder.fout(_("NO JTAG connection logic present on the target"));
            melder.status(_("NO JTAG interface present."));
            return afbreken();
        }
    } else {
        U32 beschikbaar = 0;
        j->JLINKARM_TIF_GetAvailable(&beschikbaar);
        // TIF_GetAvailable sets one bit per interface, numbered by the TIF values. SWD is 1, so
        // bit 0x2 must be set, and TIF_Select must then answer 0.
        if (!(beschikbaar & (1u << JLINKARM_TIF_SWD)) ||
            j->JLINKARM_TIF_Select(JLINKARM_TIF_SWD) != 0) {
            melder.fout(_("No SWD interface logic is present on target."));
            melder.status(_("NO SWD interface present."));
            return afbreken();
        }
        // SWO speeds are looked up only over SWD, and only when the caller does not know them yet.
        if (!o.swoSnelhedenBekend)
            uitkomst.swoSnelheden = swoSnelheden(o.cpuFrequentie);
    }
    if (geannuleerd())
        return afbreken();
    j->JLINKARM_SetInitRegsOnReset(0);
    melder.status(_("Connected to JLink target"));
    device = o.device;

    // The requested start speed is set and SetMaxSpeed is asked for. The speed actually in use is
    // then read back for the outcome and the log.
    j->JLINKARM_SetSpeed(o.snelheid);
    j->JLINKARM_SetMaxSpeed();
    uitkomst.snelheid = static_cast<uint16_t>(j->JLINKARM_GetSpeed());
    melder.goed(_("Speed Selection: start speed   : ") + snelheidOmschrijving(o.snelheid));
    melder.bericht(wxString::Format(_("Speed Selection: current speed : %d kHz."),
                                    static_cast<int>(uitkomst.snelheid)));

    if (!voerOpdrachtUit("Map Reset")) {
        melder.fout(_("Memory Map Reset on \"") + o.device + _("\" was not successfull."));
        return afbreken();
    }
    uitkomst.dllVersie = toonBibliotheek();
    uitkomst.firmware = toonFirmware();

    identificatie.identificeer(*j);
    melder.goed(identificatie.geefCoreID());
    melder.goed(identificatie.geefChipID());
    uitkomst.boom.push_back(identificatie.geefCoreNaam());
    uitkomst.boom.push_back(identificatie.geefChipID());
    // STM32 devices add their family line and unique ID to the tree. Families 1 and 2 add nothing,
    // and any other family adds an unknown-device line.
    switch (identificatie.geefFamilie()) {
    case JLinkCoreIdentificatie::STM32:
        uitkomst.familie = identificatie.geefSTM32IDentificatie();
        uitkomst.boom.push_back(uitkomst.familie);
        uitkomst.boom.push_back(identificatie.geefSTM32UniqueID());
        break;
    case 1:
    case 2:
        break;
    default:
        uitkomst.boom.push_back(_("Unknown ARM device."));
        break;
    }
    uitkomst.boom.push_back(identificatie.geefCoreSpanning());
    uitkomst.coreCode = identificatie.geefCoreCode();
    uitkomst.kern = identificatie.kaleCoreNaam();
    uitkomst.idCode = identificatie.geefIdCode();
    uitkomst.uniekID = identificatie.uniekID();
    uitkomst.spanningMv = identificatie.spanningMv();
    // This is set last, because it is what makes the guard keep the lock when the function
    // returns.
    uitkomst.verbonden = true;
    return uitkomst;
}

// The session is closed only when a library is loaded, since api() would otherwise try to load
// one. The lock is freed in every case.
void ProbeSessie::verbreek() {
    if (lader.geladen())
        api().JLINKARM_Close();
    slot.laatLos();
}

// Precondition: the library is loaded, in which case laad returns the stored table and leaves
// geenFout untouched.
const JLinkApi& ProbeSessie::api() {
    std::string geenFout; // only called once the library is loaded
    return *lader.laad(geenFout);
}

void ProbeSessie::toonProbe() {
    // A zeroed buffer plus the forced terminator below keep the name a terminated string, even if
    // the library fills all 256 bytes.
    char naam[256] = {};
    api().JLINKARM_EMU_GetProductName(naam, sizeof naam);
    naam[sizeof naam - 1] = '\0';
    melder.goed(_("Debugger : ") + bibliotheekTekst(naam));
}

bool ProbeSessie::voerOpdrachtUit(const wxString& opdracht) {
    // As the bytes it came as: a device name from the settings file that is
    // no UTF-8 reaches the library as it was stored.
    const wxScopedCharBuffer tekst = opdracht.mb_str(wxBasis::byteGetrouw());
    // A non-empty command that converts to no bytes could not be encoded. It is refused instead of
    // being sent as an empty command.
    if (!opdracht.empty() && tekst.length() == 0) {
        melder.fout(_("Execution of Cmd String resulted in errors."));
        return false;
    }
    // Room for the library's whole text: it writes at most what it is given.
    char fout[256] = {};
    // An error buffer still empty after the call means success; any text in it is the library's
    // complaint.
    api().JLINKARM_ExecCommand(tekst.length() > 0 ? tekst.data() : "", fout, sizeof fout);
    fout[sizeof fout - 1] = '\0';
    if (fout[0] == '\0')
        return true;
    melder.fout(_("Execution of Cmd String resulted in errors."));
    melder.fout(bibliotheekTekst(fout));
    return false;
}

wxString ProbeSessie::toonBibliotheek() {
    const JLinkApi* j = &api();
    const wxString versie = dllVersieTekst(j->JLINKARM_GetDLLVersion());
    melder.goed(wxString::Format(_("DLL version %s, compiled %s"), versie,
                                 bibliotheekTekst(j->JLINKARM_GetCompileDateTime())));
    return versie;
}

wxString ProbeSessie::toonFirmware() {
    const JLinkApi* j = &api();
    char firmware[256] = {};
    j->JLINKARM_GetFirmwareString(firmware, sizeof firmware);
    firmware[sizeof firmware - 1] = '\0';
    if (firmware[0] == '\0') {
        melder.waarschuwing(_("Unable to retrieve firmware info !"));
        return wxString();
    }
    melder.goed(_("Firmware: ") + bibliotheekTekst(firmware));
    // The hardware line is logged only for a positive version.
    const int hardware = j->JLINKARM_GetHardwareVersion();
    if (hardware > 0)
        melder.goed(_("Hardware: ") + hardwareVersieTekst(static_cast<uint32_t>(hardware)));
    return bibliotheekTekst(firmware);
}

// --------------------------------------------------------------- run control

bool ProbeSessie::halt() {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    // IsHalted answers greater than 0 when halted, 0 when running, and below 0 on an error. Only
    // an error refuses to halt.
    const int toestand = j->JLINKARM_IsHalted();
    if (toestand < 0) {
        melder.fout(wxString::Format(_("The core's run state could not be read (error code %d); "
                                       "it was not halted."),
                                     toestand));
        return false;
    }
    // An already halted core counts as success, so callers can halt without checking first.
    if (toestand > 0) {
        melder.waarschuwing(_("Target was already halted."));
        return true;
    }
    j->JLINKARM_Halt();
    melder.goed(_("Target is halted."));
    return true;
}

// Go answers nothing; whether the core could be reached shows in its run
// state afterwards.
bool ProbeSessie::go() {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    j->JLINKARM_Go();
    // Either run state counts as success; only an error reading the state fails.
    const int toestand = j->JLINKARM_IsHalted();
    if (toestand < 0) {
        melder.fout(wxString::Format(_("The core's run state could not be read after starting it "
                                       "(error code %d)."),
                                     toestand));
        return false;
    }
    return true;
}

bool ProbeSessie::reset(int type, unsigned vertragingMs) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    // Type and delay are set before Reset so that it uses them. The name and description come from
    // the library and are only logged.
    j->JLINKARM_SetResetType(type);
    const char* naam = nullptr;
    const char* omschrijving = nullptr;
    j->JLINKARM_GetResetTypeDesc(type, &naam, &omschrijving);
    melder.goed(_("Target will be reset."));
    melder.bericht(wxString::Format(_("Reset delay: %u ms"), vertragingMs));
    melder.bericht(wxString::Format(_("Reset type %s: %s"), bibliotheekTekst(naam),
                                    bibliotheekTekst(omschrijving)));
    j->JLINKARM_SetResetDelay(static_cast<int>(vertragingMs));
    const int uitkomst = j->JLINKARM_Reset();
    if (uitkomst < 0) {
        melder.fout(
            wxString::Format(_("Resetting the target failed with error code %d."), uitkomst));
        return false;
    }
    return true;
}

std::optional<std::vector<uint32_t>> ProbeSessie::swoSnelhedenHz(uint32_t cpuFrequentie) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return std::nullopt;
    std::vector<U32> snelheden(512);
    const int aantal = j->JLINKARM_SWO_GetCompatibleSpeeds(cpuFrequentie, 0, snelheden.data(),
                                                           static_cast<U32>(snelheden.size()));
    if (aantal < 0) {
        melder.fout(_("Could not determine compatible SWO speeds for the current target."));
        return std::nullopt;
    }
    // The answer may exceed the 512 slots, so only what fits is kept. 600 keeps 512, and 37 keeps
    // 37.
    snelheden.resize(std::min<size_t>(static_cast<size_t>(aantal), snelheden.size()));
    melder.goed(wxString::Format(_("Found %u possible SWO speeds."),
                                 static_cast<unsigned>(snelheden.size())));
    return std::vector<uint32_t>(snelheden.begin(), snelheden.end());
}

std::optional<std::vector<uint32_t>> ProbeSessie::swoSnelheden(uint32_t cpuFrequentie) {
    // Integer division truncates: 1333333 Hz becomes 1333 kHz.
    auto snelheden = swoSnelhedenHz(cpuFrequentie);
    if (snelheden)
        for (uint32_t& s : *snelheden)
            s /= 1000; // the library speaks Hz, the program kHz
    return snelheden;
}

// ------------------------------------------------------------ SWO capture

bool ProbeSessie::swoBegin(uint32_t cpu, uint32_t snelheidKhz, uint32_t poortMasker) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    // All four optional SWO functions are needed together: start, count and flush, read, and stop.
    if (!j->JLINKARM_SWO_EnableTarget || !j->JLINKARM_SWO_DisableTarget ||
        !j->JLINKARM_SWO_Control || !j->JLINKARM_SWO_Read) {
        melder.fout(_("This J-Link library cannot capture SWO itself (it has no "
                      "JLINKARM_SWO_EnableTarget); use the SWO viewer or the GDB server's SWO "
                      "ports."));
        return false;
    }
    // Zero is refused here, before the library is asked for speeds derived from it.
    if (cpu == 0) {
        melder.fout(_("SWO capture needs the target's CPU frequency: the SWO clock is divided "
                      "from it."));
        return false;
    }
    const auto snelheden = swoSnelhedenHz(cpu);
    if (!snelheden || snelheden->empty()) {
        melder.fout(_("The library offers no SWO speed for this CPU frequency: SWO capture "
                      "was not started."));
        return false;
    }
    // The exact divisor of the clock, not its kHz rounded down.
    const auto gekozen =
        snelheidKhz == 0
            ? snelheden->begin()
            : std::find_if(snelheden->begin(), snelheden->end(),
                           [snelheidKhz](uint32_t hz) { return hz / 1000 == snelheidKhz; });
    // snelheidKhz 0 means Automatic and takes the first speed in the list. Otherwise the first Hz
    // value whose truncated kHz matches is taken: 1333 picks 1333333 Hz, and that exact value, not
    // 1333000, goes to EnableTarget.
    if (gekozen == snelheden->end()) {
        melder.fout(wxString::Format(_("%u kHz is not an SWO speed a CPU clock of %u Hz can "
                                       "make (the fastest is %u kHz): choose a compatible speed "
                                       "or Automatic."),
                                     snelheidKhz, cpu, snelheden->front() / 1000));
        return false;
    }
    // Mode 0 is UART, per the library's declarations.
    const int r = j->JLINKARM_SWO_EnableTarget(cpu, *gekozen, 0, poortMasker);
    if (r < 0) {
        melder.fout(wxString::Format(_("SWO capture through the probe could not start (error "
                                       "code %d): it needs a target connected over SWD."),
                                     r));
        return false;
    }
    // The port mask is remembered so that swoEinde disables the same stimulus ports.
    swoPoorten = poortMasker;
    melder.goed(wxString::Format(_("SWO capture through the probe at %u kHz (CPU clock %u Hz, "
                                   "stimulus ports 0x%08X)."),
                                 *gekozen / 1000, cpu, poortMasker));
    return true;
}

bool ProbeSessie::swoLees(std::vector<uint8_t>& uit, size_t maximum) {
    const JLinkApi& j = api();
    // GET_NUM_BYTES answers how many captured bytes wait in the library's buffer.
    const int klaar = j.JLINKARM_SWO_Control(JLINKARM_SWO_CMD_GET_NUM_BYTES, nullptr);
    if (klaar < 0) {
        melder.fout(
            wxString::Format(_("SWO capture through the probe failed (error code %d)."), klaar));
        return false;
    }
    if (klaar == 0)
        return true;
    // At most maximum bytes are appended after what uit already holds. With 10 bytes in uit, 300
    // captured and maximum 256, uit grows to 266.
    U32 aantal = static_cast<U32>(std::min<size_t>(static_cast<size_t>(klaar), maximum));
    const size_t begin = uit.size();
    uit.resize(begin + aantal);
    // Offset 0 reads from the start of the library's buffer. aantal goes in as the room given and
    // comes back as the number copied.
    j.JLINKARM_SWO_Read(uit.data() + begin, 0, &aantal);
    // The copied count is clamped to the room given, so uit never keeps bytes that were not
    // written.
    aantal = std::min<U32>(aantal, static_cast<U32>(uit.size() - begin));
    // Only the bytes actually read are flushed below, so bytes captured in the meantime stay for
    // the next call.
    uit.resize(begin + aantal);
    // Reading leaves the bytes in the library's buffer: they go once read.
    j.JLINKARM_SWO_Control(JLINKARM_SWO_CMD_FLUSH, &aantal);
    return true;
}

// The end of a range is computed in 64 bits and is inclusive: address 0x20000000 with size 0x10000
// reads "in 0x20000000 to 0x2000FFFF".
wxString ProbeSessie::RttBlok::beschrijving() const {
    switch (soort) {
    case Soort::Adres:
        return wxString::Format(_("at 0x%08X"), adres);
    case Soort::Bereik:
        return wxString::Format(_("in 0x%08X to 0x%08X"), adres,
                                static_cast<uint32_t>(uint64_t{adres} + grootte - 1));
    case Soort::Automatisch:
        break;
    }
    return _("in the target's RAM");
}

// A missing library has already been reported by bibliotheek; only the lack of RTT is reported
// here.
bool ProbeSessie::rttMogelijk() {
    const JLinkApi* j = bibliotheek();
    if (j && !heeftRtt(*j))
        melder.fout(_("This J-Link library has no RTT (it lacks JLINK_RTTERMINAL_Control)."));
    return j && heeftRtt(*j);
}

bool ProbeSessie::rttBegin(const RttBlok& blok) {
    if (!rttMogelijk())
        return false;
    const JLinkApi* j = &api();
    // An empty range is refused, and so is one whose end passes 2^32. 0xFFFF0000 with size 0x10000
    // ends exactly at the top and passes; size 0x10001 is refused.
    if (blok.soort == RttBlok::Soort::Bereik &&
        (blok.grootte == 0 || uint64_t{blok.adres} + blok.grootte > (uint64_t{1} << 32))) {
        melder.fout(_("The RTT search range must hold at least one byte and end within "
                      "0xFFFFFFFF."));
        return false;
    }
    // The search range is handed to the library as a command before START, which then searches
    // there.
    if (blok.soort == RttBlok::Soort::Bereik &&
        !voerOpdrachtUit(
            wxString::Format("SetRTTSearchRanges 0x%08X 0x%X", blok.adres, blok.grootte)))
        return false;
    JLINK_RTTERMINAL_START start{};
    // An address is given only for Soort::Adres; 0 asks the library to search.
    start.ConfigBlockAddress = blok.soort == RttBlok::Soort::Adres ? blok.adres : 0;
    const int r = j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_START, &start);
    if (r < 0) {
        melder.fout(wxString::Format(_("RTT could not start (error code %d)."), r));
        return false;
    }
    melder.goed(wxString::Format(_("RTT started: searching for the control block %s."),
                                 blok.beschrijving()));
    return true;
}

namespace {
// The library's texts are NUL-padded fixed arrays.
wxString bufferNaam(const char (&naam)[32]) {
    // strnlen stops at 32 bytes, so a name that fills the array without a NUL is still read within
    // bounds.
    return bibliotheekTekst(std::string(naam, strnlen(naam, sizeof naam)).c_str());
}
} // namespace

// Returns 0 while the control block is still being sought, -1 on an error and 1 once both lists
// are complete. On 0 or -1 the lists hold whatever was gathered before that answer.
int ProbeSessie::rttGevonden(std::vector<RttBuffer>& op, std::vector<RttBuffer>& neer) {
    const JLinkApi& j = api();
    op.clear();
    neer.clear();
    for (U32 richting :
         {U32{JLINKARM_RTTERMINAL_BUFFER_DIR_UP}, U32{JLINKARM_RTTERMINAL_BUFFER_DIR_DOWN}}) {
        // GETNUMBUF takes the direction through a pointer, so it needs a U32 variable of its own.
        U32 r = richting;
        const int aantal = j.JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETNUMBUF, &r);
        if (aantal == JLINKARM_RTTERMINAL_SEARCHING)
            return 0;
        if (aantal < 0) {
            melder.fout(wxString::Format(_("RTT failed (error code %d)."), aantal));
            return -1;
        }
        // A block in RAM says how many it has; more than a firmware could
        // hold is no block.
        for (int i = 0; i < std::min(aantal, 64); ++i) {
            // The descriptor's index and direction are inputs; the rest is filled by the library.
            JLINK_RTTERMINAL_BUFDESC d{};
            d.BufferIndex = i;
            d.Direction = richting;
            const int g = j.JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETDESC, &d);
            if (g == JLINKARM_RTTERMINAL_SEARCHING)
                return 0;
            // A descriptor that fails is still added, left empty, so each buffer's position in the
            // list stays its index.
            RttBuffer b;
            if (g >= 0) {
                b.naam = bufferNaam(d.acName);
                b.grootte = d.SizeOfBuffer;
                b.vlaggen = d.Flags;
            }
            (richting == JLINKARM_RTTERMINAL_BUFFER_DIR_UP ? op : neer).push_back(b);
        }
    }
    return 1;
}

bool ProbeSessie::rttLees(uint32_t kanaal, std::vector<uint8_t>& uit, size_t maximum) {
    const JLinkApi& j = api();
    const size_t begin = uit.size();
    // The vector is grown by maximum for the read, then cut back to the clamped count. With
    // maximum 1024, n = 100 leaves it 100 longer, and n = -5 leaves it as it was.
    uit.resize(begin + maximum);
    const int n = j.JLINK_RTTERMINAL_Read(kanaal, reinterpret_cast<char*>(uit.data() + begin),
                                          static_cast<U32>(maximum));
    uit.resize(begin + static_cast<size_t>(std::clamp(n, 0, static_cast<int>(maximum))));
    if (n < 0) {
        melder.fout(
            wxString::Format(_("Reading RTT channel %u failed (error code %d)."), kanaal, n));
        return false;
    }
    return true;
}

int ProbeSessie::rttSchrijf(uint32_t kanaal, const uint8_t* data, size_t lengte) {
    // At most 1 MiB is offered per call, and the answer is clamped to that too. For 3 MiB given,
    // 1048576 bytes are offered and at most that many are reported as taken.
    const int n =
        api().JLINK_RTTERMINAL_Write(kanaal, reinterpret_cast<const char*>(data),
                                     static_cast<U32>(std::min<size_t>(lengte, 1u << 20)));
    if (n < 0) {
        melder.fout(
            wxString::Format(_("Writing to RTT channel %u failed (error code %d)."), kanaal, n));
        return -1;
    }
    return std::min(n, static_cast<int>(std::min<size_t>(lengte, 1u << 20)));
}

// Only the transferred byte count and the host overflow count are passed on; a failed query gives
// nothing.
std::optional<ProbeSessie::RttStatus> ProbeSessie::rttStatus() {
    JLINK_RTTERMINAL_STATUS s{};
    if (api().JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_GETSTAT, &s) < 0)
        return std::nullopt;
    return RttStatus{s.NumBytesTransferred, s.HostOverflowCount};
}

void ProbeSessie::rttNietGevonden(const RttBlok& blok, int seconden) {
    melder.fout(wxString::Format(
        _("The RTT control block was not found %s within %d s: is the firmware running, and "
          "does it set up RTT (the _SEGGER_RTT symbol) there?"),
        blok.beschrijving(), seconden));
}

// STOP is sent only when the library has RTT, and it needs no record.
void ProbeSessie::rttEinde() {
    const JLinkApi* j = bibliotheek();
    if (j && heeftRtt(*j))
        j->JLINK_RTTERMINAL_Control(JLINKARM_RTTERMINAL_CMD_STOP, nullptr);
}

void ProbeSessie::swoEinde() {
    const JLinkApi* j = bibliotheek();
    if (j && j->JLINKARM_SWO_DisableTarget)
        j->JLINKARM_SWO_DisableTarget(swoPoorten);
    // The mask is cleared whether or not the library could disable anything.
    swoPoorten = 0;
}

// ------------------------------------------------------------ probes, firmware

std::optional<std::vector<JLINKARM_EMU_CONNECT_INFO>> ProbeSessie::probes(bool usb, bool ip) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return std::nullopt;
    // The two host interface values are bits, so choosing both gives 3.
    const int hostIF = (usb ? JLINKARM_HOSTIF_USB : 0) | (ip ? JLINKARM_HOSTIF_IP : 0);
    // The library counts before it fills: asked with no records it answers
    // how many it found; between the two calls probes may come or go.
    const int aantal = j->JLINKARM_EMU_GetList(hostIF, nullptr, 0);
    if (aantal < 0) {
        melder.fout(
            wxString::Format(_("Listing the J-Link devices failed with error code %d."), aantal));
        return std::nullopt;
    }
    // When nothing is found on the chosen interfaces, the other interface is counted only to
    // improve the warning. With both chosen, anders is 0 and no second call is made.
    if (aantal == 0) {
        const int anders = (JLINKARM_HOSTIF_USB | JLINKARM_HOSTIF_IP) & ~hostIF;
        const int elders = anders ? j->JLINKARM_EMU_GetList(anders, nullptr, 0) : 0;
        if (elders > 0)
            melder.waarschuwing(wxString::Format(_("No J-Link devices found on the selected "
                                                   "interface, but %d J-Link devices were seen "
                                                   "the other interface."),
                                                 elders));
        else
            melder.waarschuwing(_("No J-Link devices found on any interface."));
        return std::nullopt;
    }
    // The records are sized by the first count, and the second call is limited to that many.
    std::vector<JLINKARM_EMU_CONNECT_INFO> records(static_cast<size_t>(aantal));
    const int gevonden = j->JLINKARM_EMU_GetList(hostIF, records.data(), aantal);
    if (gevonden < 0) {
        melder.fout(
            wxString::Format(_("Listing the J-Link devices failed with error code %d."), gevonden));
        return std::nullopt;
    }
    // If probes came in between the calls, only aantal are kept. If some went away, the list
    // shrinks to what was filled.
    records.resize(static_cast<size_t>(std::min(gevonden, aantal)));
    if (records.empty()) {
        melder.waarschuwing(_("No J-Link devices found on any interface."));
        return std::nullopt;
    }
    // A terminator is forced into the product name, so a full 32-byte field is still a string.
    for (JLINKARM_EMU_CONNECT_INFO& r : records)
        r.acProduct[sizeof r.acProduct - 1] = '\0';
    return records;
}

void ProbeSessie::updateFirmware() {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return;
    // 0 is logged as up to date; any other value is shown as the new firmware's checksum.
    const uint32_t uitkomst = j->JLINKARM_UpdateFirmwareIfNewer();
    if (uitkomst == 0)
        melder.goed(_("JLink firmware is up to date, no updating necessary."));
    else
        melder.goed(wxString::Format(_("JLink firmware updated. Checksum of the new firmware =%u."),
                                     uitkomst));
}

// --------------------------------------------------------------------- flash

int ProbeSessie::converteer(const wxString& armDir, const wxString& bron, const wxString& doel) {
    // Code 1 is logged as a warning, any other nonzero code as an error, and 0 with text as a good
    // line. The code is returned as is, so callers that demand 0 stop on warnings too.
    const conversie::Resultaat r = conversie::converteer(armDir, bron, doel);
    if (r.code == 1)
        melder.waarschuwing(r.regel);
    else if (r.code != 0)
        melder.fout(r.regel);
    else if (!r.regel.empty())
        melder.goed(r.regel);
    return r.code;
}

// The room from adres to the top of the address space, capped by the total size of the device's
// flash areas. The flash total is compared without regard to where those areas start.
uint64_t ProbeSessie::maximumVoor(uint32_t adres) {
    const uint64_t ruimte = bereik::adresruimte - adres;
    const auto flash = flashGrootte();
    return flash ? std::min(*flash, ruimte) : ruimte;
}

std::optional<std::vector<uint8_t>> ProbeSessie::laadBeeld(const BeeldOpties& o, uint64_t maximum,
                                                           bool& teGroot) {
    // teGroot becomes true only through weiger, so other failures leave it false.
    teGroot = false;
    const wxFileName bron(o.bestand);
    auto weiger = [&](uint64_t bytes) {
        melder.fout(wxString::Format(_("%s holds %s KBytes, more than the %s KBytes that fit at "
                                       "0x%08x (the device's flash, or the 32-bit address "
                                       "space); nothing was written."),
                                     bron.GetFullName(), kBytesTekst(bytes), kBytesTekst(maximum),
                                     o.adres));
        teGroot = true;
        return std::nullopt;
    };
    // A raw image is as large as its file: measured before anything is
    // copied (a sparse file of gigabytes would be read whole).
    if (bron.GetExt().Lower() == "bin") {
        // An unknown size skips this early check; the converted file is measured below in any
        // case.
        const wxULongLong grootte = bron.GetSize();
        if (grootte != wxInvalidSize && grootte.GetValue() > maximum)
            return weiger(grootte.GetValue());
    }
    const wxBasis::TijdelijkeMap tijdelijk;
    if (tijdelijk.map().empty()) {
        melder.fout(_("Could not create a temporary folder for the converted image."));
        return std::nullopt;
    }
    const wxFileName binair(tijdelijk.map(), bron.GetName() + ".bin");
    // Conversion logs its own lines. Any nonzero code, including the warning code 1, stops the
    // load.
    if (converteer(o.armDir, bron.GetFullPath(), binair.GetFullPath()) != 0)
        return std::nullopt;
    wxFFile bestand(binair.GetFullPath(), "rb");
    const wxFileOffset lengte = bestand.IsOpened() ? bestand.Length() : wxInvalidOffset;
    // The converted length is checked again, which covers formats whose size is known only after
    // conversion.
    if (lengte != wxInvalidOffset && static_cast<uint64_t>(lengte) > maximum)
        return weiger(static_cast<uint64_t>(lengte));
    std::vector<uint8_t> beeld;
    if (lengte != wxInvalidOffset) {
        beeld.resize(static_cast<size_t>(lengte));
        // A zero-length image is returned empty without a read; schrijf then refuses it. A short
        // read falls through to the error.
        if (lengte == 0 || bestand.Read(beeld.data(), beeld.size()) == beeld.size())
            return beeld;
    }
    melder.fout(_("The converted image of ") + bron.GetFullName() +
                _(" could not be read. Writing flash was cancelled."));
    return std::nullopt;
}

ProbeSessie::SchrijfUitkomst ProbeSessie::schrijf(const BeeldOpties& o, bool verifieer,
                                                  Voortgang& voortgang) {
    SchrijfUitkomst uitkomst;
    // Cleared at the start, so a verification from an earlier write is never left standing after
    // this one.
    naSchrijven.reset();
    const auto begin = Klok::now();
    const JLinkApi* j = bibliotheek();
    if (!j)
        return uitkomst;
    // A refusal for size reaches the caller through uitkomst.geweigerd.
    const auto beeld = laadBeeld(o, maximumVoor(o.adres), uitkomst.geweigerd);
    if (!beeld)
        return uitkomst;
    const wxString naam = wxFileName(o.bestand).GetFullName();
    if (beeld->empty()) {
        melder.fout(naam + _(" holds no data: nothing was written."));
        melder.status(_("Flash write error"));
        return uitkomst;
    }
    // This is checked before halting, so a cancel at this point leaves the core's run state alone.
    if (voortgang.geannuleerd()) {
        melder.waarschuwing(_("Writing flash was cancelled."));
        uitkomst.geannuleerd = true;
        return uitkomst;
    }
    // The core is halted before flash is written. halt logs its own outcome.
    halt();

    const flash::SchrijfUitkomst s = flash::schrijf(*j, o.adres, *beeld, voortgang, melder);
    // Size and duration are recorded even when the write is cancelled or fails.
    uitkomst.bytes = beeld->size();
    uitkomst.seconden = secondenSinds(begin);
    const wxString grootte = _(" (size = ") + kBytesTekst(beeld->size()) + _(" KBytes)");
    if (s.geannuleerd) {
        melder.waarschuwing(_("Writing flash was cancelled."));
        uitkomst.geannuleerd = true;
        return uitkomst;
    }
    // A negative end-of-download code is a flash error. deels additionally warns that the flash
    // holds a partly written image.
    if (s.einde < 0) {
        melder.fout(flash::eindDownloadFout(s.einde));
        if (s.deels)
            melder.fout(naam + _(" could not be written completely: the flash now holds a partly "
                                 "written image."));
        melder.status(_("Flash write error"));
        return uitkomst;
    }
    const wxString codes =
        wxString::Format(_("Flash write cycle exitcodes : (%d,%d)"), s.schrijven, s.einde);
    // The download ended well but a write call reported an error. Both codes are logged for
    // diagnosis.
    if (s.schrijven < 0) {
        melder.fout(naam + grootte +
                    wxString::Format(_(" was written to flash with error code %d."), s.schrijven));
        melder.status(_("Memory write error"));
        melder.bericht(codes);
        return uitkomst;
    }
    melder.goed(naam + grootte + _(" was written to flash successfully in ") +
                duurTekst(uitkomst.seconden) + _(" seconds."));
    melder.status(_("Flash was written in ") + duurTekst(uitkomst.seconden) + _(" seconds"));
    melder.bericht(codes);
    uitkomst.gelukt = true;
    // With verification, success becomes whether the flash matches. The full comparison is kept in
    // naSchrijven.
    if (verifieer) {
        naSchrijven = vergelijk(o, *beeld, voortgang);
        uitkomst.gelukt = naSchrijven->gelijk;
    }
    return uitkomst;
}

ProbeSessie::VerifieerUitkomst ProbeSessie::verifieer(const BeeldOpties& o, Voortgang& voortgang) {
    VerifieerUitkomst uitkomst;
    if (!bibliotheek())
        return uitkomst;
    // Only the address space limits the image here; magLezen then checks the range against the
    // device's memory areas.
    const auto beeld = laadBeeld(o, bereik::adresruimte - o.adres, uitkomst.geweigerd);
    if (!beeld)
        return uitkomst;
    if (!magLezen(o.adres, beeld->size())) {
        uitkomst.geweigerd = true;
        return uitkomst;
    }
    return vergelijk(o, *beeld, voortgang);
}

ProbeSessie::VerifieerUitkomst ProbeSessie::vergelijk(const BeeldOpties& o,
                                                      const std::vector<uint8_t>& beeld,
                                                      Voortgang& voortgang) {
    VerifieerUitkomst uitkomst;
    const wxString naam = wxFileName(o.bestand).GetFullName();
    const JLinkApi* j = &api();
    // One chunk buffer is reused for every read.
    std::vector<uint8_t> stuk(stukGrootte);
    // The last chunk is the remainder: in chunks of 65536 bytes, a 150000-byte image reads 65536,
    // 65536 and 18928.
    for (uint64_t gedaan = 0; gedaan < beeld.size(); gedaan += stukGrootte) {
        voortgang.meld("verify", gedaan, beeld.size());
        if (voortgang.geannuleerd()) {
            melder.waarschuwing(_("Verifying was cancelled."));
            uitkomst.geannuleerd = true;
            return uitkomst;
        }
        const auto n = static_cast<U32>(std::min<uint64_t>(stukGrootte, beeld.size() - gedaan));
        // Any answer other than 0 is a failed read and ends verification without a comparison
        // result.
        if (j->JLINKARM_ReadMem(static_cast<U32>(o.adres + gedaan), n, stuk.data()) != 0) {
            melder.fout(_("Error reading the requested data block from flash memory"));
            melder.status(_("Memory read error"));
            return uitkomst;
        }
        for (U32 i = 0; i < n; ++i) {
            if (stuk[i] == beeld[gedaan + i])
                continue;
            // Every differing byte is counted, and the address of the first one is kept.
            if (uitkomst.verschillendeBytes++ == 0)
                uitkomst.eersteVerschil = static_cast<uint32_t>(o.adres + gedaan + i);
        }
    }
    // A final report brings the gauge to the full size.
    voortgang.meld("verify", beeld.size(), beeld.size());
    uitkomst.gelukt = true;
    uitkomst.bytes = beeld.size();
    uitkomst.gelijk = uitkomst.verschillendeBytes == 0;
    if (uitkomst.gelijk) {
        melder.goed(wxString::Format(_("%s matches the flash at 0x%08x (%s KBytes)."), naam,
                                     o.adres, kBytesTekst(beeld.size())));
        melder.status(_("Flash matches the image"));
    } else {
        melder.fout(wxString::Format(
            _("%s differs from the flash: first difference at 0x%08x, %llu bytes differ."), naam,
            uitkomst.eersteVerschil, static_cast<unsigned long long>(uitkomst.verschillendeBytes)));
        melder.status(_("Flash differs from the image"));
    }
    return uitkomst;
}

// The address-space check comes first, so a range that wraps past the top is refused before the
// device's areas are consulted.
bool ProbeSessie::magLezen(uint32_t adres, uint64_t bytes) {
    if (const wxString fout = bereik::buitenAdresruimte(adres, bytes); !fout.empty()) {
        melder.fout(fout);
        return false;
    }
    if (!inGeheugen(adres, bytes)) {
        melder.fout(wxString::Format(_("%s KBytes from 0x%08x lie beyond the memory of %s; "
                                       "nothing was read."),
                                     kBytesTekst(bytes), adres, device));
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ProbeSessie::lees(uint32_t adres, uint64_t bytes,
                                                      Voortgang& voortgang) {
    const JLinkApi* j = bibliotheek();
    if (!j || !magLezen(adres, bytes))
        return std::nullopt;
    // The whole buffer is allocated up front; magLezen has already bounded bytes to the address
    // space.
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    for (uint64_t gedaan = 0; gedaan < bytes; gedaan += stukGrootte) {
        voortgang.meld("read", gedaan, bytes);
        if (voortgang.geannuleerd()) {
            melder.waarschuwing(_("Reading from memory was cancelled."));
            return std::nullopt;
        }
        const auto n = static_cast<U32>(std::min<uint64_t>(stukGrootte, bytes - gedaan));
        // Anything but 0 is a failed read (the library answers 1).
        if (j->JLINKARM_ReadMem(static_cast<U32>(adres + gedaan), n, data.data() + gedaan) != 0) {
            melder.fout(_("Error reading the requested data block from flash memory"));
            melder.status(_("Memory read error"));
            return std::nullopt;
        }
    }
    voortgang.meld("read", bytes, bytes);
    return data;
}

std::optional<uint64_t> ProbeSessie::flashGrootte() {
    const JLinkApi* j = bibliotheek();
    // Without a library, or with an index below 0, there is no device to look up, and nothing is
    // returned.
    const int index = j ? j->JLINKARM_DEVICE_GetIndex(nullptr) : -1;
    if (index < 0)
        return std::nullopt;
    JLINKARM_DEVICE_INFO info = {};
    // SizeOfStruct is set before the call, as the record requires.
    info.SizeOfStruct = sizeof info;
    j->JLINKARM_DEVICE_GetInfo(index, &info);
    uint64_t totaal = 0;
    // The areas end at the first one of size 0, at most 32. 256 KiB plus 768 KiB sums to 1 MiB. A
    // zero total gives nothing, so callers fall back to the address space.
    for (size_t i = 0; i < std::size(info.aFlashArea) && info.aFlashArea[i].Size != 0; ++i)
        totaal += info.aFlashArea[i].Size;
    if (totaal == 0)
        return std::nullopt;
    return totaal;
}

int ProbeSessie::leesLive(uint32_t adres, uint32_t bytes, uint8_t* uit) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return -1;
    // ReadMemEx, when present, reads while the core runs and answers the byte count itself.
    if (j->JLINKARM_ReadMemEx)
        return j->JLINKARM_ReadMemEx(adres, bytes, uit, 0);
    // ReadMem answers 0 on success, which is turned into the full byte count; anything else
    // becomes -1.
    return j->JLINKARM_ReadMem(adres, bytes, uit) == 0 ? static_cast<int>(bytes) : -1;
}

bool ProbeSessie::schrijfRam(uint32_t adres, const std::vector<uint8_t>& bytes) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    // A range past the address space is refused before the device is consulted.
    if (const wxString fout = bereik::buitenAdresruimte(adres, bytes.size()); !fout.empty()) {
        melder.fout(fout);
        return false;
    }
    const int index = j->JLINKARM_DEVICE_GetIndex(nullptr);
    if (index >= 0) {
        JLINKARM_DEVICE_INFO info = {};
        info.SizeOfStruct = sizeof info;
        j->JLINKARM_DEVICE_GetInfo(index, &info);
        const uint64_t eind = uint64_t{adres} + bytes.size();
        for (size_t i = 0; i < std::size(info.aFlashArea) && info.aFlashArea[i].Size != 0; ++i) {
            const auto& g = info.aFlashArea[i];
            // Half-open overlap test: for flash at 0x08000000 of size 0x100000, 4 bytes at
            // 0x080FFFFE overlap, while 4 bytes at 0x08100000 do not.
            if (adres < uint64_t{g.Addr} + g.Size && eind > g.Addr) {
                melder.fout(wxString::Format(
                    _("0x%08X lies in flash: only RAM is written while the core runs."), adres));
                return false;
            }
        }
    }
    // Flash was excluded above, so passing this means the range lies in a RAM area, or the device
    // names no areas at all.
    if (!inGeheugen(adres, bytes.size())) {
        melder.fout(wxString::Format(
            _("0x%08X lies outside the memory of %s; nothing was written."), adres, device));
        return false;
    }
    const int r = j->JLINKARM_WriteMem(adres, static_cast<uint32_t>(bytes.size()), bytes.data());
    // WriteMem answers the bytes taken, so a short write fails just like an error code.
    if (r != static_cast<int>(bytes.size())) {
        melder.fout(wxString::Format(_("Could not write %zu bytes to 0x%08X (error code %d)."),
                                     bytes.size(), adres, r));
        return false;
    }
    return true;
}

// Without a library or a device index, nothing can be checked and the range is allowed.
bool ProbeSessie::inGeheugen(uint32_t adres, uint64_t bytes) {
    const JLinkApi* j = bibliotheek();
    if (!j)
        return true;
    const int index = j->JLINKARM_DEVICE_GetIndex(nullptr);
    if (index < 0)
        return true;
    JLINKARM_DEVICE_INFO info = {};
    info.SizeOfStruct = sizeof info;
    j->JLINKARM_DEVICE_GetInfo(index, &info);
    bool genoemd = false;
    // Flash and RAM areas are walked alike; both arrays have 32 entries, so one bound serves both.
    for (const auto* gebieden : {info.aFlashArea, info.aRAMArea}) {
        // The range must fit wholly inside one area. For RAM at 0x20000000 of size 0x20000, 16
        // bytes at 0x2001FFF8 end past 0x20020000 and do not fit.
        for (size_t i = 0; i < std::size(info.aFlashArea) && gebieden[i].Size != 0; ++i) {
            genoemd = true;
            if (adres >= gebieden[i].Addr &&
                uint64_t{adres} + bytes <= uint64_t{gebieden[i].Addr} + gebieden[i].Size)
                return true;
        }
    }
    // Allowed only when the device named no area at all.
    return !genoemd;
}

bool ProbeSessie::wis(Voortgang& voortgang) {
    const auto begin = Klok::now();
    const JLinkApi* j = bibliotheek();
    if (!j)
        return false;
    // flash::wis does the erasing; this method turns its outcome into lines and status.
    const flash::WisUitkomst uitkomst = flash::wis(*j, voortgang);
    if (uitkomst.geenDevice) {
        melder.fout(_("Please select a device with \"device <DeviceName>\" before using this "
                      "command."));
        return false;
    }
    // An unreadable run state is reported, but the erase still went ahead.
    if (uitkomst.runToestand < 0)
        melder.fout(wxString::Format(_("The core's run state could not be read (error code %d); "
                                       "it was halted before erasing."),
                                     uitkomst.runToestand));
    // When the library gives no device name, the one chosen at connect is used.
    melder.goed(wxString::Format(_("Erasing device (%s)..."),
                                 uitkomst.deviceNaam.empty() ? device : uitkomst.deviceNaam));
    if (uitkomst.maximumBereikt)
        melder.waarschuwing(_("maximum number of flash ranges (32) reached."));
    if (uitkomst.geannuleerd) {
        melder.waarschuwing(wxString::Format(_("Erasing was cancelled after %d of %d flash "
                                               "areas."),
                                             uitkomst.gewist, uitkomst.gebieden));
        melder.status(_("Flash erase cancelled"));
        return false;
    }
    if (!uitkomst.gelukt()) {
        // Reasons are chosen in order: an area beyond the address space, then no areas, then a
        // negative end code, and otherwise the first failed write of the erased pattern.
        wxString reden;
        if (uitkomst.ongeldigGebied)
            reden = wxString::Format(_("the library describes a flash area of %u bytes at "
                                       "0x%08x, beyond the 32-bit address space; nothing was "
                                       "erased."),
                                     uitkomst.gebied.Size, uitkomst.gebied.Addr);
        else if (uitkomst.gebieden == 0)
            reden = _("the library names no flash area for this device; nothing was erased.");
        else if (uitkomst.einde < 0)
            reden = flash::eindDownloadFout(uitkomst.einde);
        else
            reden = wxString::Format(_("writing the erased pattern failed with code %d."),
                                     uitkomst.eersteSchrijfFout);
        melder.fout(_("Erasing the flash failed: ") + reden);
        melder.status(_("Flash erase error"));
        return false;
    }
    melder.goed(_("Succesfully erased the entire flash in ") + duurTekst(secondenSinds(begin)) +
                _(" seconds."));
    melder.status(_("Succesfully erased the entire flash."));
    return true;
}
