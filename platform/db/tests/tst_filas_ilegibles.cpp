#include "platform/db/Database.h"
#include "platform/db/FilasIlegibles.h"
#include "platform/db/Recordset.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace db;

namespace {

// A table of 3,000 rows with a damaged leaf page in the middle, with and
// without an index to find its keys by; the rows of an even `N` are the ones
// a filter keeps.
struct TablaDanada {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("Libro.Mdb"));
    int danadas = 0;
    static constexpr int kFilas = 3000;

    explicit TablaDanada(bool conIndice)
    {
        {
            Database d = Database::create(ruta);
            d.createTable(QStringLiteral("T"), {FieldInfo::of(QStringLiteral("N"), FieldType::Long),
                                                FieldInfo::text(QStringLiteral("S"), 50)});
            if (conIndice)
                d.createIndex(QStringLiteral("T"), IndexInfo{QStringLiteral("PorNumero"), {QStringLiteral("N")}, false, false});
            d.beginTrans();
            for (int i = 1; i <= kFilas; ++i)
                d.execute(QStringLiteral("INSERT INTO T (N, S) VALUES (?, ?)"),
                          {i, QStringLiteral("fila número %1").arg(i)});
            d.commitTrans();
        }
        danadas = pruebas::danaPaginaDeTabla(ruta, QStringLiteral("T"));
    }
};

} // namespace

// A walk over a table with a damaged page reads every other row, in the
// order asked, with the filter applied; the rows of the page are counted
// once however many passes the walk makes, and the notice names the file.
// Through a query and through an updatable set, with and without an index.
TEST(FilasIlegibles, UnaPaginaDanadaSeCuentaYLasDemasFilasSeLeen)
{
    for (const bool conIndice : {true, false}) {
        SCOPED_TRACE(conIndice ? "con índice" : "sin índice");
        TablaDanada t(conIndice);
        ASSERT_GT(t.danadas, 0);
        Database d = Database::open(t.ruta);
        EXPECT_THROW(d.rows(QStringLiteral("SELECT S FROM T WHERE N % 2 = 0")), Error);

        FilasIlegibles ilegibles;
        const auto pares = ilegibles.filas(d, QStringLiteral("T"), QStringLiteral("N, S"), QStringLiteral("N % 2 = ?"),
                                           {0}, QStringLiteral("N DESC"));
        EXPECT_EQ(ilegibles.cuantas(), t.danadas);
        QSet<int> vistas;
        int anterior = TablaDanada::kFilas + 1;
        for (const QVariantList &f : pares) {
            const int n = f[0].toInt();
            EXPECT_EQ(n % 2, 0);
            EXPECT_LT(n, anterior);
            EXPECT_EQ(f[1].toString(), QStringLiteral("fila número %1").arg(n));
            anterior = n;
            vistas.insert(n);
        }
        // Every even row but those of the damaged page, which are consecutive.
        EXPECT_GE(int(pares.size()), TablaDanada::kFilas / 2 - t.danadas / 2 - 1);
        EXPECT_LE(int(pares.size()), TablaDanada::kFilas / 2 - t.danadas / 2 + 1);

        // A second pass of the same walk (another band) counts nothing new.
        const auto todas = ilegibles.filas(d, QStringLiteral("T"), QStringLiteral("N"));
        EXPECT_EQ(int(todas.size()), TablaDanada::kFilas - t.danadas);
        EXPECT_EQ(ilegibles.cuantas(), t.danadas);

        // An updatable set: the rows it cannot read are left out when it is
        // opened, or, when its keys come from an index, met and counted one
        // by one as it is walked.
        for (const QString &orden : {QString(), QStringLiteral("N")}) {
            FilasIlegibles otra;
            Recordset rs = otra.abreDynaset(d, QStringLiteral("T"), {}, {}, orden);
            int leidas = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                leidas += otra.lee([&] { rs.value(QStringLiteral("S")); });
            EXPECT_EQ(leidas, TablaDanada::kFilas - t.danadas);
            EXPECT_EQ(otra.cuantas(), t.danadas);
        }

        const QString aviso = ilegibles.aviso(QStringLiteral("filas de T"), QStringLiteral("no salen"));
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se han podido leer %1 filas de T, que no salen").arg(t.danadas)))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QFileInfo(t.ruta).fileName())) << aviso.toStdString();
    }
}

// On a sound file the walk is the plain query and counts nothing.
TEST(FilasIlegibles, SinDanoEsLaConsultaTalCual)
{
    QTemporaryDir dir;
    Database d = Database::create(dir.filePath(QStringLiteral("Sano.Mdb")));
    d.createTable(QStringLiteral("T"), {FieldInfo::of(QStringLiteral("N"), FieldType::Long)});
    d.execute(QStringLiteral("INSERT INTO T (N) VALUES (3), (1), (2)"));
    FilasIlegibles ilegibles;
    const auto f = ilegibles.filas(d, QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("N > ?"), {1},
                                   QStringLiteral("N"));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].toInt(), 2);
    EXPECT_EQ(f[1][0].toInt(), 3);
    EXPECT_EQ(ilegibles.cuantas(), 0);
    EXPECT_TRUE(ilegibles.aviso(QStringLiteral("x"), QStringLiteral("y")).isEmpty());
}
