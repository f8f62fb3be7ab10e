/*
 * Turns key code strokes into wtype arguments by playing them through an xkbcommon state of the
 * German layout. The layout state and the held keys last from call to call, while the list of
 * modifiers told to wtype starts afresh with each call. Each stroke is named first, then applied
 * to the state, and then any change of modifiers is added.
 */
#include "e2e/x11/wtype_keys.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <utility>

namespace zifra::test {
namespace {

// wtype's modifier names and the real modifiers they set.
constexpr std::pair<const char*, const char*> kModifiers[] = {{"shift", XKB_MOD_NAME_SHIFT},
                                                              {"capslock", XKB_MOD_NAME_CAPS},
                                                              {"ctrl", XKB_MOD_NAME_CTRL},
                                                              {"alt", XKB_MOD_NAME_ALT},
                                                              {"altgr", "Mod5"}};

}  // namespace

// Each step needs the one before; after a failure state_ stays null, which Usable reports.
WtypeKeys::WtypeKeys() {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (context_ == nullptr) return;
  xkb_rule_names names{"evdev", "pc105", "de", "", ""};
  keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap_ != nullptr) state_ = xkb_state_new(keymap_);
}

WtypeKeys::~WtypeKeys() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// Sets and clears wtype's modifiers to match the layout's state.
void WtypeKeys::Modifiers(std::vector<std::string>& arguments) {
  for (const auto& [wtype_name, xkb_name] : kModifiers) {
    // An unknown modifier name gives -1, which must not count as active.
    bool active = xkb_state_mod_name_is_active(state_, xkb_name, XKB_STATE_MODS_EFFECTIVE) > 0;
    auto set = std::find(modifiers_.begin(), modifiers_.end(), wtype_name);
    if (active == (set != modifiers_.end())) continue;
    arguments.insert(arguments.end(), {active ? "-M" : "-m", wtype_name});
    if (active) {
      modifiers_.emplace_back(wtype_name);
    } else {
      modifiers_.erase(set);
    }
  }
}

std::vector<std::string> WtypeKeys::Arguments(const std::vector<Stroke>& strokes) {
  // A new keyboard: the terminal has dropped what the last one held.
  std::vector<std::string> arguments;
  // Forgetting them makes Modifiers send the active ones again: with left Shift still down, the
  // arguments begin "-P Shift_L -M shift".
  modifiers_.clear();
  for (const auto& [keycode, keysym] : held_) arguments.insert(arguments.end(), {"-P", keysym});
  Modifiers(arguments);
  for (const Stroke& stroke : strokes) {
    if (stroke.keycode == kPause.keycode) {
      arguments.insert(arguments.end(), {"-s", std::to_string(kPauseMs)});
      continue;
    }
    auto key = static_cast<xkb_keycode_t>(stroke.keycode);
    if (stroke.down) {
      char name[64];
      // Looked up before the update below, because a key's symbol depends on the state it is
      // pressed in.
      xkb_keysym_get_name(xkb_state_key_get_one_sym(state_, key), name, sizeof name);
      held_[stroke.keycode] = name;
      arguments.insert(arguments.end(), {"-P", name});
    } else if (held_.contains(stroke.keycode)) {
      // Released under the name it was pressed as: an "A" whose Shift went up first would now be
      // called "a", which was never pressed.
      arguments.insert(arguments.end(), {"-p", held_[stroke.keycode]});
      held_.erase(stroke.keycode);
    }
    xkb_state_update_key(state_, key, stroke.down ? XKB_KEY_DOWN : XKB_KEY_UP);
    Modifiers(arguments);
  }
  return arguments;
}

}  // namespace zifra::test
