// DOS drive letters for the host's file systems: A: and B: for floppy drives, C: for the file
// system of the current directory, further letters for the other mounted disks.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace zifra::platform::host {

inline constexpr int kDriveLetters = 26;
inline constexpr std::uint8_t kDriveC = 2;

// Per letter the directory whose file system it stands for; a floppy drive has an empty one.
using DriveTable = std::array<std::optional<std::string>, kDriveLetters>;

// Pre: mount_points come from DiskMountPoints. Mount points on the current directory's file
// system, or on one already lettered, get no letter of their own.
DriveTable AssignDrives(int floppy_drives, const std::vector<std::string>& mount_points);

// The space of the file system a directory lies on; empty when it cannot be asked.
std::optional<DriveSpace> SpaceOf(const std::string& directory);

}  // namespace zifra::platform::host
