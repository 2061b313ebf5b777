// The engine on real serial ports: Qt Serial Port on the pseudo-terminal of
// tools/simrig, with the shipped rows and the real polling intervals.

#include "rig/tests/EntornoCat.h"

#include "tools/simrig/SimuladorRig.h"

#include <QTest>

#include <gtest/gtest.h>

using pruebas::EntornoCat;
using simrig::Modelo;
using simrig::SimuladorRig;

namespace {

struct ConSimulador : EntornoCat {
    ConSimulador(Modelo m, const char *marca, const char *modelo) : rig(m)
    {
        dispositivoReal = rig.dispositivo();
        eligeEquipo(QString::fromLatin1(marca), QString::fromLatin1(modelo));
        conecta();
    }
    bool espera(const std::function<bool()> &c, int ms = 8000) { return QTest::qWaitFor(c, ms); }
    SimuladorRig rig;
};

} // namespace

TEST(Simulador, CadaEquipoMuestraFrecuenciaYModo)
{
    {
        ConSimulador e(Modelo::Icom, "ICOM", "IC-7000");
        ASSERT_TRUE(e.motor.CatConectado);
        e.rig.frecuencia[0] = 21250000;
        e.rig.modo = 3;
        EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("21.250.000") && e.panel.display(2) == QLatin1String("CW"); }))
            << e.panel.display(0).toStdString() << " " << e.panel.display(2).toStdString();
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(9), QStringLiteral("IC-7000"));
        EXPECT_EQ(e.opciones.banda, 6);
    }
    {
        ConSimulador e(Modelo::Kenwood, "KENWOOD", "TS-2000");
        e.rig.trocea = true;   // answers split in two reach the panel whole
        EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("14.200.000") && e.panel.display(2) == QLatin1String("USB"); }));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_FALSE(e.rig.informacionAuto);   // AI0 went out first
        EXPECT_EQ(e.opciones.banda, 4);         // the information answer chooses the options
        EXPECT_EQ(e.opciones.modo, 4);
    }
    {
        ConSimulador e(Modelo::Ft817, "YAESU", "FT-817");
        e.rig.retrasoMs = 400;   // late answers, within the second allowed
        e.rig.frecuencia[0] = 7074000;
        e.rig.modo = 0x0A;
        EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("07.074.000"); }));
        EXPECT_TRUE(e.espera([&] { return e.panel.display(2) == QLatin1String("RTTY"); }));
        EXPECT_EQ(e.opciones.banda, 2);
    }
}

TEST(Simulador, DialDeIcomYRechazoConPitido)
{
    ConSimulador e(Modelo::Icom, "ICOM", "IC-7300");
    e.rig.direccion = 0x94;
    ASSERT_TRUE(e.espera([&] { return e.motor.CatRespondiendo && e.motor.ListaComandosCat.isEmpty(); }));
    e.rig.giraDial(28074000);
    EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("28.074.000"); }));
    EXPECT_EQ(e.opciones.banda, 8);
    e.rig.cambiaModo(0);
    EXPECT_TRUE(e.espera([&] { return e.panel.display(2) == QLatin1String("LSB"); }));
    EXPECT_EQ(e.opciones.modo, 4);

    // A frequency the rig refuses: the display goes back, with a beep.
    ASSERT_TRUE(e.espera([&] { return e.motor.EstadoCat == 1 || e.motor.EstadoCat == 3; }));
    e.motor.ListaComandosCat.clear();
    e.motor.EnviaComandoCat(e.ventana);   // the panel is saved while the keypad is idle
    e.motor.EstadoTecladoCat = 1;         // the operator types a frequency
    e.panel.display(0) = QStringLiteral("999.000.000");
    e.motor.ListaComandosCat = QStringList{"SET_VFOA"};
    e.motor.EnviaComandoCat(e.ventana);
    e.motor.EstadoTecladoCat = 0;
    EXPECT_TRUE(e.espera([&] { return e.avisos.pitidos == 1; }));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("28.074.000"));
    EXPECT_EQ(e.rig.frecuencia[e.rig.vfo], 28074000);
}

TEST(Simulador, CicloDelFt767)
{
    ConSimulador e(Modelo::Ft767, "YAESU", "FT-767GX");
    e.rig.frecuencia[0] = 3650000;
    e.rig.frecuencia[1] = 14250000;
    e.rig.vfo = 1;
    e.rig.modo = 2;
    EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("14.250.000"); }, 10000));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("03.650.000"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
}

TEST(Simulador, EquipoCalladoReiniciaYVuelve)
{
    ConSimulador e(Modelo::Kenwood, "KENWOOD", "TS-480");
    e.rig.silencioso = true;
    // No answer within 5000 ms: the start-up begins again, the status
    // alternating between "Conectando" and the model.
    EXPECT_TRUE(e.espera([&] { return e.panel.display(9) == QLatin1String("TS-480"); }, 9000));
    EXPECT_FALSE(e.motor.CatRespondiendo);
    EXPECT_FALSE(e.panel.CatBoton[0].habilitado);
    e.rig.silencioso = false;
    e.rig.ruido = QByteArray("\x00\x13", 2);   // stray bytes before an answer do not stop the link
    EXPECT_TRUE(e.espera([&] { return e.motor.CatRespondiendo; }, 9000));
    EXPECT_TRUE(e.espera([&] { return e.panel.display(0) == QLatin1String("14.200.000"); }, 9000));
}
