// The compiled-in images: the program logo (frame icon, About box) and the
// institution's logo (web-site tool).
#include "images/afbeeldingen.h"
#include "window/venster.h"

#include "images/brennikLogo.xpm"
#include "images/logo.xpm"

const char* const* const JLinkVensterKlasse::logo = logo_xpm;
const char* const* const brennikLogo = brennikLogo_xpm;
