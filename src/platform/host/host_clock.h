// Date, time and waiting on the host: local time, and sleeping without spinning.
#pragma once

#include "platform/devices.h"

namespace zifra::platform::host {

class HostClock final : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(int milliseconds) override;
};

}  // namespace zifra::platform::host
