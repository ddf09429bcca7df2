#pragma once

#include <csignal>
#include <string>

namespace kalvoran::pbxsim {

class MessageLog;
struct Scenario;

// Serves the conversation of the CTI server ("CtiServer", topic "Cti") in
// `dir` (empty: the per-user runtime directory) and relays every poked
// message to the simulated exchange; its replies go back as advise data.
// Prints the socket path on its first output line. Ends every conversation
// when stopped.
int RunCtiServer(const Scenario& s, const std::string& dir, MessageLog& log,
                 volatile std::sig_atomic_t& stop);

} // namespace kalvoran::pbxsim
