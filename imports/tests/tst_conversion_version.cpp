// The conversion of the earlier version's log, through the source interface
// (no Debian or npm tool writes a Jet file with a LibroGuardia table), and
// the Jet adapter on a real Access file that has none.

#include "imports/ConversionVersion.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "shell/Sesion.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Rows as text, a field per "|", Null as "-": readable when they differ.
std::vector<std::string> filasComoTexto(const std::vector<QVariantList> &filas)
{
    std::vector<std::string> r;
    for (const QVariantList &f : filas) {
        QStringList t;
        for (const QVariant &v : f)
            t << (v.isNull() ? QStringLiteral("-") : v.toString());
        r.push_back(t.join(QLatin1Char('|')).toStdString());
    }
    return r;
}

class OrigenFalso : public imports::OrigenVersionAnterior {
public:
    OrigenFalso(QStringList c, std::vector<QVariantList> f) : campos_(std::move(c)), filas_(std::move(f)) {}
    QStringList campos() const override { return campos_; }
    int numeroFilas() const override { return int(filas_.size()); }
    QVariantList fila(int i) const override { return filas_.at(size_t(i)); }

private:
    QStringList campos_;
    std::vector<QVariantList> filas_;
};

class ConversionVersion : public ::testing::Test {
protected:
    ConversionVersion()
    {
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    }
    std::vector<QVariantList> qsos()
    {
        return db::Database::open(sesion.rutas.RutaLibro)
            .rows(QStringLiteral("SELECT Indicativo, Barra, Modo, IndicativoPropio, QsoVia, Base, Dxcc, Waz, Provincia, "
                                 "Edicion, NumeroQso, Notas FROM LibroGuardia ORDER BY rowid"));
    }
    pruebas::CarpetaDatos datos;
    shell::Sesion sesion;
};

TEST_F(ConversionVersion, ReglasDeCadaFila)
{
    const QStringList campos{"NumeroQso", "Indicativo", "Barra", "Modo", "IndicativoPropio", "QsoVia", "Base", "Dxcc",
                             "Waz", "Qth", "Provincia", "Concurso", "Edicion", "Notas", "CampoViejo"};
    const QVariant N;
    OrigenFalso origen(campos, {
        // QRP/ prefix, empty Barra, USB folded, own call and via and base defaulted; a source with a
        // Provincia field never takes Qth
        {7, "QRP/G4XYZ", N, "USB", N, "", N, "XX", "99", "LEEDS", N, N, N, "nota", "x"},
        // "\" kept in the call, looked up with "-"; lower-case usb unchanged; Provincia wins over Qth
        {8, "EA4\\ABC", "/P", "usb", "EB1X", "B", "/M", N, N, "QTH", "MADRID", "CQWW", N, "", 1},
        // a call that gives no country keeps what it brought; contest with edition kept
        {9, "Q0Q", N, "LSB", N, N, N, "ZZ", "1", N, N, "CQWW", "1999", N, N},
    });
    QList<int> progreso;
    const auto r = imports::ConvierteVersionAnterior(origen, sesion, [&](int p) { progreso << p; });
    ASSERT_TRUE(r.correcta) << r.error.toStdString();
    EXPECT_EQ(r.filas, 3);
    EXPECT_EQ(progreso, (QList<int>{33, 67, 100}));   // the nearest whole percentage
    const auto q = qsos();
    ASSERT_EQ(q.size(), 3u);
    // Indicativo, Barra, Modo, IndicativoPropio, QsoVia, Base, Dxcc, Waz, Provincia, Edicion, NumeroQso, Notas
    EXPECT_EQ(q[0], (QVariantList{"G4XYZ", "/QRP", "SSB", "EA4ZZ", "N", "FIJA", "G", "14", N, N, 7, "nota"}));
    EXPECT_EQ(q[1][0], QStringLiteral("EA4\\ABC"));
    EXPECT_EQ(q[1][1], QStringLiteral("/P"));
    EXPECT_EQ(q[1][2], QStringLiteral("usb"));
    EXPECT_EQ(q[1][3], QStringLiteral("EB1X"));
    EXPECT_EQ(q[1][4], QStringLiteral("B"));
    EXPECT_EQ(q[1][5], QStringLiteral("/M"));
    EXPECT_EQ(q[1][6], QStringLiteral("EA"));
    EXPECT_EQ(q[1][8], QStringLiteral("MADRID"));
    EXPECT_EQ(q[1][9], QStringLiteral("2000"));
    EXPECT_TRUE(q[1][11].isNull() || q[1][11].toString().isEmpty());
    EXPECT_EQ(q[2][2], QStringLiteral("SSB"));
    EXPECT_EQ(q[2][6], QStringLiteral("ZZ"));
    EXPECT_EQ(q[2][7], QStringLiteral("1"));
    EXPECT_EQ(q[2][9], QStringLiteral("1999"));
}

// The earlier version's rows as its file gives them, texts with control
// bytes and terminal sequences among them: each QSO holds what a box would
// take of them.
TEST_F(ConversionVersion, TextosConBytesDeControlSeGuardanImprimibles)
{
    const QVariant N;
    OrigenFalso origen({"Indicativo", "Operador", "Provincia", "Pueblo", "Notas"}, {
        {"EA4\x07" "ABC\x1b", "Pepe\x01\x1b[1mX", "MA\x1b" "7DRID",
         QStringLiteral("\x1b]0;t\x07" "Alcal") + QChar(0xE1), "a\r\n\x1b[31mb\x7f"},
        {"G4\x01XYZ", "\x1b" "cJuan\tLuis", N, N, QStringLiteral("sin") + QChar(0) + QStringLiteral("nada")},
    });
    const auto r = imports::ConvierteVersionAnterior(origen, sesion);
    ASSERT_TRUE(r.correcta) << r.error.toStdString();
    EXPECT_EQ(filasComoTexto(db::Database::open(sesion.rutas.RutaLibro)
                            .rows(QStringLiteral("SELECT Indicativo, Operador, Provincia, Pueblo, Notas FROM LibroGuardia "
                                                 "ORDER BY rowid"))),
              filasComoTexto({{"EA4ABC", "PepeX", "MADRID", QString::fromUtf8("Alcalá"), "a\nb"},
                         {"G4XYZ", "Juan Luis", N, N, "sinnada"}}));
}

TEST_F(ConversionVersion, UnaFilaQueFallaDejaElLibroComoEstaba)
{
    const QString largo(40, QLatin1Char('X'));   // longer than Indicativo: refused
    OrigenFalso origen({"Indicativo", "Modo"}, {{"EA4ABC", "CW"}, {"EA5XYZ", "CW"}, {largo, "CW"}, {"EA7Q", "CW"}});
    const auto r = imports::ConvierteVersionAnterior(origen, sesion);
    EXPECT_FALSE(r.correcta);
    EXPECT_TRUE(r.error.contains(QStringLiteral("fila 3"))) << r.error.toStdString();
    EXPECT_TRUE(qsos().empty());
    // A rerun of a good source adds its rows once.
    OrigenFalso bueno({"Indicativo"}, {{"EA4ABC"}, {"EA5XYZ"}});
    EXPECT_TRUE(imports::ConvierteVersionAnterior(bueno, sesion).correcta);
    EXPECT_EQ(qsos().size(), 2u);
}

TEST_F(ConversionVersion, OrigenSinFilas)
{
    OrigenFalso vacio({"Indicativo"}, {});
    const auto r = imports::ConvierteVersionAnterior(vacio, sesion);
    EXPECT_TRUE(r.correcta);
    EXPECT_TRUE(qsos().empty());
}

TEST(ConversionVersionFicheros, CarpetaInicialYNombre)
{
    QTemporaryDir casa;
    EXPECT_EQ(imports::CarpetaVersionAnterior(casa.path()), casa.path());
    QDir(casa.path()).mkdir(QStringLiteral("kz21"));
    QDir(casa.path()).mkdir(QStringLiteral("kz23"));
    EXPECT_EQ(imports::CarpetaVersionAnterior(casa.path()), casa.filePath(QStringLiteral("kz23")));
    QDir(casa.path()).mkdir(QStringLiteral("kz30"));
    EXPECT_EQ(imports::CarpetaVersionAnterior(casa.path()), casa.filePath(QStringLiteral("kz30")));
    for (const char *n : {"Trevian.MDB", "trevian.mdb", "TREVIAN.MDB"})
        EXPECT_TRUE(imports::EsLogAnterior(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(imports::EsLogAnterior(QStringLiteral("Trevian.mdb.bak")));
}

TEST(ConversionVersionFicheros, JetSinLibroGuardiaOFicheroQueNoEsJet)
{
    try {
        imports::AbreVersionAnterior(pruebas::fuentes() + QStringLiteral("/platform/jet/tests/datos/node-adodb.mdb"));
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_TRUE(imports::MensajeError(e).contains(QStringLiteral("LibroGuardia")));
    }
    QTemporaryDir dir;
    EXPECT_THROW(imports::AbreVersionAnterior(dir.filePath(QStringLiteral("Trevian.MDB"))), std::exception);
}

} // namespace
