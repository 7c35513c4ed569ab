#pragma once
// Conversion between ELF, Intel HEX and raw binary images with the
// toolchain's objcopy, run with an argument vector so paths with blanks stay
// whole, and judged by its exit status and its output file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/string.h>

namespace conversie {

// objcopy's name for the format of a (lower-case) extension.
std::optional<wxString> formaatVoor(const wxString& extensie);

std::vector<wxString> objcopyArgumenten(const wxString& armDir, const wxString& bronFormaat,
                                        const wxString& doelFormaat, const wxString& bron,
                                        const wxString& doel);

// The machine number of an ELF file, or nothing when it is no ELF file.
std::optional<unsigned> elfMachine(const wxString& pad);
inline constexpr unsigned elfMachineArm = 40;
// The value of a symbol in a 32-bit little-endian ELF file's symbol table
// (_SEGGER_RTT: the RTT control block's address); nothing when the file is
// no such ELF, is damaged or has no symbol by that name.
std::optional<uint32_t> elfSymbool(const wxString& pad, const std::string& naam);

struct Resultaat {
    int code = 0;   // 0 done, 1 nothing to do (a warning), 2 failed
    wxString regel; // the line to log; empty when there is nothing to say
};

// The output is made beside the destination and renamed over it only when
// it is complete: a failure leaves an earlier output as it was. A source
// and destination that are the same file are left alone.
Resultaat converteer(const wxString& armDir, const wxFileName& bron, const wxFileName& doel);

// Runs a program and waits for it, on the calling thread (no event loop);
// its standard error is returned in `fout`. -1: the program could not be
// started; a program ended by a signal gives 128 + the signal.
int voerUit(const std::vector<wxString>& argumenten, wxString& fout);

} // namespace conversie
