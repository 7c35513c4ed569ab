// Any bytes as an SWO capture: the decoder gives the same lines whether the
// bytes come whole or in two pieces split anywhere.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <wx/init.h>

#include "trace/itm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t lengte) {
    static wxInitializer wx;
    if (lengte == 0)
        return 0;
    const size_t knip = data[0] % lengte;
    itm::Regels heel, gesplitst;
    std::vector<wxString> a, b;
    heel.voegToe(data, lengte, a);
    gesplitst.voegToe(data, knip, b);
    gesplitst.voegToe(data + knip, lengte - knip, b);
    heel.einde(a);
    gesplitst.einde(b);
    if (a != b || heel.tellers().pakketten != gesplitst.tellers().pakketten ||
        heel.tellers().fouten != gesplitst.tellers().fouten)
        std::abort();
    return 0;
}
