/*
 * Drive letters are matched to directories, and the space of the file system behind a directory is
 * asked. File systems are told apart by the device number that stat gives, so several mount points
 * of one share a single letter.
 */
#include "platform/host/machine/drives.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <set>

namespace zifra::platform::host {
namespace {

std::optional<dev_t> DeviceOf(const std::string& directory) {
  struct stat info {};
  if (stat(directory.c_str(), &info) != 0) return std::nullopt;
  return info.st_dev;
}

}  // namespace

DriveTable AssignDrives(int floppy_drives, const std::vector<std::string>& mount_points) {
  DriveTable drives;
  // At most two, as the third place in the table is C:.
  for (int d = 0; d < std::min(floppy_drives, 2); ++d) drives[static_cast<std::size_t>(d)] = "";
  drives[kDriveC] = ".";
  std::set<dev_t> lettered;
  if (auto device = DeviceOf(".")) lettered.insert(*device);
  std::size_t next = kDriveC + 1;
  for (const std::string& point : mount_points) {
    if (next >= drives.size()) break;
    auto device = DeviceOf(point);
    // The insert tests and records in one step: second is false when the device number was there
    // before. A mount point that cannot be asked is passed over without using up a letter.
    if (!device || !lettered.insert(*device).second) continue;
    drives[next++] = point;
  }
  return drives;
}

std::optional<DriveSpace> SpaceOf(const std::string& directory) {
  struct statvfs info {};
  // An empty directory stands for a floppy drive, which has no space to tell.
  if (directory.empty() || statvfs(directory.c_str(), &info) != 0) return std::nullopt;
  // Both block counts are in units of f_frsize. f_bavail leaves out the blocks reserved for the
  // superuser.
  auto unit = static_cast<std::int64_t>(info.f_frsize);
  return DriveSpace{static_cast<std::int64_t>(info.f_blocks) * unit,
                    static_cast<std::int64_t>(info.f_bavail) * unit};
}

}  // namespace zifra::platform::host
