#include "gui/widgets/toegankelijk.h"

#include <dlfcn.h>
#include <wx/dataview.h>
#include <wx/filepicker.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {
// GTK and ATK are in the process already (the toolkit links them); they are
// looked up there rather than declared from headers the build lacks.
using Toegankelijk = void* (*)(void*);
using ZetNaam = void (*)(void*, const char*);

void zetNaam(void* widget, const wxString& naam) {
    static const auto gtkWidgetGetAccessible =
        reinterpret_cast<Toegankelijk>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    static const auto atkObjectSetName =
        reinterpret_cast<ZetNaam>(dlsym(RTLD_DEFAULT, "atk_object_set_name"));
    if (!widget || !gtkWidgetGetAccessible || !atkObjectSetName)
        return;
    if (void* object = gtkWidgetGetAccessible(widget))
        atkObjectSetName(object, naam.utf8_str());
}
} // namespace

void geefToegankelijkeNaam(wxWindow* control, const wxString& naam) {
    if (!control)
        return;
    control->SetName(naam);
    zetNaam(control->GetHandle(), naam);
    // The field the user types in, where the control is made of several
    // (a text control of several lines is a text view inside a scroller).
    wxTextCtrl* veld = dynamic_cast<wxTextCtrl*>(control);
    if (auto* kiezer = dynamic_cast<wxPickerBase*>(control))
        veld = kiezer->GetTextCtrl();
    else if (auto* combo = dynamic_cast<wxComboCtrl*>(control))
        veld = combo->GetTextCtrl();
    if (veld) {
        zetNaam(veld->GetHandle(), naam);
        zetNaam(veld->GetConnectWidget(), naam);
    }
    // A list or tree is a scroller around the view that a screen reader reads.
    if (auto* lijst = dynamic_cast<wxDataViewCtrl*>(control))
        zetNaam(lijst->GtkGetTreeView(), naam);
}

void geefToegankelijkeBeschrijving(wxWindow* control, const wxString& beschrijving) {
    static const auto gtkWidgetGetAccessible =
        reinterpret_cast<Toegankelijk>(dlsym(RTLD_DEFAULT, "gtk_widget_get_accessible"));
    static const auto atkObjectSetDescription =
        reinterpret_cast<ZetNaam>(dlsym(RTLD_DEFAULT, "atk_object_set_description"));
    if (!control)
        return;
    control->SetHelpText(beschrijving);
    void* widget = control->GetHandle();
    if (!widget || !gtkWidgetGetAccessible || !atkObjectSetDescription)
        return;
    if (void* object = gtkWidgetGetAccessible(widget))
        atkObjectSetDescription(object, beschrijving.utf8_str());
}
