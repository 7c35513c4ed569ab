#include "model/gereedschapZoeker.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace instellingen {

namespace {
// The first executable of that name in the folders of the search path.
wxString opPad(const wxString& zoekPad, const wxString& naam) {
    wxStringTokenizer mappen(zoekPad, ":", wxTOKEN_STRTOK);
    while (mappen.HasMoreTokens()) {
        const wxString kandidaat = mappen.GetNextToken() + "/" + naam;
        if (wxFileName::FileExists(kandidaat) && wxFileName::IsFileExecutable(kandidaat))
            return kandidaat;
    }
    return wxString();
}
} // namespace

Standaarden gevondenGereedschap(const wxString& zoekPad, const wxString& thuisMap,
                                const wxString& seggerMap) {
    Standaarden s;
    s.thuisMap = thuisMap;
    if (const wxString gcc = opPad(zoekPad, "arm-none-eabi-gcc"); !gcc.empty()) {
        // .../bin/arm-none-eabi-gcc: the toolchain is the folder above bin/.
        wxFileName bin(gcc);
        bin.RemoveLastDir();
        s.armDir = bin.GetPath();
    }
    if (const wxString ddd = opPad(zoekPad, "ddd"); !ddd.empty())
        s.dddPad = ddd;
    if (wxFileName::IsFileExecutable(seggerMap + "/JLinkGDBServer"))
        s.seggerDir = seggerMap;
    return s;
}

} // namespace instellingen
