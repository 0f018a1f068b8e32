// The texts the plug-in's plain exports give the host.
#pragma once

inline constexpr char16_t kPluginToolbarText[] = u"Verdicta";
inline constexpr char16_t kPluginDescription[] = u"Display the results of review ratings extension.";
