// Test main of every test executable: a QApplication on the offscreen
// platform, message boxes answered with their default button, and a fixed
// clock unless a test installs its own.

#include "platform/ui/Mensajes.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    return RUN_ALL_TESTS();
}
