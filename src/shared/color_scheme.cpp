/*
 * Holds the one current colour scheme that all callers of Scheme share.
 */
#include "shared/color_scheme.h"

namespace zifra::shared {
namespace {

ColorScheme scheme{};

}  // namespace

const ColorScheme& Scheme() {
  return scheme;
}

void SetScheme(const ColorScheme& chosen) {
  scheme = chosen;
}

}  // namespace zifra::shared
