#pragma once

namespace kalvoran {

// What the program holds while it runs: the settings, the data containers,
// the lists, the phone book and the state of the link. The window's start-up
// builds one and each command of the command line builds its own; both hand
// its parts to what needs them. No layer below reaches it: a part is passed
// in, never looked up, so that a test builds a fresh one and nothing else.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

} // namespace kalvoran
