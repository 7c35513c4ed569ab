#pragma once
// A file picker whose dialog is made when it is first opened. The toolkit's
// native GTK picker builds a complete, hidden file-chooser dialog for every
// picker at start-up, the larger part of the window's start-up cost; this
// one shows the path in a text field with a button beside it.
#include <wx/filepicker.h>
#include <wx/generic/filepickerg.h>

class BestandKiezer : public wxFilePickerCtrl {
public:
    BestandKiezer(wxWindow* ouder, wxWindowID id, const wxString& pad, const wxString& vraag,
                  const wxString& filter) {
        Create(ouder, id, pad, vraag, filter, wxDefaultPosition, wxDefaultSize,
               wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    }

protected:
    // Enter in the path field takes what was typed.
    long GetTextCtrlStyle(long stijl) const override {
        return wxFilePickerCtrl::GetTextCtrlStyle(stijl) | wxTE_PROCESS_ENTER;
    }
    wxFileDirPickerWidgetBase* CreatePicker(wxWindow* ouder, const wxString& pad,
                                            const wxString& vraag,
                                            const wxString& filter) override {
        return new wxGenericFileButton(ouder, wxID_ANY, wxGetTranslation(wxFilePickerWidgetLabel),
                                       pad, vraag, filter, wxDefaultPosition, wxDefaultSize,
                                       GetPickerStyle(GetWindowStyle()));
    }
};
