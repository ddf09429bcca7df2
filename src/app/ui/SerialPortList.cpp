// The serial ports the system knows, as QtSerialPort finds them: a module of
// its own that the settings dialog opens when it lists the ports
// (SerialPortModule.h), so that QtSerialPort and udev are not loaded at every
// start of the program for this one list.
#include <QSerialPortInfo>
#include <QStringList>

extern "C" __attribute__((visibility("default"))) void KalvoranSerialPorts(QStringList* paths) {
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths->append(info.systemLocation());
}
