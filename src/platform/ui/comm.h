#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/control.h"

namespace ui {

// The device side of a serial port: the devices layer provides it, tests
// install a recording one.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  // Raises a vb::Error (8002 invalid port, 8005 port in use) when it cannot open.
  virtual void Open(int16_t port, const std::string& settings) = 0;
  virtual void Close() = 0;
  virtual void Write(const std::string& bytes) = 0;
  // Bytes received since the last read.
  virtual std::string Read() = 0;
};

using SerialDeviceFactory = std::function<std::unique_ptr<SerialDevice>()>;
// Installs the factory (returns the previous one). Without one, opening a
// port raises 8002.
SerialDeviceFactory SetSerialDeviceFactory(SerialDeviceFactory factory);

// CommEvent values.
constexpr int16_t comEvSend = 1;
constexpr int16_t comEvReceive = 2;

// The serial-port control. Output takes text and sends one Windows-1252 byte
// per character. Errors: 8002 invalid port number, 8005 port already open
// (changing CommPort while open), 8012 port not open.
class MSComm : public Control {
 public:
  MSComm(Form& form, std::string name);
  ~MSComm() override;

  int16_t CommPort() const { return port_; }
  void SetCommPort(int16_t port);
  const std::string& Settings() const { return settings_; }
  // "9600,n,8,1"; anything else raises 380.
  void SetSettings(const std::string& settings);
  bool PortOpen() const { return device_ != nullptr; }
  void SetPortOpen(bool open);
  void SetOutput(const std::string& text);
  // The received text (InputLen characters at most, 0 for all).
  std::string Input();
  int32_t InBufferCount();
  int16_t CommEvent() const { return commEvent_; }
  // The device reports received bytes: OnComm when RThreshold is reached.
  void Received(const std::string& bytes);

  Event<> OnComm;

  UI_PROPERTY(int16_t, Handshaking, handshaking_) = 0;
  UI_PROPERTY(int32_t, InBufferSize, inBufferSize_) = 1024;
  UI_PROPERTY(int32_t, OutBufferSize, outBufferSize_) = 512;
  UI_PROPERTY(int16_t, RThreshold, rThreshold_) = 0;
  UI_PROPERTY(int16_t, SThreshold, sThreshold_) = 0;
  UI_PROPERTY(int16_t, InputLen, inputLen_) = 0;
  UI_PROPERTY(bool, DTREnable, dtrEnable_) = false;
  UI_PROPERTY(bool, RTSEnable, rtsEnable_) = false;

 private:
  void pull();
  int16_t port_ = 1;
  std::string settings_ = "9600,n,8,1";
  std::unique_ptr<SerialDevice> device_;
  std::string inBuffer_;
  int16_t commEvent_ = 0;
};

}  // namespace ui
