#pragma once

#include <csignal>

namespace kalvoran::pbxsim {

class MessageLog;
struct Scenario;

// Serves the conversation of the CTI server and relays every poked message
// to the simulated exchange; its replies go back as advise data.
int RunCtiServer(const Scenario& s, MessageLog& log, volatile std::sig_atomic_t& stop);

} // namespace kalvoran::pbxsim
