// The simulated J-Link library: every function the program uses, with the
// same C signatures, answering from the simulated world. With JLINKSIM_STATE
// set, each call is appended to calls.log in that folder.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <chrono>

#include "probe/jlinkarm.h"
#include "wereld.h"

// The exports must have exactly the program's declared signatures.
#define JLINKSIM_TYPE_CONTROLE(ret, naam, args)                                                    \
    extern "C" ret naam args;                                                                      \
    static_assert(std::is_same_v<decltype(&naam), ret(*) args>, #naam);
// Each listed function is declared extern "C". static_assert then checks that its definition below
// has exactly the listed pointer type. A mismatch fails to compile, with the function's name as
// the message.
JLINKARM_FUNCTIES(JLINKSIM_TYPE_CONTROLE)
JLINKARM_OPTIONELE_FUNCTIES(JLINKSIM_TYPE_CONTROLE)
#undef JLINKSIM_TYPE_CONTROLE

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// An unset variable and an empty one both give "".
std::string omgeving(const char* naam) {
    const char* w = std::getenv(naam);
    return w ? w : "";
}

// When the configuration file was last written, so a rewritten file counts
// as a new configuration.
std::string stempel(const std::string& pad) {
    struct stat st {};
    if (pad.empty() || stat(pad.c_str(), &st) != 0)
        return pad;
    return pad + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_size);
}

// Process-wide state behind every export. configPad holds the stamped key, not the plain path.
struct Toestand {
    std::string configPad;
    std::string staatPad;
    std::unique_ptr<sim::Wereld> wereld;
    JLINK_FLASH_PROGRESS_CB terugroep = nullptr; // outlives a rebuilt world
};

// The world's hook is cleared first, then, if a callback is stored, set to call it with an empty
// second text. This must run after every rebuild, because a new world starts without the hook.
void koppelVoortgang(Toestand& t) {
    t.wereld->voortgang = nullptr;
    if (JLINK_FLASH_PROGRESS_CB terugroep = t.terugroep)
        t.wereld->voortgang = [terugroep](const char* fase, int procent) {
            terugroep(fase, "", procent);
        };
}

Toestand& toestand() {
    static Toestand t;
    return t;
}

// The world is rebuilt when the configuration or state folder changes, so
// one test process can try several boards.
sim::Wereld& wereld() {
    // Runs on every call. When the stamped config or the state folder differs from the last build,
    // the old world and all its state are discarded. A reading error is printed to stderr, but
    // whatever leesConfiguratie returned is still used.
    Toestand& t = toestand();
    const std::string config = stempel(omgeving("JLINKSIM_CONFIG"));
    const std::string staat = omgeving("JLINKSIM_STATE");
    if (!t.wereld || config != t.configPad || staat != t.staatPad) {
        sim::Configuratie c = sim::standaardConfiguratie();
        if (!config.empty()) {
            std::string fout;
            // The plain path is read again here, because config holds the stamped key.
            c = sim::leesConfiguratie(omgeving("JLINKSIM_CONFIG"), fout);
            if (!fout.empty())
                std::fprintf(stderr, "jlinksim: %s\n", fout.c_str());
        }
        t.wereld = std::make_unique<sim::Wereld>(std::move(c), staat);
        koppelVoortgang(t);
        t.configPad = config;
        t.staatPad = staat;
    }
    return *t.wereld;
}

void log(const char* opmaak, ...) __attribute__((format(printf, 1, 2)));
void log(const char* opmaak, ...) {
    // Each line opens, appends and closes calls.log, so lines already written survive a hanging or
    // killed process. Nothing is written when no state folder is set. Calling wereld() here can
    // itself rebuild the world.
    const std::string& map = wereld().staatMap();
    if (map.empty())
        return;
    std::FILE* f = std::fopen((map + "/calls.log").c_str(), "a");
    if (!f)
        return;
    va_list args;
    va_start(args, opmaak);
    std::vfprintf(f, opmaak, args);
    va_end(args);
    std::fputc('\n', f);
    std::fclose(f);
}

// Renders a C string for the log, in quotes or as NULL.
std::string tekst(const char* s) {
    return s ? "\"" + std::string(s) + "\"" : "NULL";
}

// Copies a text into a caller's buffer, honouring its capacity.
void kopieer(char* doel, int capaciteit, const std::string& bron) {
    // At most capaciteit-1 bytes are copied, followed by a terminator. Capacity 5 with "Simulator"
    // gives "Simu". A null buffer or a capacity of 0 or less writes nothing.
    if (!doel || capaciteit <= 0)
        return;
    const size_t n = std::min(bron.size(), static_cast<size_t>(capaciteit - 1));
    std::memcpy(doel, bron.data(), n);
    doel[n] = '\0';
}

// A probe pulled out in the middle of a call: the call never returns, and
// nothing the caller does gets it back.
void hangAls(const char* functie) {
    // The configured name is compared with the caller's __func__. Only a matching function logs
    // once and then sleeps forever.
    if (wereld().configuratie().hangt != functie)
        return;
    log("%s() hangs", functie);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

} // namespace

// Each export puts this first, so a hanging call changes no state and logs nothing besides the
// hang line.
#define HANGT() hangAls(__func__)

EXPORT const char* JLINKARM_Open(void) {
    HANGT();
    const char* fout = wereld().open();
    // A nonzero result from gedeeldMet adds the other process's id to the log line.
    if (const long ander = wereld().gedeeldMet())
        log("JLINKARM_Open() = %s (shared with process %ld)", tekst(fout).c_str(), ander);
    else
        log("JLINKARM_Open() = %s", tekst(fout).c_str());
    return fout;
}

EXPORT void JLINKARM_Close(void) {
    HANGT();
    wereld().sluit();
    log("JLINKARM_Close()");
}

EXPORT char JLINKARM_IsOpen(void) {
    HANGT();
    const char r = wereld().isOpen() ? 1 : 0;
    log("JLINKARM_IsOpen() = %d", r);
    return r;
}

EXPORT char JLINKARM_IsConnected(void) {
    HANGT();
    const char r = wereld().isVerbonden() ? 1 : 0;
    log("JLINKARM_IsConnected() = %d", r);
    return r;
}

EXPORT int JLINKARM_HasError(void) {
    HANGT();
    // The world's fout flag, cleared only by ClrError below.
    const int r = wereld().fout ? 1 : 0;
    log("JLINKARM_HasError() = %d", r);
    return r;
}

EXPORT void JLINKARM_ClrError(void) {
    HANGT();
    wereld().fout = false;
    log("JLINKARM_ClrError()");
}

EXPORT int JLINKARM_EMU_SelectByUSBSN(U32 serie) {
    HANGT();
    const int r = wereld().kiesUsb(serie);
    log("JLINKARM_EMU_SelectByUSBSN(%u) = %d", serie, r);
    return r;
}

// Returns nothing: whether the probe is there shows at Open.
EXPORT void JLINKARM_EMU_SelectIPBySN(U32 serie) {
    HANGT();
    wereld().kiesNetwerk(serie);
    log("JLINKARM_EMU_SelectIPBySN(%u)", serie);
}

// Only an open session has a probe to speak of.
EXPORT char JLINKARM_EMU_IsConnected(void) {
    HANGT();
    // The probe is looked up only when the session is open.
    const char r = wereld().isOpen() && wereld().gekozenProbe() ? 1 : 0;
    log("JLINKARM_EMU_IsConnected() = %d", r);
    return r;
}

// USB probes only, as the real library counts.
EXPORT U32 JLINKARM_EMU_GetNumDevices(void) {
    HANGT();
    const U32 r = static_cast<U32>(wereld().aantalProbes(JLINKARM_HOSTIF_USB));
    log("JLINKARM_EMU_GetNumDevices() = %u", r);
    return r;
}

// Answers how many probes were found, also when it fills fewer records or
// none at all.
EXPORT int JLINKARM_EMU_GetList(int hostIFs, JLINKARM_EMU_CONNECT_INFO* lijst, int maximum) {
    HANGT();
    int gevuld = 0;
    // A probe is skipped when its kind is not in hostIFs, when maximum records are already filled,
    // or when lijst is null. The return value still counts every matching probe: with three USB
    // probes and maximum 2, two records are filled and 3 is returned.
    for (const sim::Probe& p : wereld().configuratie().probes) {
        const int soort = p.netwerk ? JLINKARM_HOSTIF_IP : JLINKARM_HOSTIF_USB;
        if (!(hostIFs & soort) || gevuld >= maximum || !lijst)
            continue;
        JLINKARM_EMU_CONNECT_INFO& r = lijst[gevuld++];
        // Zeroing leaves fields such as the IP address of a USB probe at 0.
        std::memset(&r, 0, sizeof r);
        r.SerialNumber = p.serie;
        r.Connection = static_cast<U32>(soort);
        if (p.netwerk)
            for (int i = 0; i < 4; ++i)
                r.aIPAddr[i] = p.ip[3 - i]; // lowest byte first
        kopieer(r.acProduct, sizeof r.acProduct, p.product);
    }
    const int r = static_cast<int>(wereld().aantalProbes(hostIFs));
    // The log shows the caller's buffer size as max(maximum, 0) records, or NULL.
    log("JLINKARM_EMU_GetList(%d, %s, %d) = %d", hostIFs,
        lijst ? (std::to_string(static_cast<size_t>(std::max(maximum, 0)) *
                                sizeof(JLINKARM_EMU_CONNECT_INFO)) +
                 " bytes")
                    .c_str()
              : "NULL",
        maximum, r);
    return r;
}

EXPORT void JLINKARM_EMU_GetProductName(char* buffer, U32 grootte) {
    HANGT();
    const sim::Probe* p = wereld().gekozenProbe();
    // The size is clamped to fit kopieer's int. With no probe chosen, the buffer gets an empty
    // string.
    kopieer(buffer, static_cast<int>(std::min<U32>(grootte, INT32_MAX)), p ? p->product : "");
    log("JLINKARM_EMU_GetProductName(%u bytes)", grootte);
}

EXPORT U32 JLINKARM_UpdateFirmwareIfNewer(void) {
    HANGT();
    const sim::Probe* p = wereld().gekozenProbe();
    const U32 r = p ? p->firmwareUpdate : 0;
    log("JLINKARM_UpdateFirmwareIfNewer() = %u", r);
    return r;
}

EXPORT int JLINKARM_ExecCommand(const char* opdracht, char* fout, int grootte) {
    HANGT();
    // A null command is passed on as empty. The world's message goes to the caller's buffer, and
    // the call answers 0 whatever the message says.
    const std::string melding = wereld().opdracht(opdracht ? opdracht : "");
    kopieer(fout, grootte, melding);
    log("JLINKARM_ExecCommand(%s, %d bytes) = 0", tekst(opdracht).c_str(), grootte);
    return 0;
}

EXPORT void JLINKARM_TIF_GetAvailable(U32* masker) {
    HANGT();
    if (masker)
        *masker = wereld().configuratie().interfaces;
    // The log shows 0 when masker is null.
    log("JLINKARM_TIF_GetAvailable(0x%08x)", masker ? *masker : 0);
}

EXPORT int JLINKARM_TIF_Select(int interface) {
    HANGT();
    const int r = wereld().kiesInterface(interface);
    log("JLINKARM_TIF_Select(%d) = %d", interface, r);
    return r;
}

EXPORT int JLINKARM_Connect(void) {
    HANGT();
    const int r = wereld().verbindJtag();
    log("JLINKARM_Connect() = %d", r);
    return r;
}

EXPORT int JLINKARM_SetInitRegsOnReset(int v) {
    HANGT();
    log("JLINKARM_SetInitRegsOnReset(%d) = 0", v);
    return 0;
}

EXPORT void JLINKARM_SetSpeed(U32 snelheid) {
    HANGT();
    // The requested speed is stored raw, and GetSpeed interprets it.
    wereld().snelheid = snelheid;
    log("JLINKARM_SetSpeed(%u)", snelheid);
}

EXPORT void JLINKARM_SetMaxSpeed(void) {
    HANGT();
    log("JLINKARM_SetMaxSpeed()");
}

// Automatic speed settles at 4 MHz, adaptive clocking at 12 MHz; a fixed
// speed is taken as asked, up to the probe's 12 MHz.
EXPORT U16 JLINKARM_GetSpeed(void) {
    HANGT();
    const U32 s = wereld().snelheid;
    // For example, 0 gives 4000, 20000 gives 12000, and 1000 gives 1000.
    const U16 r = static_cast<U16>(s == 0 ? 4000 : s >= 12000 ? 12000 : s);
    log("JLINKARM_GetSpeed() = %u", unsigned{r});
    return r;
}

EXPORT U32 JLINKARM_GetDLLVersion(void) {
    HANGT();
    const U32 r = wereld().configuratie().dllVersie;
    log("JLINKARM_GetDLLVersion() = %u", r);
    return r;
}

EXPORT const char* JLINKARM_GetCompileDateTime(void) {
    HANGT();
    // The pointer refers to the world's configuration string, so it stays valid only until the
    // world is rebuilt.
    const char* r = wereld().configuratie().compileDatum.c_str();
    log("JLINKARM_GetCompileDateTime() = %s", tekst(r).c_str());
    return r;
}

EXPORT void JLINKARM_GetFirmwareString(char* buffer, int grootte) {
    HANGT();
    const sim::Probe* p = wereld().gekozenProbe();
    kopieer(buffer, grootte, p ? p->firmware : "");
    log("JLINKARM_GetFirmwareString(%d bytes)", grootte);
}

EXPORT int JLINKARM_GetHardwareVersion(void) {
    HANGT();
    const sim::Probe* p = wereld().gekozenProbe();
    const int r = p ? static_cast<int>(p->hardwareVersie) : 0;
    log("JLINKARM_GetHardwareVersion() = %d", r);
    return r;
}

EXPORT U32 JLINKARM_GetId(void) {
    HANGT();
    // The ID is reported only while connected, otherwise 0; the same applies to the core code
    // below.
    const sim::Apparaat* a = wereld().isVerbonden() ? wereld().apparaat() : nullptr;
    const U32 r = a ? a->idCode : 0;
    log("JLINKARM_GetId() = 0x%08x", r);
    return r;
}

EXPORT U32 JLINKARM_CORE_GetFound(void) {
    HANGT();
    const sim::Apparaat* a = wereld().isVerbonden() ? wereld().apparaat() : nullptr;
    const U32 r = a ? a->coreCode : 0;
    log("JLINKARM_CORE_GetFound() = 0x%08x", r);
    return r;
}

EXPORT void JLINKARM_Core2CoreName(U32 core, char* buffer, unsigned grootte) {
    HANGT();
    kopieer(buffer, static_cast<int>(grootte), sim::coreNaam(core));
    log("JLINKARM_Core2CoreName(0x%08x, %u bytes)", core, grootte);
}

EXPORT int JLINKARM_GetHWStatus(JLINKARM_HW_STATUS* status) {
    HANGT();
    const sim::Configuratie& c = wereld().configuratie();
    if (status) {
        // The record is zeroed and only VTarget is set. The configured status is returned whether
        // or not status is null.
        std::memset(status, 0, sizeof *status);
        status->VTarget = c.spanningMv;
    }
    log("JLINKARM_GetHWStatus(%zu bytes) = %d", sizeof *status, c.hwStatus);
    return c.hwStatus;
}

// The CPU clock divided by 1, 2, 3, ... where that is at most 7.5 MHz,
// largest first.
EXPORT int JLINKARM_SWO_GetCompatibleSpeeds(U32 cpu, U32 maximum, U32* snelheden, U32 aantal) {
    HANGT();
    // A negative configured value is returned as the failure. Example: cpu 72000000 with maximum 0
    // skips divisors 1 to 9 (8 MHz and up) and starts at 7200000, then 6545454, and so on, until
    // aantal entries are filled. cpu 0 or a null array gives 0.
    const int fout = wereld().configuratie().swoSnelheden;
    int r = 0;
    if (fout < 0) {
        r = fout;
    } else if (cpu > 0 && snelheden) {
        const U32 grens = maximum != 0 ? std::min<U32>(maximum, 7500000) : 7500000;
        for (U32 deler = 1; deler <= cpu && static_cast<U32>(r) < aantal; ++deler)
            if (cpu / deler <= grens)
                snelheden[r++] = cpu / deler;
    }
    log("JLINKARM_SWO_GetCompatibleSpeeds(%u, %u, %zu bytes, %u) = %d", cpu, maximum,
        aantal * sizeof(U32), aantal, r);
    return r;
}

EXPORT signed char JLINKARM_IsHalted(void) {
    HANGT();
    const auto& dwang = wereld().configuratie().isGestopt;
    // A configured value overrides the world's halt state.
    const signed char r = dwang ? static_cast<signed char>(*dwang) : wereld().gestopt ? 1 : 0;
    log("JLINKARM_IsHalted() = %d", r);
    return r;
}

EXPORT char JLINKARM_Halt(void) {
    HANGT();
    wereld().zetGestopt(true);
    log("JLINKARM_Halt() = 0");
    return 0;
}

EXPORT void JLINKARM_Go(void) {
    HANGT();
    wereld().zetGestopt(false);
    log("JLINKARM_Go()");
}

EXPORT int JLINKARM_SetResetType(int type) {
    HANGT();
    log("JLINKARM_SetResetType(%d) = 0", type);
    return 0;
}

EXPORT int JLINKARM_GetResetTypeDesc(int type, const char** naam, const char** omschrijving) {
    HANGT();
    if (naam)
        *naam = "NORMAL";
    if (omschrijving)
        *omschrijving = "Resets core & peripherals via SYSRESETREQ & VECTRESET bit.";
    log("JLINKARM_GetResetTypeDesc(%d) = 0", type);
    return 0;
}

EXPORT void JLINKARM_SetResetDelay(int ms) {
    HANGT();
    log("JLINKARM_SetResetDelay(%d)", ms);
}

// A reset leaves the core halted at its reset vector.
EXPORT int JLINKARM_Reset(void) {
    HANGT();
    // A negative configured result leaves the halt state as it was.
    const int r = wereld().configuratie().resetUitkomst;
    if (r >= 0)
        wereld().zetGestopt(true);
    log("JLINKARM_Reset() = %d", r);
    return r;
}

EXPORT int JLINKARM_ReadMemU32(U32 adres, U32 aantal, U32* data, U8* status) {
    HANGT();
    // A configured value is returned without touching data or status.
    if (const auto& dwang = wereld().configuratie().leesU32) {
        log("JLINKARM_ReadMemU32(0x%08x, %u, %zu bytes) = %d", adres, aantal, aantal * sizeof(U32),
            *dwang);
        return *dwang;
    }
    int gelezen = 0;
    // Words are read one at a time at adres+4i and assembled little-endian. Status is 0 for a read
    // word and 1 for a failed one. Reading stops at the first failure, so later status entries
    // stay untouched. Example: with aantal 3 and a failure on the second word, status[0] is 0,
    // status[1] is 1, and -1 is returned.
    for (U32 i = 0; i < aantal; ++i) {
        uint8_t bytes[4];
        const bool gelukt = wereld().lees(adres + 4 * i, 4, bytes);
        if (status)
            status[i] = gelukt ? 0 : 1;
        if (!gelukt)
            break;
        if (data)
            data[i] = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (U32{bytes[3]} << 24);
        ++gelezen;
    }
    const int r = gelezen == static_cast<int>(aantal) ? gelezen : -1;
    log("JLINKARM_ReadMemU32(0x%08x, %u, %zu bytes) = %d", adres, aantal, aantal * sizeof(U32), r);
    return r;
}

// 0 on success, 1 on failure, as the real library answers.
EXPORT int JLINKARM_ReadMem(U32 adres, U32 aantal, void* data) {
    HANGT();
    const auto& dwang = wereld().configuratie().leesGeheugen;
    // A configured value is returned whether or not the read would work.
    const int r = dwang                                                       ? *dwang
                  : wereld().lees(adres, aantal, static_cast<uint8_t*>(data)) ? 0
                                                                              : 1;
    log("JLINKARM_ReadMem(0x%08x, %u, %u bytes) = %d", adres, aantal, aantal, r);
    return r;
}

// The bytes read, or < 0; the core runs on meanwhile.
EXPORT int JLINKARM_ReadMemEx(U32 adres, U32 aantal, void* data, U32 vlaggen) {
    HANGT();
    const auto& dwang = wereld().configuratie().leesGeheugen;
    // Any nonzero configured value becomes -1, while a configured 0 falls through to the live
    // read.
    const int r =
        dwang && *dwang != 0 ? -1 : wereld().leesLive(adres, aantal, static_cast<uint8_t*>(data));
    log("JLINKARM_ReadMemEx(0x%08x, %u, %u bytes, 0x%x) = %d", adres, aantal, aantal, vlaggen, r);
    return r;
}

EXPORT void JLINKARM_BeginDownload(U32 vlaggen) {
    HANGT();
    wereld().beginDownload();
    log("JLINKARM_BeginDownload(0x%08x)", vlaggen);
}

EXPORT int JLINKARM_WriteMem(U32 adres, U32 aantal, const void* data) {
    HANGT();
    const int r = wereld().schrijf(adres, aantal, static_cast<const uint8_t*>(data));
    log("JLINKARM_WriteMem(0x%08x, %u, %u bytes) = %d", adres, aantal, aantal, r);
    return r;
}

EXPORT int JLINKARM_EndDownload(void) {
    HANGT();
    const int r = wereld().eindDownload();
    log("JLINKARM_EndDownload() = %d", r);
    return r;
}

EXPORT int JLINKARM_DEVICE_GetIndex(const char* naam) {
    HANGT();
    const auto& dwang = wereld().configuratie().deviceIndex;
    // A configured index wins. Otherwise a name is looked up, and a null name gives the current
    // device's index.
    int r = dwang ? *dwang : wereld().apparaatIndex();
    if (naam && !dwang)
        r = sim::zoekApparaat(naam);
    log("JLINKARM_DEVICE_GetIndex(%s) = %d", tekst(naam).c_str(), r);
    return r;
}

// Answers the number of devices known, whatever it did with the record
// (which a library may leave empty).
EXPORT int JLINKARM_DEVICE_GetInfo(int index, JLINKARM_DEVICE_INFO* info) {
    HANGT();
    const auto& tabel = sim::apparaten();
    const int r = static_cast<int>(tabel.size());
    // A null info or an out-of-range index leaves the record untouched, yet the count is still
    // returned. The caller's SizeOfStruct is kept across the zeroing.
    if (info && index >= 0 && static_cast<size_t>(index) < tabel.size()) {
        const U32 grootte = info->SizeOfStruct;
        std::memset(info, 0, sizeof *info);
        info->SizeOfStruct = grootte;
        if (!wereld().configuratie().legeDeviceInfo) {
            const sim::Apparaat& a = tabel[static_cast<size_t>(index)];
            // sName points at the table entry's name; it is not copied.
            info->sName = a.naam.c_str();
            info->sManu = "Simulated";
            info->CoreId = a.idCode;
            info->Core = a.coreCode;
            if (!a.flash.empty()) {
                // The first flash area is reported as the main flash. The loop below copies up to
                // 32 areas.
                info->FlashAddr = a.flash.front().start;
                info->FlashSize = a.flash.front().grootte();
            }
            info->RAMAddr = a.ramStart;
            info->RAMSize = a.ramGrootte;
            for (size_t i = 0; i < a.flash.size() && i < 32; ++i)
                info->aFlashArea[i] = {a.flash[i].start, a.flash[i].grootte()};
            info->aRAMArea[0] = {a.ramStart, a.ramGrootte};
        }
    }
    log("JLINKARM_DEVICE_GetInfo(%d, %zu bytes) = %d", index, sizeof *info, r);
    return r;
}

// The library tells the phases of EndDownload to this function.
EXPORT void JLINK_SetFlashProgProgressCallback(JLINK_FLASH_PROGRESS_CB terugroep) {
    HANGT();
    // The world is built here first, because koppelVoortgang dereferences it.
    wereld();
    toestand().terugroep = terugroep;
    koppelVoortgang(toestand());
    log("JLINK_SetFlashProgProgressCallback(%s)", terugroep ? "function" : "NULL");
}

// SWO captured by the probe, over SWD in UART mode.
EXPORT int JLINKARM_SWO_EnableTarget(U32 cpu, U32 swo, int modus, U32 masker) {
    HANGT();
    const int r = wereld().swoAan(cpu, swo, modus, masker);
    log("JLINKARM_SWO_EnableTarget(%u, %u, %d, 0x%08x) = %d", cpu, swo, modus, masker, r);
    return r;
}

EXPORT int JLINKARM_SWO_DisableTarget(U32 masker) {
    HANGT();
    // The result is -1 when SWO is not running, but swoUit is called either way.
    const int r = wereld().swo() ? 0 : -1;
    wereld().swoUit();
    log("JLINKARM_SWO_DisableTarget(0x%08x) = %d", masker, r);
    return r;
}

// Polled often: only what changes the buffer is logged.
EXPORT int JLINKARM_SWO_Control(U32 opdracht, void* p) {
    HANGT();
    sim::SwoDraad* swo = wereld().swo();
    if (!swo)
        return -1;
    // GET_NUM_BYTES is clamped to INT32_MAX and not logged. FLUSH needs p to point at a byte
    // count. Any other command answers -1.
    if (opdracht == JLINKARM_SWO_CMD_GET_NUM_BYTES)
        return static_cast<int>(std::min<size_t>(swo->beschikbaar(), INT32_MAX));
    if (opdracht == JLINKARM_SWO_CMD_FLUSH && p) {
        const U32 aantal = *static_cast<U32*>(p);
        swo->verwijder(aantal);
        log("JLINKARM_SWO_Control(FLUSH, %u) = 0", aantal);
        return 0;
    }
    log("JLINKARM_SWO_Control(%u) = -1", opdracht);
    return -1;
}

EXPORT void JLINKARM_SWO_Read(U8* data, U32 vanaf, U32* aantal) {
    HANGT();
    sim::SwoDraad* swo = wereld().swo();
    // With a null aantal, nothing happens. With no SWO capture or a null buffer, *aantal becomes
    // 0. Reads are not logged.
    if (!aantal)
        return;
    *aantal = swo && data ? static_cast<U32>(swo->lees(data, vanaf, *aantal)) : 0;
}

// RTT: the library's side of the firmware's ring buffers.
EXPORT int JLINK_RTTERMINAL_Control(U32 opdracht, void* p) {
    HANGT();
    sim::Wereld& w = wereld();
    sim::Rtt* rtt = w.rtt();
    int r = -1;
    if (!rtt) {
        log("JLINK_RTTERMINAL_Control(%u) = -1", opdracht);
        return -1;
    }
    switch (opdracht) {
    case JLINKARM_RTTERMINAL_CMD_START: {
        const auto* start = static_cast<const JLINK_RTTERMINAL_START*>(p);
        // The caller's address is used when one is given and nonzero, otherwise the world's. The
        // log shows the caller's value, 0 for a search.
        const U32 adres =
            start && start->ConfigBlockAddress ? start->ConfigBlockAddress : w.rttAdres;
        r = rtt->start(adres, w.rttBereiken, sim::Rtt::Klok::now());
        log("JLINK_RTTERMINAL_Control(START, 0x%08x) = %d", start ? start->ConfigBlockAddress : 0,
            r);
        return r;
    }
    case JLINKARM_RTTERMINAL_CMD_STOP:
        r = rtt->stop();
        log("JLINK_RTTERMINAL_Control(STOP) = %d", r);
        return r;
    case JLINKARM_RTTERMINAL_CMD_GETNUMBUF:
        // Polled while the block is sought: not logged.
        return p ? rtt->aantalBuffers(*static_cast<const U32*>(p)) : -1;
    case JLINKARM_RTTERMINAL_CMD_GETDESC: {
        auto* d = static_cast<JLINK_RTTERMINAL_BUFDESC*>(p);
        if (!d)
            return -1;
        r = rtt->beschrijving(d->BufferIndex, d->Direction, d->acName, d->SizeOfBuffer, d->Flags);
        // A result of -2 is not logged.
        if (r != -2)
            log("JLINK_RTTERMINAL_Control(GETDESC, %d, %u) = %d", d->BufferIndex, d->Direction, r);
        return r;
    }
    case JLINKARM_RTTERMINAL_CMD_GETSTAT: {
        auto* s = static_cast<JLINK_RTTERMINAL_STATUS*>(p);
        if (!s)
            return -1;
        const sim::Rtt::Status st = rtt->status();
        *s = JLINK_RTTERMINAL_STATUS{};
        s->NumBytesTransferred = st.verzonden;
        s->NumBytesRead = st.gelezen;
        s->HostOverflowCount = st.overlopen;
        s->IsRunning = st.loopt;
        s->NumUpBuffers = st.op;
        s->NumDownBuffers = st.neer;
        return 0;
    }
    default:
        log("JLINK_RTTERMINAL_Control(%u) = -1", opdracht);
        return -1;
    }
}

// Polled all the time: only what carries bytes is logged.
EXPORT int JLINK_RTTERMINAL_Read(U32 index, char* doel, U32 grootte) {
    HANGT();
    sim::Rtt* rtt = wereld().rtt();
    const int r = rtt && doel ? rtt->lees(index, doel, grootte) : -1;
    // Reads that carried no bytes (result 0) are not logged.
    if (r != 0)
        log("JLINK_RTTERMINAL_Read(%u, %u bytes) = %d", index, grootte, r);
    return r;
}

EXPORT int JLINK_RTTERMINAL_Write(U32 index, const char* bron, U32 grootte) {
    HANGT();
    sim::Rtt* rtt = wereld().rtt();
    // A null source answers -1 without reaching the RTT buffers. Every write is logged.
    const int r = rtt && bron ? rtt->schrijf(index, bron, grootte) : -1;
    log("JLINK_RTTERMINAL_Write(%u, %u bytes) = %d", index, grootte, r);
    return r;
}
