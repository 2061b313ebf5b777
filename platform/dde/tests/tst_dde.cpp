// The links between programs: a server in a thread of its own and synchronous
// clients in the test's thread, as two programs would see each other.

#include "Comun.h"
#include "ServidorEnHilo.h"

#include "platform/dde/CarpetaEnlaces.h"
#include "platform/dde/Credenciales.h"
#include "platform/dde/EnlaceDde.h"
#include "platform/dde/Protocolo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using dde::EnlaceDde;
using dde::Resultado;
using Llegada = ServidorEnHilo::Llegada;

// GoogleTest finds this by argument-dependent lookup, so it stands in the same namespace as
// ServidorEnHilo; inside the unnamed one below it would be missed and failures would print raw
// bytes.
void PrintTo(const Llegada &l, std::ostream *os)
{
    *os << '{' << l.tema.toStdString() << ", " << l.item.toStdString() << ", \"" << l.texto.toStdString()
        << "\"}";
}

namespace {

// One item starts with its own name as text, the other empty; both are declared, so pokes to them
// are accepted.
const ServidorEnHilo::Temas kTemasKz40{
    {"FKz40", {{"KzItemFrKz40", "KzItemFrKz40"}}},
    {"KzTopic", {{"KzItem", ""}}},
};

// ItemTipoCluster has a text from the start, so a read can be tested with no poke before it.
const ServidorEnHilo::Temas kTemasCluster{
    {"DxTopic", {{"DxItem", ""}, {"ItemTipoCluster", "TELNET"}}},
};

// A Unix socket at the name's path, bound by hand. listening = false leaves the
// file of a program that died; true, a program that never answers.
class SocketCrudo {
public:
    SocketCrudo(const QString &aplicacion, bool escuchando)
    {
        ruta_ = QFile::encodeName(dde::rutaSocket(aplicacion));
        // bind creates the socket file, and closing the descriptor does not remove it: connections
        // to it are then refused. With listen but no accept, the kernel completes the connection
        // and nobody reads from it.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", ruta_.constData());
        // A failed step stops the chain and leaves ok_ false, which the tests check first.
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&dir), sizeof dir) == 0
              && (!escuchando || ::listen(fd_, 8) == 0);
        if (!escuchando) {
            ::close(fd_);
            // Marks the descriptor as closed, so the destructor does not close it again.
            fd_ = -1;
        }
    }
    ~SocketCrudo()
    {
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(ruta_.constData());
    }
    bool ok() const { return ok_; }

private:
    QByteArray ruta_;
    int fd_ = -1;
    bool ok_ = false;
};

// Connects without EnlaceDde, so that a test can send any bytes, also lines that EnlaceDde would
// refuse. A failed connection shows in the socket's state, not in the return value.
std::unique_ptr<QLocalSocket> conectaCrudo(const QString &aplicacion)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(dde::rutaSocket(aplicacion));
    socket->waitForConnected(2000);
    return socket;
}

// Waits in steps under one deadline until a whole line is buffered. A time-out or a closed link
// gives an empty array, unless a full line had already come in.
QByteArray leeLinea(QLocalSocket &socket, int ms = 5000)
{
    QDeadlineTimer plazo(ms);
    // A negative time would mean waiting without limit, hence the floor of zero.
    while (!socket.canReadLine() && socket.waitForReadyRead(int(qMax<qint64>(0, plazo.remainingTime()))))
        ;
    return socket.canReadLine() ? socket.readLine() : QByteArray();
}

} // namespace

using EnlacesDde = ConCarpetaPropia;

// Sends texts with backslashes, line breaks, characters of two and three bytes, outer blanks and
// nothing at all, and expects one unchanged arrival per poke, in order.
TEST_F(EnlacesDde, LosPokesLleganEnOrdenYSinAlterarse)
{
    ServidorEnHilo servidor("Kz40", kTemasKz40);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    const QStringList textos{
        "DX de EA4XX:     14025.0  K1ABC        cq cq                 1200Z",
        "DX de EA4XX:     14025.0  K1ABC        cq cq                 1200Z", // a repeat is a poke too
        "Información: ñandú € \\ barra invertida \\n no es salto",
        "dos\nlíneas\r\ny retorno",
        "",
        "  blancos alrededor  ",
    };
    EnlaceDde enlace("Kz40|FKz40");
    QList<Llegada> esperadas;
    for (const QString &texto : textos) {
        EXPECT_EQ(enlace.poke("KzItemFrKz40", texto), Resultado::Ok);
        esperadas.append({"FKz40", "KzItemFrKz40", texto});
    }
    // Names compare without regard to case, as DDE names did; the item arrives
    // under the name its window gave it.
    EnlaceDde otroCaso("kz40|KZTOPIC");
    EXPECT_EQ(otroCaso.poke("kzitem", "linea"), Resultado::Ok);
    esperadas.append({"KzTopic", "KzItem", "linea"});

    // The server sends OK before the topic stores the text, so poke can return before the arrival
    // is noted; espera closes that gap. Seven entries are due: the six texts and the one sent in
    // another case.
    EXPECT_EQ(servidor.espera(esperadas.size()), esperadas);
}

// Reads a declared item, then checks that an unknown item, an unknown topic and an unusable name
// each give their own result.
TEST_F(EnlacesDde, PideLeeElItemYLosNombresDesconocidosSeDistinguen)
{
    ServidorEnHilo servidor("KzClusvar", kTemasCluster);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    EnlaceDde enlace("KzClusvar|DxTopic");
    EXPECT_EQ(enlace.abre(), Resultado::Ok);
    EXPECT_TRUE(enlace.abierto());
    QString valor;
    EXPECT_EQ(enlace.pide("ItemTipoCluster", &valor), Resultado::Ok);
    EXPECT_EQ(valor, "TELNET");

    // A poke replaces the item's text, which a read then gives back.
    const QString spot = "EA4XX 14025.0 ";
    ASSERT_EQ(enlace.poke("DxItem", spot), Resultado::Ok);
    servidor.espera(1);
    EXPECT_EQ(enlace.pide("DxItem", &valor), Resultado::Ok);
    EXPECT_EQ(valor, spot);

    // A marker text: a failed read must leave the caller's string alone.
    valor = "sin tocar";
    EXPECT_EQ(enlace.pide("NoHay", &valor), Resultado::ItemDesconocido);
    EXPECT_EQ(valor, "sin tocar");
    EXPECT_EQ(enlace.poke("NoHay", "x"), Resultado::ItemDesconocido);

    EnlaceDde otroTema("KzClusvar|OtroTema");
    // Opening alone already finds the missing topic, though the program is running.
    EXPECT_EQ(otroTema.abre(), Resultado::TemaDesconocido);
    EXPECT_EQ(otroTema.poke("DxItem", "x"), Resultado::TemaDesconocido);
    EXPECT_EQ(otroTema.pide("DxItem", &valor), Resultado::TemaDesconocido);
    EXPECT_EQ(otroTema.ejecuta("x"), Resultado::TemaDesconocido);

    // Names that could not be sent on a line are refused before anything is sent.
    EXPECT_EQ(enlace.poke("Dx Item", "x"), Resultado::Rechazado);
    EnlaceDde nombreMalo("../KzClusvar|DxTopic");
    EXPECT_EQ(nombreMalo.poke("DxItem", "x"), Resultado::Rechazado);

    // Asks for one arrival more than expected, so the wait lasts the full 200 ms and a stray poke
    // would have time to show. The single entry is the spot.
    EXPECT_EQ(servidor.espera(2, 200).size(), 1);
}

// Covers two ways of not running: KzClusvar has no socket file, ClubKz has one that nobody listens
// on.
TEST_F(EnlacesDde, UnProgramaQueNoSeEjecutaFallaEnSeguida)
{
    SocketCrudo muerto("ClubKz", false); // the socket file of a program that died
    ASSERT_TRUE(muerto.ok());

    for (const QString &aplicacion : {QStringLiteral("KzClusvar"), QStringLiteral("ClubKz")}) {
        SCOPED_TRACE(aplicacion.toStdString());
        EnlaceDde enlace(aplicacion + "|Tema");
        // Set far above the 10 s allowed for the six calls together, so that a single call waiting
        // it out would fail the check on the clock.
        enlace.fijaTiempoMaximo(60000);
        QElapsedTimer reloj;
        reloj.start();
        QString valor;
        EXPECT_EQ(enlace.abre(), Resultado::NoEjecuta);
        EXPECT_EQ(enlace.poke("Item", "x"), Resultado::NoEjecuta);
        EXPECT_EQ(enlace.pide("Item", &valor), Resultado::NoEjecuta);
        EXPECT_EQ(enlace.ejecuta("x"), Resultado::NoEjecuta);
        // Ignoring errors does away with waiting for an answer, not with reporting that nobody is
        // there.
        enlace.fijaErroresIgnorados(true);
        EXPECT_EQ(enlace.poke("Item", "OFF"), Resultado::NoEjecuta);
        EXPECT_EQ(EnlaceDde::activa(aplicacion, 60000), Resultado::NoEjecuta);
        EXPECT_LT(reloj.elapsed(), 10000) << "waited for the time-out instead of failing at once";
    }

    // A server started later takes the dead program's place.
    ServidorEnHilo servidor("ClubKz", {{"ClubKzTopic", {{"ItemClubKz", ""}}}});
    // Takes the branch of escucha where the file exists, the trial connection fails and the file
    // is removed before listening.
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();
    EXPECT_EQ(EnlaceDde("ClubKz|ClubKzTopic").poke("ItemClubKz", "4711"), Resultado::Ok);
}

// The connection itself succeeds, since the kernel puts it in the listen queue, so the failure has
// to come from the missing answer.
TEST_F(EnlacesDde, UnParQueNoContestaAgotaElTiempo)
{
    SocketCrudo mudo("KzClusvar", true); // accepts links and never answers
    ASSERT_TRUE(mudo.ok());

    EnlaceDde enlace("KzClusvar|DxTopic");
    enlace.fijaTiempoMaximo(300);
    QElapsedTimer reloj;
    reloj.start();
    QString valor = "sin tocar";
    EXPECT_EQ(enlace.pide("ItemTipoCluster", &valor), Resultado::TiempoAgotado);
    EXPECT_EQ(valor, "sin tocar");
    EXPECT_FALSE(enlace.abierto()) << "a late answer could be taken for the next request";
    // The link was closed by the time-out, so this request has to open it anew and meets the same
    // silence.
    EXPECT_EQ(enlace.poke("DxItem", "x"), Resultado::TiempoAgotado);
    EXPECT_LT(reloj.elapsed(), 10000);

    // The notices at exit do not wait for an answer at all.
    enlace.fijaTiempoMaximo(60000);
    enlace.fijaErroresIgnorados(true);
    reloj.restart();
    // Ok here says that the line was sent, not that a program handled it. With a time-out of 60 s,
    // waiting for an answer would break the 10 s limit.
    EXPECT_EQ(enlace.poke("DxItem", "OFF"), Resultado::Ok);
    EXPECT_EQ(enlace.ejecuta("fin"), Resultado::Ok);
    EXPECT_LT(reloj.elapsed(), 10000);
}

// On the server a peer's departure leads to desconectado, which still reads the lines left in the
// socket; without that the last notices could be lost.
TEST_F(EnlacesDde, UnAvisoSinEsperaLlegaAunqueElParCierre)
{
    ServidorEnHilo servidor("KzClusvar", kTemasCluster);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();
    EnlaceDde enlace("KzClusvar|DxTopic");
    enlace.fijaErroresIgnorados(true);
    EXPECT_EQ(enlace.poke("DxItem", "OFF"), Resultado::Ok);
    EXPECT_EQ(enlace.poke("DxItem", "OFF2"), Resultado::Ok);
    EXPECT_EQ(servidor.espera(2), (QList<Llegada>{{"DxTopic", "DxItem", "OFF"}, {"DxTopic", "DxItem", "OFF2"}}));
}

// Checks the cap on both sides: EnlaceDde refuses a long text before sending it, and the server
// drops a raw peer that sends one anyway.
TEST_F(EnlacesDde, LasLineasLargasSeCortanAntesDeLlegar)
{
    ServidorEnHilo servidor("Kz40", kTemasKz40);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();
    EnlaceDde enlace("Kz40|FKz40");

    // The cap counts bytes of the whole line: "POKE FKz40 KzItemFrKz40 " + text + LF.
    const int cabecera = int(QByteArray("POKE FKz40 KzItemFrKz40 ").size()) + 1;
    // The words before the text take 24 bytes and the line feed one, so cabecera is 25 and this
    // text makes a line of exactly kLineaMaxima bytes. One more x goes over.
    const QString justo(dde::protocolo::kLineaMaxima - cabecera, QLatin1Char('x'));
    EXPECT_EQ(enlace.poke("KzItemFrKz40", justo), Resultado::Ok);
    EXPECT_EQ(enlace.poke("KzItemFrKz40", justo + "x"), Resultado::TextoDemasiadoLargo);
    // Too long in bytes though not in characters. If 100 bytes were left for the text, this would
    // be 51 characters, which take 102 bytes.
    const QString acentos((dde::protocolo::kLineaMaxima - cabecera) / 2 + 1, QChar(0x00F1)); // two bytes each
    EXPECT_EQ(enlace.poke("KzItemFrKz40", acentos), Resultado::TextoDemasiadoLargo);
    // Of the three pokes just justo was sent; asking for two gives a wrongly sent one 300 ms to
    // appear.
    EXPECT_EQ(servidor.espera(2, 300).size(), 1);

    // A peer that sends a line past the cap is answered ERR LINEA and dropped,
    // whether or not the line ever ends.
    for (const QByteArray &sobra : {QByteArray(20000, 'y'), QByteArray(5000, 'y') + '\n'}) {
        auto crudo = conectaCrudo("Kz40");
        ASSERT_EQ(crudo->state(), QLocalSocket::ConnectedState);
        // The first line has no line feed and the second has one past the cap. In both cases lee
        // finds none in the bytes it peeks at and calls rechazaLinea.
        crudo->write("POKE FKz40 KzItemFrKz40 " + sobra);
        crudo->waitForBytesWritten(2000);
        EXPECT_EQ(leeLinea(*crudo), "ERR LINEA\n");
        // The drop may already have been noticed while the answer was read, and
        // waitForDisconnected gives false on a socket that is not connected.
        EXPECT_TRUE(crudo->state() == QLocalSocket::UnconnectedState || crudo->waitForDisconnected(2000));
    }
    // Malformed lines are answered and do no harm.
    auto crudo = conectaCrudo("Kz40");
    // Sent in one write to show that lee splits the lines and that answers keep their order: an
    // unknown verb, a poke without an item, a topic name with a path in it, and a valid read.
    crudo->write("HOLA\nPOKE FKz40\nPOKE ../x KzItemFrKz40 a\nPIDE FKz40 KzItemFrKz40\n");
    EXPECT_EQ(leeLinea(*crudo), "ERR ORDEN\n");
    EXPECT_EQ(leeLinea(*crudo), "ERR ORDEN\n");
    EXPECT_EQ(leeLinea(*crudo), "ERR ORDEN\n");
    // The read returns the last accepted text, so the refused lines did not change the item. It
    // fits the cap because the 3 bytes of "OK " stand where the poke had 24.
    EXPECT_EQ(leeLinea(*crudo), "OK " + justo.toLatin1() + '\n');

    // The server goes on serving everyone else.
    EXPECT_EQ(enlace.poke("KzItemFrKz40", "sigue"), Resultado::Ok);
    // Index 1, because justo was the first arrival; value gives an empty entry when there is none,
    // instead of reading out of range.
    EXPECT_EQ(servidor.espera(2).value(1), (Llegada{"FKz40", "KzItemFrKz40", "sigue"}));
}

TEST_F(EnlacesDde, UnaInundacionSeAtiendeSinDesbordarLaCola)
{
    ServidorEnHilo servidor("Kz40", kTemasKz40);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    // One peer writes thousands of pokes at once and reads its answers as it can.
    constexpr int kTotal = 5000;
    QByteArray rafaga;
    for (int i = 0; i < kTotal; ++i)
        rafaga += "POKE FKz40 KzItemFrKz40 linea " + QByteArray::number(i) + '\n';
    auto crudo = conectaCrudo("Kz40");
    ASSERT_EQ(crudo->state(), QLocalSocket::ConnectedState);
    // Hands the lines to Qt's buffer; with no event loop running in this thread, they go out
    // during the waits below.
    crudo->write(rafaga);
    int respuestas = 0;
    QDeadlineTimer plazo(60000);
    // Sending and reading take turns in short steps, so that neither the unsent lines nor the
    // unread answers hold the other up.
    while (respuestas < kTotal && !plazo.hasExpired() && crudo->state() == QLocalSocket::ConnectedState) {
        if (crudo->bytesToWrite() > 0)
            crudo->waitForBytesWritten(5);
        if (!crudo->canReadLine())
            crudo->waitForReadyRead(5);
        // The comparison adds 1 for OK and 0 for an error, so one refused line would leave the
        // count short of kTotal.
        while (crudo->canReadLine())
            respuestas += crudo->readLine() == "OK\n";
    }
    EXPECT_EQ(respuestas, kTotal);

    const QList<Llegada> llegadas = servidor.espera(kTotal);
    ASSERT_EQ(llegadas.size(), kTotal);
    // Arrival i must carry number i, which rules out lost, repeated and swapped lines.
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(llegadas[i].texto, QStringLiteral("linea %1").arg(i));
    // Above zero shows that requests really went through the queue, so the upper bound is not met
    // by a counter that stayed still.
    EXPECT_GT(servidor.maximoEnCola(), 0);
    EXPECT_LE(servidor.maximoEnCola(), dde::protocolo::kColaMaxima);
}

TEST_F(EnlacesDde, ElNumeroDeParesALaVezTieneTope)
{
    ServidorEnHilo servidor("Kz40", kTemasKz40);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    // Holding the sockets here keeps their places taken.
    std::vector<std::unique_ptr<QLocalSocket>> pares;
    for (int i = 0; i < dde::protocolo::kConexionesMaximas; ++i) {
        pares.push_back(conectaCrudo("Kz40"));
        pares.back()->write("TEMA FKz40\n");
        // The answer proves that the server has counted this peer before the next one connects.
        ASSERT_EQ(leeLinea(*pares.back()), "OK\n") << i;
    }
    auto sobrante = conectaCrudo("Kz40");
    sobrante->write("TEMA FKz40\n");
    // The kernel takes the connection, but aceptaConexiones aborts it without a word, so no line
    // comes.
    EXPECT_EQ(leeLinea(*sobrante, 2000), QByteArray());

    // A place freed is taken again.
    pares.pop_back();
    // The server learns of the closed socket in its own thread, some time later, so opening is
    // tried again until a place is free.
    QDeadlineTimer plazo(5000);
    Resultado r = Resultado::Rechazado;
    while (r != Resultado::Ok && !plazo.hasExpired())
        r = EnlaceDde("Kz40|FKz40").abre();
    EXPECT_EQ(r, Resultado::Ok);
}

TEST_F(EnlacesDde, ComandosYPeticionesDeActivacion)
{
    ServidorEnHilo servidor("KzClusvar", kTemasCluster);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    EnlaceDde enlace("KzClusvar|DxTopic");
    EXPECT_EQ(enlace.ejecuta("[Conecta]"), Resultado::Ok);
    // A command belongs to the topic as a whole, so it is noted with an empty item.
    EXPECT_EQ(servidor.espera(1), (QList<Llegada>{{"DxTopic", "", "[Conecta]"}}));

    EXPECT_EQ(EnlaceDde::activa("KzClusvar"), Resultado::Ok);
    EXPECT_EQ(EnlaceDde::activa("kzclusvar"), Resultado::Ok);
    // OK goes out before activacionPedida is emitted, so the count needs a wait. Two are due
    // because the lower-case name must reach the same program.
    EXPECT_EQ(servidor.activaciones(2), 2);
    EXPECT_EQ(EnlaceDde::activa("ClubKz"), Resultado::NoEjecuta);
}

TEST_F(EnlacesDde, VariasVentanasConElMismoTemaYSuVida)
{
    ServidorEnHilo servidor("Kz40", {});
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();

    // Two contest windows serve "TopicConcurso"; a poke reaches both.
    QStringList recibidos;
    dde::TemaDde *primera = nullptr;
    dde::TemaDde *segunda = nullptr;
    // The topics become children of the server and enter its list, which has no lock, so they are
    // created in its thread.
    servidor.enHilo([&](dde::ServidorDde &s) {
        primera = new dde::TemaDde(s, "TopicConcurso", &s);
        segunda = new dde::TemaDde(s, "TopicConcurso", &s);
        for (auto *tema : {primera, segunda}) {
            tema->fijaValor("KzItemConcurso");
            QObject::connect(tema, &dde::TemaDde::pokeRecibido, tema,
                             [&recibidos, tema, primera](const QString &, const QString &texto) {
                                 // recibidos needs no mutex: it is written and copied in the
                                 // server's thread, and the test looks at the copy.
                                 recibidos << (tema == primera ? "1:" : "2:") + texto;
                             });
        }
    });
    EnlaceDde enlace("Kz40|TopicConcurso");
    EXPECT_EQ(enlace.poke("KzItemConcurso", "DX de A"), Resultado::Ok);
    QStringList vistos;
    QDeadlineTimer plazo(5000);
    // Polls with copies made in the server's thread until both windows have the text or the
    // deadline passes.
    while (vistos.size() < 2 && !plazo.hasExpired())
        servidor.enHilo([&](dde::ServidorDde &) { vistos = recibidos; });
    EXPECT_EQ(vistos, (QStringList{"1:DX de A", "2:DX de A"}));

    // A window that closes stops serving; with none left the topic is unknown.
    servidor.enHilo([&](dde::ServidorDde &) { delete primera; });
    // The destructor took primera off the server's list, so segunda alone receives this and the
    // answer is still OK.
    EXPECT_EQ(enlace.poke("KzItemConcurso", "DX de B"), Resultado::Ok);
    servidor.enHilo([&](dde::ServidorDde &) { delete segunda; });
    EXPECT_EQ(enlace.poke("KzItemConcurso", "DX de C"), Resultado::TemaDesconocido);
    // One copy is enough here: enHilo gets its turn after atiende has finished with the poke it
    // answered.
    servidor.enHilo([&](dde::ServidorDde &) { vistos = recibidos; });
    EXPECT_EQ(vistos, (QStringList{"1:DX de A", "2:DX de A", "2:DX de B"}));
}

TEST_F(EnlacesDde, LaCarpetaDeEnlacesEsSoloDelUsuario)
{
    const QString carpeta = runtime_.path() + "/kz40";
    // Gives the permission bits without the file type, so a 0700 folder yields 0700 and not
    // 040700; 0 means that nothing is there.
    const auto modo = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(carpeta).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    // Nothing has made kz40 in the fresh runtime folder yet, so this call has to create it as well
    // as name it.
    EXPECT_EQ(dde::carpetaEnlaces(), carpeta);
    EXPECT_EQ(modo(), 0700u);

    // Loose bits on our own folder are tightened.
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0777), 0);
    EXPECT_EQ(dde::carpetaEnlaces(), carpeta);
    EXPECT_EQ(modo(), 0700u);

    // A link in its place (someone else's folder, say) is not used.
    ASSERT_TRUE(QDir(carpeta).removeRecursively());
    QTemporaryDir ajena;
    ASSERT_TRUE(QFile::link(ajena.path(), carpeta));
    QString error;
    EXPECT_EQ(dde::carpetaEnlaces(&error), QString());
    EXPECT_FALSE(error.isEmpty());
    dde::ServidorDde servidor("Kz40");
    // Without a usable folder there is no socket path, and escucha returns before it creates a
    // server.
    EXPECT_FALSE(servidor.escucha(&error));
    EXPECT_TRUE(error.contains("carpeta de enlaces")) << error.toStdString();
    EXPECT_EQ(EnlaceDde("Kz40|FKz40").poke("KzItemFrKz40", "x"), Resultado::NoEjecuta);
    // Neither the server nor the client may have created anything through the link.
    EXPECT_TRUE(QDir(ajena.path()).isEmpty());
    // Removes the link itself and leaves the folder it points to.
    QFile::remove(carpeta);

    // TearDown puts the variable back from its saved copy, so the test is free to remove it.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(dde::carpetaEnlaces(), QStringLiteral("/tmp/kz40-%1").arg(::getuid()));
}

TEST_F(EnlacesDde, UnSegundoProgramaConElMismoNombreNoSirve)
{
    ServidorEnHilo primero("Kz40", kTemasKz40);
    ASSERT_TRUE(primero.escuchando()) << primero.error().toStdString();
    // Lives in the test's thread without an event loop, which is enough because the trial
    // connection in escucha waits by itself. KZ40 must lead to the same socket as Kz40.
    dde::ServidorDde segundo("KZ40");
    QString error;
    EXPECT_FALSE(segundo.escucha(&error));
    EXPECT_TRUE(error.startsWith("Ya hay otro programa")) << error.toStdString();
    // To the first program the trial connection must look like a peer that came and went, with its
    // socket file left in place.
    EXPECT_EQ(EnlaceDde("Kz40|FKz40").poke("KzItemFrKz40", "al primero"), Resultado::Ok);
    EXPECT_EQ(primero.espera(1).size(), 1);
}

TEST(CredencialesDelPar, SoloElMismoUsuario)
{
    // Equal user numbers are the whole rule: root gets no exception in either direction. Missing
    // credentials are refused even when our own user is 0, so they must not be taken for a 0.
    struct Caso {
        std::optional<uid_t> par;
        uid_t propio;
        bool aceptado;
    };
    for (const Caso &c : {Caso{1000, 1000, true}, Caso{0, 0, true}, Caso{0, 1000, false},
                          Caso{1001, 1000, false}, Caso{1000, 0, false}, Caso{std::nullopt, 1000, false},
                          Caso{std::nullopt, 0, false}})
        EXPECT_EQ(dde::parAceptable(c.par, c.propio), c.aceptado)
            << (c.par ? int(*c.par) : -1) << " vs " << c.propio;

    int par[2];
    // Both ends belong to this process, so the peer's user is our own.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, par), 0);
    EXPECT_EQ(dde::uidDelPar(par[0]), std::optional<uid_t>(::getuid()));
    ::close(par[0]);
    ::close(par[1]);

    int tuberia[2];
    ASSERT_EQ(::pipe(tuberia), 0);
    EXPECT_EQ(dde::uidDelPar(tuberia[0]), std::nullopt); // not a socket
    ::close(tuberia[0]);
    ::close(tuberia[1]);
    // QLocalSocket gives -1 as descriptor when it has none, so that value has to yield no user as
    // well.
    EXPECT_EQ(dde::uidDelPar(-1), std::nullopt);
}

// Run as root, the test can be another user for real: a child that drops to
// "nobody" reaches the socket (its folder opened up on purpose) and is cut off
// without its poke arriving.
TEST_F(EnlacesDde, UnParDeOtroUsuarioEsRechazado)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    ServidorEnHilo servidor("Kz40", kTemasKz40);
    ASSERT_TRUE(servidor.escuchando()) << servidor.error().toStdString();
    const QByteArray ruta = QFile::encodeName(dde::rutaSocket("Kz40"));
    // Another user has to pass through both folders and write to the socket to connect. Opening
    // them up leaves the credentials check as the barrier under test.
    for (const QString &abierta : {runtime_.path(), runtime_.path() + "/kz40"})
        ASSERT_EQ(::chmod(QFile::encodeName(abierta).constData(), 0755), 0);
    ASSERT_EQ(::chmod(ruta.constData(), 0777), 0);

    // The server's thread does not exist in the child, and a lock it held would stay locked there,
    // so the child keeps to plain system calls.
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The group goes first, since after giving up root the process could no longer change it.
        // _exit leaves without running the clean-up of the copied test program.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        // dir starts zeroed, so the copied path is followed by its terminating zero.
        std::memcpy(dir.sun_path, ruta.constData(), size_t(ruta.size()));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0)
            ::_exit(11);
        const char linea[] = "POKE FKz40 KzItemFrKz40 intruso\n";
        (void)!::write(fd, linea, sizeof linea - 1);
        char respuesta[64];
        ssize_t n;
        // Blocks until the server answers or closes. Data leads to exit code 12, while end of file
        // or a reset leads to 0, the expected result; a read broken off by a signal is repeated.
        while ((n = ::read(fd, respuesta, sizeof respuesta)) < 0 && errno == EINTR)
            ;
        ::_exit(n > 0 ? 12 : 0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "10: could not drop to nobody, 11: could not reach the socket, "
                                         "12: the server answered";
    // Refusing the other user must not disturb the owner's links.
    EXPECT_EQ(EnlaceDde("Kz40|FKz40").poke("KzItemFrKz40", "propio"), Resultado::Ok);
    // Asks for two arrivals, so that the child's text would have a full second to show up beside
    // this one.
    EXPECT_EQ(servidor.espera(2, 1000), (QList<Llegada>{{"FKz40", "KzItemFrKz40", "propio"}}));
}
