// KENWOOD on the fake port with the shipped TS-480 rows.

#include "rig/tests/EntornoCat.h"

#include <gtest/gtest.h>

using pruebas::EntornoCat;

namespace {

struct Kenwood : EntornoCat {
    Kenwood()
    {
        eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"));
        conecta();
        motor.ListaComandosCat.clear();
        motor.BorraDisplayCat(ventana);
        motor.CatRespondiendo = true;
        panel.display(0) = panel.display(6) = QStringLiteral("14.200.000");
        panel.display(1) = QStringLiteral("07.050.000");
        panel.display(2) = panel.display(10) = QStringLiteral("USB");
        panel.display(7) = panel.display(11) = QStringLiteral("VFO A");
    }
    void envia(const QStringList &cola)
    {
        motor.ListaComandosCat = cola;
        motor.EnviaComandoCat(ventana);
    }
    // An IF answer: eleven frequency digits, mode digit, VFO digit.
    static QByteArray info(const char *frecuencia, char modo, char vfo)
    {
        QByteArray r = QByteArray("IF") + frecuencia + "00000+0000000000" + modo + vfo + "000000;";
        return r;
    }
};

} // namespace

TEST(Kenwood, FrecuenciaEnviada)
{
    const std::pair<const char *, const char *> casos[] = {
        {"14.200.000", "FA00014200000;"}, {"07.050.000", "FA00007050000;"}, {"1;TX;", nullptr}, {"", nullptr}};
    for (const auto &[f, enviado] : casos) {
        Kenwood e;
        e.panel.display(0) = QString::fromLatin1(f);
        e.envia(QStringList{"SET_VFOA"});
        EXPECT_EQ(e.motor.EstadoCat, 2);
        EXPECT_EQ(e.motor.TimerPolling().interval(), 200);
        if (enviado)
            EXPECT_EQ(e.escritosTexto(), QStringList{QString::fromLatin1(enviado)}) << f;
        else
            EXPECT_TRUE(e.puerto->escritos.isEmpty()) << f;   // never "FA0001;TX;000;", a transmit
    }
}

TEST(Kenwood, LecturasDeVfo)
{
    Kenwood e;
    e.envia(QStringList{"GET_QRGA"});
    EXPECT_EQ(e.motor.EstadoCat, 3);
    EXPECT_EQ(e.motor.TimerPolling().interval(), 5000);
    e.recibe("FA00021300000;");
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("21.300.000"));
    e.envia(QStringList{"GET_QRGB"});
    e.recibe("FB00014200000;");
    EXPECT_EQ(e.panel.display(1), QStringLiteral("14.200.000"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    e.envia(QStringList{"GET_QRGA"});
    e.recibe("FA0002130X000;");   // not a digit: nothing changes
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    e.envia(QStringList{"GET_QRGA"});
    e.recibe("FA10368000000;");   // 10 GHz and more: the leading digit is dropped
    EXPECT_EQ(e.panel.display(0), QStringLiteral("368.000.000"));
    // The VFO reads of the start-up move the panel only; the information
    // answer that follows them chooses the options.
    EXPECT_EQ(e.opciones.banda, -1);
    EXPECT_EQ(e.opciones.modo, -1);
}

TEST(Kenwood, Informacion)
{
    Kenwood e;
    e.envia(QStringList{"GET_INFO"});
    e.recibe(Kenwood::info("00021300000", '3', '1'));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("14.200.000"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    // VFO 2 leaves the label; a mode digit not in the table leaves the mode.
    e.envia(QStringList{"GET_INFO"});
    e.recibe(Kenwood::info("00021310000", '8', '2'));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.310.000"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    // An error answer changes nothing and the head goes all the same.
    e.envia(QStringList{"GET_INFO", "GET_QRGA"});
    e.recibe("?;");
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.310.000"));
    EXPECT_EQ(e.motor.ListaComandosCat, QStringList{"GET_QRGA"});
    // A cut answer: the frequency field holds no ten digits, nothing shows.
    e.envia(QStringList{"GET_INFO"});
    e.recibe("IF000143;");
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.310.000"));
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
    // The window logs on the rig's band and mode, as with the other makes.
    EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), QStringLiteral("21"));
    EXPECT_EQ(e.opciones.modos.value(e.opciones.modo), QStringLiteral("CW"));
}

TEST(Kenwood, RechazosDeModoYVfo)
{
    Kenwood e;
    e.envia(QStringList{"SET_LSB"});
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("MD1;"));
    e.panel.display(2) = QStringLiteral("LSB");
    e.recibe("E;");
    EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
    EXPECT_EQ(e.avisos.pitidos, 1);
    e.panel.display(2) = QStringLiteral("CW");
    e.envia(QStringList{"SET_USB"});
    e.panel.display(2) = QStringLiteral("USB");
    e.recibe("O;");
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));   // put back without a beep
    EXPECT_EQ(e.avisos.pitidos, 1);

    e.panel.display(7) = e.panel.display(11) = QStringLiteral("VFO B");
    e.envia(QStringList{"SEL_VFOA"});
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("FR0;FT0;"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    e.recibe("?;");
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.avisos.pitidos, 2);

    // No answer within the pause: the swap stays and the next tick drops it.
    e.envia(QStringList{"SEL_VFOA"});
    e.tick();
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());

    // While a set-frequency command is pending, an error answer refuses it
    // like any other command; any other answer is not examined and the next
    // tick drops the command.
    e.envia(QStringList{"SET_VFOA"});
    e.panel.ponDisplay(0, QStringLiteral("14.999.000"));
    e.recibe("?;");
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
    EXPECT_EQ(e.avisos.pitidos, 3);
    e.envia(QStringList{"SET_VFOA"});
    e.recibe("FA00014200000;");
    EXPECT_EQ(e.motor.ListaComandosCat, QStringList{"SET_VFOA"});
    EXPECT_TRUE(e.motor.TimerPolling().isActive());
}

// Right after connecting the VFO display is empty: the first answer names
// the VFO in use without moving a frequency to the other display.
TEST(Kenwood, PrimeraRespuestaNombraElVfo)
{
    for (const char vfo : {'0', '1'}) {
        Kenwood e;
        e.panel.ponDisplay(7, QString());
        e.envia(QStringList{"GET_INFO"});
        e.recibe(Kenwood::info("00021300000", '2', vfo));
        EXPECT_EQ(e.panel.display(7), vfo == '0' ? QStringLiteral("VFO A") : QStringLiteral("VFO B"));
        EXPECT_EQ(e.panel.display(11), e.panel.display(7));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
    }
}
