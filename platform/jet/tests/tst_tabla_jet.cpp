// The Jet adapter on a real Access file: node-adodb's example database
// (npm node-adodb 5.0.3), table Users: Long, Text with Chinese, DateTime,
// Boolean; on two byte mutants of it; with libmdb made to behave in the
// child as a damaged file makes it; and the child process libmdb runs in.

#include "platform/jet/ProcesoAparte.h"
#include "platform/jet/TablaJet.h"

#include "platform/pruebas/CarpetaDatos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <mdbtools.h>

using namespace std::chrono_literals;

namespace {

QString datos(const char *nombre)
{
    return pruebas::fuentes() + QStringLiteral("/platform/jet/tests/datos/") + QString::fromLatin1(nombre);
}

QString ejemplo()
{
    return datos("node-adodb.mdb");
}

// What this process writes to its standard error while `f` runs.
QByteArray errorEstandarDe(const std::function<void()> &f)
{
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(QStringLiteral("stderr.txt")));
    const int captura = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int guardado = ::dup(STDERR_FILENO);
    std::fflush(stderr);
    ::dup2(captura, STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(guardado, STDERR_FILENO);
    ::close(guardado);
    ::close(captura);
    QFile leido(QFile::decodeName(ruta));
    return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray("<sin captura>");
}

// How libmdb behaves in the reader's child, as a damaged file may make it:
// as it is; giving the rows of table Users again and again (for 10 s at
// most, then it ends); or writing a flood of warnings first.
enum class Conducta { Normal, FilasSinFin, Avisos };
Conducta g_conducta = Conducta::Normal;
constexpr int kAvisos = 200'000;

} // namespace

// Stands in for libmdb's own: the reader, and libmdb itself as it reads the
// catalog, call this one (the test program's definition comes first), which
// calls libmdb's.
extern "C" int mdb_fetch_row(MdbTableDef *tabla)
{
    static const auto real = reinterpret_cast<int (*)(MdbTableDef *)>(::dlsym(RTLD_NEXT, "mdb_fetch_row"));
    switch (g_conducta) {
    case Conducta::Normal: break;
    case Conducta::FilasSinFin: {
        if (std::strcmp(tabla->name, "Users") != 0)
            break;
        static const auto fin = std::chrono::steady_clock::now() + 10s;
        if (std::chrono::steady_clock::now() >= fin)
            return 0;
        ::usleep(20);
        if (!real(tabla)) {
            mdb_rewind_table(tabla);
            return real(tabla);
        }
        return 1;
    }
    case Conducta::Avisos: {
        static bool dichos = false;
        for (int i = 0; !dichos && i < kAvisos; ++i)
            std::fprintf(stderr, "Warning: unknown column type %d in row %d\n", 99, i);
        dichos = true;
        break;
    }
    }
    return real(tabla);
}

namespace {

TEST(TablaJet, LeeLaTablaConSusTipos)
{
    EXPECT_EQ(jet::TablaJet::tablas(ejemplo()), QStringList{QStringLiteral("Users")});
    const jet::TablaJet t = jet::TablaJet::lee(ejemplo(), QStringLiteral("Users"));
    EXPECT_EQ(t.campos(), (QStringList{QStringLiteral("UserId"), QStringLiteral("UserName"), QStringLiteral("UserSex"),
                                       QStringLiteral("UserBirthday"), QStringLiteral("UserMarried")}));
    ASSERT_GE(t.numeroFilas(), 3);
    const QVariantList &f0 = t.fila(0);
    EXPECT_EQ(f0[0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(f0[0].toLongLong(), 1);
    EXPECT_EQ(f0[1].toString(), QStringLiteral("Nuintun"));
    EXPECT_EQ(f0[3].toDateTime(), QDateTime(QDate(1989, 1, 25), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(f0[4].typeId(), QMetaType::Bool);
    EXPECT_TRUE(f0[4].toBool());
    EXPECT_FALSE(t.fila(1)[4].toBool());
    EXPECT_EQ(t.fila(2)[1].toString(), QStringLiteral("张三"));
    EXPECT_EQ(t.fila(2)[2].toString(), QStringLiteral("男"));
}

TEST(TablaJet, FicheroQueNoEsJetOTablaQueFalta)
{
    QTemporaryDir dir;
    const QString falso = dir.filePath(QStringLiteral("Trevian.MDB"));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(jet::TablaJet::tablas(falso), jet::ErrorJet);
    EXPECT_THROW(jet::TablaJet::lee(falso, QStringLiteral("LibroGuardia")), jet::ErrorJet);
    EXPECT_THROW(jet::TablaJet::lee(dir.filePath(QStringLiteral("no.mdb")), QStringLiteral("LibroGuardia")), jet::ErrorJet);
    try {
        jet::TablaJet::lee(ejemplo(), QStringLiteral("LibroGuardia"));
        FAIL();
    } catch (const jet::ErrorJet &e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("LibroGuardia")));
    }
}

// Byte mutants of the example: the definition of Users is damaged so that
// libmdb reads no column list, and used to take the process down with it (a
// segmentation fault, or first 4 GB of column buffers). Each is one error
// naming the file and the table; the catalog still reads.
TEST(TablaJet, FicherosDanadosDanUnErrorQueNombraElFichero)
{
    for (const char *nombre : {"danado-columnas.mdb", "danado-filas.mdb"}) {
        const QString ruta = datos(nombre);
        EXPECT_EQ(jet::TablaJet::tablas(ruta), QStringList{QStringLiteral("Users")}) << nombre;
        try {
            jet::TablaJet::lee(ruta, QStringLiteral("Users"));
            ADD_FAILURE() << nombre;
        } catch (const jet::ErrorJet &e) {
            EXPECT_EQ(e.mensaje(), QStringLiteral("La tabla Users de %1 está dañada: no se pueden leer sus columnas")
                                       .arg(QDir::toNativeSeparators(ruta)))
                << nombre;
        }
    }
}

// The example cut short, with pages listed past its end, or with a page
// turned to zeros, as a copy cut off by a full medium or a transfer, or a
// failing disk, leaves it. The example's catalog (MSysObjects) has its
// definition on page 2, its rows on page 17 and the long values of its rows
// (the tables' properties) on pages 30 and 48; Users its definition on page
// 25 and its rows on page 27 (4096-byte pages). A catalog that cannot be
// read whole (a page of its rows or of their long values missing or zeros)
// used to give "no tiene la tabla": each of these says that the file is
// damaged, and which part of it. So does a catalog or a table whose pages
// are all there but read short of the rows its definition counts (a page
// left out of its usage map, the map's page of zeros, a page's row count
// lost). Only a table that a whole catalog does not list is missing, and a
// table's page of zeros is no table's end.
QByteArray bytesDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray sobrescrito(QByteArray b, qsizetype en, const QByteArray &bytes)
{
    return b.replace(en, bytes.size(), bytes);
}

// The byte of the usage map of the table defined on page `definicion` that
// holds the bit of page `pagina` (Jet 4: the map's row number and page are
// at byte 55 of the definition; a data page's row offsets start at byte 14,
// row 0 ending the page; the map is a type byte, its first page, the bits).
qsizetype byteDelMapa(const QByteArray &f, int definicion, int pagina)
{
    const qsizetype tdef = qsizetype(definicion) * 4096;
    const int fila = quint8(f[tdef + 55]);
    const qsizetype pag = qsizetype(quint8(f[tdef + 56]) | quint8(f[tdef + 57]) << 8 | quint8(f[tdef + 58]) << 16) * 4096;
    const int inicio = (quint8(f[pag + 14 + 2 * fila]) | quint8(f[pag + 15 + 2 * fila]) << 8) & 0x1FFF;
    const qsizetype mapa = pag + inicio;
    const int primera = quint8(f[mapa + 1]) | quint8(f[mapa + 2]) << 8;
    return mapa + 5 + (pagina - primera) / 8;
}

TEST(TablaJet, UnFicheroCortadoODePaginasFueraSeDiceDanado)
{
    const QByteArray entero = bytesDe(ejemplo());
    ASSERT_EQ(entero.size(), 49 * 4096);
    auto mapaCon = [&entero](int definicion, int pagina) {
        QByteArray b = entero;
        const qsizetype i = byteDelMapa(b, definicion, pagina);
        b[i] = char(quint8(b[i]) | (1 << (pagina % 8)));
        return b;
    };
    auto mapaSin = [&entero](int definicion, int pagina) {
        QByteArray b = entero;
        const qsizetype i = byteDelMapa(b, definicion, pagina);
        b[i] = char(quint8(b[i]) & ~(1 << (pagina % 8)));
        return b;
    };
    auto aCeros = [&entero](int pagina) {
        QByteArray b = entero;
        b.replace(qsizetype(pagina) * 4096, 4096, QByteArray(4096, '\0'));
        return b;
    };
    QTemporaryDir dir;
    const QString sinCatalogo = QStringLiteral("No se puede leer entero el catálogo de %1: el fichero está dañado.");
    const QString sinDefinicion =
        QStringLiteral("No se puede leer la definición de la tabla Users de %1: el fichero está dañado.");
    const QString sinFilas = QStringLiteral("La tabla Users de %1 no se puede leer entera: el fichero está dañado.");
    const QString sinLibro = QStringLiteral("La base de datos %1 no tiene la tabla LibroGuardia");
    const struct {
        const char *que;
        QByteArray bytes;
        QString users, libro;   // the errors reading Users and LibroGuardia
    } casos[] = {
        {"cortado antes de las filas del catálogo", entero.left(17 * 4096), sinCatalogo, sinCatalogo},
        {"cortado a media página de filas del catálogo", entero.left(17 * 4096 + 368), sinCatalogo, sinCatalogo},
        {"el mapa del catálogo con la página 60", mapaCon(2, 60), sinCatalogo, sinCatalogo},
        {"la página de filas del catálogo a ceros", aCeros(17), sinCatalogo, sinCatalogo},
        // Catalogs that read short, each page in its place: the map without
        // the page of its rows, the page of the map (page 6) of zeros, the
        // row count of the page of its rows (byte 12) at 0.
        {"el mapa del catálogo sin la página 17", mapaSin(2, 17), sinCatalogo, sinCatalogo},
        {"la página del mapa del catálogo a ceros", aCeros(6), sinCatalogo, sinCatalogo},
        {"la cuenta de filas de la página del catálogo a 0", sobrescrito(entero, 17 * 4096 + 12, QByteArray(2, '\0')),
         sinCatalogo, sinCatalogo},
        {"cortado dentro de la página de valores largos del catálogo", entero.left(30 * 4096 + 1000), sinCatalogo,
         sinCatalogo},
        {"la última página de valores largos del catálogo a ceros", aCeros(48), sinCatalogo, sinCatalogo},
        {"cortado por la mitad", entero.left(entero.size() / 2), sinCatalogo, sinCatalogo},
        {"cortado a media página de filas de Users", entero.left(27 * 4096 + 1000), sinCatalogo, sinCatalogo},
        {"la definición de Users a ceros", aCeros(25), sinDefinicion, sinLibro},
        {"la página de filas de Users a ceros", aCeros(27), sinFilas, sinLibro},
        {"el mapa de Users con la página 60", mapaCon(25, 60), sinFilas, sinLibro},
        {"el mapa de Users sin la página 27", mapaSin(25, 27), sinFilas, sinLibro},
        {"la cuenta de filas de la página de Users a 0", sobrescrito(entero, 27 * 4096 + 12, QByteArray(2, '\0')),
         sinFilas, sinLibro},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const QString ruta = dir.filePath(QStringLiteral("Trevian.MDB"));
        QFile::remove(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        const QString nativo = QDir::toNativeSeparators(ruta);
        for (const auto &[tabla, esperado] : {std::pair{"Users", c.users}, std::pair{"LibroGuardia", c.libro}}) {
            try {
                const jet::TablaJet t = jet::TablaJet::lee(ruta, QString::fromLatin1(tabla));
                ADD_FAILURE() << tabla << ": read " << t.numeroFilas() << " rows";
            } catch (const jet::ErrorJet &e) {
                EXPECT_EQ(e.mensaje().toStdString(), esperado.arg(nativo).toStdString()) << tabla;
            }
        }
        if (c.users == sinCatalogo) {
            EXPECT_THROW(jet::TablaJet::tablas(ruta), jet::ErrorJet);
        } else {
            EXPECT_EQ(jet::TablaJet::tablas(ruta), QStringList{QStringLiteral("Users")});
        }
    }
}

// The example with one byte of the definition of a column of Users, or of
// the lengths a row gives its values, changed: a type no Jet file has
// (UserBirthday), the text column UserName made a memo (its value then read
// as a memo's header), a memo whose value lies on a page the file does not
// have, or on a page of another table (the catalog's rows, page 17, or its
// long values, page 30), the definition's count of columns (byte 45) one
// more than the columns it describes; libmdb reads each without a word, the
// column empty or wrong in every row, or every value one column over; the
// reader says the file is damaged and gives no row. So it does for a length
// past the page in a column's definition or in a row. Users is defined on
// page 25 (its column entries from byte 75, 25 bytes each, the type their
// first byte, the size at byte 23) and its first row ends page 27 (the end
// of its text values at bytes 4087 and 4088, the start of the second at
// 4089).
TEST(TablaJet, UnaColumnaMalDefinidaOUnValorFueraDeSuSitioSeDiceDanado)
{
    const QByteArray entero = bytesDe(ejemplo());
    const auto tipo = [](int columna) { return qsizetype(25) * 4096 + 75 + 25 * columna; };
    // UserName a memo, its value in the first row (from byte 14 of the row,
    // at 4058 of page 27) given the 15 bytes up to the end of the row's
    // values: a memo's header, 10 bytes on row 0 of page 60 (the file has 49).
    const auto memoEn = [&](char pagina) {
        QByteArray b = sobrescrito(entero, tipo(1), QByteArray(1, '\x0C'));
        b = sobrescrito(b, 27 * 4096 + 4089, QByteArray("\x1D\x00", 2));
        return sobrescrito(b, 27 * 4096 + 4058 + 14,
                           QByteArray("\x0A\x00\x00\x40\x00", 5) + pagina + QByteArray(6, '\0'));
    };
    const auto memoFuera = [&] { return memoEn('\x3C'); };
    const struct {
        const char *que;
        QByteArray bytes;
        const char *dice;
    } casos[] = {
        {"un tipo que ningún fichero tiene", sobrescrito(entero, tipo(3), QByteArray(1, '\x63')),
         "La columna UserBirthday de la tabla Users de %1 es de un tipo que ningún fichero de Access tiene: el fichero "
         "está dañado."},
        {"un texto tomado por un memo", sobrescrito(entero, tipo(1), QByteArray(1, '\x0C')),
         "Un valor de la columna UserName de la tabla Users de %1 no está donde dice estar: el fichero está dañado."},
        {"un memo cuyo valor está en una página que el fichero no tiene", memoFuera(),
         "Un valor de la columna UserName de la tabla Users de %1 no está donde dice estar: el fichero está dañado."},
        {"un memo cuyo valor está en una página de filas del catálogo", memoEn('\x11'),
         "Un valor de la columna UserName de la tabla Users de %1 está en una página que no es de esa tabla: el fichero "
         "está dañado."},
        {"un memo cuyo valor está en una página de valores largos del catálogo", memoEn('\x1E'),
         "Un valor de la columna UserName de la tabla Users de %1 está en una página que no es de esa tabla: el fichero "
         "está dañado."},
        {"una columna más en la cuenta de la definición",
         sobrescrito(entero, qsizetype(25) * 4096 + 45, QByteArray(1, char(entero[25 * 4096 + 45] + 1))),
         "La definición de la tabla Users de %1 no cuenta tantas columnas como describe: el fichero está dañado."},
        // Lengths that run off a row's page libmdb itself does not read past.
        {"un número de una longitud que no cabe en su página", sobrescrito(entero, tipo(0) + 23, QByteArray("\xF0\x0F", 2)),
         "La tabla Users de %1 no se puede leer entera: el fichero está dañado."},
        {"un texto que acaba fuera de su fila", sobrescrito(entero, 27 * 4096 + 4087, QByteArray("\xF0\x0F", 2)),
         "La tabla Users de %1 no se puede leer entera: el fichero está dañado."},
    };
    ASSERT_EQ(quint8(entero[tipo(1)]), 0x0A);
    ASSERT_EQ(quint8(entero[25 * 4096 + 45]), 5);
    ASSERT_EQ(entero.mid(30 * 4096 + 4, 4), QByteArray("LVAL"));
    ASSERT_EQ(quint8(entero[17 * 4096 + 4]), 2);
    ASSERT_EQ(quint8(entero[tipo(3)]), 0x08);
    ASSERT_EQ(entero.mid(27 * 4096 + 4087, 2), QByteArray("\x1D\x00", 2));
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        const QString ruta = dir.filePath(QStringLiteral("Trevian.MDB"));
        QFile::remove(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        EXPECT_EQ(jet::TablaJet::tablas(ruta), QStringList{QStringLiteral("Users")});
        try {
            const jet::TablaJet t = jet::TablaJet::lee(ruta, QStringLiteral("Users"));
            ADD_FAILURE() << "read " << t.numeroFilas() << " rows";
        } catch (const jet::ErrorJet &e) {
            EXPECT_EQ(e.mensaje().toStdString(), QString::fromUtf8(c.dice).arg(QDir::toNativeSeparators(ruta)).toStdString());
        }
    }
}

// The sound example read whole: every row with every value, of its type.
TEST(TablaJet, ElFicheroSanoSeLeeConTodosSusValores)
{
    const jet::TablaJet t = jet::TablaJet::lee(ejemplo(), QStringLiteral("Users"));
    ASSERT_EQ(t.numeroFilas(), 3);
    QStringList filas;
    for (int i = 0; i < t.numeroFilas(); ++i) {
        QStringList v;
        for (const QVariant &x : t.fila(i))
            v << QStringLiteral("%1:%2").arg(QString::fromLatin1(x.typeName()),
                                            x.typeId() == QMetaType::QDateTime ? x.toDateTime().toString(Qt::ISODate)
                                                                               : x.toString());
        filas << v.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(filas.join(QLatin1Char('\n')),
              QStringLiteral("qlonglong:1 | QString:Nuintun | QString:Male | QDateTime:1989-01-25T00:00:00Z | bool:true\n"
                             "qlonglong:2 | QString:Angela | QString:Female | QDateTime:1988-12-18T00:00:00Z | bool:false\n"
                             "qlonglong:3 | QString:张三 | QString:男 | QDateTime:1986-12-18T00:00:00Z | bool:true"));
}

// libmdb going round a damaged file, sending its rows again and again: the
// reading is ended at its time like one that has gone silent, with the same
// error naming the file.
TEST(TablaJet, FilasSinFinSeDetienenEnElPlazo)
{
    g_conducta = Conducta::FilasSinFin;
    try {
        const jet::TablaJet t = jet::TablaJet::lee(ejemplo(), QStringLiteral("Users"), 2s);
        ADD_FAILURE() << "read " << t.numeroFilas() << " rows";
    } catch (const jet::ErrorJet &e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("La lectura de %1 se ha detenido: en 2 segundos no ha avanzado. El "
                                              "fichero está dañado.")
                                   .arg(QDir::toNativeSeparators(ejemplo())));
    }
    g_conducta = Conducta::Normal;
}

// A flood of libmdb's warnings in the child: the table reads as ever, and
// this process's standard error gets only the first lines and their count.
TEST(TablaJet, LosAvisosDeLibmdbNoInundanElTerminal)
{
    const jet::TablaJet esperada = jet::TablaJet::lee(ejemplo(), QStringLiteral("Users"));
    g_conducta = Conducta::Avisos;
    std::optional<jet::TablaJet> leida;
    const QByteArray error = errorEstandarDe([&] { leida = jet::TablaJet::lee(ejemplo(), QStringLiteral("Users")); });
    g_conducta = Conducta::Normal;
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->campos(), esperada.campos());
    ASSERT_EQ(leida->numeroFilas(), esperada.numeroFilas());
    for (int i = 0; i < esperada.numeroFilas(); ++i)
        EXPECT_EQ(leida->fila(i), esperada.fila(i));
    const QList<QByteArray> lineas = error.trimmed().split('\n');
    EXPECT_LE(lineas.size(), jet::kLineasCharla + 1) << error.left(2000).toStdString();
    EXPECT_TRUE(error.contains("Warning: unknown column type 99 in row 0")) << error.left(2000).toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("%1 líneas más omitidas").arg(kAvisos - jet::kLineasCharla).toUtf8()))
        << error.left(2000).toStdString();
}

// The child's own output at the level below: kept from this process's
// standard error, its first lines (each cut to a line's length) handed back
// and the rest counted.
TEST(ProcesoAparte, LaSalidaDelHijoNoLlegaAlTerminal)
{
    jet::SalidaAparte s;
    const QByteArray error = errorEstandarDe([&] {
        s = jet::ejecutaAparte(
            [](int fd) {
                const std::string larga(1000, 'L');
                std::fprintf(stdout, "%s\n", larga.c_str());
                std::fflush(stdout);
                for (int i = 0; i < 200'000; ++i)
                    std::fprintf(stderr, "aviso %d\n", i);
                std::fprintf(stderr, "sin fin de línea");
                if (::write(fd, "hola", 4) != 4)
                    std::abort();
            },
            {5000ms, 20000ms});
    });
    EXPECT_EQ(error, QByteArray());
    EXPECT_EQ(s.fin, jet::SalidaAparte::Fin::Completo);
    EXPECT_EQ(s.datos, "hola");
    EXPECT_EQ(s.charla, QByteArray(jet::kLargoLineaCharla, 'L') + "\naviso 0\naviso 1\naviso 2\naviso 3\n");
    EXPECT_EQ(s.lineasOmitidas, 200'000 - 4 + 1);
}

// What libmdb may do on a damaged file, done in the child: it ends, it hangs
// (killed once nothing comes for the time given), it crashes, it calls
// exit(), or an exception leaves it. The caller gets what was written before.
TEST(ProcesoAparte, CadaFinDelHijoSeDistingue)
{
    using Fin = jet::SalidaAparte::Fin;
    auto escribe = [](int fd, const char *t) { ASSERT_EQ(::write(fd, t, strlen(t)), ssize_t(strlen(t))); };
    const struct {
        const char *que;
        std::function<void(int)> trabajo;
        Fin fin;
        QByteArray datos;
    } casos[] = {
        {"termina", [&](int fd) { escribe(fd, "hola"); }, Fin::Completo, "hola"},
        {"se cuelga",
         [&](int fd) {
             escribe(fd, "a");
             for (;;)
                 ::pause();
         },
         Fin::Colgado, "a"},
        {"violación de segmento",
         [&](int fd) {
             escribe(fd, "b");
             std::raise(SIGSEGV);
         },
         Fin::Caido, "b"},
        {"exit(1)", [](int) { std::exit(1); }, Fin::Caido, ""},
        {"excepción", [](int) { throw std::runtime_error("x"); }, Fin::Caido, ""},
    };
    for (const auto &c : casos) {
        const jet::SalidaAparte s = jet::ejecutaAparte(c.trabajo, {2000ms, 2000ms});
        EXPECT_EQ(s.fin, c.fin) << c.que;
        EXPECT_EQ(s.datos, c.datos) << c.que;
    }
}

// A child that never stops sending is ended too: at the whole time allowed
// (though it sends all along), or once what it sent outgrows the bound. Each
// of these children would end by itself after 10 s.
TEST(ProcesoAparte, UnHijoQueEnviaSinFinSeDetiene)
{
    using Fin = jet::SalidaAparte::Fin;
    const auto enviaDurante10s = [](size_t bloque, useconds_t pausa) {
        return [bloque, pausa](int fd) {
            const std::string datos(bloque, 'x');
            for (const auto fin = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < fin;) {
                if (::write(fd, datos.data(), datos.size()) < 0)
                    return;
                ::usleep(pausa);
            }
        };
    };
    const struct {
        const char *que;
        std::function<void(int)> trabajo;
        jet::LimitesAparte limites;
        Fin fin;
    } casos[] = {
        {"un byte cada milisegundo", enviaDurante10s(1, 1000), {2000ms, 1000ms}, Fin::Colgado},
        {"bloques de 64 KB sin pausa", enviaDurante10s(64 * 1024, 0), {2000ms, 8000ms, 4 << 20}, Fin::Desbordado},
    };
    for (const auto &c : casos) {
        const jet::SalidaAparte s = jet::ejecutaAparte(c.trabajo, c.limites);
        EXPECT_EQ(s.fin, c.fin) << c.que;
        EXPECT_GT(s.datos.size(), 0) << c.que;
        if (c.fin == Fin::Desbordado)
            EXPECT_LE(s.datos.size(), c.limites.maximoBytes + 64 * 1024) << c.que;
    }
}

// libmdb may call exit() in the child: that runs none of this process's
// exit work there, so a file this process has left in its stdio buffer is
// written once, by this process alone.
TEST(ProcesoAparte, ExitEnElHijoNoVaciaLosBuferesDelPadre)
{
    QTemporaryDir dir;
    const QByteArray ruta = QFile::encodeName(dir.filePath(QStringLiteral("salida.txt")));
    FILE *f = std::fopen(ruta.constData(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("una vez", f);
    EXPECT_EQ(jet::ejecutaAparte([](int) { std::exit(1); }, {2000ms, 2000ms}).fin,
              jet::SalidaAparte::Fin::Caido);
    std::fclose(f);
    QFile leido(QFile::decodeName(ruta));
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), QByteArray("una vez"));
}

} // namespace
