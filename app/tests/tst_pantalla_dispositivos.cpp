// The rig and the serial ports as the operator meets them on a real screen,
// with the program's own rig engine on Qt Serial Port: a YAESU of the
// FT-1000 family on the pseudo-terminal of the rig simulator shows the VFO
// in use on the log book's panel, and the port lists of the settings
// windows call free only a serial line.

#include "app/tests/VentanasEnPantalla.h"

#include "digital/ConfDig.h"
#include "digital/ControlesDigitales.h"
#include "logbook/FLibroG.h"
#include "rig/BaseCat.h"
#include "rig/ConectarCat.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/SesionCat.h"
#include "tools/simrig/SimuladorRig.h"

#include "platform/pruebas/RevisorVentana.h"
#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using pantalla::VentanasEnPantalla;

class Dispositivos : public VentanasEnPantalla {
protected:
    Dispositivos()
    {
        const QString carpeta = datos.ruta();
        motor = std::make_unique<rig::MotorCat>(
            shell::sesionCat(sesion), [carpeta](int numero) -> std::unique_ptr<serie::Puerto> {
                return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(carpeta).dispositivo(numero));
            });
        componentes.cat = motor.get();
        componentes.sesionCat = &sesion;
    }
    // The windows go before the engine they were given.
    ~Dispositivos() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != menu.get() && w->isVisible())
                w->close();
        QApplication::processEvents();
        delete libro.data();
    }
    void mapaPuertos(const QStringList &lineas)
    {
        QFile f(QDir(datos.ruta()).filePath(serie::RegistroPuertos::kFichero));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lineas.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    void eligeEquipo(const QString &marca, const QString &modelo, int puerto)
    {
        rig::ControlCat control;
        control.MarcaActual = marca;
        control.ModeloActual = modelo;
        control.Puerto = qint16(puerto);
        rig::guardaControl(sesion.rutas.cat(), control);
    }
    int opcionBanda(const QString &rotulo) const
    {
        for (int i = 0; i < qso::VentanaRegistro::kBandas; ++i)
            if (libro->option3D1(i)->text() == rotulo)
                return i;
        return -1;
    }

    std::unique_ptr<rig::MotorCat> motor;
    QPointer<logbook::FLibroG> libro;
};

} // namespace

// An FT-1000MP MARK V, an FT-920 and an FT-1000 on VFO A in USB, VFO B in
// LSB: from the first answer the panel shows "VFO A", VFO A's frequency in
// the main display and its mode, VFO B's frequency in the other display, and
// the log book's band follows VFO A.
TEST_F(Dispositivos, UnYaesuDeLaFamiliaFt1000MuestraElVfoEnUso)
{
    struct Caso {
        simrig::Modelo modelo;
        const char *nombre;
    };
    const Caso casos[] = {{simrig::Modelo::Ft1000MarkV, "FT-1000MP MARK V"},
                          {simrig::Modelo::Ft920, "FT-920"},
                          {simrig::Modelo::Ft1000, "FT-1000"}};
    arranca();
    for (const Caso &c : casos) {
        const QString modelo = QLatin1String(c.nombre);
        SCOPED_TRACE(c.nombre);
        simrig::SimuladorRig equipo(c.modelo);   // VFO A 14.200.000 USB, VFO B 7.050.000 LSB, VFO A in use
        if (!equipo.abierto())
            GTEST_SKIP() << "no pseudo-terminal";
        mapaPuertos({QStringLiteral("COM1=") + equipo.dispositivo()});
        eligeEquipo(QStringLiteral("YAESU"), modelo, 1);
        libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
        ASSERT_NE(libro.data(), nullptr);
        rig::PanelRig *panel = libro->panelRig();
        ASSERT_NE(panel, nullptr);
        const auto display = [panel](int i) { return panel->catDisplay(i)->text(); };
        // The start-up read and a poll after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return motor->CatRespondiendo && equipo.recibidos >= 2; }, 8000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return motor->ListaComandosCat.isEmpty() && motor->EstadoCat == 1; }, 8000));
        EXPECT_EQ(display(9), modelo);
        EXPECT_EQ(display(7), QStringLiteral("VFO A"));
        EXPECT_EQ(display(0), QStringLiteral("14.200.000"));
        EXPECT_EQ(display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(display(2), QStringLiteral("USB"));
        // Every display shows its whole text, the model's long name too.
        for (int i : {0, 1, 2, 7, 9})
            EXPECT_EQ(pruebas::textoCabe(panel->catDisplay(i), display(i)).toStdString(), "") << "CatDisplay(" << i << ")";
        const int catorce = opcionBanda(QStringLiteral("14"));
        ASSERT_GE(catorce, 0);
        EXPECT_TRUE(libro->option3D1(catorce)->isChecked());
        pruebas::capturaSiSePide(QStringLiteral("FLibroG-%1-%2x%3")
                                     .arg(QString(modelo).remove(QLatin1Char(' ')))
                                     .arg(tamanoPantalla().width())
                                     .arg(tamanoPantalla().height()));
        libro->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !motor->CatConectado; }, 5000));
        delete libro.data();
        pruebas::esperaVentanaQuieta(menu.get());
    }
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
}

// The port lists of the rig link's settings (ConectarCat, from the rig
// panel's link key) and of the digital settings (ConfDig, from the digital
// page's Configurar), one survey for both: a folder, /dev/null, a path that
// leads nowhere and a plain file are no port ("No Hay"); a pseudo-terminal
// is a serial line, free.
TEST_F(Dispositivos, LasListasDePuertosSoloDanLibreUnaLineaSerie)
{
    const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maestro, 0);
    ASSERT_EQ(grantpt(maestro), 0);
    ASSERT_EQ(unlockpt(maestro), 0);
    const QString pty = QString::fromLocal8Bit(ptsname(maestro));
    const QString carpeta = QDir(datos.ruta()).filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString fichero = QDir(datos.ruta()).filePath(QStringLiteral("ttyFichero"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    mapaPuertos({QStringLiteral("COM1=") + carpeta, QStringLiteral("COM2=/dev/null"),
                 QStringLiteral("COM3=") + QDir(datos.ruta()).filePath(QStringLiteral("no-esta")),
                 QStringLiteral("COM4=") + pty, QStringLiteral("COM5=") + fichero});
    const QStringList esperadas = {QStringLiteral("COM1 No Hay"), QStringLiteral("COM2 No Hay"),
                                   QStringLiteral("COM3 No Hay"), QStringLiteral("COM4 Libre"),
                                   QStringLiteral("COM5 No Hay")};
    const auto lineas = [](QComboBox *lista) {
        QStringList l;
        for (int i = 1; i <= 5 && i < lista->count(); ++i)
            l << lista->itemText(i);
        return l;
    };
    arranca();
    libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro.data(), nullptr);
    rig::PanelRig *panel = libro->panelRig();
    ASSERT_NE(panel, nullptr);

    // The rig link: the CAT page, then its link key.
    pantalla::clicReal(panel->catBoton(25));
    ASSERT_TRUE(panel->catBoton(20)->isVisible());
    QStringList cat;
    const bool vistoCat = compuesto::conModal<rig::ConectarCat>(
        libro, [&] { pantalla::clicReal(panel->catBoton(20)); }, [&](rig::ConectarCat *d) {
            pruebas::esperaVentanaQuieta(d);
            cat = lineas(d->puerto());
            pantalla::clicReal(d->cancelar());
            if (d->isVisible())
                d->close();
        });
    EXPECT_TRUE(vistoCat);
    EXPECT_EQ(cat, esperadas);
    EXPECT_FALSE(motor->CatConectado);

    // The digital settings: the digital page, then Configurar.
    digital::ControlesDigitales *d = libro->digital();
    ASSERT_NE(d, nullptr);
    pantalla::clicReal(panel->catBoton(27));
    QPushButton *configurar = d->botonCat(digital::ControlesDigitales::kConfigurar);
    ASSERT_TRUE(configurar->isVisible() && configurar->isEnabled());
    QStringList dig;
    const bool vistoDig = compuesto::conModal<digital::ConfDig>(
        libro, [&] { pantalla::clicReal(configurar); }, [&](digital::ConfDig *c) {
            pruebas::esperaVentanaQuieta(c);
            dig = lineas(c->puerto());
            pantalla::clicReal(c->cancelarDig());
            if (c->isVisible())
                c->close();
        });
    EXPECT_TRUE(vistoDig);
    EXPECT_EQ(dig, esperadas);
    close(maestro);
}
