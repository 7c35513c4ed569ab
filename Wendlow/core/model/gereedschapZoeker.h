#pragma once
// Where the tools are on this machine, for a setting that was never stored:
// the toolchain whose bin/ holds arm-none-eabi-gcc on the PATH, DDD on the
// PATH, and the vendor's J-Link folder when it holds the GDB server. What
// is not found keeps the default that counts as "not set".
#include <wx/string.h>

#include "model/instellingenIndeling.h"

namespace instellingen {

Standaarden gevondenGereedschap(const wxString& zoekPad, const wxString& thuisMap,
                                const wxString& seggerMap = "/opt/SEGGER/JLink");

} // namespace instellingen
