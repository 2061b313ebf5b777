// The cluster link without windows: spot lines, the queue, the spoken spot
// and the cluster client's start.

#include "cluster/ArranqueCluster.h"
#include "cluster/ColaLineas.h"
#include "cluster/LineaCluster.h"
#include "cluster/Locucion.h"

#include "callsigns/Codificador.h"

#include "platform/caracteres/LineaRecibida.h"
#include "platform/db/Database.h"
#include "platform/db/Texto.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/sound/ReproductorSilencioso.h"
#include "qso/Avisador.h"
#include "shell/Sesion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace cluster;

namespace {

// A spot as a cluster node writes it: frequency right-aligned to column 24,
// the call from column 27.
QString spot(const char *de, const char *frecuencia, const char *indicativo, const char *resto = "")
{
    return QStringLiteral("DX de %1").arg(QString::fromLatin1(de) + QLatin1Char(':'), -9) +
           QStringLiteral("%1").arg(QString::fromLatin1(frecuencia), 9) + QStringLiteral("  ") +
           QStringLiteral("%1").arg(QString::fromLatin1(indicativo), -13) + QString::fromLatin1(resto);
}

} // namespace

TEST(LineaCluster, CutsFrequencyAndCallFromTheirColumns)
{
    const struct {
        QString linea;
        bool esSpot;
        const char *frecuencia;
        const char *indicativo;
    } casos[] = {
        {spot("EA3XX", "14019.9", "EA4ZZ/P", "cq test 1234Z"), true, "14019.9", "EA4ZZ/P"},
        {spot("K1AR", "1830.5", "VP8ABCDEFGHIJ", "long call"), true, "1830.5", "VP8ABCDEFGH"},
        {spot("EA3XX", "145500.0", "EA4ZZ"), true, "145500.0", "EA4ZZ"},
        // Lower-case "dx" is an announcement; a short line cuts what it has.
        {QStringLiteral("dx de EA3XX:     14019.9  EA4ZZ"), false, "14019.9", "EA4ZZ"},
        {QStringLiteral("DX de EA3XX:   140"), true, "140", ""},
        {QStringLiteral("DX"), true, "", ""},
        {QStringLiteral("To ALL: hi"), false, "", ""},
        // Only what a call holds, in upper case: control bytes and bytes that were no text go.
        {QStringLiteral("DX de EA3XX:     14010.0 \x01\x07" "ctrl1") + QChar(0) + QStringLiteral("x     cq"), true,
         "14010.0", "CTRL1X"},
        {QStringLiteral("DX de EA3XX:     14010.0  ") + QChar(0xFFFD) + QStringLiteral("ea4zz/p") + QChar(0xFFFD), true,
         "14010.0", "EA4ZZ/P"},
        {QStringLiteral("DX de EA3XX:     14010.0  \x01\x02") + QChar(0xFFFD) + QStringLiteral("         cq"), true, "14010.0",
         ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(EsLineaSpot(c.linea), c.esSpot) << c.linea.toStdString();
        EXPECT_EQ(FrecuenciaSpot(c.linea), QString::fromLatin1(c.frecuencia)) << c.linea.toStdString();
        EXPECT_EQ(IndicativoSpot(c.linea), QString::fromLatin1(c.indicativo)) << c.linea.toStdString();
    }
    // The layout the tests build is the node's: frequency ending in column 24, call from 27.
    EXPECT_EQ(spot("EA3XX", "14019.9", "EA4ZZ").indexOf(QLatin1String("14019.9")) + 7, 24);
    EXPECT_EQ(spot("EA3XX", "14019.9", "EA4ZZ").indexOf(QLatin1String("EA4ZZ")) + 1, 27);
}

// The call is the spot's call token: the line read as a terminal shows it
// (its control sequences and control bytes take no column), then the first
// word of the call's columns. Nothing joins the call across a control
// sequence, a blank or the next word.
TEST(LineaCluster, TheCallIsTheFirstWordOfItsColumnsWithoutControlSequences)
{
    const QString esc(QChar(0x1B));
    const struct {
        QString campo;         // what stands from column 27 on (the call field and the comment)
        const char *indicativo;
    } casos[] = {
        // A call in a colour sequence, as cluster nodes send it.
        {QStringLiteral("\x01vk0ek") + esc + QStringLiteral("[0m    cq"), "VK0EK"},
        {esc + QStringLiteral("[1;33;40mvk0ek") + esc + QStringLiteral("[0m  up 5"), "VK0EK"},
        {QChar(0x9B) + QStringLiteral("31mfo0aaa") + QChar(0x9B) + QStringLiteral("0m"), "FO0AAA"},
        // The comment follows after blanks, a tab or a line break.
        {QStringLiteral("3d2cr  ok 9"), "3D2CR"},
        {QStringLiteral("ea1abe  neg"), "EA1ABE"},
        {QStringLiteral("sv2asp\tqrv"), "SV2ASP"},
        {QStringLiteral("4u1itu\r\ncq"), "4U1ITU"},
        // A window title and a character set: sequences of their own, gone
        // whole; a bell and an ESC alone go alone.
        {esc + QStringLiteral("]0;DX cluster\x07k1abc cq"), "K1ABC"},
        {esc + QStringLiteral("]2;de EA3XX") + esc + QStringLiteral("\\k1abc"), "K1ABC"},
        {esc + QStringLiteral("(Bea4zz\x07 tnx"), "EA4ZZ"},
        {esc + QStringLiteral("\x01" "ea4zz") + esc + QStringLiteral("\x07"), "EA4ZZ"},
        // ESC and one final character (save and restore the cursor, a reset,
        // keypad modes), with or without intermediates, around and inside the call.
        {esc + QStringLiteral("7ea3nnn") + esc + QStringLiteral("8 cq"), "EA3NNN"},
        {esc + QStringLiteral("cea3ooo"), "EA3OOO"},
        {QStringLiteral("ea") + esc + QStringLiteral("=3") + esc + QStringLiteral(">ppp"), "EA3PPP"},
        {QStringLiteral("ea3") + esc + QStringLiteral("#8qqq") + esc + QStringLiteral(" F"), "EA3QQQ"},
        {QStringLiteral("e") + esc + QStringLiteral("7a3") + esc + QStringLiteral("[1mrrr") + QChar(0x9B) +
             QStringLiteral("0m") + esc + QStringLiteral("]0;t\x07"),
         "EA3RRR"},
        // A sequence not ended takes what follows with it; a field of
        // sequences alone brings no call.
        {QStringLiteral("ea4zz") + esc + QStringLiteral("[1;3"), "EA4ZZ"},
        {QStringLiteral("  ") + esc + QStringLiteral("[0m"), ""},
    };
    for (const auto &c : casos) {
        const QString linea = QStringLiteral("DX de EA3XX:     14019.9  ") + c.campo + QString(12, QLatin1Char(' ')) +
                              QStringLiteral("1234Z");
        EXPECT_TRUE(EsLineaSpot(linea)) << linea.toStdString();
        EXPECT_EQ(FrecuenciaSpot(linea), QStringLiteral("14019.9")) << linea.toStdString();
        EXPECT_EQ(IndicativoSpot(linea), QString::fromLatin1(c.indicativo)) << linea.toStdString();
    }
    // Sequences before the call's columns take none of them either, nor do
    // they hide the frequency or the "DX" that makes a spot.
    const QString coloreada = esc + QStringLiteral("[32mDX de ") + esc + QStringLiteral("[1mEA3XX") + esc +
                              QStringLiteral("[0m:     14019.9  ") + esc + QStringLiteral("[31mVK0EK") + esc +
                              QStringLiteral("[0m      cq");
    EXPECT_TRUE(EsLineaSpot(coloreada));
    EXPECT_EQ(FrecuenciaSpot(coloreada), QStringLiteral("14019.9"));
    EXPECT_EQ(IndicativoSpot(coloreada), QStringLiteral("VK0EK"));
}

// Lines enter the queue as a reader sees them, so the lists show no control
// sequence and what reads them later (the tuning of a picked spot) finds the
// node's columns.
TEST(ColaLineas, KeepsTheLinesWithoutTheirControlSequences)
{
    QStringList procesadas;
    ColaLineas cola([&](const QString &l) { procesadas.append(l); });
    cola.recibe(QStringLiteral("DX de EA3XX:     14019.9  \x1b[31mvk0ek\x1b[0m      cq\r\n"));
    cola.recibe(QStringLiteral("\x07To ALL de EA3XX:\thi"));
    cola.tick();
    cola.tick();
    EXPECT_EQ(procesadas, QStringList({QStringLiteral("DX de EA3XX:     14019.9  vk0ek      cq "),
                                       QStringLiteral("To ALL de EA3XX: hi")}));
}

// A line is listed as the node wrote it: UTF-8 where its bytes are valid
// UTF-8, else the node's single-byte code page, whether the client handed
// the text over decoded, or one character per byte (Latin-1, or Windows-1252
// as Windows hands text over).
TEST(ColaLineas, ReadsALineAsItArrivedUtf8OrTheNodesCodePage)
{
    const QString anchas = QString::fromUtf8("ｅａ３ｚｚ ｃｑ");   // full-width letters
    const QByteArray utf8 = (QStringLiteral("To ALL de EA3XX: ") + anchas).toUtf8();
    const QByteArray latin1 = QByteArray("To ALL de EA3XX: a\xf1o nuevo \x85 \x80");   // Windows-1252 bytes
    const QString cp1252 = QString::fromUtf8("To ALL de EA3XX: año nuevo … €");
    const struct {
        const char *como;
        QString recibida, listada;
    } casos[] = {
        {"UTF-8 descodificado", QString::fromUtf8(utf8), QStringLiteral("To ALL de EA3XX: ") + anchas},
        {"UTF-8 byte a byte en Latin-1", QString::fromLatin1(utf8), QStringLiteral("To ALL de EA3XX: ") + anchas},
        {"UTF-8 byte a byte en Windows-1252", db::fromCp1252(utf8), QStringLiteral("To ALL de EA3XX: ") + anchas},
        // Read byte by byte as Latin-1, 0x85 is NEL (a line break: a blank) and 0x80 a control.
        {"Windows-1252 byte a byte en Latin-1", QString::fromLatin1(latin1),
         QString::fromUtf8("To ALL de EA3XX: año nuevo   ")},
        {"Windows-1252 descodificado", db::fromCp1252(latin1), cp1252},
        {"texto que ningún byte da", QString::fromUtf8("Ã± ") + QChar(0x4E2D), QString::fromUtf8("Ã± ") + QChar(0x4E2D)},
        {"ASCII", QStringLiteral("DX de EA3XX:     14019.9  EA4ZZ"), QStringLiteral("DX de EA3XX:     14019.9  EA4ZZ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        QStringList procesadas;
        ColaLineas cola([&](const QString &l) { procesadas.append(l); });
        cola.recibe(c.recibida);
        cola.tick();
        EXPECT_EQ(procesadas, QStringList{c.listada});
        QStringList guardadas;
        shell::GuardaLineaCluster(guardadas, c.recibida);
        EXPECT_EQ(guardadas, QStringList{c.listada});
    }
    // The bytes of a node, as the client reads them.
    EXPECT_EQ(caracteres::TextoDeLinea(utf8), QStringLiteral("To ALL de EA3XX: ") + anchas);
    EXPECT_EQ(caracteres::TextoDeLinea(latin1), cp1252);
    EXPECT_EQ(caracteres::TextoDeLinea(QByteArray("\xef\xbd")), QString::fromUtf8("ï½"));   // UTF-8 cut short
}

TEST(LineaCluster, BandModeAndReportOfASpot)
{
    const struct {
        const char *frecuencia, *indicativo, *rstAntes;
        const char *call, *banda, *modo, *rst;
    } casos[] = {
        {"14019.9", "EA4ZZ/P", "", "EA4ZZ/P", "14", "CW", "599"},
        {"14200.0", "K1ABC", "599", "K1ABC", "14", "USB", "59"},
        {"7050.0", "F5XX", "", "F5XX", "7", "LSB", "59"},
        // A gap of the band: its default mode, the report kept.
        {"14100.0", "DL1AA", "57", "DL1AA", "14", "USB", "57"},
        // No number: band "0" and no mode.
        {"abc", "EA4ZZ", "59", "EA4ZZ", "0", "", "59"},
        {"", "EA4ZZ", "", "EA4ZZ", "0", "", ""},
    };
    for (const auto &c : casos) {
        const DatosSpot d = DatosDeSpot(QString::fromLatin1(c.frecuencia), QString::fromLatin1(c.indicativo),
                                        QString::fromLatin1(c.rstAntes));
        EXPECT_EQ(d.indicativo, QString::fromLatin1(c.call)) << c.frecuencia;
        EXPECT_EQ(d.banda, QString::fromLatin1(c.banda)) << c.frecuencia;
        EXPECT_EQ(d.modo, QString::fromLatin1(c.modo)) << c.frecuencia;
        EXPECT_EQ(d.rst, QString::fromLatin1(c.rst)) << c.frecuencia;
    }
}

TEST(LineaCluster, StoresKeepTheNewestTwoThousandLines)
{
    QStringList l;
    int caidas = 0;
    for (int i = 0; i < kLineasMaximas + 5; ++i)
        caidas += AnadeLineaAcotada(l, QString::number(i));
    EXPECT_EQ(l.size(), kLineasMaximas);
    EXPECT_EQ(caidas, 5);
    EXPECT_EQ(l.first(), QStringLiteral("5"));
    EXPECT_EQ(l.last(), QString::number(kLineasMaximas + 4));
}

TEST(ColaLineas, EachArrivalRestartsTheWaitAndTicksTakeOneLineInOrder)
{
    QStringList procesadas;
    ColaLineas cola([&](const QString &l) { procesadas.append(l); }, nullptr, 300);
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimaLlegada = 0;
    qint64 primeraSalida = -1;
    QObject::connect(cola.temporizador(), &QTimer::timeout, [&] {
        if (primeraSalida < 0)
            primeraSalida = reloj.elapsed();
    });
    for (int i = 0; i < 5; ++i) {
        cola.recibe(QStringLiteral("linea %1").arg(i));
        ultimaLlegada = reloj.elapsed();
        QTest::qWait(100);
        EXPECT_TRUE(procesadas.isEmpty()) << "a line left before the burst ended";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return procesadas.size() == 5; }, 10000));
    // A coarse timer may fire up to 5% early.
    EXPECT_GE(primeraSalida - ultimaLlegada, 270);
    EXPECT_EQ(procesadas, (QStringList{"linea 0", "linea 1", "linea 2", "linea 3", "linea 4"}));

    // Stopped: the lines wait for the next arrival, which starts the wait again.
    procesadas.clear();
    cola.recibe(QStringLiteral("a"));
    cola.detiene();
    QTest::qWait(400);
    EXPECT_TRUE(procesadas.isEmpty());
    EXPECT_EQ(cola.pendientes(), QStringList{"a"});
    cola.recibe(QStringLiteral("b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return procesadas.size() == 2; }, 5000));
    // A tick on an empty queue does nothing.
    cola.tick();
    EXPECT_EQ(procesadas.size(), 2);
}

TEST(Locucion, NamesOfASpelling)
{
    EXPECT_EQ(SonidosLocucion(QStringLiteral("EA4ZZ/P"), QStringLiteral("14019.9")),
              (QStringList{"E", "A", "4", "Z", "Z", "Barra", "P", "Espacio", "1", "4", "0", "1", "9", "Punto", "9"}));
    EXPECT_EQ(SonidosLocucion(QString(), QString()), QStringList{"Espacio"});
}

namespace {

// AdmClusvar.Mdb with the sounds given (name -> bytes).
QString baseSonidos(const QTemporaryDir &dir, const QList<std::pair<QString, QByteArray>> &sonidos)
{
    const QString ruta = dir.filePath(QStringLiteral("AdmClusvar.Mdb"));
    db::Database b = db::Database::create(ruta);
    b.executeScript(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT(20) COLLATE JET, Fichero LONGBINARY);"));
    for (const auto &[nombre, bytes] : sonidos)
        b.execute(QStringLiteral("INSERT INTO Sonidos VALUES (?, ?)"), {nombre, bytes});
    return ruta;
}

QByteArray bytes(int n, char relleno)
{
    QByteArray b(n, relleno);
    b[n - 1] = 'Z';
    return b;
}

} // namespace

TEST(Locucion, PlaysEachStoredSoundWholeAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString ruta = baseSonidos(dir, {{"E", bytes(60000, 'e')}, {"A", bytes(60001, 'a')}, {"Barra", "/"},
                                           {"Espacio", " "}, {"Punto", "."}});
    const QString wav = dir.filePath(QStringLiteral("Sonido.wav"));
    sonido::ReproductorSilencioso r;
    LocutorSonidos locutor(ruta, wav, r);
    ASSERT_TRUE(LocutaIndicativo(locutor, QStringLiteral("EA/Q"), QStringLiteral("1.")));
    ASSERT_EQ(r.peticiones.size(), 7u);
    EXPECT_EQ(r.peticiones[0].contenido, bytes(60000, 'e'));
    EXPECT_EQ(r.peticiones[1].contenido, bytes(60001, 'a'));
    EXPECT_EQ(r.peticiones[2].contenido, QByteArray("/"));
    // No row for "Q" nor "1": nothing to play but the default sound.
    EXPECT_FALSE(r.peticiones[3].existia);
    EXPECT_EQ(r.peticiones[4].contenido, QByteArray(" "));
    EXPECT_FALSE(r.peticiones[5].existia);
    EXPECT_EQ(r.peticiones[6].contenido, QByteArray("."));
    EXPECT_FALSE(QFile::exists(wav));

    // No database at all: the spelling still runs, sound by sound.
    r.borra();
    LocutorSonidos sinBase(dir.filePath(QStringLiteral("NoHay.Mdb")), wav, r);
    EXPECT_TRUE(LocutaIndicativo(sinBase, QStringLiteral("K1"), QString()));
    EXPECT_EQ(r.peticiones.size(), 3u);
    EXPECT_FALSE(QFile::exists(wav));
}

namespace {

// A player that, while playing, is asked for another spelling (an event
// handled during playback).
class ReproductorReentrante : public sonido::Reproductor {
public:
    Locutor *locutor = nullptr;
    int reproducidos = 0;
    bool segundaAceptada = true;
    sonido::Resultado reproduce(const QString &) override
    {
        if (reproducidos++ == 0 && locutor)
            segundaAceptada = locutor->locuta({QStringLiteral("X"), QStringLiteral("Y")});
        return sonido::Resultado::SinFichero;
    }
};

} // namespace

TEST(Locucion, TwoSpellingsNeverOverlap)
{
    QTemporaryDir dir;
    ReproductorReentrante r;
    LocutorSonidos primero(dir.filePath(QStringLiteral("AdmClusvar.Mdb")), dir.filePath(QStringLiteral("Sonido.wav")), r);
    LocutorSonidos otro(dir.filePath(QStringLiteral("AdmClusvar.Mdb")), dir.filePath(QStringLiteral("Sonido.wav")), r);
    r.locutor = &otro;
    EXPECT_TRUE(primero.locuta({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(r.segundaAceptada);
    EXPECT_EQ(r.reproducidos, 2);
    // Once it ended, the next spelling plays.
    r.locutor = nullptr;
    EXPECT_TRUE(otro.locuta({QStringLiteral("C")}));
}

TEST(ArranqueCluster, TheArgumentIsScrambledDigitsTimeAndCall)
{
    QList<int> sorteos;
    const auto azar = [&](int limite) {
        sorteos.append(limite);
        return sorteos.size() == 1 ? 7 : 0;
    };
    const QString arg = ArgumentoCluster(QStringLiteral("EA4ZZ"), QTime(9, 5, 3), azar);
    EXPECT_EQ(sorteos, (QList<int>{9, 9}));
    EXPECT_EQ(callsigns::decodifica(arg), QStringLiteral("7009:05:03EA4ZZ"));
    EXPECT_NE(arg, QStringLiteral("7009:05:03EA4ZZ"));
}

// The notice only once the client has really been started; a missing
// program file or a failed start is reported, never announced as running.
TEST(ArranqueCluster, RunningMissingStartedOrFailing)
{
    struct Caso {
        const char *nombre;
        bool presente, enEjecucion, falla, avisoArranque, enlaceSiEnEjecucion;
        EstadoCliente estado;
        int arranques;
        QString aviso;   // the one message shown, "" for none
        bool enlace;     // EnlaceClusterActivo afterwards (it starts true)
    } casos[] = {
        {"en ejecución", true, true, false, true, false, EstadoCliente::EnEjecucion, 0, {}, true},
        {"arrancado", true, false, false, true, false, EstadoCliente::Arrancado, 1, MensajeArranqueCluster(), true},
        {"arrancado sin aviso", true, false, false, false, true, EstadoCliente::Arrancado, 1, {}, true},
        {"sin programa", false, false, false, true, false, EstadoCliente::SinPrograma, 0, MensajeSinProgramaCluster(),
         true},
        {"sin programa (libro)", false, false, false, false, true, EstadoCliente::SinPrograma, 0,
         MensajeSinProgramaCluster(), false},
        {"no arranca", true, false, true, true, false, EstadoCliente::NoArrancado, 0, MensajeFalloArranqueCluster(),
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto lanzador = [&c] {
            dde::LanzadorFalso l;
            if (c.presente)
                l.presentes.append(QStringLiteral("KzClusvar.exe"));
            if (c.enEjecucion)
                l.enEjecucion.append(QStringLiteral("KzClusvar"));
            if (c.falla)
                l.fallan.append(QStringLiteral("KzClusvar.exe"));
            return l;
        };
        dde::LanzadorFalso l = lanzador();
        EXPECT_EQ(ActivaOArrancaCluster(l, [] { return QStringLiteral("ARG"); }, kArranqueSinFoco), c.estado);

        dde::LanzadorFalso l2 = lanzador();
        shell::Sesion sesion;
        sesion.EnlaceClusterActivo = true;
        qso::AvisadorGrabado avisos;
        AseguraClienteCluster(l2, sesion, &avisos, c.avisoArranque, c.enlaceSiEnEjecucion, kArranqueSinFoco,
                              [](int) { return 3; }, [] { return QTime(9, 0); });
        EXPECT_EQ(sesion.EnlaceClusterActivo, c.enlace);
        ASSERT_EQ(avisos.avisos.size(), c.aviso.isEmpty() ? 0u : 1u);
        if (!c.aviso.isEmpty())
            EXPECT_EQ(avisos.avisos[0].texto, c.aviso);
        // A panel opened again in the same session (as after every QSO taken
        // from a spot) does not tell about the missing program again.
        if (c.estado == EstadoCliente::SinPrograma) {
            dde::LanzadorFalso l3 = lanzador();
            AseguraClienteCluster(l3, sesion, &avisos, c.avisoArranque, c.enlaceSiEnEjecucion, kArranqueSinFoco,
                                  [](int) { return 3; }, [] { return QTime(9, 0); });
            EXPECT_EQ(avisos.avisos.size(), 1u);
        }
        ASSERT_EQ(l2.arranques.size(), c.arranques);
        if (c.arranques) {
            EXPECT_EQ(l2.arranques[0].programa, QStringLiteral("KzClusvar.exe"));
            // One argument, never a command line for a shell.
            EXPECT_EQ(l2.arranques[0].argumentos.size(), 1);
            EXPECT_EQ(l2.arranques[0].forma, kArranqueSinFoco);
        }
    }
    EXPECT_TRUE(MensajeArranqueCluster().startsWith(QLatin1String("   Se ha ejecutado el KzClusvar")));
    EXPECT_TRUE(MensajeArranqueCluster().endsWith(QLatin1String("BASES de concurso \r\n\r\n")));
}
