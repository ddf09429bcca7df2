#pragma once

#include <string>

namespace kalvoran::pbxsim {

struct Scenario;

// The records of both exchanges as scenario lines ("charge ...", "call ..."),
// generated ones included, under their section headers: what the exchange
// will send, readable and reusable as a scenario of its own.
std::string ListRecords(const Scenario& s);

} // namespace kalvoran::pbxsim
