#pragma once
// Names for assistive technology. A text field or spin button is announced
// as "text" or "spin button" unless it has a name of its own; its visible
// label is that name. The toolkit offers no call for it on GTK, so the
// accessible object of the GTK widget gets it.
#include <wx/string.h>

class wxWindow;

// The name a screen reader says for the control (and for the text field
// inside a composite control: a file picker, an owner-drawn combo box).
void geefToegankelijkeNaam(wxWindow* control, const wxString& naam);

// What a screen reader says about the control besides its name: the plot's
// current values.
void geefToegankelijkeBeschrijving(wxWindow* control, const wxString& beschrijving);
