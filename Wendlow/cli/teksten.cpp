/*
 * Builds two texts from the command table (commandos() and optiesVan()): a bash completion
 * function and the roff lines of the man page's synopsis. bashAanvulling writes the function in
 * three parts, in this order: commandoWoord sets $opdracht from the words typed so far, waarden
 * completes an option's value and returns, and perCommando offers commands, subcommands, options
 * or files for $opdracht. manSynopsis writes one bold line per command, with its synopsis split by
 * roffSynopsis and each word marked by roffWoord.
 */
#include "cli/teksten.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "cli/commando.h"

namespace cli {

namespace {
// The words an option's value may be, as far as they can be offered: the
// lower-case alternatives of "auto|adaptive|KHZ"; a file for FILE.
std::string waardeAanvulling(const std::string& waarden) {
    // FILE means any file name. Other lists keep only the words that begin with a lower-case
    // letter, so "auto|adaptive|KHZ" offers "auto adaptive" and drops the placeholder KHZ.
    if (waarden == "FILE")
        return "COMPREPLY=($(compgen -f -- \"$cur\"))";
    std::string woorden;
    std::istringstream in(waarden);
    for (std::string w; std::getline(in, w, '|');)
        if (!w.empty() && std::islower(static_cast<unsigned char>(w[0])))
            woorden += (woorden.empty() ? "" : " ") + w;
    // When only placeholders are left, the empty string makes metReturn write a bare "return ;;":
    // nothing is offered, but the completion still stops there.
    return woorden.empty() ? std::string()
                           : "COMPREPLY=($(compgen -W \"" + woorden + "\" -- \"$cur\"))";
}

// A case's body that ends the completion.
std::string metReturn(const std::string& opdracht) {
    // For example, "" gives "return ;;\n" and "X" gives "X; return ;;\n".
    return (opdracht.empty() ? std::string() : opdracht + "; ") + "return ;;\n";
}

// The option names joined by single spaces, which is the word list compgen -W takes.
std::string namen(const std::vector<OptieInfo>& opties) {
    std::string uit;
    for (const OptieInfo& o : opties)
        uit += (uit.empty() ? "" : " ") + o.naam;
    return uit;
}

// After an option that takes a value: that value, for the command at hand.
void waarden(std::ostringstream& uit) {
    uit << "    case \"$opdracht/$prev\" in\n";
    for (const Commando& c : commandos())
        for (const OptieInfo& o : optiesVan(c.naam))
            if (!o.waarden.empty())
                uit << "        \"" << c.naam << "/" << o.naam << "\") "
                    << metReturn(waardeAanvulling(o.waarden));
    for (const OptieInfo& o : optiesVan(""))
        if (!o.waarden.empty())
            uit << "        */" << o.naam << ") " << metReturn(waardeAanvulling(o.waarden));
    uit << "    esac\n";
}

// The command the words so far name; a group's word takes the next one.
void commandoWoord(std::ostringstream& uit) {
    std::string woorden;
    std::set<std::string> groepen;
    for (const Commando& c : commandos()) {
        // "swo decode" gives the group "swo". A name without a space is matched as a word of its
        // own.
        const std::string eerste = c.naam.substr(0, c.naam.find(' '));
        if (eerste != c.naam)
            groepen.insert(eerste);
        else
            woorden += (woorden.empty() ? "" : "|") + c.naam;
    }
    // The first word before the cursor that names a command sets opdracht. A group word also takes
    // the next word when one lies before the cursor, giving opdracht="swo decode". With the cursor
    // right after "swo", opdracht stays "swo", so perCommando offers that group's subcommands.
    uit << "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        << "        case ${COMP_WORDS[i]} in\n"
        << "            " << woorden << ") opdracht=${COMP_WORDS[i]}; break ;;\n";
    for (const std::string& g : groepen)
        uit << "            " << g << ") opdracht=" << g << "\n"
            << "                ((i + 1 < COMP_CWORD)) && opdracht=\"" << g
            << " ${COMP_WORDS[i+1]}\"\n"
            << "                break ;;\n";
    uit << "        esac\n    done\n";
}

void perCommando(std::ostringstream& uit, const std::string& algemeen) {
    std::string eerste;
    std::map<std::string, std::string> groepen; // group → its commands' second words
    for (const Commando& c : commandos()) {
        const auto spatie = c.naam.find(' ');
        // The group's word is added to eerste only on its first command, because groepen gets the
        // group only at the assignment below.
        if (spatie == std::string::npos)
            eerste += " " + c.naam;
        else if (!groepen.count(c.naam.substr(0, spatie)))
            eerste += " " + c.naam.substr(0, spatie);
        if (spatie != std::string::npos)
            groepen[c.naam.substr(0, spatie)] +=
                (groepen[c.naam.substr(0, spatie)].empty() ? "" : " ") + c.naam.substr(spatie + 1);
    }
    // eerste starts with a space, which substr(1) drops.
    uit << "    case $opdracht in\n"
        << "        \"\") COMPREPLY=($(compgen -W \"" << eerste.substr(1)
        << " --help --version\" -- \"$cur\")) ;;\n";
    for (const auto& [g, woorden] : groepen)
        uit << "        " << g << ") COMPREPLY=($(compgen -W \"" << woorden
            << "\" -- \"$cur\")) ;;\n";
    for (const Commando& c : commandos()) {
        const std::string eigen = namen(optiesVan(c.naam));
        const std::string opties = eigen.empty() ? algemeen : eigen + " " + algemeen;
        uit << "        \"" << c.naam << "\")\n";
        std::string bestanden;
        // "file" means any file. Any other value is an extglob list: for "elf|hex", -X
        // '!*.@(elf|hex)' drops names not ending in .elf or .hex, and compgen -d adds directories
        // to walk into.
        if (c.bestanden == "file")
            bestanden = "COMPREPLY=($(compgen -f -- \"$cur\"))";
        else if (!c.bestanden.empty())
            bestanden = "COMPREPLY=($(compgen -f -X '!*.@(" + c.bestanden +
                        ")' -- \"$cur\") $(compgen -d -- \"$cur\"))";
        if (bestanden.empty()) {
            uit << "            COMPREPLY=($(compgen -W \"" << opties << "\" -- \"$cur\")) ;;\n";
            continue;
        }
        // When a command takes files, a word starting with "-" still completes its options.
        uit << "            if [[ $cur == -* ]]; then\n"
            << "                COMPREPLY=($(compgen -W \"" << opties << "\" -- \"$cur\"))\n"
            << "            else\n                " << bestanden << "\n            fi ;;\n";
    }
    uit << "    esac\n";
}

// A word of a synopsis in roff: options bold, what stands for a value
// italic, the rest as it is.
std::string roffWoord(const std::string& woord) {
    // Every "-" becomes "\-" so roff prints a real minus. A word starting with "--" is set bold,
    // and one starting with an upper-case letter, a placeholder such as HEX, is set italic.
    std::string kaal;
    for (char t : woord)
        kaal += t == '-' ? std::string("\\-") : std::string(1, t);
    if (woord.rfind("--", 0) == 0)
        return "\\fB" + kaal + "\\fR";
    if (!woord.empty() && std::isupper(static_cast<unsigned char>(woord[0])))
        return "\\fI" + kaal + "\\fR";
    return kaal;
}

// "[--addr HEX]" → "[\fB\-\-addr\fR \fIHEX\fR]": brackets and bars stay.
std::string roffSynopsis(const std::string& synopsis) {
    std::string uit, woord;
    auto sluitWoord = [&] {
        if (!woord.empty())
            uit += roffWoord(woord);
        woord.clear();
    };
    for (size_t i = 0; i < synopsis.size(); ++i) {
        const char t = synopsis[i];
        if (t == '[' || t == ']' || t == '|' || t == ' ') {
            sluitWoord();
            uit += t;
        } else if (synopsis.compare(i, 3, "...") == 0) {
            sluitWoord();
            uit += "\\&...";
            i += 2;
        } else {
            woord += t;
        }
    }
    // Writes out the last word, which no separator follows.
    sluitWoord();
    return uit;
}
} // namespace

std::string bashAanvulling() {
    std::ostringstream uit;
    uit << "# bash completion for wendlow-cli, made from its table of commands\n"
        << "_wendlow_cli() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} opdracht= i\n";
    commandoWoord(uit);
    waarden(uit);
    perCommando(uit, namen(optiesVan("")));
    // With -o filenames, bash treats the replies as file names, so they are escaped and
    // directories get a slash.
    uit << "}\ncomplete -o filenames -F _wendlow_cli wendlow-cli\n";
    return uit.str();
}

std::string manSynopsis() {
    std::string uit;
    for (const Commando& c : commandos()) {
        // ".br" between commands starts each one on its own line with no blank line between them.
        if (!uit.empty())
            uit += ".br\n";
        uit += "\\fBwendlow\\-cli " + c.naam + "\\fR";
        if (!c.synopsis.empty())
            uit += " " + roffSynopsis(c.synopsis);
        uit += "\n";
    }
    return uit;
}

} // namespace cli
