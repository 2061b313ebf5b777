// The recorder whose wave file is gone (deleted after it was chosen, or
// never recorded): nothing to tell, the device opens empty and ready, and
// Record, Stop and Play work as with the file there.

#include "keying/FGraba.h"

#include "platform/sound/DispositivoOndaFalso.h"
#include "platform/sound/RelojSonido.h"
#include "platform/ui/Mensajes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using keying::FGraba;

TEST(FGraba, SinElFicheroDeLaGrabacionAbreVaciaYGraba)
{
    QTemporaryDir dir;
    sonido::RelojManual reloj;
    sonido::DispositivoOndaFalso d(reloj);
    ui::borraAvisos();
    auto w = std::make_unique<FGraba>(d, reloj, dir.filePath(QStringLiteral("Graba.wav")));
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(d.modo(), sonido::ModoOnda::Parado);
    EXPECT_EQ(w->tiempoPosicion()->text(), QStringLiteral("00.00"));
    EXPECT_EQ(w->tiempoGrabado()->text(), QStringLiteral("00.00"));
    for (int b = 0; b < FGraba::kBotones; ++b)
        EXPECT_TRUE(w->luz(FGraba::Boton(b))->isHidden()) << b;

    w->boton(FGraba::Record)->click();
    reloj.avanza(1000);
    reloj.avanza(50);
    EXPECT_EQ(d.modo(), sonido::ModoOnda::Grabando);
    EXPECT_FALSE(w->luz(FGraba::Record)->isHidden());
    EXPECT_NE(w->tiempoGrabado()->text(), QStringLiteral("00.00"));
    w->boton(FGraba::Stop)->click();
    w->boton(FGraba::Rew)->click();
    w->boton(FGraba::Play)->click();
    reloj.avanza(50);
    EXPECT_EQ(d.modo(), sonido::ModoOnda::Reproduciendo);
    EXPECT_FALSE(w->luz(FGraba::Play)->isHidden());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    w->off()->click();
}
