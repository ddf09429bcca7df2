#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvoran {

// The client side of a DDE-style conversation as the link to the CTI server
// needs it: one conversation at a time, hot advise loops, pokes and the
// server's disconnect. The platform layer implements it over a local socket;
// tests implement it in memory. Also starts the server program and pauses,
// the two things Open needs of the system around the conversation.
class DdeClient {
public:
    class Callback {
    public:
        virtual ~Callback() = default;
        // Data of a hot advise loop on item. May come at any time while a
        // conversation exists, also during a transaction of the client.
        virtual void OnAdviseData(const std::string& item, const std::uint8_t* data, std::size_t size) = 0;
        // The server ended the conversation.
        virtual void OnDisconnect() = 0;
    };

    virtual ~DdeClient() = default;

    // Starts a client-only instance that reports to callback; false on failure.
    virtual bool Initialize(Callback* callback) = 0;
    // Ends the instance and any conversation it still holds.
    virtual void Uninitialize() = 0;

    // One connection attempt to service/topic; true when a server answered.
    virtual bool Connect(const std::string& service, const std::string& topic) = 0;
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;

    // Transactions on the conversation; each waits at most timeoutMs.
    virtual bool StartAdvise(const std::string& item, const std::string& format, int timeoutMs) = 0;
    virtual bool Poke(const std::string& item, const std::string& format, const std::uint8_t* data,
                      std::size_t size, int timeoutMs) = 0;

    // Starts `program`, found along the search path, without waiting for it.
    virtual bool StartProgram(const std::string& program) = 0;
    // Blocks the calling thread for ms milliseconds.
    virtual void Pause(int ms) = 0;
};

} // namespace kalvoran
