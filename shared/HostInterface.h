// Values of the host interface that both plug-ins give.
#pragma once

// The interface version a plug-in object reports (slot 1).
inline constexpr int kHostInterfaceVersion = 11;
