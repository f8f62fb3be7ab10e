// Date, time and waiting on the host: local time, and sleeping without spinning.
#pragma once

#include "platform/devices.h"

namespace zifra::platform::host {

class HostClock final : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(int milliseconds) override;

 private:
  // The local time of the last second asked for: polling loops ask many times a second.
  long converted_second_ = -1;
  LocalTime converted_;
};

}  // namespace zifra::platform::host
