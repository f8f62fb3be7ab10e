#pragma once

namespace fixture {

int WriteFrame();

}  // namespace fixture
