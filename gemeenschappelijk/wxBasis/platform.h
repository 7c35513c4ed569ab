#pragma once
// Platform helpers of the desktop base that need no display.
#include <wx/platinfo.h>
#include <wx/string.h>

namespace wxBasis {

// Display name of an operating system, for About boxes and reports.
wxString osNaam(wxOperatingSystemId id);

// Directory of the running executable: from the named environment variable,
// from an absolute argv[0], relative to cwd, or searched in PATH; empty if not found.
wxString vindAppPad(const wxString& argv0, const wxString& cwd, const wxString& appVariableName);

} // namespace wxBasis
