#pragma once
// Window designs are measured in twips: 15 twips to the pixel at the screen
// density the designs were drawn for.

namespace Twip {
inline int px(double twip) { return static_cast<int>(twip / 15.0 + 0.5); }
inline double tw(int pixel) { return pixel * 15.0; }
} // namespace Twip
