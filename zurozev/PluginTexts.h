// The texts the plug-in's plain exports give the host.
#pragma once

inline constexpr char16_t kPluginToolbarText[] = u"Zurozev";
inline constexpr char16_t kPluginDescription[] = u"A comment system where visitor can leave a review with ratings.";
