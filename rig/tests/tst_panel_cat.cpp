// The rig panel's procedures on the fake port: keypad and display typing,
// tuning steps, memories, spots and the push-to-talk line.

#include "rig/tests/EntornoCat.h"

#include "rig/BaseCat.h"
#include "rig/Ptt.h"
#include "rig/PulsaBotonCat.h"
#include "rig/SintoniaCat.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <functional>

using pruebas::EntornoCat;
using rig::PulsaBotonCat;

namespace {

struct Panel : EntornoCat {
    explicit Panel(const char *marca = "KENWOOD", const char *modelo = "TS-480")
    {
        eligeEquipo(QString::fromLatin1(marca), QString::fromLatin1(modelo));
        conecta();
        motor.TimerPolling().stop();
        motor.ListaComandosCat.clear();
        motor.CatRespondiendo = true;
        motor.EstadoTecladoCat = 0;
        puerto->escritos.clear();
        panel.ponDisplay(0, QStringLiteral("14.200.000"));
        panel.display(1) = QStringLiteral("07.050.000");
        panel.ponDisplay(2, QStringLiteral("USB"));
        panel.ponDisplay(7, QStringLiteral("VFO A"));
    }
    void pulsa(std::initializer_list<int> botones)
    {
        for (int b : botones)
            PulsaBotonCat(motor, ventana, b, QStringLiteral("ALTA"), QStringLiteral("EA8ABC"));
    }
    rig::FocoTeclaCat teclea(int tecla, int *queda = nullptr)
    {
        const rig::FocoTeclaCat f = rig::TeclaDisplayCat(motor, ventana, tecla, QStringLiteral("ALTA"));
        if (queda)
            *queda = tecla;
        return f;
    }
    QStringList cola() const { return motor.ListaComandosCat; }
};

QString lineaSpot(const char *frecuencia, const char *indicativo)
{
    return QStringLiteral("DX de EA4XYZ:").leftJustified(15) + QString::fromLatin1(frecuencia).rightJustified(9)
           + QLatin1Char(' ') + QString::fromLatin1(indicativo).leftJustified(12) + QStringLiteral(" CQ 1930Z");
}

// Timer3 as the repeat sees it.
struct Timer3Falso : rig::Temporizador {
    int intervalo = 0;
    bool activo = false;
    void arranca(int ms) override { intervalo = ms; activo = true; }
    void ponIntervalo(int ms) override { intervalo = ms; }
    void para() override { activo = false; }
};

} // namespace

TEST(PanelCat, PasoDeSintoniaLlevaYPresta)
{
    struct Caso { const char *antes; int paso; bool sube; const char *despues; };
    const Caso casos[] = {
        {"14.195.900", 2, true, "14.196.000"},   {"14.999.900", 2, true, "15.000.000"},
        {"14.195.950", 2, true, "14.196.050"},   {"14.001.000", 1, false, "14.000.000"},
        {"14.000.000", 1, false, "13.999.000"},  {"14.195.100", 2, false, "14.195.000"},
        {"14.195.000", 2, false, "14.194.900"},  {"0.500.000", 0, false, "0.500.000"},
        {"0.000.300", 1, false, "0.000.300"},    {"0.000.050", 2, false, "0.000.000"},
        {"999.100.000", 0, true, "1.000.100.000"}, {"1.296.200.000", 1, true, "1.296.201.000"},
        {"1.000.000.000", 2, false, "999.999.900"}, {"07.050.000", 1, true, "07.051.000"},
        {"07.999.000", 1, true, "8.000.000"},    {"500.000", 2, true, "0.500.100"},
        {"14.195.000", 7, true, "14.195.000"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(rig::PasoFrecuencia(QString::fromLatin1(c.antes), c.paso, c.sube), QString::fromLatin1(c.despues))
            << c.antes << " paso " << c.paso << (c.sube ? " +" : " -");
    for (const char *malo : {"14200000", "", "14.2x0.000", "14.200.00", "14.2000.000", "000.---.---"})
        EXPECT_FALSE(rig::PasoFrecuencia(QString::fromLatin1(malo), 1, true)) << malo;
}

TEST(PanelCat, OrdenDeLaColaPorMarca)
{
    struct Caso { const char *marca, *modelo; QStringList cola; };
    const Caso casos[] = {
        {"KENWOOD", "TS-480", {"SET_VFOA", "SET_USB"}},
        {"YAESU", "FT-817", {"SET_USB", "SET_VFOA"}},
        {"YAESU", "FT-767GX", {"CAT_ON", "ACK", "SET_USB", "ACK", "SET_VFOA", "ACK", "CAT_OFF", "ACK"}},
    };
    for (const Caso &c : casos) {
        Panel e(c.marca, c.modelo);
        rig::EncolaFrecuenciaModo(e.motor, e.panel, QStringLiteral("USB"), true);
        EXPECT_EQ(e.cola(), c.cola) << c.modelo;
    }
    // Without a mode the FT-767GX keeps only the VFO and the closing of CAT.
    Panel f("YAESU", "FT-767GX");
    rig::EncolaFrecuenciaModo(f.motor, f.panel, QString(), false);
    EXPECT_EQ(f.cola(), (QStringList{"SET_VFOA", "ACK", "CAT_OFF", "ACK"}));
}

TEST(PanelCat, BotonesMasYMenosSintonizanYCambianDeModo)
{
    Panel e;
    e.panel.ponDisplay(0, QStringLiteral("14.069.000"));
    e.panel.PasoSintonia = 1;
    e.motor.ListaComandosCat << QStringLiteral("GET_INFO");   // what polling had queued
    e.pulsa({15});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.070.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("14.070.000"));
    const QString modo70 = e.panel.display(2);
    e.pulsa({15});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.071.000"));
    EXPECT_EQ(e.panel.display(10), e.panel.display(2));
    EXPECT_NE(e.panel.display(2), modo70) << "14.070 and 14.071 lie in different segments";
    // The step stopped polling, emptied the queue and queued VFO then mode.
    EXPECT_EQ(e.cola(), (QStringList{"SET_VFOA", QStringLiteral("SET_") + e.panel.display(2)}));
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("FA00014071000;"));
    EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), QStringLiteral("14"));
    // Down at 100 Hz; the silent rig ignores both buttons.
    e.panel.PasoSintonia = 2;
    e.pulsa({16});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.070.900"));
    e.motor.CatRespondiendo = false;
    e.pulsa({16, 15});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.070.900"));
}

TEST(PanelCat, RepeticionConTimer3)
{
    Panel e;
    Timer3Falso t;
    e.panel.PasoSintonia = 1;
    rig::PulsaRepeticion(e.motor, 15, t);
    EXPECT_TRUE(t.activo);
    EXPECT_EQ(t.intervalo, 500);
    rig::RepiteSintonia(e.motor, e.ventana, t);
    EXPECT_EQ(t.intervalo, 50);
    rig::RepiteSintonia(e.motor, e.ventana, t);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.202.000"));
    // The repeat does not empty the queue: each step goes behind the last.
    EXPECT_EQ(e.cola().count(QStringLiteral("SET_VFOA")), 2);
    rig::SueltaRepeticion(15, t);
    EXPECT_FALSE(t.activo);
    rig::PulsaRepeticion(e.motor, 16, t);
    rig::RepiteSintonia(e.motor, e.ventana, t);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.201.000"));
    // Other buttons neither start nor stop it.
    rig::SueltaRepeticion(14, t);
    EXPECT_TRUE(t.activo);
    Timer3Falso otro;
    rig::PulsaRepeticion(e.motor, 11, otro);
    EXPECT_FALSE(otro.activo);
}

TEST(PanelCat, ReglasDeEntradaYPaginas)
{
    Panel e;
    // State 2 (typing on a display) ignores every button, the pages too.
    e.motor.EstadoTecladoCat = 2;
    e.pulsa({1, 26, 14});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_NE(e.panel.MenuVisible, 3);
    // A silent rig ignores 0 to 19; the pages work.
    e.motor.EstadoTecladoCat = 0;
    e.motor.CatRespondiendo = false;
    e.pulsa({1, 18, 19, 14});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
    e.pulsa({26});
    EXPECT_EQ(e.panel.MenuVisible, 3);
    EXPECT_EQ(e.panel.boton(26).color, rig::ColorRotulo::Azul);
    EXPECT_EQ(e.panel.boton(25).color, rig::ColorRotulo::Negro);
    // The step mark moves right and wraps, only while idle.
    e.motor.CatRespondiendo = true;
    e.panel.Label48.fill(QString());
    e.panel.Label48[13] = QStringLiteral("-----");
    e.pulsa({14});
    EXPECT_EQ(e.panel.PasoSintonia, 0);
    EXPECT_EQ(e.panel.Label48[11], QStringLiteral("-----"));
    EXPECT_TRUE(e.panel.Label48[13].isEmpty());
    e.pulsa({14, 14});
    EXPECT_EQ(e.panel.PasoSintonia, 2);
    // Buttons 28 to 51 go to the digital panel's hook with the state text.
    QList<int> digitales;
    rig::AccionesPanelCat a;
    a.botonDigital = [&](int i, const QString &op) {
        EXPECT_EQ(op, QStringLiteral("CONSULTA"));
        digitales << i;
    };
    for (int i : {27, 28, 41, 51, 52})
        PulsaBotonCat(e.motor, e.ventana, i, QStringLiteral("CONSULTA"), {}, a);
    EXPECT_EQ(digitales, (QList<int>{28, 41, 51}));
}

TEST(PanelCat, TecladoTecleaEnviaYCancela)
{
    Panel e;
    e.pulsa({1, 4, 2, 0, 0});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 1);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14200"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("14200"));
    EXPECT_EQ(e.panel.boton(11).color, rig::ColorRotulo::Azul);
    EXPECT_EQ(e.panel.boton(12).color, rig::ColorRotulo::Rojo);
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
    e.pulsa({11});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(e.cola(), (QStringList{"SET_USB", "SET_VFOA"}));
    EXPECT_EQ(e.escritosTexto().value(0), QStringLiteral("MD2;"));
    EXPECT_EQ(e.panel.boton(11).color, rig::ColorRotulo::Negro);

    // The thirteenth digit goes in, the fourteenth beeps; "." is not counted.
    Panel f;
    for (int i = 0; i < 13; ++i)
        f.pulsa({7});
    EXPECT_EQ(f.panel.display(0).size(), 13);
    f.pulsa({7});
    EXPECT_EQ(f.panel.display(0).size(), 13);
    EXPECT_EQ(f.avisos.pitidos, 1);
    f.pulsa({10});
    EXPECT_EQ(f.panel.display(0).size(), 14);
    // "<" takes one off; Cancela puts the frequency back and restarts polling.
    f.pulsa({13});
    EXPECT_EQ(f.panel.display(0).size(), 13);
    f.pulsa({12});
    EXPECT_EQ(f.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(f.motor.EstadoTecladoCat, 0);
    EXPECT_TRUE(f.motor.TimerPolling().isActive());
    // "." and "<" do nothing while idle.
    f.pulsa({10, 13});
    EXPECT_EQ(f.panel.display(0), QStringLiteral("14.200.000"));
}

// Every way out of a panel command leaves the poll running as before the
// command: the keypad idle, the polling timer on and the next tick polling
// the rig. Before each: the panel at rest, the poll stopped.
TEST(PanelCat, CadaSalidaDeUnaOrdenVuelveASondear)
{
    struct Caso {
        const char *nombre;
        std::function<void(Panel &)> haz;
        int avisos, pitidos;
        const char *queda = "14.200.000";   // display 0 afterwards
    };
    const Caso casos[] = {
        {"VFO dos veces e Intro: nada que enviar", [](Panel &e) { e.pulsa({18, 18, 11}); }, 0, 0},
        {"texto que no es una frecuencia", [](Panel &e) { e.pulsa({1, 4, 10, 2, 10, 5, 11}); }, 1, 1},
        {"frecuencia fuera de la cobertura", [](Panel &e) { e.pulsa({9, 9, 0, 0, 0, 11}); }, 1, 1},
        {"memoria vacía", [](Panel &e) { e.pulsa({21, 11}); }, 0, 1},
        {"memoria fuera de la cobertura",
         [](Panel &e) {
             e.motor.MemoriasCat[1] = QStringLiteral("144300.000");
             e.pulsa({21, 11});
         },
         1, 1},
        {"paso fuera de la cobertura",
         [](Panel &e) {
             e.panel.ponDisplay(0, QStringLiteral("60.000.000"));
             e.pulsa({15});
         },
         0, 1, "60.000.000"},
        {"Cancela tras teclear", [](Panel &e) { e.pulsa({1, 4, 12}); }, 0, 0},
        {"Cancela tras VFO", [](Panel &e) { e.pulsa({18, 12}); }, 0, 0},
        {"Cancela tras Modo", [](Panel &e) { e.pulsa({19, 12}); }, 0, 0},
        {"Cancela tras Mem", [](Panel &e) { e.pulsa({21, 12}); }, 0, 0},
        {"Cancela en reposo", [](Panel &e) { e.pulsa({12}); }, 0, 0},
        {"tecleada en el display y cancelada con c",
         [](Panel &e) {
             e.teclea('1');
             e.teclea('c');
         },
         0, 0},
        {"spot",
         [](Panel &e) {
             rig::AccionesPanelCat a;
             a.enviaSpot = [](const QString &, const QString &) {};
             PulsaBotonCat(e.motor, e.ventana, 23, QStringLiteral("ALTA"), QStringLiteral("EA8ABC"), a);
         },
         0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel e;
        e.motor.EstadoCat = 3;   // the rig's answer to the last poll was still due
        c.haz(e);
        EXPECT_EQ(int(e.avisos.avisos.size()), c.avisos);
        EXPECT_EQ(e.avisos.pitidos, c.pitidos);
        EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
        EXPECT_EQ(e.panel.display(0), QLatin1String(c.queda));
        EXPECT_TRUE(e.puerto->escritos.isEmpty());
        ASSERT_TRUE(e.motor.TimerPolling().isActive());
        EXPECT_EQ(e.motor.EstadoCat, 1);
        EXPECT_EQ(e.motor.TimerPolling().interval(), 1000);
        e.tick();
        EXPECT_EQ(e.escritosTexto(), QStringList{"IF;"});
    }
}

// While a command of the panel is in progress the poll is held: no tick
// polls, and a frame of the rig's own goes into the panel saved as the
// command began, which a cancelled command puts back with the band.
TEST(PanelCat, MientrasSeTecleaElSondeoEspera)
{
    Panel e("ICOM", "IC-7300");
    e.pulsa({1, 4});
    e.motor.EstadoCat = 1;
    e.tick();
    EXPECT_TRUE(e.puerto->escritos.isEmpty());
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
    e.recibeHex(QStringLiteral("FEFE00940000002021" "00FD"));   // the dial on 21.200.000
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14"));
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
    EXPECT_EQ(e.opciones.banda, -1);
    e.pulsa({12});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.200.000"));
    EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), QStringLiteral("21"));
    EXPECT_TRUE(e.motor.TimerPolling().isActive());

    // Typing on the display holds it too.
    Panel f;
    f.motor.EnviaComandoCat(f.ventana);
    ASSERT_TRUE(f.motor.TimerPolling().isActive());
    f.teclea('7');
    EXPECT_FALSE(f.motor.TimerPolling().isActive());
    f.tick();
    EXPECT_TRUE(f.puerto->escritos.isEmpty());
    f.recibe(QByteArrayLiteral("IF00021200000000000000000000000020000000;"));   // a late answer
    EXPECT_EQ(f.panel.display(0), QStringLiteral("7"));
    EXPECT_FALSE(f.motor.TimerPolling().isActive());
}

// A frequency typed on VFO B, on every rig of the shipped rig database, goes
// with a command the rig has: VFO B's own, or on a rig with one
// set-frequency command for the VFO in use, that one. A rig whose rows hold
// none is told why, and nothing goes.
TEST(PanelCat, LaFrecuenciaDelVfoBSeEnviaONoSeCalla)
{
    Panel muestra;
    const std::vector<rig::EquipoCat> equipos = rig::leeEquipos(muestra.sesion.rutas.cat());
    ASSERT_GE(equipos.size(), 20u);
    for (const rig::EquipoCat &eq : equipos) {
        SCOPED_TRACE((eq.Marca + QLatin1Char(' ') + eq.Modelo).toStdString());
        Panel e(eq.Marca.toLatin1().constData(), eq.Modelo.toLatin1().constData());
        e.panel.ponDisplay(7, QStringLiteral("VFO B"));
        e.pulsa({7, 0, 2, 0, 11});
        const QString propia = QStringLiteral("SET_VFOB");
        const QString orden = rig::leeComando(e.sesion.rutas.cat(), eq.IdEquipo, propia) ? propia : QStringLiteral("SET_VFOA");
        ASSERT_TRUE(rig::leeComando(e.sesion.rutas.cat(), eq.IdEquipo, orden).has_value());
        EXPECT_TRUE(e.cola().contains(orden)) << e.cola().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(e.cola().contains(orden == propia ? QStringLiteral("SET_VFOA") : propia));
        EXPECT_TRUE(e.avisos.avisos.empty());
        EXPECT_EQ(e.panel.display(0), QStringLiteral("07.020.000"));
    }

    // Rows without a set-frequency command: the message, nothing sent, the
    // panel as it was, the poll running.
    Panel e("YAESU", "FT-990");
    db::Database(db::Database::open(e.sesion.rutas.cat()))
        .execute(QStringLiteral("DELETE FROM \"Comandos\" WHERE \"IdEquipo\" = 29 AND \"Cmd\" LIKE 'SET^_VFO_' ESCAPE '^'"));
    e.panel.ponDisplay(7, QStringLiteral("VFO B"));
    e.pulsa({7, 0, 2, 0, 11});
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].texto,
              QStringLiteral("La frecuencia de 7.020.000 Hz no se envía: la base de datos de equipos no tiene para el "
                             "FT-990 ninguna orden que fije la frecuencia del VFO B."));
    EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("ERRROR EN FRECUENCIA"));
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_TRUE(e.cola().isEmpty());
    EXPECT_TRUE(e.puerto->escritos.isEmpty());
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_TRUE(e.motor.TimerPolling().isActive());
}

TEST(PanelCat, ModoYFt767)
{
    Panel e;
    e.motor.ModosCat.fill(QString());
    e.motor.ModosCat[0] = QStringLiteral("CW");
    e.motor.ModosCat[1] = QStringLiteral("LSB");
    e.motor.ModosCat[2] = QStringLiteral("USB");
    e.pulsa({19});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 4);
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    EXPECT_EQ(e.panel.display(10), QStringLiteral("CW"));
    e.pulsa({19, 12});
    EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
    e.panel.ponDisplay(2, QStringLiteral("FSK"));
    e.pulsa({19});
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));   // not in the list: the first
    e.pulsa({11});
    EXPECT_EQ(e.cola(), (QStringList{"SET_CW", "GET_INFO"}));

    // FT-767GX, a typed frequency outside every segment: CAT_ON first.
    Panel f("YAESU", "FT-767GX");
    f.pulsa({1, 3, 0, 0, 0, 11});
    EXPECT_EQ(f.panel.display(0), QStringLiteral("13.000.000"));
    ASSERT_GE(f.cola().size(), 3);
    EXPECT_EQ(f.cola().mid(0, 2), (QStringList{"CAT_ON", "ACK"}));
    EXPECT_TRUE(f.cola().contains(QStringLiteral("SET_VFOA")));
    EXPECT_EQ(f.cola().mid(f.cola().size() - 3), (QStringList{"ACK", "CAT_OFF", "ACK"}));
}

TEST(PanelCat, ValidaFrecuencia)
{
    const std::pair<const char *, const char *> aceptadas[] = {
        {"14232", "14.232.000"}, {"014232.5", "14.232.500"}, {"14232.5", "14.232.500"}, {"7050.", "07.050.000"}};
    for (const auto &[tecleada, mostrada] : aceptadas) {
        Panel e;
        e.panel.ponDisplay(0, QString::fromLatin1(tecleada));
        EXPECT_TRUE(rig::ValidaFrecuenciaCat(e.motor, e.ventana)) << tecleada;
        EXPECT_EQ(e.panel.display(0), QString::fromLatin1(mostrada));
        EXPECT_EQ(e.panel.display(6), QString::fromLatin1(mostrada));
    }
    Panel e;
    e.panel.ponDisplay(0, QStringLiteral("14.232.0"));
    EXPECT_FALSE(rig::ValidaFrecuenciaCat(e.motor, e.ventana));
    EXPECT_TRUE(e.panel.display(0).isEmpty());
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("ERRROR EN FRECUENCIA"));
    e.panel.ponDisplay(0, QStringLiteral("14c32"));
    EXPECT_FALSE(rig::ValidaFrecuenciaCat(e.motor, e.ventana));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14c32"));
}

TEST(PanelCat, EscrituraEnElDisplay)
{
    // A letter beeps and enters state 2: buttons are ignored until a digit
    // and Enter are typed.
    Panel e;
    int tecla = 0;
    EXPECT_EQ(e.teclea('x', &tecla), rig::FocoTeclaCat::Queda);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_EQ(e.motor.EstadoTecladoCat, 2);
    e.pulsa({1, 18});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 2);
    // "." and backspace before a digit are dropped; Enter is left alone.
    e.teclea('.', &tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(e.teclea(13), rig::FocoTeclaCat::Queda);
    EXPECT_EQ(e.motor.EstadoTecladoCat, 2);
    for (char c : {'2', '1', '3', '0', '0', '.', '5'})
        e.teclea(c);
    e.teclea(8);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21300."));
    EXPECT_EQ(e.panel.display(6), QString()) << "the copy waits for Intro";
    EXPECT_EQ(e.teclea(13), rig::FocoTeclaCat::Ventana);
    EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
    EXPECT_FALSE(e.motor.FrecuenciaTecleada);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("21.300.000"));
    EXPECT_TRUE(e.cola().contains(QStringLiteral("SET_VFOA")));

    // Lower-case "c" after a digit cancels; upper-case "C" is any other key.
    Panel f;
    f.teclea('7');
    f.teclea('C');
    EXPECT_EQ(f.avisos.pitidos, 1);
    EXPECT_EQ(f.teclea('c'), rig::FocoTeclaCat::Ventana);
    EXPECT_EQ(f.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(f.motor.EstadoTecladoCat, 0);
    EXPECT_TRUE(f.motor.TimerPolling().isActive());

    // A silent rig or a keypad command in progress drops the key.
    for (const bool silencioso : {true, false}) {
        Panel g;
        g.motor.CatRespondiendo = !silencioso;
        if (!silencioso)
            g.pulsa({19});
        const int estado = g.motor.EstadoTecladoCat;
        EXPECT_EQ(g.teclea('5', &tecla), rig::FocoTeclaCat::Conectar);
        EXPECT_EQ(tecla, 0);
        EXPECT_EQ(g.motor.EstadoTecladoCat, estado);
        EXPECT_NE(g.panel.display(0), QStringLiteral("5"));
    }
}

TEST(PanelCat, MemoriasDelEquipo)
{
    Panel e;
    e.motor.MemoriasCat.fill(QString());
    e.motor.MemoriasCat[1] = QStringLiteral("14195.000");
    e.motor.MemoriasCat[2] = QStringLiteral("7050");
    e.motor.MemoriasCat[12] = QStringLiteral("1296200.00");
    // A fresh panel names memory 1, as the key reads when the window opens.
    EXPECT_EQ(e.panel.boton(21).rotulo, QStringLiteral("Mem 1"));
    e.pulsa({21});
    EXPECT_EQ(e.motor.EstadoTecladoCat, 9);
    EXPECT_TRUE(e.panel.DisplayVisible[8]);
    EXPECT_EQ(e.panel.display(8), QStringLiteral("14.195.000"));
    e.pulsa({21});
    EXPECT_EQ(e.panel.boton(21).rotulo, QStringLiteral("Mem 2"));
    EXPECT_EQ(e.panel.display(8), QStringLiteral("07.050.000"));
    e.pulsa({21});
    EXPECT_EQ(e.panel.display(8), QStringLiteral("---.---.---"));
    // An empty memory: Intro beeps and hides display 8 and button 22.
    e.pulsa({11});
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_FALSE(e.panel.DisplayVisible[8]);
    EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
    EXPECT_TRUE(e.cola().isEmpty());
    // After 12 comes 1; a memory recalled goes to the rig.
    e.panel.boton(21).rotulo = QStringLiteral("Mem 12");
    e.pulsa({21});
    EXPECT_EQ(e.panel.display(8), QStringLiteral("1296.200.000"));
    e.pulsa({21, 11});
    EXPECT_EQ(e.panel.boton(21).rotulo, QStringLiteral("Mem 1"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(e.cola(), (QStringList{"SET_VFOA"}));

    // VFO=>M stores display 0 in the memory the caption names, in the database too.
    const std::pair<const char *, const char *> guardadas[] = {
        {"07.050.000", "7050.000"}, {"14.195.500", "14195.500"}, {"1.296.200.000", "1296200.00"}};
    for (const auto &[mostrada, guardada] : guardadas) {
        e.panel.boton(21).rotulo = QStringLiteral("Mem 3");
        e.panel.ponDisplay(0, QString::fromLatin1(mostrada));
        e.pulsa({22});
        EXPECT_EQ(e.panel.display(8), QString::fromLatin1(mostrada));
        EXPECT_EQ(e.motor.MemoriasCat[3], QString::fromLatin1(guardada));
        EXPECT_EQ(rig::leeControl(e.sesion.rutas.cat())->MemCat[3], QString::fromLatin1(guardada));
    }
    // A caption that names no memory stores nothing.
    e.panel.boton(21).rotulo = QStringLiteral("Mem 13");
    e.pulsa({22});
    EXPECT_EQ(rig::leeControl(e.sesion.rutas.cat())->MemCat[3], QStringLiteral("1296200.00"));
}

TEST(PanelCat, SintoniaDeSpots)
{
    struct Caso { const char *frecuencia; bool transverter; const char *mostrada; };
    const Caso casos[] = {
        {"7012.5", false, "07.012.500"},   {"14195", false, "14.195.000"},
        {"144300.0", true, "28.300.000"},  {"145500.0", true, "145.500.000"},
        {"14195.0", true, "14.195.000"},   {"144300.0", false, "144.300.000"},
    };
    const rig::TransverterCat t144{true, QStringLiteral("144"), QStringLiteral("28")};
    for (const Caso &c : casos) {
        Panel e("KENWOOD", "TS-2000");   // up to 1.3 GHz: every spot is in its range
        rig::TransverterCat t = t144;
        t.activo = c.transverter;
        rig::SintonizaSpotCluster(e.motor, e.ventana, lineaSpot(c.frecuencia, "EA8ABC"), QStringLiteral("CW"), t);
        EXPECT_EQ(e.panel.display(0), QString::fromLatin1(c.mostrada)) << c.frecuencia;
        EXPECT_EQ(e.panel.display(6), QString::fromLatin1(c.mostrada));
        EXPECT_EQ(e.panel.display(10), QStringLiteral("CW"));
        EXPECT_EQ(e.cola(), (QStringList{"SET_VFOA", "SET_CW"}));
    }
    // From the network: a field that is not a decimal number tunes nothing.
    for (const char *malo : {"14x95.0", "7012.55", "-7012.5", "", "1e4", "7012,5"}) {
        Panel e;
        e.motor.ListaComandosCat << QStringLiteral("GET_INFO");
        rig::SintonizaSpotCluster(e.motor, e.ventana, lineaSpot(malo, "EA8ABC"), QStringLiteral("CW"), {});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000")) << malo;
        EXPECT_EQ(e.cola(), QStringList{"GET_INFO"}) << malo;
    }
    // A silent rig: nothing.
    Panel s;
    s.motor.CatRespondiendo = false;
    rig::SintonizaSpotCluster(s.motor, s.ventana, lineaSpot("7012.5", "EA8ABC"), QStringLiteral("CW"), {});
    EXPECT_EQ(s.panel.display(0), QStringLiteral("14.200.000"));
    // With no mode the mode command is "SET_" alone, which the rig's table
    // lacks: the sender drops it and goes on with the frequency.
    Panel y("YAESU", "FT-817");
    rig::SintonizaSpotCluster(y.motor, y.ventana, lineaSpot("7012.5", "EA8ABC"), QString(), {});
    EXPECT_EQ(y.cola(), (QStringList{"SET_VFOA"}));
    EXPECT_EQ(y.puerto->escritos.size(), 1);
}

// A frequency outside the rig's row (the IC-7300: 30 kHz to 74.8 MHz) never
// goes to it, however it comes: typed (kilohertz typed as megahertz), a rig
// memory or a spot refused with the message, a tuning step with a beep.
TEST(PanelCat, FueraDeLaCoberturaNoSeEnvia)
{
    struct Caso {
        const char *nombre;
        std::function<void(Panel &)> accion;
        bool mensaje;
    };
    const Caso casos[] = {
        {"7.050 tecleado", [](Panel &e) { e.pulsa({7, 10, 0, 5, 0, 11}); }, true},
        {"144300 tecleado", [](Panel &e) { e.pulsa({1, 4, 4, 3, 0, 0, 11}); }, true},
        {"7.050 en el display",
         [](Panel &e) {
             for (int t : {int('7'), int('.'), int('0'), int('5'), int('0'), 13})
                 e.teclea(t);
         },
         true},
        {"memoria de 144.300",
         [](Panel &e) {
             e.motor.MemoriasCat[1] = QStringLiteral("144300.000");
             e.pulsa({21, 11});
         },
         true},
        {"spot de 144.300",
         [](Panel &e) {
             rig::SintonizaSpotCluster(e.motor, e.ventana, lineaSpot("144300.0", "EA8ABC"), QStringLiteral("FM"), {});
         },
         true},
        {"paso más allá del límite",
         [](Panel &e) {
             e.panel.ponDisplay(0, QStringLiteral("74.800.000"));
             e.panel.PasoSintonia = 1;
             e.pulsa({15});
         },
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel e("ICOM", "IC-7300");
        const QString antes = e.panel.display(0);
        c.accion(e);
        EXPECT_TRUE(e.puerto->escritos.isEmpty());
        EXPECT_TRUE(e.cola().isEmpty()) << e.cola().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
        if (c.mensaje) {
            EXPECT_EQ(e.panel.display(0), antes);
            ASSERT_EQ(e.avisos.avisos.size(), 1u);
            EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("ERRROR EN FRECUENCIA"));
            EXPECT_TRUE(e.avisos.avisos[0].texto.contains(QStringLiteral("IC-7300")));
            EXPECT_TRUE(e.avisos.avisos[0].texto.contains(QStringLiteral("de 30.000 Hz a 74.800.000 Hz")))
                << e.avisos.avisos[0].texto.toStdString();
        } else {
            EXPECT_EQ(e.panel.display(0), QStringLiteral("74.800.000"));
            EXPECT_TRUE(e.avisos.avisos.empty());
            EXPECT_EQ(e.avisos.pitidos, 1);
        }
    }
    // What the operator meant, in kilohertz, goes out.
    Panel e("ICOM", "IC-7300");
    e.pulsa({7, 0, 5, 0, 11});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_FALSE(e.puerto->escritos.isEmpty());
    EXPECT_TRUE(e.avisos.avisos.empty());
    // A typed 7.050 is told how a frequency is typed.
    Panel t("ICOM", "IC-7300");
    t.pulsa({7, 10, 0, 5, 0, 11});
    ASSERT_EQ(t.avisos.avisos.size(), 1u);
    EXPECT_TRUE(t.avisos.avisos[0].texto.contains(QStringLiteral("7.050 Hz")));
    EXPECT_TRUE(t.avisos.avisos[0].texto.contains(QStringLiteral("en kHz")));
}

// The step marks under the frequency: a click on one chooses its step and
// moves the mark there; a click while no mark is shown (the rig has not
// answered) changes nothing.
TEST(PanelCat, UnaMarcaDePasoEligeElPaso)
{
    Panel e;
    e.motor.BorraDisplayCat(e.ventana);   // the first answer: 100 Hz marked
    ASSERT_EQ(e.panel.Label48[13], QStringLiteral("-----"));
    struct Caso { int etiqueta; int paso; const char *marcas; };
    const Caso casos[] = {{11, 0, "X.."}, {12, 1, ".X."}, {13, 2, "..X"}, {11, 0, "X.."}, {10, 0, "X.."}, {14, 0, "X.."}};
    for (const Caso &c : casos) {
        rig::EligePasoSintonia(e.panel, c.etiqueta);
        QString marcas;
        for (int i = 11; i <= 13; ++i)
            marcas += e.panel.Label48[size_t(i)] == QLatin1String("-----") ? QLatin1Char('X')
                      : e.panel.Label48[size_t(i)].isEmpty()             ? QLatin1Char('.')
                                                                           : QLatin1Char('?');
        EXPECT_EQ(marcas, QString::fromLatin1(c.marcas)) << "Label48(" << c.etiqueta << ")";
        EXPECT_EQ(e.panel.PasoSintonia, c.paso) << "Label48(" << c.etiqueta << ")";
    }
    // The step chosen is the one + takes: 1 MHz.
    e.panel.ponDisplay(0, QStringLiteral("14.200.000"));
    e.pulsa({15});
    EXPECT_EQ(e.panel.display(0), QStringLiteral("15.200.000"));
    // Not answering: no mark, and a click shows none.
    e.motor.InicializaBotonesCat(e.ventana);
    rig::EligePasoSintonia(e.panel, 12);
    EXPECT_TRUE(e.panel.Label48[11].isEmpty() && e.panel.Label48[12].isEmpty() && e.panel.Label48[13].isEmpty());
    EXPECT_EQ(e.panel.PasoSintonia, 0);
}

TEST(PanelCat, PttEnPuertosFalsos)
{
    std::vector<serie::PuertoFalso *> creados;
    QString fallo;
    rig::ComMorse com([&](int) {
        auto p = std::make_unique<serie::PuertoFalso>();
        p->fallo = fallo;
        creados.push_back(p.get());
        return std::unique_ptr<serie::Puerto>(std::move(p));
    });
    serie::PuertoFalso cat;
    cat.abre(serie::Ajustes{}, nullptr);
    rig::EnlacePtt enlace{4, {true, false}, &cat};
    ui::Aviso aviso;

    // VOX: nothing is opened.
    EXPECT_TRUE(rig::ActivaPtt(enlace, com, 0, true, &aviso));
    EXPECT_TRUE(creados.empty());
    // On the CAT port: DTR is free, RTS the link's.
    EXPECT_TRUE(rig::ActivaPtt(enlace, com, 4, false, &aviso));
    EXPECT_EQ(cat.lineas, QList<QString>{"DTR=1"});
    rig::SueltaPtt(enlace, com, 4, false);
    EXPECT_EQ(cat.lineas, (QList<QString>{"DTR=1", "DTR=0"}));
    EXPECT_TRUE(cat.abierto());
    EXPECT_FALSE(rig::ActivaPtt(enlace, com, 4, true, &aviso));
    EXPECT_EQ(aviso.titulo, QStringLiteral(" ¡¡¡ ADVERTENCIA !!!"));
    EXPECT_TRUE(aviso.texto.contains(QStringLiteral("la señal RTS es siendo utilizada por el CAT")));
    EXPECT_EQ(cat.lineas.size(), 2);
    EXPECT_TRUE(creados.empty());

    // Another port through ComMorse; keyed twice before release: refused.
    ASSERT_TRUE(rig::ActivaPtt(enlace, com, 7, true, &aviso));
    ASSERT_EQ(creados.size(), 1u);
    EXPECT_TRUE(creados[0]->rts);
    EXPECT_FALSE(rig::ActivaPtt(enlace, com, 7, true, &aviso));
    EXPECT_EQ(aviso.titulo, QStringLiteral("ERROR"));
    EXPECT_TRUE(aviso.texto.startsWith(QStringLiteral("Puerto COM no disponible para activar el PTT\n")));
    rig::SueltaPtt(enlace, com, 7, true);
    EXPECT_FALSE(creados[0]->abierto());
    EXPECT_FALSE(creados[0]->rts);

    // The link's port number with nothing open ("Sin CAT" accepted with a
    // port, or a link that failed): keyed through ComMorse, never reported
    // keyed on a closed port.
    rig::EnlacePtt sinAbrir{4, {false, false}, nullptr};
    ASSERT_TRUE(rig::ActivaPtt(sinAbrir, com, 4, false, &aviso));
    ASSERT_EQ(creados.size(), 2u);
    EXPECT_TRUE(creados[1]->abierto());
    EXPECT_TRUE(creados[1]->dtr);
    rig::SueltaPtt(sinAbrir, com, 4, false);
    EXPECT_FALSE(creados[1]->abierto());

    // A port that will not open.
    fallo = QStringLiteral("ocupado");
    pruebas::AvisosGrabados avisos;
    EXPECT_FALSE(rig::ActivaPtt(enlace, com, 9, false, &avisos));
    ASSERT_EQ(avisos.avisos.size(), 1u);
    EXPECT_EQ(avisos.avisos[0].icono, ui::Icono::Error);
}

TEST(PanelCat, EnlacePttDelMotor)
{
    Panel e("KENWOOD", "TS-480");
    e.motor.SenalesCat = {false, true};
    rig::EnlacePtt l = rig::enlacePtt(&e.motor);
    EXPECT_EQ(l.PuertoCat, 1);
    EXPECT_EQ(l.comCat, e.puerto);
    EXPECT_TRUE(l.SenalesCat[1]);
    e.puerto->cierra();
    EXPECT_EQ(rig::enlacePtt(&e.motor).comCat, nullptr);
    EXPECT_EQ(rig::enlacePtt(nullptr).PuertoCat, 0);
}
