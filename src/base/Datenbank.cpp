/*
 * Turns a failed ODBC call into readable text, quotes names for use in SQL, and answers
 * parameterised queries for connections that do not override QueryWith.
 */
#include "base/Datenbank.h"

#include <cstdio>

namespace kalvoran {

std::string DbFehlerText(const DbFehler& f) {
    // The message is at most 255 characters, as the error function returns it.
    const std::string message = f.message.substr(0, 255);
    const int n = std::snprintf(nullptr, 0, "Error %d performing %s\nSQLState = %s\nSQL message = %s\n", f.rc,
                                f.function.c_str(), f.sqlState.c_str(), message.c_str());
    // The first snprintf only measures: n excludes the terminator, which the second call writes
    // onto the string's own, hence size() + 1.
    std::string text(static_cast<std::size_t>(n), '\0');
    std::snprintf(text.data(), text.size() + 1, "Error %d performing %s\nSQLState = %s\nSQL message = %s\n",
                  f.rc, f.function.c_str(), f.sqlState.c_str(), message.c_str());
    return text;
}

bool DbConnection::QueryWith(const std::string&, const std::vector<DbParameter>&, const std::vector<DbValue>&,
                             const std::vector<std::size_t>&, DbFehler* fehler) {
    // A caller may pass null when it needs no details.
    if (fehler)
        *fehler = DbFehler{-1, "SQLPrepare", "IM001", "Abfragen mit Parametern werden nicht unterst\xFCtzt"};
    return false;
}

bool SqlName(const std::string& name, std::string* zitiert) {
    if (name.empty())
        return false;
    std::string z = "\"";
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return false;
        if (c == '"')
            z += '"';
        z += c;
    }
    // Written only on success, so a rejected name leaves *zitiert unchanged; a"b becomes "a""b".
    z += '"';
    *zitiert = std::move(z);
    return true;
}

} // namespace kalvoran
