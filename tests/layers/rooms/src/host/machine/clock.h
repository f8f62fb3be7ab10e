#pragma once

namespace fixture {

int Ticks();

}  // namespace fixture
