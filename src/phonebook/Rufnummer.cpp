/*
 * Cleans up telephone numbers and compares them with phone-book entries whose trailing stars leave
 * digits open. The length of that star part, w, ties the functions together: TelefonnummerMatches
 * works it out itself, while FaxnummerMatches and NameText take it from the caller. The functions
 * work on their arguments alone and share no state.
 */
#include "phonebook/Rufnummer.h"

namespace kalvoran {

void NormaliseNumber(std::string& nummer, std::string_view eigeneOkz) {
    if (!nummer.empty() && nummer[0] >= '1' && nummer[0] <= '9')
        nummer.insert(0, eigeneOkz);
}

std::string NormaliseRufnummer(std::string_view raw) {
    std::string out;
    bool international = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+' && out.empty() && !international) {
            out = "00";
            international = true;
        } else if (c == '(' && raw.substr(i, 3) == "(0)" && (international || out.starts_with("00"))) {
            // Together with the loop's own step this passes all three characters, so "+49 (0)89
            // 12345" becomes "00498912345".
            i += 2;
        } else if (c == ' ' || c == '\t' || c == '-' || c == '/' || c == '.' || c == '(' || c == ')') {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

bool RufnummerGueltig(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    while (i < t.size() && t[i] == '*')
        ++i;
    return i == t.size();
}

std::size_t ExtensionLength(std::string_view t) {
    const std::size_t stern = t.find('*');
    return stern == std::string_view::npos ? 0 : t.size() - stern;
}

bool TelefonnummerMatches(std::string_view t, std::string_view n) {
    const std::size_t w = ExtensionLength(t);
    const std::size_t l = n.size();
    // With t "0891234**" and n "089123456", w is 2 and both have nine characters, so only the
    // first seven are compared.
    return l > w + 2 && t.size() == l && t.substr(0, l - w) == n.substr(0, l - w);
}

bool FaxnummerMatches(std::string_view f, std::size_t w, std::string_view n) {
    return n.size() > w + 2 && !f.empty() && f.size() >= n.size() && f.substr(0, n.size()) == n;
}

std::string NameText(std::string_view name, std::string_view vorname, std::size_t w, std::string_view n) {
    std::string text(name.substr(0, 24));
    if (w > 0) {
        // Signed arithmetic keeps 23 - w from wrapping round when w is larger than 23.
        if (static_cast<long>(text.size()) < 23 - static_cast<long>(w) && n.size() >= w) {
            text += '-';
            text += n.substr(n.size() - w);
        }
    } else {
        text += ',';
        text += vorname;
    }
    return text;
}

} // namespace kalvoran
