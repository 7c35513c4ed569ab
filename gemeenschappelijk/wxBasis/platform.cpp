/*
 * Two helpers that need no display: osNaam turns a wxOperatingSystemId into fixed display text,
 * and vindAppPad finds the running program's folder by trying four sources in turn.
 */
#include "wxBasis/platform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

namespace wxBasis {

wxString osNaam(wxOperatingSystemId id) {
    switch (id) {
    case wxOS_MAC_OS:
        return "Mac OS 8/9/X (Mac arch)";
    case wxOS_MAC_OSX_DARWIN:
        return "Mac OS X (Darwin arch)";
    case wxOS_WINDOWS_9X:
        return "Microsoft Windows 95/98";
    case wxOS_WINDOWS_NT:
        return "Microsoft Windows 2000/NT/XP";
    case wxOS_WINDOWS_MICRO:
        return "Micro Windows";
    case wxOS_WINDOWS_CE:
        return "Microsoft Windows CE";
    case wxOS_UNIX_LINUX:
        return "Linux";
    case wxOS_UNIX_FREEBSD:
        return "FreeBSD";
    case wxOS_UNIX_OPENBSD:
        return "OpenBSD";
    case wxOS_UNIX_NETBSD:
        return "NetBSD";
    case wxOS_UNIX_SOLARIS:
        return "SUN Solaris";
    case wxOS_UNIX_AIX:
        return "IBM AIX";
    case wxOS_UNIX_HPUX:
        return "HP-UX";
    case wxOS_OS2:
        return "IBM OS/2";
    // Any id without its own case gets the fallback text, passed through _() so it is translated.
    default:
        return _("Unbekannt");
    }
}

wxString vindAppPad(const wxString& argv0, const wxString& cwd, const wxString& appVariableName) {
    // A set, non-empty variable wins outright and is returned as it stands, with no check that it
    // names a folder.
    if (!appVariableName.empty()) {
        wxString waarde;
        if (wxGetEnv(appVariableName, &waarde) && !waarde.empty())
            return waarde;
    }
    if (wxIsAbsolutePath(argv0))
        return wxPathOnly(argv0);

    // A relative argv0 is first tried under cwd: cwd "/opt/w" and argv0 "bin/tool" give
    // "/opt/w/bin/tool", and if that file exists the result is "/opt/w/bin".
    wxString kandidaat = cwd;
    if (!kandidaat.EndsWith("/"))
        kandidaat += "/";
    kandidaat += argv0;
    if (wxFileExists(kandidaat))
        return wxPathOnly(kandidaat);

    // Last, the name is searched in the folders of PATH; no hit gives an empty string.
    wxPathList paden;
    paden.AddEnvList("PATH");
    const wxString gevonden = paden.FindAbsoluteValidPath(argv0);
    return gevonden.empty() ? wxString() : wxPathOnly(gevonden);
}

} // namespace wxBasis
