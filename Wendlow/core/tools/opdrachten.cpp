/*
 * Builds the argument vectors for the external tools and runs them. gdbServer, swoViewer and ddd
 * each build one tool's vector. metNice and metOuderDood take a finished vector and put their own
 * program in front of it, so the order in which the caller nests them decides which program runs
 * first. toon joins a vector for display, and voerUit hands it to wxExecute directly.
 */
#include "tools/opdrachten.h"

#include <wx/utils.h>

namespace opdrachten {

Argumenten metNice(int niceness, const Argumenten& opdracht) {
    // The %+ flag always writes a sign, so the niceness stays one element joined to -n.
    Argumenten volledig = {"/usr/bin/nice", wxString::Format("-n%+d", niceness)};
    volledig.insert(volledig.end(), opdracht.begin(), opdracht.end());
    return volledig;
}

Argumenten metOuderDood(const Argumenten& opdracht) {
    // If setpriv is missing or not executable, the vector comes back unchanged and the child gets
    // no parent-death signal.
    if (!wxFileName::IsFileExecutable(setprivPad))
        return opdracht;
    // The "--" ends setpriv's own options, so a command element that starts with a dash is not
    // read as one of them.
    Argumenten volledig = {setprivPad, "--pdeathsig", "TERM", "--"};
    volledig.insert(volledig.end(), opdracht.begin(), opdracht.end());
    return volledig;
}

Argumenten gdbServer(const GdbServerOpties& o) {
    Argumenten a = {o.programma,
                    "-device",
                    o.device,
                    "-endian",
                    o.bigEndian ? "big" : "little",
                    "-if",
                    o.swd ? "SWD" : "JTAG",
                    "-select",
                    "usb=" + o.serienummer};
    if (o.initRegs)
        a.push_back("-ir");
    if (o.localhostOnly) {
        a.push_back("-localhostonly");
        a.push_back("1");
    } else {
        a.push_back("-nolocalhostonly");
    }
    a.push_back("-port");
    a.push_back(wxString::Format("%u", o.poort));
    a.push_back("-speed");
    // A speed of 0 is passed as "auto"; 4000 gives "-speed 4000".
    a.push_back(o.snelheid != 0 ? wxString::Format("%u", unsigned{o.snelheid}) : wxString("auto"));
    a.push_back(o.verify ? "-vd" : "-novd");
    if (o.singleRun)
        a.push_back("-singlerun");
    a.push_back(o.silent ? "-silent" : "-nosilent");
    // The two SWO ports are passed only when the mask enables some stimulus port; with mask 0
    // neither option appears.
    if (o.swoMasker != 0) {
        a.push_back("-swoport");
        a.push_back(wxString::Format("%u", unsigned{o.swoRauwPoort}));
        a.push_back("-telnetport");
        a.push_back(wxString::Format("%u", unsigned{o.swoFormattedPoort}));
    }
    return a;
}

Argumenten swoViewer(const wxString& programma, const wxString& device, uint32_t masker,
                     int swoFrequentie) {
    Argumenten a = {programma, "-device", device, "-itmmask", wxString::Format("0x%x", masker)};
    if (swoFrequentie != -1) {
        a.push_back("-swofreq");
        a.push_back(wxString::Format("%d", swoFrequentie));
    }
    return a;
}

// A quote inside the word becomes '\'' (close, escaped quote, reopen), so it's gives 'it'\''s'.
wxString shellCiteer(const wxString& woord) {
    wxString uit = "'";
    for (wxUniChar c : woord) {
        if (c == '\'')
            uit += "'\\''";
        else
            uit += c;
    }
    return uit + "'";
}

Argumenten ddd(const wxString& frontend, const wxString& debugger, const wxString& script,
               const wxFileName& beeld) {
    // Each part is quoted on its own and then joined with blanks, giving the single element that
    // DDD hands to its shell.
    wxString gdb =
        shellCiteer(debugger) + " " + shellCiteer("-cd=" + beeld.GetPath(wxPATH_GET_VOLUME));
    // Without a script gdb would take "-x" with no file and refuse to start.
    if (!script.empty())
        gdb += " -x " + shellCiteer(script);
    return {frontend, "--debugger", gdb, beeld.GetFullPath()};
}

wxString toon(const Argumenten& argumenten) {
    wxString regel;
    for (const wxString& a : argumenten) {
        if (!regel.empty())
            regel += ' ';
        regel += a.Contains(' ') ? "\"" + a + "\"" : a;
    }
    return regel;
}

long voerUit(const Argumenten& argumenten, int vlaggen, wxProcess* proces) {
    // The buffers keep the narrow copies alive while argv points into them. They are filled first,
    // in a separate loop, so no pointer is taken while the vector can still reallocate.
    std::vector<wxCharBuffer> buffers;
    std::vector<const char*> argv;
    for (const wxString& a : argumenten)
        buffers.push_back(a.fn_str());
    for (const wxCharBuffer& b : buffers)
        argv.push_back(b.data());
    // The char** form of wxExecute needs the array to end in a null pointer.
    argv.push_back(nullptr);
    return wxExecute(argv.data(), vlaggen, proces);
}

} // namespace opdrachten
