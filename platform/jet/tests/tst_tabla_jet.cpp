// The Jet adapter on a real Access file: node-adodb's example database
// (npm node-adodb 5.0.3), table Users: Long, Text with Chinese, DateTime,
// Boolean; on two byte mutants of it; and the child process libmdb runs in.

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
#include <stdexcept>

#include <unistd.h>

namespace {

QString datos(const char *nombre)
{
    return pruebas::fuentes() + QStringLiteral("/platform/jet/tests/datos/") + QString::fromLatin1(nombre);
}

QString ejemplo()
{
    return datos("node-adodb.mdb");
}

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
        const jet::SalidaAparte s = jet::ejecutaAparte(c.trabajo, std::chrono::milliseconds(2000));
        EXPECT_EQ(s.fin, c.fin) << c.que;
        EXPECT_EQ(s.datos, c.datos) << c.que;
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
    EXPECT_EQ(jet::ejecutaAparte([](int) { std::exit(1); }, std::chrono::milliseconds(2000)).fin,
              jet::SalidaAparte::Fin::Caido);
    std::fclose(f);
    QFile leido(QFile::decodeName(ruta));
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), QByteArray("una vez"));
}

} // namespace
