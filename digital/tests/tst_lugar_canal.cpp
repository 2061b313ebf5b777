// Where a channel window opens under its logging window, and when the
// screen is too low for it.

#include "digital/LugarCanal.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using digital::LugarCanal;

// Each row checks the whole rectangle: the top edge is the area's top plus the owner's frame
// height, and the height is whatever remains down to the area's bottom.
TEST(LugarCanal, BajoElDuenoConElRestoDeLaPantallaOSeRechaza)
{
    struct Caso {
        const char *que;
        int canal;
        QRect zona;
        // Counted from the top of zona, not of the screen: with zona starting at 30, a height of
        // 600 puts the channel at y = 630, leaving 768 - 630 = 138.
        int altoMarcoDueno;
        std::optional<QRect> lugar;   // empty: refused
    };
    // 768 - 674 leaves 94, the least height accepted; 675 leaves 93 and is refused. On an 800-wide
    // area channel 3 moves from x = 682 to 800 - 334 = 466.
    const Caso casos[] = {
        {"nets window at 1024x768", 1, QRect(0, 0, 1024, 768), 610, QRect(0, 610, 335, 158)},
        {"room for exactly the designed height", 1, QRect(0, 0, 1024, 768), 674, QRect(0, 674, 335, 94)},
        {"one pixel short", 1, QRect(0, 0, 1024, 768), 675, std::nullopt},
        {"owner as tall as the screen", 2, QRect(0, 0, 1366, 768), 768, std::nullopt},
        {"owner taller than the screen", 3, QRect(0, 0, 1366, 768), 800, std::nullopt},
        {"channel 2 beside channel 1", 2, QRect(0, 0, 1366, 768), 610, QRect(342, 610, 335, 158)},
        {"channel 3 still whole at 1024 wide", 3, QRect(0, 0, 1024, 768), 610, QRect(682, 610, 334, 158)},
        {"channel 3 on a narrow screen keeps to its right edge", 3, QRect(0, 0, 800, 600), 400,
         QRect(466, 400, 334, 200)},
        {"a panel above the area", 1, QRect(0, 30, 1366, 738), 600, QRect(0, 630, 335, 138)},
        {"a tall screen", 1, QRect(0, 0, 1920, 1200), 740, QRect(0, 740, 335, 460)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const std::optional<QRect> lugar = LugarCanal(c.canal, c.zona, c.altoMarcoDueno);
        // Fatal on purpose: a mismatch ends the test before *c.lugar could be read from an empty
        // optional.
        ASSERT_EQ(lugar.has_value(), c.lugar.has_value());
        if (lugar) {
            EXPECT_EQ(*lugar, *c.lugar) << lugar->x() << "," << lugar->y() << " " << lugar->width() << "×"
                                        << lugar->height();
        }
    }
}

} // namespace
