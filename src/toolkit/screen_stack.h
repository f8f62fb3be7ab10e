// Numbered copies of the whole text screen, with which every window is removed again.
#pragma once

namespace zifra::toolkit {

inline constexpr int kScreenSlots = 31;  // slots 0 to 30

// The module's start-up step: all slots empty.
void StartScreenStack();
void SaveScreen(int slot);
// Pre: the slot holds a copy. With release the slot is empty afterwards.
void RestoreScreen(int slot, bool release);

}  // namespace zifra::toolkit
