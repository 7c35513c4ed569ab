// The program's window under measurement. Each mode prints one line,
// "naam waarde basis" (value and baseline in the same unit), for run.sh.
//   opstart              start-up to the first idle event, then exit
//   flash BEELD.elf      write a 512 KiB image through the window vs objcopy
//                        plus the library calls alone
//   vloeiend BEELD.elf   the largest gap between 10 ms timer ticks while a
//                        write takes its real time, vs the timer's period
//   swo                  SWO bytes per second into the pane vs what the
//                        stand-in server sent
//   rauw OPNAME          a raw SWO capture fed to the raw page at 4 MB/s for
//                        3 s: bytes decoded per second vs offered, and the
//                        largest event-loop gap
//   rtt                  RTT from a flooding firmware for 5 s through the RTT
//                        page: bytes in the pane (held and dropped by its
//                        limit), and the largest event-loop gap
//   plot                 the watch's plot drawn with 1,000,000 samples of 4
//                        variables: milliseconds a frame vs 16
//   watch                4 variables sampled at 1 kHz for 5 s with the plot
//                        shown: the largest event-loop gap, the rate reached,
//                        and the largest gap of the same window idle for 2 s
//   log                  100,000 log lines: lines per second, and the time of
//                        the last 1,000 against the first 1,000
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>
#include <cmath>
#include <memory>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/notebook.h>
#include <wx/filepicker.h>
#include <wx/socket.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/time.h>

#include "flash/conversie.h"
#include "flash/flashReeksen.h"
#include "probe/jlinkLader.h"
#include "tools/jlinkProcess.h"
#include "gui/ids.h"
#include "gui/panelen/flashPaneel.h"
#include "gui/panelen/rauwSpoor.h"
#include "gui/panelen/rttPaneel.h"
#include "gui/panelen/watchPaneel.h"
#include "gui/widgets/plot.h"
#include "gui/widgets/logDoel.h"
#include "gui/widgets/regelPaneel.h"
#include "gui/venster.h"
#include "wxBasis/desktopApp.h"

namespace {
wxLongLong nu() {
    return wxGetUTCTimeUSec();
}

double mediaan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void wachtOp(const std::function<bool()>& klaar, int ms) {
    const wxLongLong einde = wxGetLocalTimeMillis() + ms;
    while (!klaar() && wxGetLocalTimeMillis() < einde) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

void toggle(wxToggleButton* knop, bool waarde) {
    knop->SetValue(waarde);
    wxCommandEvent e(wxEVT_TOGGLEBUTTON, knop->GetId());
    e.SetInt(waarde);
    e.SetEventObject(knop);
    knop->ProcessWindowEvent(e);
}

class StilleMelder : public Melder {
public:
    void goed(const wxString&) override {}
    void waarschuwing(const wxString&) override {}
    void fout(const wxString&) override {}
};

void menu(wxWindow* v, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    v->ProcessWindowEvent(e);
}

template <class T> T* zoek(wxWindow* v, int id) {
    return dynamic_cast<T*>(v->FindWindow(id));
}

// The image goes into the target field, as a user chooses it.
void kies(wxWindow* v, const wxString& beeld) {
    auto* kiezer = zoek<wxFilePickerCtrl>(v, wxID_OPEN);
    kiezer->SetPath(beeld);
    wxFileDirPickerEvent e(wxEVT_FILEPICKER_CHANGED, kiezer, kiezer->GetId(), beeld);
    kiezer->ProcessWindowEvent(e);
}

// ... and is written.
void schrijf(wxWindow* v, const wxString& beeld) {
    kies(v, beeld);
    menu(v, ID_SCHRIJF_FLASH);
}
} // namespace

class BenchApp : public DesktopApp {
public:
    BenchApp() : DesktopApp("Wendlow") {}
    bool OnInit() override {
        StartLog::installeer();
        wxSocketBase::Initialize();
        modus = argc > 1 ? wxString(argv[1]) : wxString("opstart");
        venster = new JLinkVensterKlasse(nullptr, wxID_ANY, wxEmptyString);
        zetHoofdVenster(venster);
        venster->Show(true);
        if (modus == "opstart") {
            Bind(wxEVT_IDLE, [this](wxIdleEvent&) { venster->Destroy(); });
            return true;
        }
        CallAfter([this] {
            if (modus == "flash")
                flash(argv[2]);
            else if (modus == "vloeiend")
                vloeiend(argv[2]);
            else if (modus == "swo")
                swo();
            else if (modus == "rtt")
                rtt();
            else if (modus == "rauw" && argc > 2)
                rauw(argv[2]);
            else if (modus == "log")
                log();
            else if (modus == "plot")
                plot();
            else if (modus == "watch")
                watch();
            venster->Destroy();
        });
        return true;
    }

private:
    void flash(const wxString& beeld) {
        menu(venster, ID_VERBIND);
        wachtOp([&] { return !venster->bezig(); }, 60000);
        // Medians of alternating rounds: one slow round (a page-cache flush,
        // another process) must not decide the ratio.
        const int rondes = 9;
        std::vector<double> metVenster, alleen;
        std::string fout;
        JLinkLader lader;
        const JLinkApi* j = lader.laad(fout);
        for (int i = 0; i < rondes; ++i) {
            // Alternate with the baseline so both see the same machine.
            menu(venster, ID_ERASE_FLASH);
            wachtOp([&] { return !venster->bezig(); }, 60000);
            wxLongLong t = nu();
            schrijf(venster, beeld);
            wachtOp([&] { return !venster->bezig(); }, 60000);
            metVenster.push_back((nu() - t).ToDouble() / 1000.0);

            menu(venster, ID_ERASE_FLASH);
            wachtOp([&] { return !venster->bezig(); }, 60000);
            t = nu();
            const wxString bin = wxFileName::CreateTempFileName("WendlowBench") + ".bin";
            conversie::converteer(TOOLCHAIN, wxFileName(beeld), wxFileName(bin));
            wxFile bestand(bin);
            std::vector<uint8_t> data(static_cast<size_t>(bestand.Length()));
            bestand.Read(data.data(), data.size());
            GeenVoortgang geen;
            StilleMelder stil;
            flash::schrijf(*j, 0x08000000, data, geen, stil);
            alleen.push_back((nu() - t).ToDouble() / 1000.0);
            wxRemoveFile(bin);
        }
        std::printf("flash %.1f %.1f\n", mediaan(metVenster), mediaan(alleen));
    }

    void vloeiend(const wxString& beeld) {
        menu(venster, ID_VERBIND);
        wachtOp([&] { return !venster->bezig(); }, 60000);
        // Chosen, then written a moment later, as a user does it: the
        // window's answer to the choice is not the write's.
        kies(venster, beeld);
        const wxLongLong gekozen = nu();
        wachtOp([&] { return nu() - gekozen > 500000; }, 1000);
        menu(venster, ID_SCHRIJF_FLASH);
        const double gat = grootsteGat([&] { return !venster->bezig(); });
        std::printf("vloeiend %.1f %.1f\n", gat, 10.0);
    }

    // The largest gap between 10 ms timer ticks while `klaar` is false.
    static double grootsteGat(const std::function<bool()>& klaar) {
        wxLongLong vorige = nu(), grootste = 0;
        wxTimer klok;
        klok.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const wxLongLong t = nu();
            if (t - vorige > grootste)
                grootste = t - vorige;
            vorige = t;
        });
        klok.Start(10);
        while (!klaar()) {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        klok.Stop();
        return grootste.ToDouble() / 1000.0;
    }

    void swo() {
        menu(venster, ID_GDB_SERVER);
        wachtOp(
            [&] {
                return zoek<wxTextCtrl>(venster, ID_LOG)->GetValue().Contains("Waiting for GDB");
            },
            5000);
        // The same window and server without trace, as the baseline of the gap.
        const wxLongLong stilEinde = nu() + 3000000;
        const double stilGat = grootsteGat([&] { return nu() > stilEinde; });
        toggle(zoek<wxToggleButton>(venster, ID_GDB_SWO_CLIENT), true);
        wachtOp(
            [&] {
                return zoek<RegelPaneel>(venster, ID_SWO_FORMATTED_TEKST)
                    ->GetValue()
                    .Contains("tick 1\n");
            },
            5000);
        // The server counts what it sent to the formatted client.
        auto verzonden = [] {
            unsigned long long n = 0;
            if (std::FILE* f = std::fopen(std::getenv("JLINKSIM_SWO_TELLER"), "r")) {
                if (std::fscanf(f, "%llu", &n) != 1)
                    n = 0;
                std::fclose(f);
            }
            return static_cast<double>(n);
        };
        const double begin =
            static_cast<double>(zoek<RegelPaneel>(venster, ID_SWO_FORMATTED_TEKST)->aantalTekens());
        const double verzondenBegin = verzonden();
        const wxLongLong t = nu();
        const double gat = grootsteGat([&] { return nu() - t > 3000000; });
        const double ontvangen =
            static_cast<double>(
                zoek<RegelPaneel>(venster, ID_SWO_FORMATTED_TEKST)->aantalTekens()) -
            begin;
        const double seconden = (nu() - t).ToDouble() / 1e6;
        std::printf("swo %.0f %.0f %.1f %.1f\n", ontvangen / seconden,
                    (verzonden() - verzondenBegin) / seconden, gat, stilGat);
        toggle(zoek<wxToggleButton>(venster, ID_GDB_SWO_CLIENT), false);
        menu(venster, ID_GDB_SERVER);
        wachtOp([&] { return !zoek<wxToggleButton>(venster, ID_GDB_SERVER)->GetValue(); }, 3000);
    }

    void rauw(const wxString& bestand) {
        std::vector<uint8_t> opname;
        if (std::FILE* f = std::fopen(bestand.fn_str(), "rb")) {
            opname.resize(64u << 20);
            opname.resize(std::fread(opname.data(), 1, opname.size(), f));
            std::fclose(f);
        }
        if (opname.empty())
            return;
        // The page the window's own trace decodes into, fed as a line of
        // 4 MB/s would feed it: 40 KB every 10 ms.
        RauwSpoor spoor(zoek<RegelPaneel>(venster, ID_SWO_RAUW_TEKST));
        spoor.begin(0xFFFFFFFF, false);
        constexpr size_t stuk = 40000;
        size_t gevoerd = 0;
        wxTimer voeder;
        voeder.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const size_t n = std::min(stuk, opname.size() - gevoerd % opname.size());
            spoor.voegToe(opname.data() + gevoerd % opname.size(), n);
            gevoerd += n;
        });
        const wxLongLong t = nu();
        voeder.Start(10);
        const double gat = grootsteGat([&] { return nu() - t > 3000000; });
        voeder.Stop();
        const double seconden = (nu() - t).ToDouble() / 1e6;
        std::printf("rauw %.0f %.0f %.1f\n", static_cast<double>(gevoerd) / seconden, 4e6, gat);
    }

    void rtt() {
        menu(venster, ID_VERBIND);
        wachtOp([&] { return !venster->bezig(); }, 60000);
        auto* knop = zoek<wxToggleButton>(venster, ID_RTT);
        auto* paneel = dynamic_cast<RttPaneel*>(knop->GetParent());
        toggle(knop, true);
        wachtOp([&] { return paneel->weergave(0) && paneel->weergave(0)->aantalTekens() > 0; },
                5000);
        const wxLongLong t = nu();
        const double gat = grootsteGat([&] { return nu() - t > 5000000; });
        toggle(knop, false);
        wachtOp([&] { return !paneel->loopt(); }, 5000);
        RegelPaneel* weergave = paneel->weergave(0);
        // Held and dropped, each line with its line feed (ASCII: a byte a character).
        const uint64_t inPaneel = weergave->aantalTekens();
        std::printf("rtt %llu %.1f\n", static_cast<unsigned long long>(inPaneel), gat);
    }

    void plot() {
        watch::Opname opname(1000000);
        for (int k = 0; k < 4; ++k)
            opname.voegKolomToe();
        double rij[4];
        for (int i = 0; i < 1000000; ++i) {
            const double t = i * 1e-3;
            rij[0] = std::sin(t);
            rij[1] = i % 1000;
            rij[2] = (i / 500) % 2;
            rij[3] = std::cos(3 * t) * 100;
            opname.voegToe(t, rij);
        }
        PlotVenster* plot = new PlotVenster(venster, wxID_ANY, opname);
        std::vector<PlotVenster::Lijn> lijnen;
        for (size_t k = 0; k < 4; ++k)
            lijnen.push_back({k, wxString::Format("v%zu", k), PlotVenster::kleur(k)});
        plot->zetLijnen(lijnen);
        plot->zetSpan(1000.0); // every sample in view
        const wxSize maat(800, 300);
        wxBitmap beeld(maat);
        wxMemoryDC dc(beeld);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        plot->teken(*gc, maat); // warm
        const int frames = 20;
        const wxLongLong t = nu();
        for (int i = 0; i < frames; ++i)
            plot->teken(*gc, maat);
        std::printf("plot %.1f 16\n", (nu() - t).ToDouble() / 1000.0 / frames);
    }

    void watch() {
        menu(venster, ID_VERBIND);
        wachtOp([&] { return !venster->bezig(); }, 60000);
        auto* knop = zoek<wxToggleButton>(venster, ID_WATCH_START);
        auto* paneel = dynamic_cast<WatchPaneel*>(knop->GetParent());
        auto* boek = dynamic_cast<wxNotebook*>(paneel->GetParent());
        boek->SetSelection(static_cast<size_t>(boek->FindPage(paneel)));
        for (const char* naam : {"counter", "sine", "motor.speed", "motor.current"})
            paneel->voegToe(naam);
        auto* tempo = zoek<wxChoice>(venster, ID_WATCH_TEMPO);
        tempo->SetSelection(3); // 1000 Hz
        wxCommandEvent keuze(wxEVT_CHOICE, ID_WATCH_TEMPO);
        keuze.SetInt(3);
        tempo->ProcessWindowEvent(keuze);
        // The window idle, once the first paints after connecting are done.
        const wxLongLong t00 = nu();
        grootsteGat([&] { return nu() - t00 > 1000000; });
        const wxLongLong t0 = nu();
        const double stil = grootsteGat([&] { return nu() - t0 > 2000000; });
        toggle(knop, true);
        wachtOp([&] { return paneel->opname().aantal() > 100; }, 5000);
        const wxLongLong t = nu();
        const size_t voor = paneel->opname().aantal();
        const double gat = grootsteGat([&] { return nu() - t > 5000000; });
        const double tempoGemeten =
            (paneel->opname().aantal() - voor) / ((nu() - t).ToDouble() / 1e6);
        toggle(knop, false);
        wachtOp([&] { return !paneel->loopt(); }, 5000);
        std::printf("watch %.1f %.0f %.1f\n", gat, tempoGemeten, stil);
    }

    void log() {
        const int aantal = 100000;
        wxLongLong eerste = 0, laatste = 0;
        const wxLongLong begin = nu();
        for (int i = 0; i < aantal; ++i) {
            const wxLongLong t = nu();
            venster->printGoed(wxString::Format("Regel %d van de meting", i));
            // Into the pane, as the timer would every 50 ms.
            if (i % 5000 == 4999)
                venster->toonLog();
            const wxLongLong duur = nu() - t;
            if (i < 5000)
                eerste += duur;
            else if (i >= aantal - 5000)
                laatste += duur;
        }
        venster->toonLog();
        const double seconden = (nu() - begin).ToDouble() / 1e6;
        std::printf("log %.0f %.3f\n", aantal / seconden, laatste.ToDouble() / eerste.ToDouble());
    }

    wxString modus;
    JLinkVensterKlasse* venster = nullptr;
};
wxIMPLEMENT_APP(BenchApp);
