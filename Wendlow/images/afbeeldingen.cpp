// The compiled-in images: the program logo (frame icon, About box) and the
// institution's logo (web-site tool). The XPM sources are drawn by
// scripts/make-logos.sh; the build turns them into the PNG data used here.
#include "images/afbeeldingen.h"
#include "gui/venster.h"

#include <wx/image.h>
#include <wx/imagpng.h>

#include "images/logo.xpm"

const char* const* const JLinkVensterKlasse::logo = logo_xpm;

#include "brennik_png.h"
#include "logo_png.h"

namespace {
wxBitmap uitPng(const unsigned char* data, size_t lengte) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    return wxBitmap::NewFromPNGData(data, lengte);
}
} // namespace

wxBitmap logoBeeld() {
    return uitPng(logo_png, sizeof logo_png);
}

wxBitmap brennikBeeld() {
    return uitPng(brennik_png, sizeof brennik_png);
}
