#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kalvoran {

// One "key=value" of an ODBC connection string.
struct ConnectionAttribute {
    std::string key;
    std::string value;
};

// A connection string taken apart by the ODBC grammar: attributes separated
// by ";", a value either up to the next ";" or in braces, where "}}" stands
// for "}". nullopt with a German message for what no driver takes apart the
// same way: an unclosed brace, text after a closing brace, a key that is
// empty or holds other than letters, digits, "_", "-" and blanks, a key
// given twice (drivers differ in which one wins), control characters.
std::optional<std::vector<ConnectionAttribute>> ParseConnectionString(const std::string& text,
                                                                      std::string* message);

// A value as the grammar reads it back unchanged: bare when it has nothing
// the grammar treats specially, else in braces with "}" doubled.
std::string ConnectionValue(const std::string& value);

// The attributes joined again, each value through ConnectionValue.
std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes);

// The setting ArchivDsn as the string handed to the driver manager: a bare
// name is a data source of odbc.ini; a connection string is taken apart and
// joined again, so that none of its values can add an attribute. A password
// in it (PWD, PASSWORD) is refused: the ini file is no place for a secret.
std::optional<std::string> ServerConnection(const std::string& archivDsn, std::string* message);

// The password of a password file's content: its only line, without the
// line end. nullopt with a German message naming `path` when the content is
// empty or has more than one line.
std::optional<std::string> PasswordOfFile(const std::string& content, const std::string& path,
                                          std::string* message);

// `connection` with the password added as its last attribute, braced.
std::string WithPassword(const std::string& connection, const std::string& password);

} // namespace kalvoran
