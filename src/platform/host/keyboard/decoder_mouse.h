// The terminal's mouse reports: the SGR form (CSI < b ; x ; y M or m) and the legacy X10 form
// (CSI M and three bytes), in terminal cells. A report of what ZIFRA did not ask for (motion
// without a button, buttons beyond the third and the wheel's sideways steps) gives no event.
#pragma once

#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace zifra::platform::host {

// The number of bytes after CSI M in the X10 form.
inline constexpr int kX10ReportBytes = 3;

// parameters: what came between CSI < and the final byte M (press, drag, wheel) or m (release).
std::optional<MouseEvent> SgrMouseReport(std::string_view parameters, char final);

// The three bytes after CSI M. The form tells no button at a release: held is the one pressed
// before it.
std::optional<MouseEvent> X10MouseReport(unsigned char code, unsigned char x, unsigned char y,
                                         int held);

}  // namespace zifra::platform::host
