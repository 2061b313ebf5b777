// The command-line peer standing in for the family programs, across real processes.

#include "platform/dde/EnlaceDde.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct Salida {
    int estado = -1;
    QString salida;
    QString errores;
};

Salida kzdde(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral(KZDDE), argumentos);
    Salida s;
    if (p.waitForFinished(30000)) {
        s.estado = p.exitCode();
        s.salida = QString::fromUtf8(p.readAllStandardOutput());
        s.errores = QString::fromUtf8(p.readAllStandardError());
    }
    return s;
}

// A "kzdde escucha" running until the test ends (or its count of pokes is met).
class Escucha {
public:
    explicit Escucha(const QStringList &argumentos)
    {
        proceso_.start(QStringLiteral(KZDDE), argumentos);
        proceso_.setReadChannel(QProcess::StandardError);
        while (!errores_.contains("Escuchando") && proceso_.waitForReadyRead(10000))
            errores_ += QString::fromUtf8(proceso_.readAllStandardError());
        proceso_.setReadChannel(QProcess::StandardOutput);
    }
    ~Escucha()
    {
        if (proceso_.state() != QProcess::NotRunning) {
            proceso_.terminate();
            proceso_.waitForFinished(10000);
        }
    }
    bool lista() const { return errores_.contains("Escuchando"); }
    QString errores() const { return errores_; }
    // Waits for the process to end and gives what it wrote.
    QString salidaAlTerminar(int *estado)
    {
        proceso_.waitForFinished(30000);
        *estado = proceso_.state() == QProcess::NotRunning ? proceso_.exitCode() : -1;
        return QString::fromUtf8(proceso_.readAllStandardOutput());
    }
    void termina() { proceso_.terminate(); }

private:
    QProcess proceso_;
    QString errores_;
};

// A cluster node on this machine and "kzdde nodo" connected to it, forwarding
// to the log book's topic; `nodo` is the node's end once it has connected.
struct NodoLocal {
    QTcpServer servidor;
    QProcess reenvio;
    QTcpSocket *nodo = nullptr;

    bool conecta()
    {
        if (!servidor.listen(QHostAddress::LocalHost))
            return false;
        reenvio.start(QStringLiteral(KZDDE), {"nodo", QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort()), "EA4ZZ",
                                              "KzTopic", "KzItem"});
        if (!servidor.waitForNewConnection(10000))
            return false;
        nodo = servidor.nextPendingConnection();
        return nodo != nullptr;
    }
    // The node sends `texto` and waits for the call kzdde answers with.
    QByteArray pideIndicativo(const QByteArray &texto)
    {
        nodo->write(texto);
        nodo->waitForBytesWritten(5000);
        QByteArray respuesta;
        while (!respuesta.endsWith("\r\n") && nodo->waitForReadyRead(10000))
            respuesta += nodo->readAll();
        return respuesta;
    }
    // Everything written, then the node closes; kzdde ends.
    bool cierra()
    {
        while (nodo->bytesToWrite() > 0)
            if (!nodo->waitForBytesWritten(5000))
                return false;
        nodo->disconnectFromHost();
        return reenvio.waitForFinished(20000);
    }
};

class Kzdde : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }
    QTemporaryDir runtime_;
};

} // namespace

TEST_F(Kzdde, HaceDeClienteDelClusterYRecibeLoQueSeLeEnvia)
{
    Escucha cluster({"-n", "3", "escucha", "KzClusvar", "DxTopic", "ItemTipoCluster=TELNET", "DxItem"});
    ASSERT_TRUE(cluster.lista()) << cluster.errores().toStdString();

    // The program's own link reads and pokes it as it would the real client.
    dde::EnlaceDde enlace("KzClusvar|DxTopic");
    QString tipo;
    EXPECT_EQ(enlace.pide("ItemTipoCluster", &tipo), dde::Resultado::Ok);
    EXPECT_EQ(tipo, "TELNET");
    EXPECT_EQ(enlace.poke("DxItem", "OFF"), dde::Resultado::Ok);
    EXPECT_EQ(enlace.pide("NoHay", &tipo), dde::Resultado::ItemDesconocido);

    // And a person can do the same from the command line.
    EXPECT_EQ(kzdde({"pide", "KzClusvar|DxTopic", "DxItem"}).salida, "OFF\n");
    EXPECT_EQ(kzdde({"ejecuta", "KzClusvar|DxTopic", "[Conecta]"}).estado, 0);
    EXPECT_EQ(kzdde({"activa", "KzClusvar"}).estado, 0);
    EXPECT_EQ(kzdde({"poke", "KzClusvar|DxTopic", "DxItem", "EA4XX", "14025.0", "Prueba"}).estado, 0);
    EXPECT_EQ(kzdde({"poke", "KzClusvar|DxTopic", "DxItem", "dos\nlíneas \\ ñ"}).estado, 0);

    int estado = -1;
    EXPECT_EQ(cluster.salidaAlTerminar(&estado), "DxItem\tOFF\n"
                                                 "!\t[Conecta]\n"
                                                 "ACTIVA\n"
                                                 "DxItem\tEA4XX 14025.0 Prueba\n"
                                                 "DxItem\tdos\\nlíneas \\\\ ñ\n");
    EXPECT_EQ(estado, 0);

    const Salida tarde = kzdde({"poke", "KzClusvar|DxTopic", "DxItem", "x"});
    EXPECT_EQ(tarde.estado, 1);
    EXPECT_TRUE(tarde.errores.contains("no se está ejecutando")) << tarde.errores.toStdString();
}

TEST_F(Kzdde, PokeDeUnaLineaDeClusterAlProgramaPrincipal)
{
    // Standing in for the main program: its topic answers to any item.
    Escucha principal({"escucha", "Kz40", "FKz40"});
    ASSERT_TRUE(principal.lista()) << principal.errores().toStdString();

    const QString linea = "DX de EA4XX:     14025.0  K1ABC        cq                    1200Z";
    EXPECT_EQ(kzdde({"poke", "FKz40", "KzItemFrKz40", linea}).estado, 0);
    const Salida otro = kzdde({"poke", "TopicRuedas", "KzItemRuedas", "x"});
    EXPECT_EQ(otro.estado, 1);
    EXPECT_TRUE(otro.errores.contains("no atiende ese tema")) << otro.errores.toStdString();

    principal.termina(); // a signal ends it cleanly and the socket goes with it
    int estado = -1;
    EXPECT_EQ(principal.salidaAlTerminar(&estado), "KzItemFrKz40\t" + linea + "\n");
    EXPECT_EQ(estado, 0);
    EXPECT_TRUE(QDir(runtime_.path() + "/kz40").isEmpty());
}

TEST_F(Kzdde, LineasDeUnFicheroUnaTrasOtraAlTemaDelLibro)
{
    // The shipped fixture of cluster lines, CR LF ended, poked as the client does.
    Escucha libro({"-n", "30", "escucha", "Kz40", "KzTopic", "KzItem"});
    ASSERT_TRUE(libro.lista()) << libro.errores().toStdString();
    const QString fichero = QStringLiteral(FUENTES "/cluster/tests/datos/lineas_cluster.txt");
    const Salida s = kzdde({"-i", "10", "lineas", "KzTopic", "KzItem", fichero});
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    int estado = -1;
    const QStringList recibidas = libro.salidaAlTerminar(&estado).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(recibidas.size(), 30);
    EXPECT_EQ(recibidas.first(),
              "KzItem\tDX de EA3XX:      1830.5  VP8LP        cw up 1                        0905Z");
    EXPECT_EQ(recibidas.at(2), "KzItem\tTo ALL de EA1AB: buenas tardes a todos");
    EXPECT_FALSE(recibidas.join(QString()).contains('\r'));
    // Nobody serving the topic: the first poke fails and says so.
    const Salida nadie = kzdde({"-i", "0", "lineas", "KzTopic", "KzItem", fichero});
    EXPECT_EQ(nadie.estado, 1);
}

// A file with overlong lines: each is cut at 2048 bytes, on a whole UTF-8
// character, said on standard error with its number, and every line after
// it still arrives.
TEST_F(Kzdde, LasLineasLargasDeUnFicheroSeCortanYSigueElResto)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fichero = dir.filePath(QStringLiteral("largas.txt"));
    QByteArrayList lineas;
    for (int i = 1; i <= 60; ++i)
        lineas << "To ALL de EA1AB: linea " + QByteArray::number(i);
    lineas[51] = QByteArray(10000, 'A');
    lineas[52] = QByteArray(2048, 'B') + '\r';   // CR LF ended: exactly the limit
    lineas[53] = "a\rb";                          // a lone CR belongs to the line
    lineas[54] = 'x' + QString(1500, QChar(0x00F1)).toUtf8();   // the cut falls inside an "ñ"
    lineas[55] = QByteArray();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lineas.join('\n'));   // the last line has no line end
    f.close();

    Escucha libro({"-n", "60", "escucha", "Kz40", "KzTopic", "KzItem"});
    ASSERT_TRUE(libro.lista()) << libro.errores().toStdString();
    const Salida s = kzdde({"-i", "0", "lineas", "KzTopic", "KzItem", fichero});
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    EXPECT_EQ(s.errores.toStdString(),
              ("kzdde: " + fichero + ": línea 52 de más de 2048 bytes cortada; 7952 bytes descartados\n"
               "kzdde: " + fichero + ": línea 55 de más de 2048 bytes cortada; 954 bytes descartados\n")
                  .toStdString());
    int estado = -1;
    const QStringList recibidas = libro.salidaAlTerminar(&estado).split('\n');
    ASSERT_EQ(recibidas.size(), 61);   // and the empty text after the last LF
    EXPECT_EQ(recibidas[50], "KzItem\tTo ALL de EA1AB: linea 51");
    EXPECT_EQ(recibidas[51], "KzItem\t" + QString(2048, 'A'));
    EXPECT_EQ(recibidas[52], "KzItem\t" + QString(2048, 'B'));
    EXPECT_EQ(recibidas[53], "KzItem\ta\\rb");
    EXPECT_EQ(recibidas[54], "KzItem\tx" + QString(1023, QChar(0x00F1)));
    EXPECT_EQ(recibidas[55], "KzItem\t");
    EXPECT_EQ(recibidas[59], "KzItem\tTo ALL de EA1AB: linea 60");
}

TEST_F(Kzdde, LasLineasDeUnNodoDelClusterLleganAlTemaDelLibro)
{
    Escucha libro({"-n", "4", "escucha", "Kz40", "KzTopic", "KzItem"});
    ASSERT_TRUE(libro.lista()) << libro.errores().toStdString();
    // A node on this machine: a Telnet option request, then the login prompt.
    NodoLocal local;
    ASSERT_TRUE(local.conecta());
    EXPECT_EQ(local.pideIndicativo(QByteArray("\xff\xfd\x18", 3) + "Bienvenido al nodo\r\nlogin: "), "EA4ZZ\r\n");
    local.nodo->write("DX de EA3XX:     14025.0  K1ABC        cq \xd1                  1200Z\r\n"
                      "\r\n"
                      "To ALL de EA1AB: hola\r\n");
    ASSERT_TRUE(local.cierra());
    EXPECT_EQ(local.reenvio.exitCode(), 0) << local.reenvio.readAllStandardError().toStdString();

    int estado = -1;
    EXPECT_EQ(libro.salidaAlTerminar(&estado).split('\n', Qt::SkipEmptyParts),
              (QStringList{"KzItem\tBienvenido al nodo", "KzItem\tlogin:",
                           QString::fromUtf8("KzItem\tDX de EA3XX:     14025.0  K1ABC        cq Ñ                  1200Z"),
                           "KzItem\tTo ALL de EA1AB: hola"}));
    EXPECT_EQ(estado, 0);

    // No node there: the connection fails and says so.
    const quint16 libre = local.servidor.serverPort();
    local.servidor.close();
    const Salida nadie = kzdde({"nodo", QStringLiteral("127.0.0.1:%1").arg(libre), "EA4ZZ", "KzTopic", "KzItem"});
    EXPECT_EQ(nadie.estado, 1);
    EXPECT_TRUE(nadie.errores.startsWith("kzdde: 127.0.0.1:")) << nadie.errores.toStdString();
}

// A broken or hostile node: a line of 60 000 bytes without a line end and
// Telnet sub-negotiations that never end. The line is cut at 2048 bytes and
// what was dropped is counted; every line after them still arrives.
TEST_F(Kzdde, UnNodoRotoNoSeComeLaMemoriaNiLasLineasSiguientes)
{
    Escucha libro({"-n", "5", "escucha", "Kz40", "KzTopic", "KzItem"});
    ASSERT_TRUE(libro.lista()) << libro.errores().toStdString();
    NodoLocal local;
    ASSERT_TRUE(local.conecta());
    QTcpSocket *nodo = local.nodo;
    const QByteArray spot = "DX de EA3XX:     14025.0  K1ABC        cq                    1200Z";
    ASSERT_EQ(local.pideIndicativo("login: "), "EA4ZZ\r\n");
    nodo->write(QByteArray(60000, 'A') + "\r\n");
    // IAC SB TTYPE SEND and then no IAC SE before the line end.
    nodo->write(QByteArray("\xff\xfa\x18\x01", 4) + QByteArray(100, 'z') + "\r\n" + spot + "\r\n");
    // IAC SB and no line end for 1000 bytes: the sub-negotiation ends after 256.
    nodo->write(QByteArray("\xff\xfa", 2) + QByteArray(1000, 'x') + "\r\n");
    nodo->write("To ALL de EA1AB: hola\r\n");
    ASSERT_TRUE(local.cierra());
    EXPECT_EQ(local.reenvio.exitCode(), 0);
    const QString errores = QString::fromUtf8(local.reenvio.readAllStandardError());
    EXPECT_TRUE(errores.contains("línea de más de 2048 bytes cortada; 57952 bytes descartados")) << errores.toStdString();

    int estado = -1;
    const QStringList recibidas = libro.salidaAlTerminar(&estado).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(recibidas.size(), 5);
    EXPECT_EQ(recibidas[0], "KzItem\tlogin:");
    EXPECT_EQ(recibidas[1], "KzItem\t" + QString(2048, 'A'));
    EXPECT_EQ(recibidas[2], "KzItem\t" + QString::fromLatin1(spot));
    EXPECT_EQ(recibidas[3], "KzItem\t" + QString(1000 - 256, 'x'));
    EXPECT_EQ(recibidas[4], "KzItem\tTo ALL de EA1AB: hola");
}

// Standing in for the cluster client, the tool takes the program's spot
// hand-over and sends it to the node as the cluster's spot command; what is
// not a spot, or could start a second command, never reaches the node.
TEST_F(Kzdde, ElSpotDelProgramaLlegaAlNodoComoOrdenDx)
{
    NodoLocal local;
    ASSERT_TRUE(local.conecta());
    QTcpSocket *nodo = local.nodo;
    // The spot link answers once the node is connected: a Telnet cluster.
    Salida tipo;
    for (int i = 0; i < 100 && tipo.salida != "TELNET\n"; ++i) {
        tipo = kzdde({"pide", "KzClusvar|DxTopic", "ItemTipoCluster"});
        if (tipo.salida != "TELNET\n")
            QThread::msleep(50);
    }
    ASSERT_EQ(tipo.salida, "TELNET\n") << tipo.errores.toStdString();

    for (const QStringList &texto : {QStringList{"OFF"}, QStringList{"EA4ZZ;rm", "14025.0", "x"},
                                     QStringList{"K1ABC", "14.025.000"}, QStringList{"K1ABC", "14025.0", "cq\r\nSET/NOHERE"},
                                     QStringList{"ea3xx", "7012.5", ""}})
        EXPECT_EQ(kzdde(QStringList{"poke", "KzClusvar|DxTopic", "DxItem"} + texto).estado, 0);
    QByteArray recibido;
    while (recibido.count('\n') < 2 && nodo->waitForReadyRead(5000))
        recibido += nodo->readAll();
    nodo->waitForReadyRead(300);   // nothing more comes
    recibido += nodo->readAll();
    EXPECT_EQ(recibido, "DX 14025.0 K1ABC cqSET/NOHERE\r\n" "DX 7012.5 EA3XX\r\n");
    ASSERT_TRUE(local.cierra());
    const QString errores = QString::fromUtf8(local.reenvio.readAllStandardError());
    EXPECT_TRUE(errores.contains("SPOT no válido, no se envía al nodo: EA4ZZ;rm 14025.0 x")) << errores.toStdString();
    EXPECT_FALSE(errores.contains("OFF")) << "the program's notice is no spot";
}

TEST_F(Kzdde, UsoIncorrecto)
{
    for (const QStringList &argumentos :
         {QStringList{}, QStringList{"poke", "FKz40"}, QStringList{"pide", "FKz40", "A", "B"},
          QStringList{"activa"}, QStringList{"escucha", "Kz40"}, QStringList{"-t", "x", "activa", "Kz40"},
          QStringList{"borra", "FKz40"}, QStringList{"lineas", "KzTopic"}, QStringList{"-i", "-1", "lineas", "A", "B"},
          QStringList{"nodo", "localhost", "EA4ZZ", "KzTopic", "KzItem"},
          QStringList{"nodo", "localhost:70000", "EA4ZZ", "KzTopic", "KzItem"},
          QStringList{"nodo", "localhost:7300", "EA4ZZ", "KzTopic"}}) {
        const Salida s = kzdde(argumentos);
        EXPECT_EQ(s.estado, 2) << argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.errores.startsWith("Uso:")) << argumentos.join(' ').toStdString();
    }
}
