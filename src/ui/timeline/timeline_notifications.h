#pragma once

#include <string_view>

namespace zandiro {

// Posted when a still click on a loop bracket or the loop handle asks for the
// loop settings (the store's showLoopSetup is set as well).
inline constexpr std::string_view kOpenLoopSettingsNotification = "zandiro:open-loop-settings";

}  // namespace zandiro
