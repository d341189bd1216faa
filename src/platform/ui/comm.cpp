/*
 * Serial-port control over a SerialDevice made by a process-wide factory. Opening asks the factory
 * for a device and opens it with the stored port and settings. Closing closes and drops the device
 * and clears the receive buffer. Received bytes collect in inBuffer_, from pull on Input and
 * InBufferCount and from Received, which raises OnComm at RThreshold. Text is converted between
 * UTF-8 and Windows-1252 bytes in both directions.
 */
#include "platform/ui/comm.h"

#include <algorithm>

#include "platform/vb/encoding.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {
namespace {

constexpr int32_t kInvalidPort = 8002;
constexpr int32_t kPortOpen = 8005;
constexpr int32_t kPortNotOpen = 8012;

SerialDeviceFactory& factory() {
  static SerialDeviceFactory f;
  return f;
}

// Expects "baud,parity,databits,stopbits": a non-empty all-digit baud rate, one parity letter from
// N, O, E, M or S in either case, 4 to 8 data bits, and 1, 1.5 or 2 stop bits. "9600,n,8,1"
// passes; "9600,x,8,1" fails.
bool validSettings(const std::string& s) {
  auto parts = vb::Split(s, ",");
  if (parts.size() != 4) return false;
  for (char c : parts[0])
    if (c < '0' || c > '9') return false;
  if (parts[0].empty() || vb::Len(parts[1]) != 1 ||
      vb::InStr("NOEMS", vb::UCase(parts[1])) == 0)
    return false;
  return (parts[2] == "4" || parts[2] == "5" || parts[2] == "6" || parts[2] == "7" ||
          parts[2] == "8") &&
         (parts[3] == "1" || parts[3] == "1.5" || parts[3] == "2");
}

}  // namespace

SerialDeviceFactory SetSerialDeviceFactory(SerialDeviceFactory f) {
  // The old factory is moved out before the new one is installed, so the caller gets it back.
  SerialDeviceFactory previous = std::move(factory());
  factory() = std::move(f);
  return previous;
}

MSComm::MSComm(Form& form, std::string name) : Control(form, std::move(name), "MSComm") {
  SetTabStop(false);
  SetVisible(false);
}

MSComm::~MSComm() {
  if (device_) device_->Close();
}

void MSComm::SetCommPort(int16_t port) {
  if (device_) vb::Raise(kPortOpen, "Port already open");
  if (port < 1 || port > 16) vb::Raise(kInvalidPort, "Invalid Port Number");
  port_ = port;
}

void MSComm::SetSettings(const std::string& settings) {
  if (!validSettings(settings)) vb::Raise(vb::err::InvalidPropertyValue);
  settings_ = settings;
}

void MSComm::SetPortOpen(bool open) {
  // Opening an open port raises. Closing a closed port does nothing.
  if (open == PortOpen()) {
    if (open) vb::Raise(kPortOpen, "Port already open");
    return;
  }
  if (!open) {
    device_->Close();
    device_.reset();
    inBuffer_.clear();
    Changed("PortOpen");
    return;
  }
  if (!factory()) vb::Raise(kInvalidPort, "Invalid Port Number");
  auto device = factory()();
  device->Open(port_, settings_);
  // The device is kept only after Open returns, so a raising Open leaves the port closed.
  device_ = std::move(device);
  Changed("PortOpen");
}

void MSComm::SetOutput(const std::string& text) {
  if (!device_) vb::Raise(kPortNotOpen, "Operation valid only when the port is open");
  device_->Write(vb::Utf8ToCp1252(text));
}

void MSComm::pull() {
  if (device_) inBuffer_ += device_->Read();
}

std::string MSComm::Input() {
  if (!device_) vb::Raise(kPortNotOpen, "Operation valid only when the port is open");
  pull();
  // InputLen 0 takes everything. Example: InputLen 3 with 5 bytes buffered returns 3 and leaves 2.
  size_t n = inputLen_ > 0 ? std::min<size_t>(static_cast<size_t>(inputLen_), inBuffer_.size())
                           : inBuffer_.size();
  std::string bytes = inBuffer_.substr(0, n);
  inBuffer_.erase(0, n);
  return vb::Cp1252ToUtf8(bytes);
}

int32_t MSComm::InBufferCount() {
  pull();
  return static_cast<int32_t>(inBuffer_.size());
}

void MSComm::Received(const std::string& bytes) {
  inBuffer_ += bytes;
  // Compares the whole buffer size, so each Received call at or over the threshold raises OnComm
  // again. An RThreshold of 0 never raises it.
  if (rThreshold_ > 0 && static_cast<int32_t>(inBuffer_.size()) >= rThreshold_) {
    commEvent_ = comEvReceive;
    OnComm();
  }
}

}  // namespace ui
