/*
 * Keeps copies of the text screen in numbered slots; saving into a used slot replaces its copy,
 * and numbers out of range are ignored.
 */
#include "toolkit/screen_stack.h"

#include <array>
#include <memory>

#include "platform/console.h"

namespace zifra::toolkit {
namespace {

std::array<std::unique_ptr<platform::ScreenBuffer>, kScreenSlots> slots;

bool ValidSlot(int slot) {
  return slot >= 0 && slot < kScreenSlots;
}

}  // namespace

void StartScreenStack() {
  for (auto& slot : slots) slot.reset();
}

void SaveScreen(int slot) {
  if (!ValidSlot(slot)) return;
  slots[static_cast<std::size_t>(slot)] =
      std::make_unique<platform::ScreenBuffer>(platform::console::Buffer());
}

void RestoreScreen(int slot, bool release) {
  if (!ValidSlot(slot)) return;
  auto& copy = slots[static_cast<std::size_t>(slot)];
  if (!copy) return;
  platform::console::Buffer() = *copy;
  // Without release the same copy can be restored again.
  if (release) copy.reset();
}

}  // namespace zifra::toolkit
