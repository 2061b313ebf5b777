// A command the rig refuses, for every operator action that queues commands
// and every make that can refuse: what the refused command would have
// changed goes back to what the rig holds (what was shown before the action,
// moved on by the commands the rig took), the band and mode options follow
// the panel, a beep sounds, and the rest of the action still goes to the
// rig: only what the rig refused is undone.

#include "rig/tests/EntornoCat.h"

#include "rig/PlanBandas.h"
#include "rig/PulsaBotonCat.h"
#include "rig/SintoniaCat.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <algorithm>

using pruebas::EntornoCat;

namespace {

enum class Marca { Icom, Kenwood, Yaesu };

struct Equipo : EntornoCat {
    explicit Equipo(Marca m) : marca(m)
    {
        switch (m) {
        case Marca::Icom:
            eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7300"));
            break;
        case Marca::Kenwood:
            eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-2000"));
            break;
        case Marca::Yaesu:
            // No YAESU row of the shipped file has an answer to check: this
            // FT-817 answers one byte to each command that changes it, 00
            // when taken.
            eligeEquipo(QStringLiteral("YAESU"), QStringLiteral("FT-817"));
            db::Database(db::Database::open(sesion.rutas.cat()))
                .execute(QStringLiteral("UPDATE \"Comandos\" SET \"CmdRx\" = '00' WHERE \"IdEquipo\" = 23 AND "
                                        "(\"Cmd\" LIKE 'SET^_%' ESCAPE '^' OR \"Cmd\" LIKE 'SEL^_%' ESCAPE '^')"));
            break;
        }
        conecta();
        motor.TimerPolling().stop();
        motor.ListaComandosCat.clear();
        motor.BorraDisplayCat(ventana);
        motor.CatRespondiendo = true;
        motor.EstadoTecladoCat = 0;
        panel.ponDisplay(0, QStringLiteral("14.250.000"));
        panel.display(1) = QStringLiteral("07.050.000");
        panel.ponDisplay(2, QStringLiteral("USB"));
        panel.ponDisplay(7, QStringLiteral("VFO A"));
        rig::SeleccionaBandaCat(panel, opciones);
        rig::SeleccionaModoCat(panel, opciones);
        motor.MemoriasCat[1] = QStringLiteral("21200.000");
    }
    void pulsa(std::initializer_list<int> botones)
    {
        for (int b : botones)
            rig::PulsaBotonCat(motor, ventana, b, QStringLiteral("ALTA"), QStringLiteral("EA8ABC"));
    }
    // The rig's answer to the command at the head: taken, or refused.
    void responde(bool rechaza)
    {
        switch (marca) {
        case Marca::Icom:
            recibeHex(rechaza ? QStringLiteral("FEFEE094FAFD") : QStringLiteral("FEFEE094FBFD"));
            break;
        case Marca::Kenwood:
            // A command taken sends nothing back: the pause runs out.
            if (rechaza)
                recibe("?;");
            else
                tick();
            break;
        case Marca::Yaesu:
            recibe(QByteArray(1, rechaza ? '\x01' : '\x00'));
            break;
        }
    }
    Marca marca;
};

// The rig answers each command that goes out until the first whose name
// begins with `rechazo`, which it refuses, and then takes every command of
// the action that follows it; the names sent are returned, the refused one
// first.
QStringList respondeHastaRechazar(Equipo &e, const QString &rechazo, QStringList *despues = nullptr)
{
    QStringList enviados;
    bool rechazado = false;
    for (int vueltas = 0; vueltas < 20 && !e.motor.ListaComandosCat.isEmpty(); ++vueltas) {
        const QString cabeza = e.motor.ListaComandosCat.first();
        const bool cambio = cabeza.startsWith(QLatin1String("SET_")) || cabeza.startsWith(QLatin1String("SEL_"));
        if (rechazado && !cambio)
            break;   // the status reads after the action
        (rechazado && despues ? *despues : enviados) << cabeza;
        const bool rechaza = !rechazado && cabeza.startsWith(rechazo)
            && !(rechazo == QLatin1String("SET_") && cabeza.startsWith(QLatin1String("SET_VFO")));
        e.responde(rechaza);
        rechazado = rechazado || rechaza;
    }
    return enviados;
}

} // namespace

TEST(Rechazos, ElPanelVuelveALoQueTieneElEquipo)
{
    enum class Accion { Tecleada, Vfo, Modo, Paso, Memoria, Spot };
    struct Caso {
        const char *nombre;
        Accion accion;
        const char *rechazo;    // the first command so named is refused ("SET_": a mode command)
        // What the panel shows once the rig has taken the rest of the action:
        // the frequency and the band, and the mode on the makes that send the
        // frequency before the mode (ICOM, KENWOOD) and on YAESU.
        const char *frecuencia, *banda, *modo, *modoYaesu;
    };
    // Before each action: VFO A on 14.250.000 in USB, VFO B on 7.050.000.
    // "*" stands for the mode the action showed (for a typed frequency, the
    // band plan's), which the rig took.
    const Caso casos[] = {
        {"frecuencia tecleada, la frecuencia", Accion::Tecleada, "SET_VFO", "14.250.000", "14", "*", "*"},
        {"frecuencia tecleada, su modo", Accion::Tecleada, "SET_", "07.050.000", "7", "USB", "USB"},
        {"VFO", Accion::Vfo, "SEL_VFO", "14.250.000", "14", "USB", "USB"},
        {"modo", Accion::Modo, "SET_", "14.250.000", "14", "USB", "USB"},
        {"paso de sintonía", Accion::Paso, "SET_VFO", "14.250.000", "14", "*", "*"},
        {"memoria", Accion::Memoria, "SET_VFO", "14.250.000", "14", "USB", "USB"},
        {"spot", Accion::Spot, "SET_VFO", "14.250.000", "14", "*", "*"},
    };
    for (const Marca marca : {Marca::Icom, Marca::Kenwood, Marca::Yaesu})
        for (const Caso &c : casos) {
            Equipo e(marca);
            SCOPED_TRACE(testing::Message() << e.motor.ModeloCat.toStdString() << ": " << c.nombre);
            switch (c.accion) {
            case Accion::Tecleada: e.pulsa({7, 0, 5, 0, 11}); break;
            case Accion::Vfo: e.pulsa({18, 11}); break;
            case Accion::Modo: e.pulsa({19, 11}); break;
            case Accion::Paso:
                e.panel.PasoSintonia = 0;
                e.pulsa({15});
                break;
            case Accion::Memoria: e.pulsa({21, 11}); break;
            case Accion::Spot:
                rig::SintonizaSpotCluster(e.motor, e.ventana,
                                          QStringLiteral("DX de EA4XYZ:").leftJustified(15) + QStringLiteral("   7012.5")
                                              + QStringLiteral(" EA8ABC       CQ 1930Z"),
                                          QStringLiteral("CW"), {});
                break;
            }
            const QString modoNuevo = e.panel.display(2);
            const QStringList accion = e.motor.ListaComandosCat;
            ASSERT_NE(e.panel.display(0) + e.panel.display(7) + modoNuevo,
                      QStringLiteral("14.250.000VFO AUSB"));   // the action changed the panel
            QStringList despues;
            const QStringList enviados = respondeHastaRechazar(e, QLatin1String(c.rechazo), &despues);
            ASSERT_TRUE(!enviados.isEmpty() && enviados.last().startsWith(QLatin1String(c.rechazo)))
                << enviados.join(QLatin1Char(' ')).toStdString();
            // Every change of the action queued after the refused command went out.
            QStringList resto = accion.mid(enviados.size());
            resto.erase(std::remove_if(resto.begin(), resto.end(),
                                       [](const QString &x) {
                                           return !x.startsWith(QLatin1String("SET_")) && !x.startsWith(QLatin1String("SEL_"));
                                       }),
                        resto.end());
            EXPECT_EQ(despues, resto);

            const QString modo = QLatin1String(marca == Marca::Yaesu ? c.modoYaesu : c.modo);
            EXPECT_EQ(e.panel.display(0), QLatin1String(c.frecuencia));
            EXPECT_EQ(e.panel.display(6), e.panel.display(0));
            EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
            EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
            EXPECT_EQ(e.panel.display(11), QStringLiteral("VFO A"));
            EXPECT_EQ(e.panel.display(2), modo == QLatin1String("*") ? modoNuevo : modo);
            EXPECT_EQ(e.panel.display(10), e.panel.display(2));
            // The options follow the panel: the next QSO goes on the rig's band.
            EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), QLatin1String(c.banda));
            EXPECT_EQ(e.avisos.pitidos, 1);
            EXPECT_EQ(e.motor.EstadoTecladoCat, 0);
        }
}

// Between two actions the panel is saved again: a refusal of the second
// puts back what the first left, once the rig took it.
TEST(Rechazos, CadaAccionEmpiezaDondeAcaboLaAnterior)
{
    Equipo e(Marca::Icom);
    e.pulsa({1, 4, 3, 0, 0, 11});   // 14.300.000, taken
    respondeHastaRechazar(e, QStringLiteral("NADA"));
    ASSERT_EQ(e.panel.display(0), QStringLiteral("14.300.000"));
    ASSERT_TRUE(e.motor.ListaComandosCat.isEmpty());
    e.pulsa({2, 1, 3, 0, 0, 11});   // 21.300.000, refused
    respondeHastaRechazar(e, QStringLiteral("SET_VFO"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.300.000"));
    EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), QStringLiteral("14"));
}
