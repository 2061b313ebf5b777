// The link, the queue and its polling states, framing and the trace, on the
// fake port with the shipped rig rows.

#include "rig/tests/EntornoCat.h"

#include "rig/BaseCat.h"

#include "platform/db/Database.h"

#include <QFile>

#include <gtest/gtest.h>

using pruebas::EntornoCat;
using rig::ColorRotulo;
using rig::PanelCat;

TEST(EnlaceCat, SinCatNoTocaPuertoYCargaLasMemorias)
{
    // Each row lacks one thing a link needs: a real make, a port number, or the make altogether.
    // The result must be the same for the three, with no port even asked for.
    for (const auto &[marca, modelo, puerto] : {std::tuple{"Sin CAT", "", 1}, {"ICOM", "IC-7000", 0}, {"", "IC-7000", 1}}) {
        EntornoCat e;
        rig::CreaCamposMemoriasCat(e.sesion.rutas.cat());
        e.eligeEquipo(QString::fromLatin1(marca), QString::fromLatin1(modelo), puerto);
        // Only slot 3 gets a stored value. Slot 5 is set in the motor's memory alone, so
        // connecting has to overwrite the one and leave the other.
        db::Database(db::Database::open(e.sesion.rutas.cat()))
            .execute(QStringLiteral("UPDATE \"Control\" SET \"MemCat3\" = '14195.000'"));
        e.motor.MemoriasCat[5] = QStringLiteral("7050.000");
        e.conecta();
        EXPECT_TRUE(e.puertosPedidos.isEmpty());
        EXPECT_EQ(e.panel.MenuVisible, 1);
        EXPECT_TRUE(e.panel.FrameMenuVisible[1]);
        EXPECT_FALSE(e.motor.CatConectado);
        EXPECT_EQ(e.motor.MarcaCat, QString::fromLatin1(marca));
        EXPECT_EQ(e.motor.MemoriasCat[3], QStringLiteral("14195.000"));
        EXPECT_EQ(e.motor.MemoriasCat[5], QStringLiteral("7050.000"));   // empty column: kept
        EXPECT_TRUE(e.avisos.avisos.empty());
    }
}

TEST(EnlaceCat, PuertoQueNoAbreDaElMensajeYElAspectoDesconectado)
{
    EntornoCat e;
    e.eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7000"), 3);
    // The refusal has to be in place before the connection, which is when the port is opened.
    e.falloPuerto = QStringLiteral("No such file or directory");
    e.conecta();
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("Error en la conexion del CAT"));
    EXPECT_EQ(e.avisos.avisos[0].icono, ui::Icono::Error);
    EXPECT_EQ(e.avisos.avisos[0].texto,
              QStringLiteral("El puerto COM3 no existe o no está disponible, Cierre el puerto COM en el pograma que lo está "
                             "utilizando o seleccione otro puerto.\r\nLa conexión CAT no ha podido realizarse."));
    EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("Conectar"));
    EXPECT_EQ(e.panel.CatBoton[20].color, ColorRotulo::Azul);
    EXPECT_FALSE(e.motor.CatConectado);
    // Menu 2 here, against menu 1 when no rig or port is set up: a failed opening still shows the
    // rig's panel, with its button back at "Conectar".
    EXPECT_EQ(e.panel.MenuVisible, 2);
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
}

// What nothing handled before: a missing file, Control row or rig row gives
// a message and the disconnected look.
TEST(EnlaceCat, SinBaseSinControlOSinEquipoDaUnMensaje)
{
    struct Caso { const char *sql; const char *texto; };
    // A null statement stands for deleting the file itself. The others break one stage further
    // each time: the Control row, the rig it names, the table the rig is read from.
    const Caso casos[] = {
        {nullptr, "No se encuentra la base de datos de equipos KzCat.Mdb"},
        {"DELETE FROM \"Control\"", "El fichero KzCat.Mdb está dañado: su tabla Control no tiene ninguna fila"},
        {"UPDATE \"Control\" SET \"ModeloActual\" = 'IC-9999'", "El equipo ICOM IC-9999 no está en la base de datos"},
        {"DROP TABLE \"Equipos\"", "No se pueden leer los datos del equipo IC-7000"},
    };
    for (const Caso &c : casos) {
        // A new environment for each case, because the damage done to the database would carry
        // over to the next one.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7000"));
        if (c.sql)
            db::Database(db::Database::open(e.sesion.rutas.cat())).execute(QString::fromLatin1(c.sql));
        else
            QFile::remove(e.sesion.rutas.cat());
        e.conecta();
        ASSERT_EQ(e.avisos.avisos.size(), 1u) << c.texto;
        // Only the start of the message is compared, so a case may be followed by further detail
        // without failing here.
        EXPECT_TRUE(e.avisos.avisos[0].texto.startsWith(QString::fromUtf8(c.texto))) << e.avisos.avisos[0].texto.toStdString();
        EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("Conectar"));
        EXPECT_FALSE(e.motor.CatConectado);
        // The database is checked before the port is opened: a failure here must not have asked
        // for any port.
        EXPECT_TRUE(e.puertosPedidos.isEmpty());
    }
}

TEST(EnlaceCat, ConectaAbreElPuertoYPasaAlEstadoCuatro)
{
    EntornoCat e;
    // Port 4, RTS off and DTR on. The two flags differ so that a swap between the lines, or
    // between the two SenalesCat entries, would show.
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"), 4, false, true);
    e.conecta();
    ASSERT_EQ(e.puertosPedidos, QList<int>{4});
    EXPECT_TRUE(e.puerto->abierto());
    EXPECT_EQ(e.puerto->ajustes.baudios, 9600);
    EXPECT_EQ(e.puerto->ajustes.control, serie::Control::RtsCts);
    // Flow control 2 raises RTS although the RTS column is false.
    EXPECT_TRUE(e.puerto->rts);
    EXPECT_TRUE(e.puerto->dtr);
    EXPECT_TRUE(e.motor.SenalesCat[0]);
    EXPECT_TRUE(e.motor.SenalesCat[1]);
    // Connecting only fills the queue and arms the timer; the first command waits for the first
    // tick, 300 ms later.
    EXPECT_EQ(e.motor.EstadoCat, 4);
    EXPECT_TRUE(e.motor.TimerPolling().isActive());
    EXPECT_EQ(e.motor.TimerPolling().interval(), 300);
    // AUTO_INFO_OFF comes first, ahead of the reads, and order matters because the queue is sent
    // from its head.
    EXPECT_EQ(e.motor.ListaComandosCat, QStringList({"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"}));
    EXPECT_EQ(e.panel.display(9), QStringLiteral("Conectando"));
    EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("DesConectar"));
    EXPECT_EQ(e.panel.CatBoton[20].color, ColorRotulo::Rojo);
    EXPECT_FALSE(e.panel.CatBoton[3].habilitado);
    EXPECT_EQ(e.motor.PuertoCat, 4);
    EXPECT_TRUE(e.motor.CatConectado);

    // Disconnecting undoes the state set above: port number back to 0, timer stopped, and button
    // 20 enabled so that the user can connect again.
    e.motor.DesconectaCat(e.ventana);
    EXPECT_FALSE(e.motor.CatConectado);
    EXPECT_EQ(e.motor.PuertoCat, 0);
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
    EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("Conectar"));
    EXPECT_TRUE(e.panel.CatBoton[20].habilitado);
}

// A pty or a cable without modem lines refuses the line changes; the link
// opens all the same.
TEST(EnlaceCat, UnaLineaRechazadaNoImpideLaConexion)
{
    EntornoCat e;
    e.eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7300"), 2, true, true);
    e.conecta();
    // The refusal starts with the link up, so the disconnection already runs against it, before
    // the second connection.
    e.puerto->sinLineas = true;
    e.motor.DesconectaCat(e.ventana);
    e.conecta();
    EXPECT_TRUE(e.motor.CatConectado);
    EXPECT_TRUE(e.avisos.avisos.empty());
}

// Walks the polling states by hand. State 4 sends the head of the queue and goes to 2 after a
// command without reply; state 2 drops that command and sends the next; state 3 waits for a reply,
// and a tick there means it never came; state 1 is the idle pause before the next poll. The
// interval is checked with the state, as the same timer serves as gap (200 ms), reply limit (5000
// ms) and idle pause (1000 ms).
TEST(EnlaceCat, EstadosDelSondeo)
{
    EntornoCat e;
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-2000"));
    e.conecta();
    QTimer &t = e.motor.TimerPolling();

    e.tick();   // state 4: the head goes out, no answer awaited
    EXPECT_EQ(e.escritosTexto(), QStringList{"AI0;"});
    EXPECT_EQ(e.motor.EstadoCat, 2);
    EXPECT_EQ(t.interval(), 200);
    e.tick();   // state 2: dropped, the next is a read
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("FA;"));
    EXPECT_EQ(e.motor.EstadoCat, 3);
    EXPECT_EQ(t.interval(), 5000);
    EXPECT_TRUE(t.isActive());

    // State 3 without an answer: the rig is silent; start over, alternating
    // "Conectando" and the model, the connect button still red.
    e.tick();
    EXPECT_EQ(e.panel.display(9), QStringLiteral("TS-2000"));
    EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("DesConectar"));
    EXPECT_EQ(e.panel.CatBoton[20].color, rig::ColorRotulo::Rojo);
    EXPECT_FALSE(e.panel.CatBoton[0].habilitado);
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("AI0;"));   // the start-up list again, sent at once
    // The second silence falls within these three ticks, and the label swaps back from the model
    // to "Conectando".
    e.tick();
    e.tick();
    e.tick();
    EXPECT_EQ(e.panel.display(9), QStringLiteral("Conectando"));

    // An empty queue: state 1, then the poll.
    e.motor.ListaComandosCat.clear();
    // With nothing queued the call only sets up the idle pause; the poll itself goes out on the
    // tick that follows.
    e.motor.EnviaComandoCat(e.ventana);
    EXPECT_EQ(e.motor.EstadoCat, 1);
    EXPECT_EQ(t.interval(), 1000);
    e.tick();
    EXPECT_EQ(e.escritosTexto().last(), QStringLiteral("IF;"));

    // Any other state stops polling.
    e.motor.EstadoCat = 7;
    e.tick();
    EXPECT_FALSE(t.isActive());
}

// The cable pulled out while a reply is awaited (what a USB adapter does): the
// link ends at once with one message, nothing is queued, cut or sent again
// and the port is let go; the panel is ready to connect once more.
TEST(EnlaceCat, UnPuertoPerdidoTerminaElEnlaceConUnMensaje)
{
    // One rig of each make, since replies are framed differently for each and the loss must end
    // the link the same way in all three.
    for (const auto &[marca, modelo] : {std::pair{"KENWOOD", "TS-2000"}, {"ICOM", "IC-7000"}, {"YAESU", "FT-817"}}) {
        SCOPED_TRACE(modelo);
        EntornoCat e;
        e.eligeEquipo(QString::fromLatin1(marca), QString::fromLatin1(modelo), 4);
        e.conecta();
        e.tick();
        e.tick();
        ASSERT_TRUE(e.motor.TimerPolling().isActive());
        // Without something queued and the timer running, the checks for an empty queue and a
        // stopped timer further down would prove nothing.
        ASSERT_FALSE(e.motor.ListaComandosCat.isEmpty());
        e.motor.BufferRecepcionCat = "FA000142";   // half a reply
        // Kept apart because e.puerto names another port after the reconnection. The lost one is
        // still used below, after the motor has let go of it, so the environment must keep it
        // alive.
        serie::PuertoFalso *perdido = e.puerto;
        // The count before the loss is the mark that later ticks and sends must not pass.
        const qsizetype escritos = perdido->escritos.size();

        perdido->pierde(QStringLiteral("Input/output error"));
        ASSERT_EQ(e.avisos.avisos.size(), 1u);
        EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("Error en la conexion del CAT"));
        EXPECT_EQ(e.avisos.avisos[0].icono, ui::Icono::Error);
        EXPECT_TRUE(e.avisos.avisos[0].texto.startsWith(
            QStringLiteral("Se ha perdido la comunicación con el equipo por el puerto COM4")))
            << e.avisos.avisos[0].texto.toStdString();
        EXPECT_FALSE(e.motor.CatConectado);
        EXPECT_FALSE(e.motor.CatRespondiendo);
        EXPECT_EQ(e.motor.PuertoCat, 0);
        EXPECT_EQ(e.motor.puerto(), nullptr);
        EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
        EXPECT_TRUE(e.motor.BufferRecepcionCat.isEmpty());
        EXPECT_FALSE(e.motor.TimerPolling().isActive());
        EXPECT_EQ(e.panel.CatBoton[20].rotulo, QStringLiteral("Conectar"));
        EXPECT_EQ(e.panel.CatBoton[20].color, ColorRotulo::Azul);

        // Nothing re-arms a write: ticks, sends and arriving bytes find no link.
        e.tick();
        e.motor.EnviaComandoCat(e.ventana);
        // A whole, valid frame, so that only the ended link can be the reason why nothing happens.
        perdido->recibe("FA00014200000;");
        EXPECT_EQ(perdido->escritos.size(), escritos);
        EXPECT_FALSE(e.motor.TimerPolling().isActive());
        EXPECT_EQ(e.avisos.avisos.size(), 1u);

        // The same port back: it connects again.
        e.conecta();
        EXPECT_TRUE(e.motor.CatConectado);
        // The motor must ask for a new port; the lost one is not opened again.
        EXPECT_NE(e.puerto, perdido);
        EXPECT_EQ(e.motor.EstadoCat, 4);
    }
}

TEST(EnlaceCat, NombreSinFilaSeDescartaYPuertoCerradoVaciaLaCola)
{
    EntornoCat e;
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"));
    e.conecta();
    // The first two names have no command for this rig. A single send passes over both and writes
    // the third, so a name without a row neither stops the queue nor costs a tick. GET_INFO stays
    // at the head while its reply is awaited.
    e.motor.ListaComandosCat = QStringList{"GET_NADA", "SET_RTTY-R", "GET_INFO"};
    e.motor.EnviaComandoCat(e.ventana);
    EXPECT_EQ(e.escritosTexto(), QStringList{"IF;"});
    EXPECT_EQ(e.motor.ListaComandosCat, QStringList{"GET_INFO"});

    e.puerto->cierra();
    // On a closed port the whole queue is dropped, not just its head, and the timer stops, so
    // nothing is tried again.
    e.motor.ListaComandosCat = QStringList{"GET_INFO", "GET_QRGA"};
    e.motor.EnviaComandoCat(e.ventana);
    EXPECT_TRUE(e.motor.ListaComandosCat.isEmpty());
    EXPECT_FALSE(e.motor.TimerPolling().isActive());
}

TEST(EnlaceCat, OtraMarcaAbreElPuertoYNoEnviaNada)
{
    EntornoCat e;
    // Adds a rig whose make is none of ICOM, KENWOOD or YAESU. It has a row, so the port opens,
    // but no make's commands or framing apply to it.
    db::Database(db::Database::open(e.sesion.rutas.cat()))
        .execute(QStringLiteral("INSERT INTO \"Equipos\" VALUES (90, 'TEN-TEC', 'Orion', '', '', '0', '', '9600', '8', 'N', '1', '0')"));
    e.eligeEquipo(QStringLiteral("TEN-TEC"), QStringLiteral("Orion"));
    e.conecta();
    EXPECT_TRUE(e.motor.CatConectado);
    EXPECT_EQ(e.panel.display(9), QStringLiteral("Conectando"));
    e.tick();
    e.tick();
    EXPECT_TRUE(e.puerto->escritos.isEmpty());
    e.recibe("FA00014200000;");
    // With no framing for the make, even a complete KENWOOD reply stays uncut in the buffer.
    EXPECT_EQ(e.motor.BufferRecepcionCat, QByteArray("FA00014200000;"));
}

TEST(EnlaceCat, TramasPorMarca)
{
    {
        // KENWOOD: one frame per event; the rest waits for the next.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"));
        e.conecta();
        // The queue is set by hand so that the reads these replies belong to are at its head, in
        // the order the frames arrive.
        e.motor.ListaComandosCat = QStringList{"GET_QRGA", "GET_QRGB"};
        // The first 14 bytes, up to ";", make the frame; the 7 left over are the start of the
        // next, which the 7 bytes of the second event complete.
        e.recibe("FA00014200000;FB00007");
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
        EXPECT_EQ(e.motor.BufferRecepcionCat, QByteArray("FB00007"));
        e.recibe("050000;");
        EXPECT_EQ(e.panel.display(1), QStringLiteral("07.050.000"));
        EXPECT_TRUE(e.motor.BufferRecepcionCat.isEmpty());
    }
    {
        // ICOM: every complete frame of a burst, in order; a cut frame waits.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7000"));
        e.conecta();
        e.motor.ListaComandosCat = QStringList{"GET_QRG", "GET_MODO"};
        // Eleven bytes up to the first FD, then six of a frame without its end. The frequency
        // comes as decimal digit pairs, lowest first: 00 00 20 14 00 read backwards is 0014200000,
        // or 14.200.000.
        e.recibeHex(QStringLiteral("FEFEE070030000201400FDFEFEE0700401"));
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.200.000"));
        EXPECT_EQ(e.motor.BufferRecepcionCat.size(), 6);
        // The missing two bytes: filter 02 and the end mark FD. The mode byte 01, which means USB,
        // was already waiting in the buffer.
        e.recibeHex(QStringLiteral("02FD"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
        EXPECT_TRUE(e.motor.BufferRecepcionCat.isEmpty());
    }
    {
        // YAESU fixed length: nothing until every byte is there.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("YAESU"), QStringLiteral("FT-817"));
        e.conecta();
        e.motor.ListaComandosCat = QStringList{"GET_INFO"};
        // The send must come before the bytes, because it sets how many the reply will have; these
        // frames carry no end mark to look for.
        e.motor.EnviaComandoCat(e.ventana);
        EXPECT_EQ(e.motor.LongitudRespuestaCat, 5);
        // Four bytes of digits in tens of hertz, highest first: 01 42 50 00 is 1425000 tens, or
        // 14.250.000. The fifth byte is the mode.
        for (const char *b : {"\x01", "\x42", "\x50", "\x00"}) {
            // The length is given because the last byte of the table is zero, and without it the
            // array would come out empty.
            e.recibe(QByteArray(b, 1));
            EXPECT_EQ(e.panel.display(0), QString());
        }
        e.recibe(QByteArray("\x01", 1));
        EXPECT_EQ(e.panel.display(0), QStringLiteral("14.250.000"));
        EXPECT_EQ(e.panel.display(2), QStringLiteral("USB"));
    }
    {
        // FT-890 status: the five bytes that end with 08 50.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("YAESU"), QStringLiteral("FT-890"));
        e.conecta();
        e.motor.CatRespondiendo = true;
        e.motor.ListaComandosCat = QStringList{"GET_STATUS"};
        // Five bytes are already here, but they do not end with 08 50, so a plain count would cut
        // the frame in the wrong place.
        e.recibeHex(QStringLiteral("AA40000008"));
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO A"));   // as the connection left it
        // The 50 completes 40 00 00 08 50. The AA in front is discarded with the cut, and the FF
        // behind stays for the next frame.
        e.recibeHex(QStringLiteral("50FF"));
        EXPECT_EQ(e.panel.display(7), QStringLiteral("VFO B"));
        EXPECT_EQ(e.motor.BufferRecepcionCat, QByteArray("\xFF", 1));
    }
    {
        // Noise that never makes a frame stays under 4 KiB.
        EntornoCat e;
        e.eligeEquipo(QStringLiteral("ICOM"), QStringLiteral("IC-7000"));
        e.conecta();
        // There is no FD among these bytes, so no frame can be cut and only the limit can shorten
        // the buffer.
        e.recibe(QByteArray(10000, 'x'));
        EXPECT_EQ(e.motor.BufferRecepcionCat.size(), rig::MotorCat::kBufferMaximo);
    }
}

TEST(EnlaceCat, TrazaSoloConLaTrazaActiva)
{
    EntornoCat e;
    const QString traza = e.sesion.rutas.fichero(QStringLiteral("TestCat.txt"));
    e.eligeEquipo(QStringLiteral("KENWOOD"), QStringLiteral("TS-480"));
    e.conecta();
    // A command and a reply pass while the trace is off; either would have created the file if the
    // flag were not looked at.
    e.tick();
    e.recibe("?;");
    EXPECT_FALSE(QFile::exists(traza));

    // The flag is set before connecting again, so the traced session begins with the line that
    // names the rig.
    e.sesion.TrazaCat = true;
    e.motor.DesconectaCat(e.ventana);
    e.conecta();
    e.tick();
    e.motor.ListaComandosCat = QStringList{"GET_QRGA"};
    e.recibe("FA00014200000;");
    QFile f(traza);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, line ends included: a blank follows "Enviado:" but not "Recibido:",
    // and the data appears twice on each line. The stamp is a fixed text, so the environment's
    // clock has to stand still.
    EXPECT_EQ(f.readAll(), QByteArray("Test equipo TS-480\r\n"
                                      "14-03-2026;09:30:05 Enviado: AI0;,AI0;\r\n"
                                      "14-03-2026;09:30:05 Recibido:FA00014200000;,FA00014200000;\r\n"));
}
