#pragma once

#include <string>

#include "pbx/link/SerialPort.h"
#include "platform/EventHost.h"
#include "platform/SerialDevice.h"

namespace kalvoran::platform {

// The serial link's port on a real device: the COM number is mapped to a
// device path through the settings section "Com", the device is watched on the
// event host, and what it reads is handed to the listener 80 bytes at a time
// on the host's thread, at most about 4 kB per wake-up so that the host's
// timers keep firing while a device floods the line. A hang-up is reported once and the device is no
// longer watched (so a dead line does not spin the loop).
class DeviceSerialPort final : public SerialPort {
public:
    DeviceSerialPort(EventHost& host, ComLookup lookup = {});
    ~DeviceSerialPort() override;
    DeviceSerialPort(const DeviceSerialPort&) = delete;
    DeviceSerialPort& operator=(const DeviceSerialPort&) = delete;

    bool Open(int portNumber, int baudIndex, Listener* listener) override;
    // The next Open takes over this already open descriptor instead of a COM
    // port (the master side of a pseudo-terminal in tests and the simulator);
    // the port owns it from then on and closes it. -1 returns to COM ports.
    void UseDescriptor(int fd) { descriptor_ = fd; }
    void Close() override;
    bool IsOpen() const override { return device_.IsOpen(); }
    bool Write(const std::uint8_t* bytes, std::size_t size) override;

    // The device path of the last Open and why it failed, if it did.
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return device_.Error(); }

    // The far side hung up since the last Open; the device is no longer watched.
    bool HungUp() const { return hungUp_; }

    static constexpr std::size_t kReadChunk = 80;
    // Chunks handed on per wake-up of the host (4 kB, the driver's queue).
    static constexpr int kReadsPerWake = 51;

private:
    void Watch(Listener* listener);
    void OnReadable();

    EventHost& host_;
    ComLookup lookup_;
    SerialDevice device_;
    Listener* listener_ = nullptr;
    std::string path_;
    int watchedFd_ = -1;
    int descriptor_ = -1;
    bool hungUp_ = false;
};

} // namespace kalvoran::platform
