#pragma once
// The compiled-in images: the XPMs for what is shown rarely (the About box),
// PNG data for what every start shows (frame icon, toolbar logo).
#include <wx/bitmap.h>

wxBitmap logoBeeld();    // the program's logo
wxBitmap brennikBeeld(); // the institution's logo, 58 x 32, for the toolbar
