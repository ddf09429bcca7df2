#pragma once

#include <cstddef>
#include <cstdint>

namespace kalvoran {

// What the serial link needs of a serial port. The platform layer implements it
// over a termios device and the application's event loop; tests implement it in
// memory.
class SerialPort {
public:
    // Called on the user-interface thread with the bytes read from the port, in
    // order, at most 80 at a time.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnPortBytes(const std::uint8_t* bytes, std::size_t size) = 0;
        // The far side hung up; no bytes follow until the port is opened again.
        virtual void OnPortHangup() {}
    };

    virtual ~SerialPort() = default;

    // Opens COM port `portNumber` (1-4) with baud index 0-2 (2400, 4800, 9600),
    // 8N1, CTS output flow control, DTR raised. A failed Open leaves nothing open.
    virtual bool Open(int portNumber, int baudIndex, Listener* listener) = 0;
    // Lowers DTR, discards what is still queued in both directions and closes.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes all bytes or reports false; never blocks longer than about a second.
    virtual bool Write(const std::uint8_t* bytes, std::size_t size) = 0;
};

} // namespace kalvoran
