// Test main of every test executable: the program's own application object
// (with its guard against database errors in event handlers) on the offscreen
// platform, message boxes answered with their default button, and a fixed
// clock unless a test installs its own.

#include "platform/ui/Aplicacion.h"
#include "platform/ui/Mensajes.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Aplicacion app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    return RUN_ALL_TESTS();
}
