/*
 * Converts firmware images between ELF, Intel HEX and raw binary by running the toolchain's
 * objcopy, and reads two facts straight from ELF files: the machine number and a symbol's value.
 * converteer checks the extensions, the source file and (for an ELF source) its machine, then
 * writes to a temporary file beside the destination. It copies the file when the formats match and
 * otherwise runs objcopy through voerUit. The temporary file replaces the destination only after
 * that succeeds. voerUit spawns the program with its arguments as a vector and collects its
 * standard error.
 */
#include "flash/conversie.h"
#include "tools/opdrachten.h"
#include "wxBasis/veiligBestand.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace conversie {

// The match is case-sensitive, so "ELF" or "Hex" gives nothing, and converteer refuses such a
// file.
std::optional<wxString> formaatVoor(const wxString& extensie) {
    if (extensie == "elf")
        return wxString("elf32-little");
    if (extensie == "bin")
        return wxString("binary");
    if (extensie == "hex")
        return wxString("ihex");
    return std::nullopt;
}

// The first element is the program's full path; voerUit spawns it directly, with no PATH search.
std::vector<wxString> objcopyArgumenten(const wxString& armDir, const wxString& bronFormaat,
                                        const wxString& doelFormaat, const wxString& bron,
                                        const wxString& doel) {
    return {
        armDir + "/bin/arm-none-eabi-objcopy", "-I", bronFormaat, "-O", doelFormaat, bron, doel};
}

std::optional<unsigned> elfMachine(const wxString& pad) {
    wxFFile bestand(pad, "rb");
    unsigned char kop[20] = {};
    if (!bestand.IsOpened() || bestand.Read(kop, sizeof kop) != sizeof kop)
        return std::nullopt;
    if (kop[0] != 0x7F || kop[1] != 'E' || kop[2] != 'L' || kop[3] != 'F')
        return std::nullopt;
    // EI_DATA value 2 means big-endian; any other value, including an invalid one, is read as
    // little-endian.
    const bool kleinEinde = kop[5] != 2;
    // e_machine sits at bytes 18–19 of the ELF header; for example, bytes 0x28 0x00 in a
    // little-endian file give 40, which is ARM.
    return kleinEinde ? kop[18] | (kop[19] << 8) : (kop[18] << 8) | kop[19];
}

std::optional<uint32_t> elfSymbool(const wxString& pad, const std::string& naam) {
    wxFFile bestand(pad, "rb");
    if (!bestand.IsOpened())
        return std::nullopt;
    // 52 bytes is the size of an ELF32 header, so the reads at offsets 32, 46 and 48 below stay
    // inside the buffer.
    const wxFileOffset lengte = bestand.Length();
    // Firmware images are small; a file far beyond is not read whole.
    if (lengte < 52 || lengte > (wxFileOffset{256} << 20))
        return std::nullopt;
    std::vector<uint8_t> elf(static_cast<size_t>(lengte));
    if (bestand.Read(elf.data(), elf.size()) != elf.size())
        return std::nullopt;
    auto u16 = [&elf](size_t a) { return static_cast<uint32_t>(elf[a] | elf[a + 1] << 8); };
    auto u32 = [&elf](size_t a) {
        return uint32_t{elf[a]} | uint32_t{elf[a + 1]} << 8 | uint32_t{elf[a + 2]} << 16 |
               uint32_t{elf[a + 3]} << 24;
    };
    // Every offset and size comes from the file: checked before it is used.
    auto binnen = [&elf](uint64_t begin, uint64_t n) { return begin + n <= elf.size(); };
    // Byte 4 equal to 1 means 32-bit and byte 5 equal to 1 means little-endian; u16 and u32 assume
    // both.
    if (elf[0] != 0x7F || elf[1] != 'E' || elf[2] != 'L' || elf[3] != 'F' || elf[4] != 1 ||
        elf[5] != 1)
        return std::nullopt;
    // These are e_shoff, e_shentsize and e_shnum.
    const uint32_t sectieBegin = u32(32), sectieGrootte = u16(46), aantal = u16(48);
    // An entry must be at least 40 bytes, the size of an ELF32 section header, so the reads at +4
    // to +24 stay inside each entry. The whole table is checked in 64 bits: a table at 1000 with
    // 10 entries of 40 bytes needs a file of at least 1400 bytes.
    if (sectieGrootte < 40 || !binnen(sectieBegin, uint64_t{sectieGrootte} * aantal))
        return std::nullopt;
    for (uint32_t i = 0; i < aantal; ++i) {
        const size_t sectie = sectieBegin + size_t{i} * sectieGrootte;
        if (u32(sectie + 4) != 2) // SHT_SYMTAB
            continue;
        const uint32_t begin = u32(sectie + 16), grootte = u32(sectie + 20),
                       link = u32(sectie + 24);
        // sh_link names the symbol table's string table; it must be one of the sections already
        // checked to lie inside the file.
        if (link >= aantal || !binnen(begin, grootte))
            continue;
        const size_t tekstSectie = sectieBegin + size_t{link} * sectieGrootte;
        const uint32_t tekstBegin = u32(tekstSectie + 16), tekstGrootte = u32(tekstSectie + 20);
        if (!binnen(tekstBegin, tekstGrootte))
            continue;
        // Each symbol entry is 16 bytes, and only whole entries are read; a partial entry at the
        // end is ignored.
        for (uint64_t s = begin; s + 16 <= uint64_t{begin} + grootte; s += 16) {
            const uint32_t naamBegin = u32(s);
            // There must be room for the name and its terminating NUL. For example, with a
            // 100-byte string table, an entry at 90 and an 11-character name, 11 ≥ 10, so the
            // entry is skipped without reading past the table.
            if (naamBegin >= tekstGrootte || naam.size() >= tekstGrootte - naamBegin)
                continue;
            const uint8_t* n = elf.data() + tekstBegin + naamBegin;
            // The NUL check makes this an exact match rather than a prefix match. The first match
            // in the first symbol table wins, and st_value (offset 4) is returned.
            if (std::memcmp(n, naam.data(), naam.size()) == 0 && n[naam.size()] == '\0')
                return u32(s + 4);
        }
    }
    return std::nullopt;
}

// A plain fork and exec with the standard error in a pipe: no event loop is
// run meanwhile, so this may be called from any thread.
int voerUit(const std::vector<wxString>& argumenten, wxString& fout) {
    // -1 is also the result when spawning or the pipe fails, so the caller cannot tell these cases
    // apart.
    if (argumenten.empty() || !wxFileName::IsFileExecutable(argumenten.front()))
        return -1;
    std::vector<wxCharBuffer> buffers;
    std::vector<char*> argv;
    for (const wxString& a : argumenten)
        buffers.push_back(a.fn_str());
    for (wxCharBuffer& b : buffers)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int pijp[2];
    // Close-on-exec keeps both ends out of the child; the dup2 onto descriptor 2 gives the child a
    // copy without that flag.
    if (pipe2(pijp, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    // Standard input and output go to /dev/null, so the child can neither wait for input nor fill
    // an unread pipe.
    posix_spawn_file_actions_addopen(&acties, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acties, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&acties, pijp[1], 2);
    pid_t pid = 0;
    // posix_spawn returns an error number itself rather than setting errno.
    const int gestart = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acties);
    // The parent must close its write end, or the read loop never sees end-of-file after the child
    // exits.
    close(pijp[1]);
    if (gestart != 0) {
        close(pijp[0]);
        return -1;
    }
    // What it says is kept up to a limit; the rest is read and dropped so
    // it never blocks on a full pipe.
    std::string tekst;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pijp[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 is end-of-file, which happens once the child and any process that inherited the pipe
        // have closed it.
        if (n <= 0)
            break;
        // The limit is checked before each append, so the text can exceed 16 KiB by up to one
        // buffer less a byte.
        if (tekst.size() < 16 * 1024)
            tekst.append(buffer, static_cast<size_t>(n));
    }
    close(pijp[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    fout = wxString::FromUTF8(tekst.data(), tekst.size()).Strip(wxString::both);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // For example, a child killed by signal 9 gives 137. A status that is neither an exit nor a
    // signal gives 128.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

Resultaat converteer(const wxString& armDir, const wxFileName& bron, const wxFileName& doel) {
    const auto bronFormaat = formaatVoor(bron.GetExt());
    const auto doelFormaat = formaatVoor(doel.GetExt());
    if (!bronFormaat || !doelFormaat)
        return {2, _("Only ELF, HEX or BIN files can be converted to each other.")};

    if (!bron.FileExists())
        return {2, _("The file ") + bron.GetFullPath() + _(" does not exist.")};

    // Only a readable ELF file for another machine is refused. A file elfMachine cannot read
    // passes on to objcopy.
    if (bron.GetExt() == "elf") {
        // objcopy turns an ELF of any machine into a "binary"; refuse what
        // would only crash the target.
        const auto machine = elfMachine(bron.GetFullPath());
        if (machine && *machine != elfMachineArm)
            return {2, wxString::Format(_("%s is an ELF file for machine %u, not for ARM; it "
                                          "cannot be used for this target."),
                                        bron.GetFullName(), *machine)};
    }

    // This is code 1, a warning, so that converting a file onto itself does not count as a
    // failure.
    if (wxBasis::zelfdeBestand(bron.GetFullPath(), doel.GetFullPath()))
        return {1, wxString::Format(_("%s and %s are the same file: nothing was converted."),
                                    bron.GetFullPath(), doel.GetFullPath())};

    wxBasis::TijdelijkBestand uitvoer(doel.GetFullPath());
    // A valid temporary file with an empty path means the destination cannot be replaced by
    // renaming, as the message says.
    if (uitvoer.geldig() && uitvoer.pad().empty())
        return {2, wxString::Format(_("%s cannot be written: objcopy writes regular files only."),
                                    doel.GetFullPath())};
    if (!uitvoer.geldig())
        return {
            2, wxString::Format(_("%s cannot be written: %s"), doel.GetFullPath(), uitvoer.fout())};
    // The temporary file is moved over the destination only on success; each earlier return leaves
    // the destination as it was.
    auto plaats = [&](const wxString& gelukt) -> Resultaat {
        if (!uitvoer.zetOpZijnPlaats())
            return {2, wxString::Format(_("%s cannot be written: %s"), doel.GetFullPath(),
                                        uitvoer.fout())};
        return {0, gelukt};
    };

    // Same extension, for example hex to hex: objcopy is not needed, so the file is copied, with
    // overwrite, onto the temporary file.
    if (bron.GetExt() == doel.GetExt()) {
        if (!wxCopyFile(bron.GetFullPath(), uitvoer.pad(), true))
            return {2, _("Copying ") + bron.GetFullPath() + _(" to ") + doel.GetFullPath() +
                           _(" failed.")};
        return plaats(wxString());
    }

    const auto argumenten =
        objcopyArgumenten(armDir, *bronFormaat, *doelFormaat, bron.GetFullPath(), uitvoer.pad());
    // Shown with the destination the user named, not the temporary file.
    const wxString regel = opdrachten::toon(objcopyArgumenten(
        armDir, *bronFormaat, *doelFormaat, bron.GetFullPath(), doel.GetFullPath()));
    wxLogDebug("ARM objcopy commando = %s", regel);
    wxString fout;
    const int code = voerUit(argumenten, fout);
    // An exit status is at most 255, so -1 can only come from a failure to start.
    if (code == -1)
        return {2, _("ARM EABI objcopy process (\"") + regel +
                       _("\") could not be started. Please check the path.")};
    if (code != 0)
        return {2, wxString::Format(_("ARM EABI objcopy (\"%s\") failed with exit code %d: %s"),
                                    regel, code, fout.empty() ? _("no message") : fout)};
    // A zero exit status alone is not trusted; the output file must also exist.
    if (!wxFileExists(uitvoer.pad()))
        return {2, _("ARM EABI objcopy (\"") + regel + _("\") wrote no output file.")};
    return plaats(bron.GetFullName() + _(" was converted to ") + doel.GetExt() + _(" format."));
}

} // namespace conversie
