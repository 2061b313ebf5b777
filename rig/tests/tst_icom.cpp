// ICOM CI-V on the fake port with the shipped IC-7000 rows (address 70).

#include "rig/tests/EntornoCat.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using pruebas::EntornoCat;

namespace {

struct Icom : EntornoCat {
    Icom()
    {
        eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7000"));
        conecta();
    }
    // The rig has answered and shows `frecuencia` on VFO A in USB.
    void enMarcha(const QString &frecuencia = QStringLiteral("14.200.000"))
    {
        motor.ListaComandosCat.clear();
        motor.BorraDisplayCat(ventana);
        motor.CatRespondiendo = true;
        panel.display(0) = panel.display(6) = frecuencia;
        panel.display(1) = QStringLiteral("07.050.000");
        panel.display(2) = panel.display(10) = QStringLiteral("USB");
        panel.display(7) = panel.display(11) = QStringLiteral("VFO A");
    }
    void envia(const QStringList &cola)
    {
        motor.ListaComandosCat = cola;
        motor.EnviaComandoCat(ventana);
    }
};

} // namespace

TEST(Icom, ArranqueYPrimeraRespuesta)
{
    Icom e;
    EXPECT_EQ(e.motor.ListaComandosCat,
              QStringList({"GET_LIM_QRG", "SEL_VFOB", "GET_QRG", "GET_MODO", "SEL_VFOA", "GET_QRG", "GET_MODO"}));
    e.tick();
    EXPECT_EQ(e.escritosHex(), QStringList{"FEFE70E002FD"});
    EXPECT_EQ(e.motor.EstadoCat, 3);
    EXPECT_EQ(e.motor.TimerPolling().interval(), 1000);
    // The echo of our frame: dropped before the timer is touched.
    e.motor.TimerPolling().stop();
    e.recibeHex(QStringLiteral("FEFE70E002FD"));
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
    EXPECT_FALSE(e.motor.CatRespondiendo);
    EXPECT_EQ(e.motor.ListaComandosCat.size(), 7);
    // The first frame of the rig, even unsolicited, gives the answering look.
    e.recibeHex(QStringLiteral("FEFE0070010301FD"));
    EXPECT_TRUE(e.motor.CatRespondiendo);
    EXPECT_EQ(e.panel.display(9), QStringLiteral("IC-7000"));
    EXPECT_TRUE(e.panel.CatBoton[5].habilitado);
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    EXPECT_EQ(e.motor.ListaComandosCat.size(), 7);   // an AUTO frame keeps the queue
    // The band-edge answer moves the queue on and changes no display.
    e.recibeHex(QStringLiteral("FEFEE070020000000300002D0000000006FD"));
    EXPECT_EQ(e.motor.ListaComandosCat.first(), QStringLiteral("SEL_VFOB"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("000.000"));
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("FEFE70E00701FD"));
}

TEST(Icom, FrecuenciaEnviadaYLeida)
{
    const std::pair<const char *, const char *> casos[] = {{"14.200.000", "0000201400"}, {"07.050.000", "0000050700"}};
    for (const auto &[f, datos] : casos) {
        Icom e;
        e.enMarcha(QString::fromLatin1(f));
        e.envia(QStringList{"SET_VFOA"});
        EXPECT_EQ(e.escritosHex().last(), QStringLiteral("FEFE70E005%1FD").arg(QLatin1String(datos)));
    }
    Icom e;
    e.enMarcha();
    e.envia(QStringList{"GET_QRG"});
    e.opciones.banda = -1;
    e.recibeHex(QStringLiteral("FEFEE070030000050700FD"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.opciones.banda, 2);
    // A data byte that is not BCD changes nothing.
    e.envia(QStringList{"GET_QRG"});
    e.recibeHex(QStringLiteral("FEFEE0700300000A1400FD"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
}

// A spot's text in the frequency display never reaches the rig.
TEST(Icom, MarcaDeFrecuenciaSoloConDigitos)
{
    Icom e;
    e.enMarcha(QStringLiteral("1;TX;"));
    e.envia(QStringList{"SET_VFOA"});
    EXPECT_TRUE(e.puerto->escritos.isEmpty());
    EXPECT_EQ(e.motor.EstadoCat, 2);
    EXPECT_EQ(e.motor.TimerPolling().interval(), 200);
    e.tick();
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
}

TEST(Icom, CambioDeDialYDeVfoDelEquipo)
{
    Icom e;
    e.enMarcha();
    e.motor.ListaComandosCat = QStringList{"GET_MODO"};
    e.recibeHex(QStringLiteral("FEFE0070000000102100FD"));   // 21.100.000 from the dial
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.100.000"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(e.opciones.banda, 6);
    EXPECT_EQ(e.motor.ListaComandosCat, QStringList{"GET_MODO"});
    // The other VFO's frequency: the rig switched VFO.
    e.recibeHex(QStringLiteral("FEFE0070000000050700FD"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("21.100.000"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(11), QStringLiteral("VFO B"));
}

TEST(Icom, ModoLeidoYCodigoDesconocido)
{
    Icom e;
    e.enMarcha();
    e.envia(QStringList{"GET_MODO"});
    e.recibeHex(QStringLiteral("FEFEE070040001FD"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("LSB"));
    EXPECT_EQ(e.opciones.modo, 4);
    e.opciones.modo = -1;
    e.envia(QStringList{"GET_MODO"});
    e.recibeHex(QStringLiteral("FEFEE070041701FD"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("LSB"));
    EXPECT_EQ(e.opciones.modo, 4);   // still selected from the display
}

TEST(Icom, RechazosDeshechosConPitido)
{
    Icom e;
    e.enMarcha();
    // Mode refused: back to the saved mode, beep.
    e.envia(QStringList{"SET_CW"});
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("FEFE70E00603FD"));
    e.panel.display(2) = QStringLiteral("CW");
    e.recibeHex(QStringLiteral("FEFEE070FAFD"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
    EXPECT_EQ(e.avisos.pitidos, 1);
    // Accepted: nothing put back.
    e.envia(QStringList{"SET_CW"});
    e.panel.display(2) = QStringLiteral("CW");
    e.recibeHex(QStringLiteral("FEFEE070FBFD"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    EXPECT_EQ(e.avisos.pitidos, 1);

    // VFO selection: the panel swaps at once and goes back without an OK.
    e.enMarcha();
    e.panel.display(7) = e.panel.display(11) = QStringLiteral("VFO B");
    e.envia(QStringList{"SEL_VFOA"});
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("14.200.000"));
    e.recibeHex(QStringLiteral("FEFEE070FAFD"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.avisos.pitidos, 2);

    // Frequency refused: back to what was shown before typing.
    e.enMarcha(QStringLiteral("14.250.000"));
    e.envia(QStringList{"SET_VFOA"});
    e.panel.display(0) = QStringLiteral("14.999.000");
    e.recibeHex(QStringLiteral("FEFEE070FAFD"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
    EXPECT_EQ(e.avisos.pitidos, 3);
}

// The verdict comes from the head's row, the identity from the first row
// whose pattern matches: a late frequency answer removes whatever is pending.
TEST(Icom, VeredictoDeLaCabezaIdentidadDeLaPrimeraFila)
{
    Icom e;
    e.enMarcha();
    e.motor.ListaComandosCat = QStringList{"SET_USB", "GET_MODO"};
    e.recibeHex(QStringLiteral("FEFEE070030000211400FD"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.210.000"));
    EXPECT_EQ(e.motor.ListaComandosCat.value(0), QStringLiteral("GET_MODO"));
    // A frame matching no row with nothing pending is dropped.
    e.motor.ListaComandosCat.clear();
    e.recibeHex(QStringLiteral("FEFEE07019FD"));
    EXPECT_TRUE(e.motor.TimerPolling().isActive());
}

TEST(Icom, FilaSinTramaNoEnviaYSeDescarta)
{
    Icom e;
    e.enMarcha();
    db::Database(db::Database::open(e.sesion.rutas.cat()))
        .execute(QStringLiteral("UPDATE \"Comandos\" SET \"CmdTx\" = '' WHERE \"IdEquipo\" = 1 AND \"Cmd\" = 'GET_QRG'"));
    e.envia(QStringList{"GET_QRG", "GET_MODO"});
    EXPECT_TRUE(e.puerto->escritos.isEmpty());
    EXPECT_EQ(e.motor.EstadoCat, 2);
    e.tick();
    EXPECT_EQ(e.escritosHex(), QStringList{"FEFE70E004FD"});
}
