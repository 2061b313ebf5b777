// The companion program's one window on a real screen, made and shown as its
// main() does on the program's data folder: whole on the screen, every
// control inside it, every text whole, for every entry of its category lists
// and with a transportable station's district filled in.

#include "app/tests/VentanasEnPantalla.h"

#include "ConfigurarConcurso/Sorvent.h"

#include "platform/pruebas/RevisorVentana.h"
#include "platform/ui/CampoTexto.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using pantalla::VentanasEnPantalla;

TEST_F(VentanasEnPantalla, SorventCabeEntero)
{
    configurarconcurso::Sorvent sorvent(datos.ruta(), QStringLiteral(KZ40_PROGRAMA));
    ASSERT_TRUE(sorvent.carga());
    sorvent.show();
    sorvent.activateWindow();
    pantalla::Estados estados;
    estados.mira(&sorvent, QStringLiteral("Sorvent"), QStringLiteral("abierta"));

    // Each category list shows each of its entries whole.
    for (QComboBox *c : sorvent.findChildren<QComboBox *>()) {
        ASSERT_GT(c->count(), 0) << c->objectName().toStdString();
        for (int i = 0; i < c->count(); ++i)
            if (const QString f = pruebas::textoCabe(c, c->itemText(i)); !f.isEmpty())
                estados.falta(QStringLiteral("Sorvent"), c->objectName(), f);
    }

    sorvent.distintoDistrito()->click();
    sorvent.distrito()->setText(QStringLiteral("EA7"));
    sorvent.locator()->setText(QStringLiteral("IM87WK"));
    estados.mira(&sorvent, QStringLiteral("Sorvent"), QStringLiteral("otro-distrito"));
    EXPECT_TRUE(estados.limpio()) << estados.texto();
    sorvent.cancelar()->click();
    EXPECT_TRUE(sorvent.terminado());
}

} // namespace
