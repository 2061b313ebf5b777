// The stored sounds as the build made them: every name of the table under
// data/sonidos is in AdmClusvar.Mdb, each a PCM wave file of 0.1 to 6 s, and
// the voice call fetches them as they are.

#include "qso/Sonidos.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/sound/OndaPcm.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SonidosGuardados, EveryNameOfTheTableIsAShortPcmWave)
{
    QFile tabla(pruebas::fuentes() + QStringLiteral("/data/sonidos/sonidos.tsv"));
    ASSERT_TRUE(tabla.open(QIODevice::ReadOnly));
    QStringList nombres;
    for (const QString &l : QString::fromUtf8(tabla.readAll()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#')))
            nombres << l.section(QLatin1Char('\t'), 0, 0);
    for (const char *n : {"A", "Z", "0", "9", "Barra", "Punto", "Espacio", "Nuevo", "Trabaja", "CqGenC", "CqGenC1",
                          "CqGenC2", "CqGenN", "CqGenN1", "CqGenN2"})
        EXPECT_TRUE(nombres.contains(QLatin1String(n))) << n;
    EXPECT_EQ(nombres.size(), 26 + 10 + 5 + 6);

    pruebas::CarpetaDatos datos;
    const QString base = datos.fichero(QStringLiteral("AdmClusvar.Mdb"));
    ASSERT_TRUE(QFile::exists(base));
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("Sonido.wav"));
    for (const QString &n : nombres) {
        qso::ExtraeSonido(base, n, wav);
        QString error;
        const std::optional<sonido::OndaPcm> o = sonido::LeeFicheroOnda(wav, &error);
        ASSERT_TRUE(o) << n.toStdString() << ": " << error.toStdString();
        EXPECT_GE(o->duracionMs(), 100) << n.toStdString();
        EXPECT_LE(o->duracionMs(), 6000) << n.toStdString();
    }
    db::Database b = db::Database::open(base, db::OpenMode::ReadOnly);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Sonidos")).toInt(), nombres.size());
}
