// The program's other windows on a real screen, opened from the menu as the
// operator opens them: each one whole on the screen, at its designed size
// where it has one, with every control inside it and every text whole.

#include "app/tests/VentanasEnPantalla.h"

#include "app/tests/VentanasDeOtras.h"

#include "shell/SesionCat.h"

#include "platform/pruebas/RevisorVentana.h"
#include "platform/serial/Puerto.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTest>

#include <memory>

namespace {

using pantalla::VentanasEnPantalla;

// A designed inner size in twips (15 to the pixel); 0 when none is given.
struct Disenada {
    int ancho = 0, alto = 0;
};

QString faltasDeTamano(QWidget *w, Disenada d)
{
    if (d.ancho == 0)
        return QString();
    const double ancho = d.ancho / 15.0, alto = d.alto / 15.0;
    if (std::abs(w->width() - ancho) > ancho * 0.05 || std::abs(w->height() - alto) > alto * 0.05)
        return QStringLiteral("%1 mide %2x%3 y se diseñó de %4x%5")
            .arg(QLatin1String(w->metaObject()->className()))
            .arg(w->width())
            .arg(w->height())
            .arg(int(ancho))
            .arg(int(alto));
    return QString();
}

struct CasoMenu {
    const char *modulo;
    const char *parametro;
    bool modal;
    Disenada disenada;
};

// Each window the menu opens by itself.
TEST_F(VentanasEnPantalla, LasVentanasDelMenuCabenEnteras)
{
    const CasoMenu casos[] = {
        {"FEstaciones", "", false, {}},
        {"FPaises", "", false, {}},
        {"FLocator", "", false, {}},
        {"FBase", "", false, {}},
        {"QslBmp", "", false, {}},
        {"CopiaSeg", "", true, {}},
        {"ActEstad", "", true, {}},
        {"RepRnum", "RENUMERAR", true, {}},
        {"imetiqsl", "QSL", true, {}},
        {"imetiqsl", "DIRECCIONES", true, {}},
    };
    arranca();
    for (const CasoMenu &c : casos) {
        const QString nombre = QLatin1String(c.modulo) + QLatin1String(c.parametro);
        SCOPED_TRACE(nombre.toStdString());
        QStringList faltas;
        if (c.modal) {
            EXPECT_TRUE(conModalDelMenu(QLatin1String(c.modulo), QLatin1String(c.parametro), [&](QWidget *w) {
                faltas = pantalla::revisa(w, nombre);
                const QString t = faltasDeTamano(w, c.disenada);
                if (!t.isEmpty())
                    faltas << t;
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }));
        } else {
            QWidget *w = abreDelMenu(QLatin1String(c.modulo));
            ASSERT_NE(w, nullptr);
            faltas = pantalla::revisa(w, nombre);
            const QString t = faltasDeTamano(w, c.disenada);
            if (!t.isEmpty())
                faltas << t;
            w->close();
        }
        QTest::qWait(200);
        pruebas::esperaVentanaQuieta(menu.get());
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

// The windows other windows open (the rig settings from the rig panel, the
// keyer and digital settings, the maps …) and the windows of the design
// panel and of the data bases, each made as its opener makes it.
struct CasoAbierta {
    const char *nombre;
    const char *parametro;
    const char *boton = nullptr;   // clicked after the first look; the window is looked at again
};

TEST_F(VentanasEnPantalla, LasVentanasQueAbrenOtrasCabenEnteras)
{
    const CasoAbierta casos[] = {
        {"ConectarCat", ""},    {"ConfDig", ""},  {"ConfigCw", ""},   {"ConfigCq", ""},
        {"ConfCqN", ""},        {"FGraba", ""},   {"FTipoQsl", ""},   {"FListMun", ""},
        {"FListMun", "POBLACIONES"}, {"GeoMapas", ""}, {"FQslUser", ""}, {"SelBases", "3"},
        {"SelBases", "4"},      {"FEnviaSpot", ""},  {"Etiqueta", ""}, {"EtiqDirec", ""},
        {"EtiqVQso", ""},       {"Etiqueta", "", "EditarFuente"}, {"EtiqDirec", "", "EditarFuente"},
        {"EtiqVQso", "", "EditarFuente"},
    };
    arranca();
    sonido::RelojSonidoQt relojSonido;
    sonido::DispositivoOndaFalso onda(relojSonido);
    rig::MotorCat cat(shell::sesionCat(sesion), [](int) { return std::unique_ptr<serie::Puerto>(); });
    rig::SondeoPuertos sondeo;
    sondeo.carpetaDatos = datos.ruta();
    compuesto::Duenos duenos{sesion, datos.ruta(), sondeo, relojSonido, onda,
                             [&cat]() -> rig::MotorCat & { return cat; }};
    for (const CasoAbierta &c : casos) {
        const QString que = QLatin1String(c.nombre), parametro = QLatin1String(c.parametro);
        const QString nombre = que + parametro;
        SCOPED_TRACE(nombre.toStdString());
        QWidget *w = nullptr;
        if (modulos.tiene(que)) {
            w = modulos.abre(que, shell::PeticionModulo{sesion, nullptr, parametro});
        } else {
            w = compuesto::abreVentanaDeOtra(que, parametro, duenos);
        }
        ASSERT_NE(w, nullptr);
        QPointer<QWidget> ventana = w;
        if (!w->isVisible())
            w->show();
        w->activateWindow();
        QStringList faltas = pantalla::revisa(w, nombre);
        if (c.boton) {
            auto *b = w->findChild<QPushButton *>(QLatin1String(c.boton));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isEnabled());
            const QSize antes = w->size();
            b->click();
            faltas << pantalla::revisa(w, nombre + QLatin1String(c.boton));
            if (w->size() != antes)
                faltas << QStringLiteral("%1 cambia el tamaño de la ventana").arg(QLatin1String(c.boton));
        }
        if (ventana) {
            ventana->hide();
            delete ventana.data();
        }
        QTest::qWait(100);
        EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
