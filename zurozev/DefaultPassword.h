// The administrator password a new review object starts with; publishing warns while it is kept.
#pragma once

inline constexpr char16_t kDefaultAdminPassword[] = u"lumbrick";
