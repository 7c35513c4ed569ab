// The command line of wendlow-cli: what it takes, what it refuses before
// any probe is touched, and its JSON texts.
#include <gtest/gtest.h>

#include "cli/cliOpties.h"
#include "cli/cliUitvoer.h"
#include "cli/commando.h"
#include "cli/teksten.h"
#include "cli/watchCli.h"
#include "helpers.h"

#include <sstream>

namespace {
// Copies the brace list of literal words into the vector of strings that cli::lees takes, so each
// case below can be written inline.
cli::Ontleding lees(std::initializer_list<const char*> woorden) {
    return cli::lees(std::vector<std::string>(woorden.begin(), woorden.end()));
}
} // namespace

// Every case must be refused by parsing alone, before any probe is opened. Each refusal's text
// only has to contain the expected fragment, because many messages put a path or the offending
// value in front of it.
TEST(Cli, GeweigerdVoorDeProbe) {
    TijdelijkeMap map;
    // The extension promises ELF or HEX but the contents do not match, so the check has to read
    // the file and not just its name.
    wxFFile(map / "tekst.elf", "w").Write("geen ELF\n");
    wxFFile(map / "tekst.hex", "w").Write("geen HEX\n");
    // The file exists and has content, so the refusal can only come from its format: .s19 is none
    // of the three accepted images.
    wxFFile(map / "beeld.s19", "w").Write("S0");
    // Kept as std::string so that the c_str() pointers stored in the case table stay valid while
    // the loop runs.
    const std::string tekstElf = (map / "tekst.elf").ToStdString();
    const std::string tekstHex = (map / "tekst.hex").ToStdString();
    const std::string s19 = (map / "beeld.s19").ToStdString();
    // argumenten is the whole command line after the program name, and an empty list means nothing
    // was typed. fout is a fragment of the expected error.
    const struct {
        std::vector<const char*> argumenten;
        const char* fout;
    } gevallen[] = {
        {{}, "No command given."},
        {{"fly"}, "Unknown command fly."},
        {{"erase", "--force"}, "Unknown option --force."},
        {{"flash"}, "flash takes one file."},
        {{"erase", "x.bin"}, "erase takes no file."},
        {{"flash", "/nergens/x.elf"}, "The image /nergens/x.elf does not exist."},
        {{"flash", tekstElf.c_str()}, "is not an ELF file."},
        {{"verify", tekstHex.c_str()}, "is not an Intel HEX file."},
        {{"flash", s19.c_str()}, "is not an ELF, HEX or BIN image."},
        {{"flash", "/bin/true"}, "is not an ELF, HEX or BIN image."},
        {{"flash", FIXTURES "/blink.elf", "--addr", "0x8000000g"},
         "0x8000000g is not a hexadecimal 32-bit address."},
        {{"flash", FIXTURES "/blink.elf", "--addr", "0x100000000"}, "not a hexadecimal"},
        {{"read", "uit.bin"}, "read needs --size KIB."},
        {{"read", "uit.bin", "--size", "0"}, "0 is not a size in KiB"},
        {{"read", "uit.bin", "--size", "-1"}, "-1 is not a size in KiB"},
        {{"read", "uit.bin", "--size", ""}, " is not a size in KiB"},
        {{"flash", FIXTURES "/blink.elf", "--addr", ""}, " is not a hexadecimal 32-bit address."},
        {{"read", "/nergens/uit.bin", "--size", "4"}, "The folder /nergens does not exist."},
        {{"info", "--serial", "4294967296"}, "larger than 4294967295"},
        {{"info", "--serial", "abc"}, "USB Serial ID field is not a number."},
        {{"info", "--if", "spi"}, "--if takes swd or jtag, not spi."},
        {{"info", "--speed", "4"}, "--speed takes auto, adaptive or kHz"},
        {{"info", "--speed"}, "Option --speed needs a value."},
        {{"info", "--config", "/nergens/cfg"}, "The settings file /nergens/cfg does not exist."},
        {{"verify", FIXTURES "/blink.bin", "--verify"}, "--verify goes with flash."},
        {{"swo"}, "swo takes decode FILE or capture."},
        {{"swo", "decode"}, "swo decode takes one file."},
        {{"swo", "decode", "/nergens/opname.bin"}, "The SWO capture /nergens/opname.bin does not"},
        {{"swo", "capture", "uit.bin"}, "swo capture takes no file."},
        {{"swo", "capture", "--seconds", "0"}, "--seconds takes a time above 0, not 0."},
        {{"swo", "capture", "--mask", "0"}, "--mask takes the stimulus ports"},
        {{"swo", "capture", "--speed", "7.2M"}, "--speed takes a frequency in Hz, not 7.2M."},
        {{"rtt", "x"}, "rtt takes no file."},
        {{"rtt", "--channel", "256"}, "--channel takes an up buffer from 0 to 255, not 256."},
        {{"rtt", "--address", "0x20000400", "--search", "0x20000000:0x1000"},
         "rtt takes --address or --search, not both."},
        {{"rtt", "--address", "0"}, "0 is not a hexadecimal 32-bit address."},
        {{"rtt", "--search", "0x20000000"}, "--search takes START:SIZE"},
        {{"rtt", "--search", "0xFFFFF000:0x2000"}, "--search takes START:SIZE"},
        {{"rtt", "--seconds", "-1"}, "--seconds takes a time above 0, not -1."},
        {{"watch", FIXTURES "/blink.elf"}, "watch takes an image and the names"},
        {{"watch", FIXTURES "/blink.elf", "counter", "motr.speed"},
         "No variable motr in the image. Close: motor"},
        {{"watch", FIXTURES "/blink.elf", "motor.sped"}, "motor has no member sped."},
        {{"watch", FIXTURES "/blink.hex", "counter"}, "watch by address only"},
        {{"watch", FIXTURES "/blink.elf", "counter", "--rate", "0"}, "--rate takes samples"},
        {{"watch", FIXTURES "/blink.elf", "counter", "--csv", "--json"},
         "watch takes --csv or --json, not both."},
        {{"watch", "/nergens/x.elf", "counter"}, "The image /nergens/x.elf does not exist."},
    };
    // Each case is parsed on its own, so the refusal it expects cannot come from an earlier case.
    for (const auto& g : gevallen) {
        const cli::Ontleding u =
            cli::lees(std::vector<std::string>(g.argumenten.begin(), g.argumenten.end()));
        // On a mismatch, both the expected fragment and the actual message are printed.
        EXPECT_TRUE(u.fout.Contains(g.fout)) << g.fout << " <> " << u.fout;
    }
}

TEST(Cli, OptiesWordenGelezen) {
    // The serial 3000000000 lies above 2^31, so it checks that the number is held unsigned. --if
    // jtag has to clear swd, and adaptive speed has to become the value 0xFFFF.
    auto u = lees({"flash", FIXTURES "/blink.hex", "--addr", "0x08010000", "--verify", "--json",
                   "--serial", "3000000000", "--if", "jtag", "--speed", "adaptive", "--target",
                   "STM32F103ZE", "--device", "STM32F103ZET6"});
    ASSERT_TRUE(u.fout.empty()) << u.fout;
    EXPECT_EQ(u.opties.opdracht, cli::Opdracht::Schrijf);
    EXPECT_EQ(u.opties.bestand, FIXTURES "/blink.hex");
    EXPECT_EQ(u.opties.adres, 0x08010000u);
    EXPECT_TRUE(u.opties.verifieer && u.opties.json);
    EXPECT_EQ(u.opties.serie, 3000000000u);
    EXPECT_EQ(u.opties.swd, false);
    EXPECT_EQ(u.opties.snelheid, 0xFFFF);
    EXPECT_EQ(*u.opties.target, "STM32F103ZE");
    EXPECT_EQ(*u.opties.device, "STM32F103ZET6");

    // -q is the short form that sets stil. Without --addr, adres stays unset, which EXPECT_FALSE
    // checks.
    u = lees({"read", "uit.bin", "--size", "64", "-q"});
    ASSERT_TRUE(u.fout.empty()) << u.fout;
    EXPECT_EQ(u.opties.kib, 64u);
    EXPECT_TRUE(u.opties.stil);
    EXPECT_FALSE(u.opties.adres);
    // A plain number given to --speed is taken as kHz and stored unchanged.
    EXPECT_EQ(lees({"list", "--ip"}).opties.ip, true);
    EXPECT_EQ(lees({"info", "--speed", "4000"}).opties.snelheid, 4000);
    // --version takes over the parse, so the unknown command word fly after it gives no error
    // here.
    EXPECT_EQ(lees({"--version", "fly"}).opties.opdracht, cli::Opdracht::Versie);
    // swo capture's --speed is the SWO clock; one before the command the interface's.
    u = lees({"--speed", "4000", "swo", "capture", "--speed", "6000000", "--seconds", "2.5",
              "--mask", "0x5", "--cpu", "72000000"});
    // The --speed value before the command still goes to snelheid, even though a second --speed
    // follows the command.
    ASSERT_TRUE(u.fout.empty()) << u.fout;
    EXPECT_EQ(u.opties.opdracht, cli::Opdracht::SwoOpname);
    EXPECT_EQ(u.opties.snelheid, 4000);
    EXPECT_EQ(u.opties.swoSnelheid, 6000000u);
    // --seconds accepts a fraction, and 2.5 is kept exactly as a double.
    EXPECT_EQ(u.opties.seconden, 2.5);
    // The mask is read as hexadecimal, so 0x5 selects stimulus ports 0 and 2.
    EXPECT_EQ(u.opties.poortMasker, 0x5u);
    EXPECT_EQ(u.opties.cpuFrequentie, 72000000u);
    EXPECT_EQ(cli::naam(cli::Opdracht::SwoDecodeer), "swo decode");
    // --search START:SIZE is split at the colon into a pair of two hexadecimal numbers.
    u = lees({"rtt", "--channel", "1", "--search", "0x20000000:0x10000", "--seconds", "3",
              "--timestamps"});
    ASSERT_TRUE(u.fout.empty()) << u.fout;
    EXPECT_EQ(u.opties.opdracht, cli::Opdracht::Rtt);
    EXPECT_EQ(u.opties.rttKanaal, 1u);
    EXPECT_EQ(u.opties.rttBereik, std::make_pair(0x20000000u, 0x10000u));
    EXPECT_EQ(u.opties.seconden, 3.0);
    EXPECT_TRUE(u.opties.rttTijden);
    // A lone "-" is accepted as the file name and kept verbatim.
    EXPECT_EQ(lees({"swo", "decode", "-", "--json"}).opties.bestand, "-");
    // The three names are a plain variable, a struct member and a raw ADDRESS:TYPE, which are
    // resolved against the fixture image. --rate max is stored as hz 0.
    u = lees({"watch", FIXTURES "/blink.elf", "counter", "motor.current", "0x20002012:u16",
              "--rate", "max", "--seconds", "1"});
    ASSERT_TRUE(u.fout.empty()) << u.fout;
    EXPECT_EQ(u.opties.opdracht, cli::Opdracht::Watch);
    EXPECT_EQ(u.opties.hz, 0.0);
    ASSERT_EQ(u.opties.variabelen.size(), 3u);
    // In blink.elf, motor.current is a float at 0x2000200C. A u16 given by address is 2 bytes
    // wide.
    EXPECT_EQ(u.opties.variabelen[1].adres, 0x2000200Cu);
    EXPECT_EQ(u.opties.variabelen[1].type.naam, "float");
    EXPECT_EQ(u.opties.variabelen[2].type.grootte, 2u);
    // An option's value before the command is no command word.
    TijdelijkeMap map;
    // --config has to name an existing file, as the refusal cases show, so a minimal settings file
    // is written first.
    wxFFile(map / "cfg", "w").Write("[Configuratie]\n");
    const std::string cfg = (map / "cfg").ToStdString();
    // The two spellings are a separate value and --config=VALUE. In the first, neither the path
    // nor the 7 after --serial may be taken as the command; erase must be.
    for (const auto& woorden : {std::vector<std::string>{"--config", cfg, "--serial", "7", "erase"},
                                std::vector<std::string>{"--config=" + cfg, "-q", "erase"}}) {
        u = cli::lees(woorden);
        ASSERT_TRUE(u.fout.empty()) << u.fout;
        EXPECT_EQ(u.opties.opdracht, cli::Opdracht::Wis);
        EXPECT_EQ(u.opties.config, cfg);
    }
    EXPECT_EQ(cli::naam(cli::Opdracht::Verifieer), "verify");
}

// Every line is one JSON object, whatever the text holds: quotes, back
// slashes, each control character, UTF-8, and bytes that are no UTF-8.
TEST(Cli, JsonRegels) {
    TijdelijkeMap map;
    // Opened w+ so the same stream is written here and closed before being read back by path.
    std::FILE* uit = std::fopen((map / "uit.jsonl").fn_str(), "w+");
    // As the lines read back show, this Uitvoer writes each message as one JSON object per line to
    // uit.
    cli::Uitvoer json(true, false, uit, stderr, false);
    std::string alles;
    // This covers control characters 1 to 0x1F. NUL is left out because FromUTF8 stops at it; the
    // third-to-last text carries an embedded NUL through an explicit length of 3 instead.
    for (int c = 1; c < 0x20; ++c)
        alles += static_cast<char>(c);
    const wxString teksten[] = {"a \"b\" \\ c", wxString::FromUTF8(alles.c_str()),
                                wxString::FromUTF8("µ"), wxString(wxT("a\0b"), 3)};
    // Each fout call must yield exactly one line, with event log and level error.
    for (const wxString& t : teksten)
        json.fout(t);
    // The progress event has to appear as one further line after the four error lines.
    json.meld(Fase::Schrijven, 5, 10);
    // Closing flushes the stream before the file is read back by name.
    std::fclose(uit);
    std::istringstream regels(leesBestand(map / "uit.jsonl"));
    std::vector<nlohmann::json> gelezen;
    // Each line must parse on its own. An unescaped newline among the control characters would
    // split one object over two lines, and parsing or the count below would fail.
    for (std::string regel; std::getline(regels, regel);)
        gelezen.push_back(nlohmann::json::parse(regel));
    ASSERT_EQ(gelezen.size(), std::size(teksten) + 1);
    for (size_t i = 0; i < std::size(teksten); ++i) {
        EXPECT_EQ(gelezen[i]["event"], "log");
        EXPECT_EQ(gelezen[i]["level"], "error");
        // The decoded text must equal cli::utf8 of the original, so nothing may be lost in
        // escaping, including the NUL.
        EXPECT_EQ(gelezen[i]["text"], cli::utf8(teksten[i])) << i;
    }
    EXPECT_EQ(gelezen.back(),
              nlohmann::json::parse(R"({"event":"progress","phase":"write","done":5,"total":10})"));
}

// The completion and the man page's synopsis come from the table of
// commands: every command and each of its options is in them.
TEST(Cli, TekstenVolgenDeTabel) {
    const std::string aanvulling = cli::bashAanvulling();
    const std::string synopsis = cli::manSynopsis();
    for (const cli::Commando& c : cli::commandos()) {
        // In roff, a hyphen is written as \- and \fR returns to the roman font, so the synopsis
        // holds "wendlow\-cli NAME\fR" for each command.
        EXPECT_NE(synopsis.find("wendlow\\-cli " + c.naam + "\\fR"), std::string::npos) << c.naam;
        // Each command is a case label of the form "NAME") in the bash completion script.
        EXPECT_NE(aanvulling.find("\"" + c.naam + "\")"), std::string::npos) << c.naam;
        for (const cli::OptieInfo& o : cli::optiesVan(c.naam)) {
            EXPECT_NE(aanvulling.find(o.naam), std::string::npos) << c.naam << " " << o.naam;
            std::string roff;
            // Each hyphen in the option name gets the same roff escape before it is searched for
            // in the synopsis.
            for (char t : o.naam)
                roff += t == '-' ? std::string("\\-") : std::string(1, t);
            EXPECT_NE(synopsis.find(roff), std::string::npos) << c.naam << " " << o.naam;
        }
    }
    // optiesVan("") gives the options that belong to no command; they are only required in the
    // completion script.
    for (const cli::OptieInfo& o : cli::optiesVan(""))
        EXPECT_NE(aanvulling.find(o.naam), std::string::npos) << o.naam;
}

// A watch sample as JSON: integers exact (also bit fields and 64-bit ones),
// a float that is no number as a string, null only for a failed read; and
// as CSV, a failed read as an empty field.
TEST(Cli, WatchMonstersAlsJsonEnCsv) {
    std::vector<watch::Variabele> v(5);
    v[0].naam = "nan";
    // korteType returns a wrapper that is dereferenced here; each short name fixes the kind and
    // size of the type.
    v[0].type = *watch::korteType("f32");
    v[1].naam = "min_inf";
    v[1].type = *watch::korteType("f32");
    v[2].naam = "i64";
    v[2].type = *watch::korteType("i64");
    v[3].naam = "veld";
    v[3].type = *watch::korteType("i32");
    // A 6-bit field starting at bit 4 inside a 32-bit signed integer.
    v[3].type.bitOffset = 4;
    v[3].type.bitBreedte = 6;
    v[4].naam = "weg";
    v[4].type = *watch::korteType("u8");
    std::vector<watch::Bemonsteraar::Plek> plekken;
    uint32_t adres = 0x20000000;
    for (const auto& var : v) {
        plekken.push_back({adres, var.type.grootte});
        adres += 0x100; // each its own read
    }
    // The plan maps each place to an offset inside one sample's byte row (offset) and to the read
    // that fetches it (lezing). breedte is the row length and lezingen().size() the number of
    // reads.
    const watch::Bemonsteraar plan(plekken);
    watch::Monsters m;
    m.breedte = plan.breedte();
    m.lezingen = static_cast<uint32_t>(plan.lezingen().size());
    m.t = {0.5};
    m.bytes.assign(m.breedte, 0);
    // Every read starts out as successful; afterwards only variable 4's read is marked as failed.
    m.gelukt.assign(m.lezingen, 1);
    // The bytes are in little-endian order and form the float values the variable names say, which
    // the JSON text renders as "nan" and "-inf".
    const uint8_t nan[] = {0x00, 0x00, 0xC0, 0x7F}, minInf[] = {0x00, 0x00, 0x80, 0xFF};
    std::copy(std::begin(nan), std::end(nan), m.bytes.begin() + plan.offset(0));
    std::copy(std::begin(minInf), std::end(minInf), m.bytes.begin() + plan.offset(1));
    std::fill_n(m.bytes.begin() + plan.offset(2), 8, 0xFF); // -1
    m.bytes[plan.offset(3)] = 0xCF; // bits 4..9 = 0b101100: -20
    // 0xFE supplies bits 8 and 9 (0 and 1). Its other set bits lie outside the field and must be
    // masked away, or veld would not read as -20.
    m.bytes[plan.offset(3) + 1] = 0xFE;
    // A failed read must show up as null in JSON and as an empty field in CSV; it must not become
    // a zero.
    m.gelukt[plan.lezing(4)] = 0;

    TijdelijkeMap map;
    std::FILE* uit = std::fopen((map / "uit.jsonl").fn_str(), "w+");
    {
        cli::Uitvoer json(true, false, uit, stderr, false);
        cli::WatchUitvoer(json, v, plan).voegToe(m);
    }
    std::fclose(uit);
    // i64 is all 0xFF bytes and must come out as the exact integer -1, with no floating-point
    // rounding.
    EXPECT_EQ(nlohmann::json::parse(leesBestand(map / "uit.jsonl")),
              nlohmann::json::parse(R"({"event":"sample","t":0.5,"values":{"nan":"nan",)"
                                    R"("min_inf":"-inf","i64":-1,"veld":-20,"weg":null}})"));

    std::FILE* csv = std::fopen((map / "uit.csv").fn_str(), "w+");
    {
        cli::Uitvoer tekst(false, true, csv, stderr, false);
        // The same csv stream is also given as the data stream, which is where the rows end up.
        tekst.zetGegevens(csv);
        cli::WatchUitvoer(tekst, v, plan).voegToe(m);
    }
    std::fclose(csv);
    // A header row of t and the names comes first. The time is printed in %f style as 0.500000,
    // and the failed read leaves the last field empty.
    EXPECT_EQ(leesBestand(map / "uit.csv"), "t,nan,min_inf,i64,veld,weg\n0.500000,nan,-inf,-1,-20,\n");
}
