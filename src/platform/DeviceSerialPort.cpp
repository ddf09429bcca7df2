#include "platform/DeviceSerialPort.h"

namespace kalvoran::platform {

DeviceSerialPort::DeviceSerialPort(EventHost& host, ComLookup lookup)
    : host_(host), lookup_(std::move(lookup)) {}

DeviceSerialPort::~DeviceSerialPort() {
    Close();
}

bool DeviceSerialPort::Open(int portNumber, int baudIndex, Listener* listener) {
    Close();
    if (descriptor_ >= 0) {
        path_.clear();
        const int fd = descriptor_;
        // Cleared before Adopt, so the descriptor serves one Open even if adopting fails.
        descriptor_ = -1;
        if (!device_.Adopt(fd))
            return false;
        Watch(listener);
        return true;
    }
    path_ = ComDevicePath(portNumber, lookup_);
    if (!device_.Open(path_, baudIndex))
        return false;
    Watch(listener);
    return true;
}

void DeviceSerialPort::Watch(Listener* listener) {
    hungUp_ = false;
    listener_ = listener;
    watchedFd_ = device_.Fd();
    host_.WatchReadable(watchedFd_, [this] { OnReadable(); });
}

void DeviceSerialPort::Close() {
    // Unwatched while the descriptor is still open, since its number can be reused after the
    // close.
    if (watchedFd_ >= 0) {
        host_.Unwatch(watchedFd_);
        watchedFd_ = -1;
    }
    listener_ = nullptr;
    device_.Close();
}

bool DeviceSerialPort::Write(const std::uint8_t* bytes, std::size_t size) {
    return device_.Write(bytes, size);
}

void DeviceSerialPort::OnReadable() {
    std::uint8_t chunk[kReadChunk];
    // Reads until the driver holds nothing more, but at most kReadsPerWake
    // chunks: a device that sends faster than the link takes the bytes must
    // not keep the loop here, where no timer fires. What is left wakes the
    // host again at once. The listener may close the port from inside its
    // callback.
    for (int reads = 0; reads < kReadsPerWake && device_.IsOpen() && listener_; ++reads) {
        const SerialDevice::ReadResult r = device_.Read(chunk, sizeof chunk);
        if (r.size > 0) {
            listener_->OnPortBytes(chunk, r.size);
            continue;
        }
        if (r.hangup) {
            host_.Unwatch(watchedFd_);
            watchedFd_ = -1;
            hungUp_ = true;
            if (listener_)
                listener_->OnPortHangup();
        }
        return;
    }
}

} // namespace kalvoran::platform
