// YAESU on the fake port with the shipped rows: the three encoders, the
// per-model sending rules, every information decoder and the FT-767GX cycle.

#include "rig/tests/EntornoCat.h"

#include "rig/BaseCat.h"
#include "rig/Conversiones.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

using pruebas::EntornoCat;

namespace {

struct Yaesu : EntornoCat {
    explicit Yaesu(const char *modelo)
    {
        eligeEquipo(QStringLiteral("YAESU"), QString::fromLatin1(modelo));
        conecta();
        motor.ListaComandosCat.clear();
        motor.BorraDisplayCat(ventana);
        motor.CatRespondiendo = true;
        panel.display(0) = panel.display(6) = QStringLiteral("14.250.000");
        panel.display(1) = QStringLiteral("07.050.000");
        panel.display(2) = panel.display(10) = QStringLiteral("USB");
        panel.display(7) = panel.display(11) = QStringLiteral("VFO A");
    }
    void envia(const QStringList &cola)
    {
        motor.ListaComandosCat = cola;
        motor.EnviaComandoCat(ventana);
    }
    QString patron(const QString &cmd) const
    {
        return rig::leeComando(sesion.rutas.cat(), motor.IdEquipoCat, cmd)->CmdRx;
    }
    // The reply the shipped pattern of `cmd` describes, its marks filled in
    // order with `campos`, every other wildcard "0".
    QByteArray respuesta(const QString &cmd, const QStringList &campos) const
    {
        QString p = patron(cmd);
        int desde = 0;
        for (const QString &c : campos) {
            const QString marca = c.size() == 2 ? QStringLiteral("##") : QString(c.size(), QLatin1Char('?'));
            const int i = p.indexOf(marca, desde);
            EXPECT_GE(i, 0) << cmd.toStdString() << " " << c.toStdString();
            p.replace(i, marca.size(), c);
            desde = i + marca.size();
        }
        p.replace(QLatin1Char('?'), QLatin1Char('0')).replace(QLatin1Char('#'), QLatin1Char('0'));
        QByteArray b;
        rig::HexadecimalATexto(p, b);
        return b;
    }
    void responde(const QString &cmd, const QStringList &campos)
    {
        motor.ListaComandosCat = QStringList{cmd};
        motor.ProcesaRespuestaYaesu(ventana, respuesta(cmd, campos));
    }
};

} // namespace

TEST(Yaesu, CodificadoresDeFrecuencia)
{
    struct Caso { const char *modelo, *mostrada, *enviado; };
    const Caso casos[] = {
        {"FT-990", "14.250.000", "005042010A"},   {"FT-857", "14.250.000", "0142500001"},
        {"FT-2000", "14.250.000", "FA14250000;"}, {"FT-990", "07.050.000", "005070000A"},
        {"FT-817", "07.050.000", "0070500001"},   {"FT-450", "07.050.000", "FA07050000;"},
        {"FT-990", "144.300.000", "000043140A"},  {"FT-2000", "144.300.000", nullptr},
        {"FT-990", "1296.000.000", nullptr},      {"FT-817", "1296.000.000", nullptr},
        {"FT-767GX", "14.250.000", "0050420108"},  {"FT-1000MP MARK V", "1;TX;", nullptr},
    };
    for (const Caso &c : casos) {
        Yaesu e(c.modelo);
        e.panel.display(0) = QString::fromLatin1(c.mostrada);
        e.envia(QStringList{"SET_VFOA"});
        const bool texto = QByteArray(c.modelo).startsWith("FT-2000") || QByteArray(c.modelo).startsWith("FT-450");
        if (!c.enviado) {
            EXPECT_TRUE(e.puerto->escritos.isEmpty()) << c.modelo << " " << c.mostrada;
            EXPECT_EQ(e.motor.EstadoCat, 2);
        } else {
            ASSERT_EQ(e.puerto->escritos.size(), 1) << c.modelo << " " << c.mostrada;
            EXPECT_EQ(texto ? e.escritosTexto().first() : e.escritosHex().first(), QString::fromLatin1(c.enviado))
                << c.modelo << " " << c.mostrada;
        }
    }
}

TEST(Yaesu, ReglasDeEnvioPorModelo)
{
    {
        Yaesu e("FT-2000");
        e.envia(QStringList{"SET_CW"});
        EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("MD03;"));
        e.panel.display(7) = QStringLiteral("VFO B");
        e.envia(QStringList{"SET_CW"});
        EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("MD13;"));
    }
    {
        Yaesu e("FT-450");
        e.panel.display(7) = QStringLiteral("VFO B");
        e.envia(QStringList{"SET_CW"});
        EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("MD03;"));
    }
    {
        Yaesu e("FT-1000MP MARK V");
        e.envia(QStringList{"SEL_VFOB"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000105"));
        e.envia(QStringList{"SEL_VFOB"});   // already on B: no frequency moves
        EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    }
    {
        Yaesu e("FT-920");
        e.panel.display(7) = QStringLiteral("VFO B");
        e.envia(QStringList{"SEL_VFOA"});
        EXPECT_TRUE(e.puerto->escritos.isEmpty());
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
        EXPECT_EQ(e.motor.TimerPolling().interval(), 200);
        e.tick();
        EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
    }
    {
        // The FT-1000 reads its two VFO records, 32 bytes, never the whole
        // 1636-byte block; its control type is the length of every reply.
        Yaesu e("FT-1000");
        e.envia(QStringList{"GET_INFO"});
        EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000310"));
        EXPECT_EQ(e.motor.LongitudRespuestaCat, 32);
        EXPECT_EQ(e.motor.EstadoCat, 3);
        EXPECT_EQ(e.motor.TimerPolling().interval(), 1000);
    }
    {
        Yaesu e("FT-890");   // CmdRx of 36 digits: 18 bytes
        e.envia(QStringList{"GET_INFO"});
        EXPECT_EQ(e.motor.LongitudRespuestaCat, 18);
        // An odd pattern: an exact half goes to the even neighbour.
        for (const auto &[patron, bytes] : {std::pair{"00000000000", 6}, {"000000000", 4}}) {
            db::Database(db::Database::open(e.sesion.rutas.cat()))
                .execute(QStringLiteral("UPDATE \"Comandos\" SET \"CmdRx\" = ? WHERE \"IdEquipo\" = 32 AND \"Cmd\" = 'GET_INFO'"),
                         {QString::fromLatin1(patron)});
            e.envia(QStringList{"GET_INFO"});
            EXPECT_EQ(e.motor.LongitudRespuestaCat, bytes) << patron;
        }
    }
}

TEST(Yaesu, DecodificadoresDeInformacion)
{
    {
        Yaesu e("FT-1000MP MARK V");
        e.responde(QStringLiteral("GET_INFO"), {"015BE680", "01", "00AC1E80", "00"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
        EXPECT_EQ(e.opciones.banda, 4);
        EXPECT_EQ(e.opciones.modo, 4);
        e.responde(QStringLiteral("GET_INFO"), {"015BE68F", "01", "00AC1E80", "00"});   // eighth digit unused
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
    }
    {
        Yaesu e("FT-990");
        e.responde(QStringLiteral("GET_INFO"), {"15BE68", "02", "0AC1E8", "00"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
        e.panel.display(7) = QStringLiteral("VFO B");
        e.responde(QStringLiteral("GET_INFO"), {"15BE68", "02", "0AC1E8", "00"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("LSB"));
        e.responde(QStringLiteral("GET_STATUS"), {"02"});
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
        e.responde(QStringLiteral("GET_STATUS"), {"00"});
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    }
    {
        Yaesu e("FT-100");
        e.responde(QStringLiteral("GET_INFO"), {"00ADF340", "01", "00ADF340", "00"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
    }
    {
        Yaesu e("FT-920");
        e.responde(QStringLiteral("GET_INFO"), {"00D97010", "41", "006B9310", "07"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("CW-R"));   // 0x41: code 03
        e.panel.display(7) = QStringLiteral("VFO B");
        e.responde(QStringLiteral("GET_INFO"), {"00D97010", "41", "006B9310", "07"});
        EXPECT_EQ(e.panel.display(2), QStringLiteral("07"));   // 0x07: the code unchanged, not in the table
    }
    {
        Yaesu e("FT-757GXII");
        e.responde(QStringLiteral("GET_INFO"), {"00504201", "01", "00504201", "00", "00301402"});
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("21.430.000"));
        e.responde(QStringLiteral("GET_INFO"), {"00301402", "01", "00504201", "00", "00301402"});
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(e.panel.display(0), QStringLiteral("21.430.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("14.250.000"));
    }
    {
        Yaesu e("FT-817");
        e.panel.display(0) = QStringLiteral("07.000.000");
        e.panel.display(1) = QStringLiteral("14.250.000");
        e.responde(QStringLiteral("GET_INFO"), {"01425000", "02"});
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.000.000"));
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
        e.responde(QStringLiteral("GET_INFO"), {"0142A000", "02"});   // not BCD: not a number, nothing written
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_TRUE(e.motor.CatConectado);
    }
}

// Every answer of two VFO records gives VFO A's first and VFO B's second,
// whichever VFO is in use: the panel shows the record of the VFO its label
// names (the one the VFO key chose), with its frequency, its mode and its
// band, poll after poll. VFO A on 14.250 MHz in USB, VFO B on 7.050 MHz in LSB.
TEST(Yaesu, LosDosRegistrosVanEnOrdenFijo)
{
    struct Caso {
        const char *modelo;
        QStringList campos;   // A's frequency and mode, then B's, as the model encodes them
    };
    const Caso casos[] = {
        {"FT-1000MP MARK V", {"015BE680", "01", "00AC1E80", "00"}},
        {"FT-1000 MP", {"015BE680", "01", "00AC1E80", "00"}},
        {"FT-100", {"00ADF340", "01", "00560F40", "00"}},
        {"FT-990", {"15BE68", "01", "0AC1E8", "00"}},
        {"FT-1000", {"15BE68", "01", "0AC1E8", "00"}},
        {"FT-890", {"15BE68", "01", "0AC1E8", "00"}},
        {"FT-920", {"00D97010", "40", "006B9310", "00"}},
    };
    for (const Caso &c : casos)
        for (const char *vfo : {"VFO A", "VFO B"}) {
            SCOPED_TRACE(testing::Message() << c.modelo << " en " << vfo);
            Yaesu e(c.modelo);
            e.panel.ponDisplay(7, QString::fromLatin1(vfo));
            const bool a = e.panel.display(7) == QLatin1String("VFO A");
            for (int sondeo = 0; sondeo < 2; ++sondeo) {
                e.responde(QStringLiteral("GET_INFO"), c.campos);
                EXPECT_EQ(e.panel.display(7), QString::fromLatin1(vfo));
                EXPECT_EQ(e.panel.display(11), QString::fromLatin1(vfo));
                EXPECT_EQ(e.panel.display(0), a ? QStringLiteral("14.250.000") : QStringLiteral("07.050.000"));
                EXPECT_EQ(e.panel.display(6), e.panel.display(0));
                EXPECT_EQ(e.panel.display(1), a ? QStringLiteral("07.050.000") : QStringLiteral("14.250.000"));
                EXPECT_EQ(e.panel.display(2), a ? QStringLiteral("USB") : QStringLiteral("LSB"));
                EXPECT_EQ(e.panel.display(10), e.panel.display(2));
                EXPECT_EQ(e.opciones.bandas.value(e.opciones.banda), a ? QStringLiteral("14") : QStringLiteral("7"));
            }
        }
}

// The FT-920's VFO-A and VFO-B records as a real rig sent them, on 75 m and
// 40 m: the frequency is a binary count of hertz, most significant byte
// first (in tens of hertz it would read 39.22 and 72.1 MHz, beyond the rig).
TEST(Yaesu, Ft920RegistrosDeVfoDeUnEquipoReal)
{
    Yaesu e("FT-920");
    e.envia(QStringList{"GET_INFO"});
    ASSERT_EQ(e.escritosHex().last(), QStringLiteral("0000000310"));
    EXPECT_EQ(e.motor.LongitudRespuestaCat, 28);
    e.recibeHex(QStringLiteral("09003BD850000000001000000000" "0B"));   // the rig's pause: the record is not yet whole
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
    e.recibeHex(QStringLiteral("006E0410000000000000000000"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("03.922.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("03.922.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("07.210.000"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("LSB"));
    EXPECT_EQ(e.opciones.banda, 1);

    // RTTY-R goes out as DATA-USB: 09 would be DATA-LSB again.
    e.envia(QStringList{"SET_RTTY-R"});
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000A0C"));
}

// A reply that did not come whole in time is given up with the bytes it left:
// the restart empties the receive buffer, so its pieces are never joined to
// the next reply and decoded as one frame.
TEST(Yaesu, LosRestosDeUnaRespuestaCortadaNoSeDecodifican)
{
    Yaesu e("FT-1000");
    e.envia(QStringList{"GET_INFO"});
    const QByteArray tarde = e.respuesta("GET_INFO", {"200B20", "01", "0AC1E8", "01"});   // 21.000.000
    e.recibe(tarde.left(20));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));   // nothing cut yet
    e.tick();   // no whole reply within the second: start over
    EXPECT_TRUE(e.motor.BufferRecepcionCat.isEmpty());
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000310"));
    EXPECT_EQ(e.motor.EstadoCat, 3);
    e.recibe(e.respuesta("GET_INFO", {"0591C8", "00", "0AC1E8", "01"}));   // 3.650.000 LSB
    EXPECT_EQ(e.panel.display(9), QStringLiteral("FT-1000"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("03.650.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("LSB"));
    EXPECT_TRUE(e.motor.BufferRecepcionCat.isEmpty());
    EXPECT_EQ(e.opciones.banda, 1) << "the 3.5 MHz option";
}

TEST(Yaesu, RespuestasDeTexto)
{
    Yaesu e("FT-2000");
    e.motor.ListaComandosCat = QStringList{"VFO_INFO"};
    e.recibe("VS1;");
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    e.motor.ListaComandosCat = QStringList{"VFO_INFO"};
    e.recibe("VS0;");
    EXPECT_EQ(e.panel.display(11), QStringLiteral("VFO A"));
    e.motor.ListaComandosCat = QStringList{"VFO_INFO"};
    e.recibe("VSX;");   // not a digit: the panel stays
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));
    e.motor.ListaComandosCat = QStringList{"GET_VFOA"};
    e.recibe("IF00121300000+000000300000;");
    EXPECT_EQ(e.panel.display(0), QStringLiteral("21.300.000"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    EXPECT_EQ(e.panel.display(10), QStringLiteral("CW"));
    e.motor.ListaComandosCat = QStringList{"GET_VFOB"};
    e.recibe("FB07050000;");
    EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
    // Only the GET_INFO answer selects the band and mode options.
    EXPECT_EQ(e.opciones.banda, -1);
    EXPECT_EQ(e.opciones.modo, -1);
}

// A reply no decoder can take apart closes and opens the link again; the
// fresh queue's first command must survive the handler.
TEST(Yaesu, RecuperacionDejaIntactaLaColaNueva)
{
    Yaesu e("FT-817");
    e.motor.ListaComandosCat = QStringList{"GET_INFO"};
    e.motor.ProcesaRespuestaYaesu(e.ventana, QByteArray("\x01\x42", 2));
    EXPECT_TRUE(e.motor.CatConectado);
    EXPECT_EQ(e.panel.display(9), QStringLiteral("Conectando"));
    EXPECT_EQ(e.motor.ListaComandosCat.value(0), QStringLiteral("CAT_ON"));
    EXPECT_EQ(e.motor.ListaComandosCat.size(), 6);
    EXPECT_EQ(e.motor.EstadoCat, 4);
    EXPECT_EQ(e.motor.TimerPolling().interval(), 300);
    EXPECT_TRUE(e.avisos.avisos.empty());
}

TEST(Yaesu, ComprobacionDeRechazo)
{
    Yaesu e("FT-990");
    db::Database(db::Database::open(e.sesion.rutas.cat()))
        .execute(QStringLiteral("UPDATE \"Comandos\" SET \"CmdRx\" = '00' WHERE \"IdEquipo\" = 29 AND \"Cmd\" = 'SET_VFOA'"));
    e.envia(QStringList{"SET_VFOA"});
    e.panel.display(0) = QStringLiteral("14.300.000");
    e.recibe(QByteArray("\x00", 1));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.300.000"));
    EXPECT_EQ(e.avisos.pitidos, 0);
    e.panel.display(0) = QStringLiteral("14.250.000");
    e.envia(QStringList{"SET_VFOA"});
    e.panel.display(0) = QStringLiteral("14.300.000");
    e.recibe(QByteArray("\x01", 1));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
    EXPECT_EQ(e.panel.display(6), QStringLiteral("14.250.000"));
    EXPECT_EQ(e.avisos.pitidos, 1);
    // A frame while the queue is empty is dropped; polling goes on.
    e.motor.ListaComandosCat.clear();
    e.recibe(QByteArray("\x01", 1));
    EXPECT_TRUE(e.motor.TimerPolling().isActive());
}

TEST(Yaesu, CicloDelFt767)
{
    Yaesu e("FT-767GX");
    e.motor.EstadoCat = 1;
    e.tick();   // the poll: CAT_ON ACK GET_STATUS ACK CAT_OFF ACK
    ASSERT_EQ(e.escritosHex().last(), QStringLiteral("0000000000"));
    EXPECT_EQ(e.motor.LongitudRespuestaCat, 5);
    EXPECT_EQ(e.motor.EstadoCat, 3);
    EXPECT_TRUE(e.motor.EsperaCatOnFt767);
    e.recibeHex(QStringLiteral("0000000000"));   // right echo: ACK at once
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("000000000B"));
    EXPECT_EQ(e.motor.LongitudRespuestaCat, 86);

    // The status after CAT_ON is skipped.
    QString estado(172, QLatin1Char('0'));
    auto bloque = [](const char *fa, const char *fb, const char *modo, const char *banderas) {
        QString r = QLatin1String(banderas) + QString(10, QLatin1Char('0')) + QLatin1String(modo)
            + QString(14, QLatin1Char('0')) + QLatin1String(fa) + QStringLiteral("0000") + QLatin1String(fb);
        // Reversed order of arrival: build the block as read, then reverse the bytes.
        r = r.leftJustified(172, QLatin1Char('0'));
        QString enviado;
        for (int i = r.size() - 2; i >= 0; i -= 2)
            enviado += r.mid(i, 2);
        return enviado;
    };
    Q_UNUSED(estado);
    e.recibeHex(bloque("02143000", "00705000", "01", "10"));
    EXPECT_FALSE(e.motor.EsperaCatOnFt767);
    EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));   // not decoded
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000001"));   // GET_STATUS
    e.recibeHex(QStringLiteral("0000000001"));
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("000000000B"));
    e.recibeHex(bloque("01425000", "00705000", "02", "10"));
    EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(e.panel.display(0), QStringLiteral("07.050.000"));
    EXPECT_EQ(e.panel.display(1), QStringLiteral("14.250.000"));
    EXPECT_EQ(e.panel.display(2), QStringLiteral("CW"));
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000100"));   // CAT_OFF
    e.recibeHex(QStringLiteral("0000000100"));
    EXPECT_EQ(e.motor.LongitudRespuestaCat, 5);
    e.recibeHex(QStringLiteral("0000000000"));   // five bytes after ACK: accepted, nothing decoded
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
    EXPECT_EQ(e.motor.EstadoCat, 1);

    // A wrong echo: the command goes and the rig is left to time out.
    e.tick();
    e.recibeHex(QStringLiteral("0000000077"));
    EXPECT_EQ(e.motor.EstadoCat, 3);
    EXPECT_EQ(e.motor.ListaComandosCat.value(0), QStringLiteral("ACK"));
    EXPECT_EQ(e.escritosHex().last(), QStringLiteral("0000000000"));
}
