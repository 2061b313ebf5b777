// The RIFF reader and writer, and the wave device's state machine on the
// fake card and the hand-moved clock.

#include "platform/sound/DispositivoOndaFalso.h"
#include "platform/sound/OndaPcm.h"
#include "platform/sound/RelojSonido.h"
#include "platform/sound/tests/FicheroOnda.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace sonido;

namespace {

OndaPcm onda(int ms, FormatoPcm f = {1, 8000, 16})
{
    OndaPcm o;
    o.formato = f;
    const int n = int(qint64(ms) * f.muestreo / 1000) * f.bloque();
    o.datos.resize(n);
    for (int i = 0; i < n; ++i)
        o.datos[i] = char(i * 7 + 3);
    return o;
}

void pon32(QByteArray &b, int pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

} // namespace

TEST(OndaPcm, WritesAndReadsBackEveryFormat)
{
    for (const FormatoPcm f : {FormatoPcm{1, 8000, 8}, FormatoPcm{2, 22050, 16}, FormatoPcm{1, 44100, 16}}) {
        const OndaPcm o = onda(200, f);
        const QByteArray b = EscribeOnda(o);
        EXPECT_EQ(b.size(), 44 + o.datos.size() + (o.datos.size() & 1));
        const std::optional<OndaPcm> l = LeeOnda(b);
        ASSERT_TRUE(l) << f.muestreo;
        EXPECT_EQ(l->formato, f);
        EXPECT_EQ(l->datos, o.datos);
        EXPECT_EQ(l->duracionMs(), 200);
    }
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(EscribeFicheroOnda(fichero, onda(100)));
    EXPECT_EQ(LeeFicheroOnda(fichero)->datos, onda(100).datos);
}

TEST(OndaPcm, ReaderSkipsForeignChunksAndRefusesWhatIsNotPcm)
{
    const QByteArray buena = EscribeOnda(onda(10));
    // A LIST chunk of odd length (with its pad byte) before "fmt ".
    QByteArray conLista = buena.left(12) + QByteArray("LIST\x03\0\0\0abc\0", 12) + buena.mid(12);
    pon32(conLista, 4, quint32(conLista.size() - 8));
    QByteArray comprimida = buena;
    comprimida[20] = 2;   // ADPCM
    QByteArray bits24 = buena;
    bits24[34] = 24;
    QByteArray cortada = buena.left(buena.size() - 5);   // data size beyond the end
    QByteArray impar = buena.left(buena.size() - 1);      // half a sample block at the end

    struct Caso {
        const char *nombre;
        QByteArray bytes;
        bool valida;
        int datos;
    } casos[] = {
        {"canónica", buena, true, 160},
        {"con LIST", conLista, true, 160},
        {"sin WAVE", QByteArray("RIFF\4\0\0\0AVI "), false, 0},
        {"vacía", QByteArray(), false, 0},
        {"ADPCM", comprimida, false, 0},
        {"24 bits", bits24, false, 0},
        {"sin data", buena.left(36), false, 0},
        {"cortada", cortada, true, 154},
        {"bloque a medias", impar, true, 158},
    };
    for (const Caso &c : casos) {
        QString error;
        const std::optional<OndaPcm> o = LeeOnda(c.bytes, &error);
        EXPECT_EQ(bool(o), c.valida) << c.nombre;
        if (o)
            EXPECT_EQ(o->datos.size(), c.datos) << c.nombre;
        else
            EXPECT_FALSE(error.isEmpty()) << c.nombre;
    }
}

TEST(DispositivoOnda, PlaysForTheSoundsLengthAndReportsTheEndOnlyWithNotify)
{
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("s.wav"));
    ASSERT_TRUE(EscribeFicheroOnda(fichero, onda(700)));
    RelojManual reloj;
    DispositivoOndaFalso d(reloj);
    QList<std::pair<qint64, int>> hechos;
    QObject::connect(&d, &DispositivoOnda::hecho, [&](int c) { hechos.push_back({reloj.ahoraMs(), c}); });

    EXPECT_EQ(d.modo(), ModoOnda::NoAbierto);
    ASSERT_TRUE(d.abre(fichero));
    // The file changes after the open: the device plays what it read.
    ASSERT_TRUE(EscribeFicheroOnda(fichero, onda(100)));
    d.Notify = true;
    d.reproduce();
    EXPECT_EQ(d.modo(), ModoOnda::Reproduciendo);
    reloj.avanza(300);
    EXPECT_EQ(d.posicion(), 300);
    EXPECT_TRUE(hechos.isEmpty());
    reloj.avanza(400);
    EXPECT_EQ(hechos, (QList<std::pair<qint64, int>>{{700, notificacion::kExito}}));
    EXPECT_EQ(d.modo(), ModoOnda::Parado);
    ASSERT_EQ(d.reproducciones.size(), 1);
    EXPECT_EQ(d.reproducciones[0].datos, onda(700).datos);

    // Without Notify nothing is reported; a close meanwhile ends it silently.
    d.Notify = false;
    d.reproduce();
    reloj.avanza(100);
    d.cierra();
    reloj.avanza(2000);
    EXPECT_EQ(hechos.size(), 1);

    // A file that cannot be opened: the play fails with code 8 from the loop.
    d.Notify = true;
    EXPECT_FALSE(d.abre(dir.filePath(QStringLiteral("no.wav"))));
    d.reproduce();
    EXPECT_EQ(hechos.size(), 1);
    reloj.atiende();
    ASSERT_EQ(hechos.size(), 2);
    EXPECT_EQ(hechos[1].second, notificacion::kFallo);

    // A card that refuses the sound: code 8 as well.
    d.abre(onda(500));
    d.tarjetaFalla = true;
    d.reproduce();
    reloj.atiende();
    ASSERT_EQ(hechos.size(), 3);
    EXPECT_EQ(hechos[2].second, notificacion::kFallo);
}

TEST(DispositivoOnda, RecordingPausedAndResumedGoesOnAndCloseDiscardsIt)
{
    RelojManual reloj;
    DispositivoOndaFalso d(reloj);
    d.abre(OndaPcm{FormatoGrabacion(), {}}, QStringLiteral("Graba.wav"));
    d.graba();
    EXPECT_EQ(d.modo(), ModoOnda::Grabando);
    reloj.avanza(1000);
    EXPECT_EQ(d.posicion(), 1000);
    d.pausa();
    EXPECT_EQ(d.modo(), ModoOnda::Pausado);
    reloj.avanza(5000);
    EXPECT_EQ(d.posicion(), 1000);
    d.graba();   // Record after Pause continues where it stood
    reloj.avanza(500);
    EXPECT_EQ(d.posicion(), 1500);
    d.pausa();
    d.pausa();   // Pause on a paused recording resumes it
    EXPECT_EQ(d.modo(), ModoOnda::Grabando);
    reloj.avanza(500);
    d.detiene();
    EXPECT_EQ(d.longitud(), 2000);
    d.rebobina();
    d.reproduce();
    reloj.avanza(2000);
    EXPECT_EQ(d.modo(), ModoOnda::Parado);
    EXPECT_EQ(d.reproducciones.back().datos.size(), 2 * 22050 * 2);
    d.cierra();
    EXPECT_EQ(d.longitud(), 0);
}
