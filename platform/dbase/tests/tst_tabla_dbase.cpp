// The dBase reader against python3-dbfread's reading of the same files
// (tools/dbase/genera_fixturas.py), and against damaged copies of them.

#include "platform/dbase/TablaDbase.h"

#include "platform/pruebas/CarpetaDatos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {

QString datos(const QString &nombre)
{
    return pruebas::fuentes() + QStringLiteral("/platform/dbase/tests/datos/") + nombre;
}

QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
}

// dbfread gives "" for a blank text or memo; our reader gives Null there.
void comparaValor(const QJsonValue &esperado, const QVariant &v, const std::string &donde)
{
    if (esperado.isNull() || (esperado.isString() && esperado.toString().isEmpty())) {
        EXPECT_TRUE(v.isNull()) << donde << ": " << v.toString().toStdString();
    } else if (esperado.isObject()) {
        ASSERT_EQ(v.typeId(), QMetaType::QDate) << donde;
        EXPECT_EQ(v.toDate(), QDate::fromString(esperado.toObject()[QStringLiteral("fecha")].toString(), Qt::ISODate))
            << donde;
    } else if (esperado.isBool()) {
        ASSERT_EQ(v.typeId(), QMetaType::Bool) << donde;
        EXPECT_EQ(v.toBool(), esperado.toBool()) << donde;
    } else if (esperado.isDouble()) {
        ASSERT_TRUE(v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) << donde;
        EXPECT_DOUBLE_EQ(v.toDouble(), esperado.toDouble()) << donde;
    } else {
        ASSERT_EQ(v.typeId(), QMetaType::QString) << donde;
        EXPECT_EQ(v.toString(), esperado.toString()) << donde;
    }
}

class IgualQueDbfread : public ::testing::TestWithParam<const char *> {};

TEST_P(IgualQueDbfread, MismosCamposValoresYNulos)
{
    const QString base = QString::fromLatin1(GetParam());
    const QJsonObject esperado = QJsonDocument::fromJson(lee(datos(base + QStringLiteral(".json")))).object();
    const dbase::TablaDbase t = dbase::TablaDbase::abre(datos(base + QStringLiteral(".dbf")));

    QStringList campos;
    for (const QJsonValue &c : esperado[QStringLiteral("campos")].toArray())
        campos << c.toString();
    EXPECT_EQ(t.nombres(), campos);
    const QJsonArray filas = esperado[QStringLiteral("registros")].toArray();
    ASSERT_EQ(t.numeroRegistros(), filas.size());
    for (int r = 0; r < t.numeroRegistros(); ++r)
        for (int c = 0; c < campos.size(); ++c)
            comparaValor(filas[r].toArray()[c], t.registro(r).at(c),
                         base.toStdString() + " registro " + std::to_string(r) + " " + campos[c].toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fixturas, IgualQueDbfread, ::testing::Values("dbase3_memos", "plano", "dbase4_memos"));

TEST(TablaDbase, PaginaDeCodigosYMemoBesideInAnyCase)
{
    QTemporaryDir dir;
    // The .dbt is found whatever the case of the names.
    QFile::copy(datos(QStringLiteral("dbase3_memos.dbf")), dir.filePath(QStringLiteral("LOG.DBF")));
    QFile::copy(datos(QStringLiteral("dbase3_memos.dbt")), dir.filePath(QStringLiteral("log.Dbt")));
    const dbase::TablaDbase t = dbase::TablaDbase::abre(dir.filePath(QStringLiteral("LOG.DBF")));
    EXPECT_EQ(t.version(), 0x83);
    EXPECT_STREQ(t.paginaCodigos(), "IBM850");
    EXPECT_EQ(t.registro(2).at(0).toString(), QStringLiteral("PEÑA"));
    EXPECT_EQ(t.registro(2).at(8).toString().size(), 700);   // a memo over two blocks

    // The same byte is Ñ in IBM437 and IBM850, and ¥ in windows-1252.
    for (const auto &[idioma, esperado] : {std::pair{0x01, "PEÑA"}, {0x02, "PEÑA"}, {0x00, "PEÑA"}, {0x57, "PE¥A"}}) {
        QByteArray dbf(32, '\0');
        dbf[0] = 0x03;
        dbf[4] = 1;
        dbf[8] = char(32 + 32 + 1);
        dbf[10] = 5;
        dbf[29] = char(idioma);
        QByteArray d(32, '\0');
        d.replace(0, 4, "CALL");
        d[11] = 'C';
        d[16] = 4;
        dbf += d + "\r" + " PE\xA5" "A" + "\x1a";
        EXPECT_EQ(dbase::TablaDbase::lee(dbf).registro(0).at(0).toString(), QString::fromUtf8(esperado)) << idioma;
    }
    EXPECT_STREQ(dbase::paginaDeCodigo(0), "IBM850");
    EXPECT_STREQ(dbase::paginaDeCodigo(1), "IBM437");
    EXPECT_STREQ(dbase::paginaDeCodigo(3), "windows-1252");
    EXPECT_STREQ(dbase::paginaDeCodigo(0x57), "windows-1252");
}

TEST(TablaDbase, BloqueDeMemosDbase4DesdeLaCabeceraDelDbt)
{
    // A dBase IV table with one memo in a .dbt of 64-byte blocks: the memo sits in block 2.
    QByteArray dbf(32, '\0');
    dbf[0] = char(0x8B);
    dbf[4] = 1;
    dbf[8] = char(32 + 32 + 1);
    dbf[10] = 11;
    QByteArray d(32, '\0');
    d.replace(0, 5, "NOTAS");
    d[11] = 'M';
    d[16] = 10;
    dbf += d + "\r" + " " + QByteArray("         2") + "\x1a";
    QByteArray dbt(128, '\0');
    dbt[20] = 64;
    dbt += QByteArray("\xff\xff\x08\x00", 4) + QByteArray("\x0d\x00\x00\x00", 4) + "hola!" + QByteArray(51, '\x1f');
    const dbase::TablaDbase t = dbase::TablaDbase::lee(dbf, dbt);
    ASSERT_EQ(t.numeroRegistros(), 1);
    EXPECT_EQ(t.registro(0).at(0).toString(), QStringLiteral("hola!"));

    // The same pointer past the end of the memo file is a value that cannot be read.
    const dbase::TablaDbase corto = dbase::TablaDbase::lee(dbf, dbt.left(130));
    EXPECT_TRUE(corto.registro(0).at(0).isNull());
    EXPECT_EQ(corto.ilegibles().size(), 1u);
    // A memo field without its .dbt, and with a .dbt of 0 bytes beside it:
    // each says what it found.
    const struct {
        bool fichero;
        QString mensaje;
    } sinMemos[] = {
        {false, QStringLiteral("Falta el fichero de memos (.dbt) de la tabla DBase.")},
        {true, QStringLiteral("El fichero de memos (.dbt) de la tabla DBase está vacío.")},
    };
    for (const auto &c : sinMemos) {
        try {
            dbase::TablaDbase::lee(dbf, {}, c.fichero);
            ADD_FAILURE() << c.fichero;
        } catch (const dbase::ErrorDbase &e) {
            EXPECT_EQ(e.mensaje(), c.mensaje);
        }
    }
    QTemporaryDir dir;
    QFile tabla(dir.filePath(QStringLiteral("LOG.DBF"))), memos(dir.filePath(QStringLiteral("LOG.DBT")));
    ASSERT_TRUE(tabla.open(QIODevice::WriteOnly) && memos.open(QIODevice::WriteOnly));
    tabla.write(dbf);
    tabla.close();
    memos.close();
    try {
        dbase::TablaDbase::abre(tabla.fileName());
        ADD_FAILURE();
    } catch (const dbase::ErrorDbase &e) {
        EXPECT_EQ(e.mensaje(), sinMemos[1].mensaje);
    }
}

// A dBase III memo keeps its text as stored, trailing blanks and line ends
// included: only its terminator goes.
TEST(TablaDbase, MemoConservaLosBlancosFinales)
{
    QByteArray dbf(32, '\0');
    dbf[0] = char(0x83);
    dbf[4] = 1;
    dbf[8] = char(32 + 32 + 1);
    dbf[10] = 11;
    QByteArray d(32, '\0');
    d.replace(0, 5, "NOTAS");
    d[11] = 'M';
    d[16] = 10;
    dbf += d + "\r" + " " + QByteArray("         1") + "\x1a";
    QByteArray dbt(512, '\0');
    dbt += QByteArray("QSL via bureau   \r\n  ") + "\x1a\x1a";
    dbt += QByteArray(512 - (dbt.size() - 512), ' ');
    const dbase::TablaDbase t = dbase::TablaDbase::lee(dbf, dbt);
    EXPECT_EQ(t.registro(0).at(0).toString(), QStringLiteral("QSL via bureau   \r\n  "));
}

TEST(TablaDbase, CabecerasDanadasDanUnMensaje)
{
    const QByteArray bueno = lee(datos(QStringLiteral("plano.dbf")));
    struct Caso {
        const char *que;
        std::function<void(QByteArray &)> dana;
    };
    const Caso casos[] = {
        {"vacío", [](QByteArray &b) { b.clear(); }},
        {"versión desconocida", [](QByteArray &b) { b[0] = char(0x30); }},
        {"truncado", [](QByteArray &b) { b.chop(40); }},
        {"longitud de cabecera enorme", [](QByteArray &b) { b[9] = char(0x7F); }},
        {"longitud de registro falsa", [](QByteArray &b) { b[10] = char(b[10] + 1); }},
        {"sin fin de cabecera", [](QByteArray &b) { b[32 * 5] = 'X'; }},
    };
    for (const Caso &c : casos) {
        QByteArray b = bueno;
        c.dana(b);
        try {
            dbase::TablaDbase::lee(b);
            ADD_FAILURE() << c.que;
        } catch (const dbase::ErrorDbase &e) {
            EXPECT_FALSE(e.mensaje().isEmpty()) << c.que;
        }
    }
}

std::vector<std::pair<int, int>> donde(const dbase::TablaDbase &t)
{
    std::vector<std::pair<int, int>> r;
    for (const dbase::ValorIlegible &v : t.ilegibles())
        r.emplace_back(v.registro, v.campo);
    return r;
}

// One value that cannot be read reads as Null, like a blank one, and is
// noted with its record and field; the rest of the table reads as ever. A
// deleted record's values are not read at all.
TEST(TablaDbase, ValorIlegibleSeLeeComoVacioYSeAnota)
{
    // Memo files: dBase III with "hola" in block 1; dBase IV with "hola" in
    // block 1, a block 2 without its header and a block 3 of impossible length.
    QByteArray dbt3(512, '\0');
    dbt3 += QByteArray("hola\x1a\x1a").leftJustified(512, ' ');
    QByteArray dbt4(512, '\0');
    dbt4[20] = 0x00;
    dbt4[21] = 0x02;
    dbt4 += (QByteArray("\xff\xff\x08\x00\x0c\x00\x00\x00", 8) + "hola").leftJustified(512, '\x1f');
    dbt4 += QByteArray(512, '\0');
    dbt4 += QByteArray("\xff\xff\x08\x00\xff\xff\xff\x7f", 8).leftJustified(512, '\0');
    const struct {
        const char *que;
        int version;
        char tipo;
        QByteArray bueno, malo;
        QVariant leido;
    } casos[] = {
        {"mes 13", 0x03, 'D', "20250301", "20251340", QDate(2025, 3, 1)},
        {"fecha con letras", 0x03, 'D', "20250301", "2025ab01", QDate(2025, 3, 1)},
        {"número con una letra", 0x03, 'N', "  12.5", "  1x.5", 12.5},
        {"flotante con dos puntos", 0x03, 'F', "   1.5", " 1.2.3", 1.5},
        {"lógico desconocido", 0x03, 'L', "T", "Q", true},
        {"puntero de memo con letras", 0x83, 'M', "         1", "        1a", QStringLiteral("hola")},
        {"memo III fuera del .dbt", 0x83, 'M', "         1", "      9999", QStringLiteral("hola")},
        {"memo IV fuera del .dbt", 0x8B, 'M', "         1", "      9999", QStringLiteral("hola")},
        {"memo IV sin cabecera de bloque", 0x8B, 'M', "         1", "         2", QStringLiteral("hola")},
        {"memo IV de longitud imposible", 0x8B, 'M', "         1", "         3", QStringLiteral("hola")},
    };
    for (const auto &c : casos) {
        // CALL C(6) and the field under test; record 2 is deleted.
        const int largo = int(c.bueno.size());
        QByteArray dbf(32, '\0');
        dbf[0] = char(c.version);
        dbf[4] = 3;
        dbf[8] = char(32 + 2 * 32 + 1);
        dbf[10] = char(1 + 6 + largo);
        for (const auto &[nombre, tipo, n] : {std::tuple{"CALL", 'C', 6}, {"X", c.tipo, largo}}) {
            QByteArray d(32, '\0');
            d.replace(0, int(strlen(nombre)), nombre);
            d[11] = tipo;
            d[16] = char(n);
            dbf += d;
        }
        dbf += "\r";
        dbf += " EA4ABC" + c.bueno + "*BORRA " + c.malo + " G4XYZ " + c.malo + "\x1a";
        const QByteArray &dbt = c.version == 0x83 ? dbt3 : c.version == 0x8B ? dbt4 : QByteArray();
        try {
            const dbase::TablaDbase t = dbase::TablaDbase::lee(dbf, dbt);
            ASSERT_EQ(t.numeroRegistros(), 2) << c.que;
            EXPECT_EQ(t.registro(0).at(1), c.leido) << c.que;
            EXPECT_EQ(t.registro(1).at(0), QStringLiteral("G4XYZ")) << c.que;
            EXPECT_TRUE(t.registro(1).at(1).isNull()) << c.que;
            EXPECT_EQ(donde(t), (std::vector<std::pair<int, int>>{{3, 1}})) << c.que;
        } catch (const dbase::ErrorDbase &e) {
            ADD_FAILURE() << c.que << ": " << e.mensaje().toStdString();
        }
    }
}

// The fixtures of the log imports, written by python3-dbf and by our dBase
// IV writer (tools/dbase/genera_fixturas.py).
TEST(TablaDbase, FixturasConValoresIlegibles)
{
    const dbase::TablaDbase t3 = dbase::TablaDbase::abre(datos(QStringLiteral("ilegibles_db3.dbf")));
    EXPECT_EQ(t3.numeroRegistros(), 30);   // 31 less the deleted one
    EXPECT_EQ(donde(t3), (std::vector<std::pair<int, int>>{{30, 1}}));
    EXPECT_TRUE(t3.registro(28).at(1).isNull());
    EXPECT_EQ(t3.registro(28).at(0), QStringLiteral("EA1BB"));
    EXPECT_EQ(t3.registro(29).at(1).toDate(), QDate(2025, 3, 31));

    const dbase::TablaDbase t4 = dbase::TablaDbase::abre(datos(QStringLiteral("ilegibles_db4.dbf")));
    ASSERT_EQ(t4.numeroRegistros(), 6);
    // POT in 2, QSL in 3, NOTAS in 4 (past the .dbt) and 5 (inside another memo).
    EXPECT_EQ(donde(t4), (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}, {4, 4}, {5, 4}}));
    EXPECT_EQ(t4.registro(0).at(4).toString().size(), 614);   // the memo over two blocks
    EXPECT_EQ(t4.registro(5).at(4), QStringLiteral("fin"));
}

// A thousand copies of the fixtures with bytes changed, inserted or cut: each
// one reads as rows or gives one error (this test is also run under
// AddressSanitizer, see platform/dbase/README.md).
TEST(TablaDbase, MilFicherosAlteradosDanFilasOUnError)
{
    const std::pair<QByteArray, QByteArray> fuentes[] = {
        {lee(datos(QStringLiteral("dbase3_memos.dbf"))), lee(datos(QStringLiteral("dbase3_memos.dbt")))},
        {lee(datos(QStringLiteral("dbase4_memos.dbf"))), lee(datos(QStringLiteral("dbase4_memos.dbt")))},
        {lee(datos(QStringLiteral("plano.dbf"))), {}},
    };
    QRandomGenerator azar(4037);
    int filas = 0, errores = 0;
    for (int i = 0; i < 1000; ++i) {
        QByteArray dbf = fuentes[i % 3].first;
        QByteArray dbt = fuentes[i % 3].second;
        QByteArray &blanco = (!dbt.isEmpty() && azar.bounded(4) == 0) ? dbt : dbf;
        const int cambios = 1 + int(azar.bounded(4));
        for (int k = 0; k < cambios && !blanco.isEmpty(); ++k) {
            // Headers hold most of the lengths: aim there more often.
            const qsizetype pos = azar.bounded(2) ? azar.bounded(qMin<qsizetype>(blanco.size(), 200))
                                                  : azar.bounded(blanco.size());
            switch (azar.bounded(4)) {
            case 0: blanco[pos] = char(azar.bounded(256)); break;
            case 1: blanco[pos] = char(blanco[pos] ^ (1 << azar.bounded(8))); break;
            case 2: blanco.truncate(pos); break;
            default: blanco.insert(pos, char(azar.bounded(256))); break;
            }
        }
        try {
            const dbase::TablaDbase t = dbase::TablaDbase::lee(dbf, dbt);
            for (int r = 0; r < t.numeroRegistros(); ++r)
                ASSERT_EQ(t.registro(r).size(), qsizetype(t.campos().size()));
            ++filas;
        } catch (const dbase::ErrorDbase &e) {
            ASSERT_FALSE(e.mensaje().isEmpty());
            ++errores;
        }
    }
    EXPECT_GT(filas, 0);
    EXPECT_GT(errores, 0);
}

} // namespace
