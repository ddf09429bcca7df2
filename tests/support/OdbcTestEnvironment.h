#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Datenbank.h"

namespace kalvoran::test {

// Points unixODBC at a driver list of the test's own (a temporary
// odbcinst.ini naming the SQLite3 driver's library), so the tests register
// nothing system-wide and see no data source of the user. unixODBC reads the
// place once per process: call it before any ODBC call. The library's path,
// empty when the SQLite3 ODBC driver is not installed.
std::string OdbcTestEnvironment();

// Rows of a query with that many columns, joined by "|" (NULL as empty),
// through the real driver.
std::vector<std::string> SqlZeilen(const std::string& datenbank, const std::string& sql, std::size_t spalten);
// Executes statements (separated by ";\n") on the database.
void ExecuteSql(const std::string& datenbank, const std::string& sql);

// The platform's driver manager, except that the insert with the given
// number (1 = the first) fails as a driver's would.
class FailAfterRows final : public DbSystem {
public:
    explicit FailAfterRows(int zeile) : zeile_(zeile) {}
    bool InstalledDrivers(std::vector<std::string>* t) override;
    bool CreateDataSource(const std::string& t, const std::string& a) override;
    std::unique_ptr<DbConnection> Connect(const std::string& v, DbFehler* f) override;

private:
    int zeile_;
};

} // namespace kalvoran::test
