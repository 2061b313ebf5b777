#pragma once
// Where a receive-channel window goes on the screen: under its logging
// window, which the opening puts at the top of the screen, with the rest of
// the screen's height, the three channels side by side. No widgets.

#include <QRect>
#include <QSize>

#include <optional>

namespace digital {

// Twips to pixels, rounded (15 twips a pixel).
constexpr int PixelesDeTwips(int twips) { return (twips * 2 + 15) / 30; }

// The designed size of channel window n (1 .. 3) in pixels, without a title
// bar: 5028 × 1416 twips for channel 1, 5028 × 1404 and 5016 × 1404 for
// channels 2 and 3.
QSize TamanoDisenoCanal(int n);

// What of a channel window's height is not its receive box: 400 twips.
constexpr int kAltoCanalSinRecepcion = PixelesDeTwips(400);

// The frame of channel window n under a logging window whose frame (title
// bar and borders included) is `altoMarcoDueno` high and stands at the top
// of the screen area `zona`: its top at the logging window's foot, its
// height the rest of the area's height, its designed width, at its designed
// left edge (channel 1 at the area's left, each next one its width and 100
// twips further) moved left as far as the area's right edge asks. Empty when
// the area is lower than the logging window with the channel window under it
// at its designed height: then the channel cannot be opened.
std::optional<QRect> LugarCanal(int n, const QRect &zona, int altoMarcoDueno);

} // namespace digital
