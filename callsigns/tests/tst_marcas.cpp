#include "callsigns/ContextoPaises.h"
#include "callsigns/Marcas.h"
#include "callsigns/ResolucionPais.h"

#include "FixturaPaises.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

using namespace callsigns;
using namespace pruebaspaises;

namespace {

const QStringList kBandas = {QStringLiteral("1.8"), QStringLiteral("3.5"),  QStringLiteral("7"),
                             QStringLiteral("10"),  QStringLiteral("14"),   QStringLiteral("18"),
                             QStringLiteral("21"),  QStringLiteral("24"),   QStringLiteral("28"),
                             QStringLiteral("50"),  QStringLiteral("144"),  QStringLiteral("432"),
                             QStringLiteral("14"),  QStringLiteral("1296")};   // 13 repeats 5

class Marcas : public ::testing::Test {
protected:
    void SetUp() override
    {
        rutaPaises = creaBasePaises(dir.path());
        {
            db::Database base = db::Database::open(rutaPaises);
            anadePais(base, QStringLiteral("EA"), QStringLiteral("ESPAÑA"));
            anadePais(base, QStringLiteral("K"), QStringLiteral("EEUU"), QStringLiteral("NA"));
            anadePrefijo(base, QStringLiteral("W"), QStringLiteral("K"));
            base.execute(QStringLiteral("UPDATE Dxcc SET Usuario = 'U', Banda14Datos = 'X' WHERE Dxcc = 'K'"));
        }
        rutaLibro = QDir(dir.path()).filePath(QStringLiteral("Libro.mdb"));
        db::Database libro = db::Database::create(rutaLibro);
        libro.executeScript(QStringLiteral(
            "CREATE TABLE LibroGuardia (NumeroQso INTEGER, Indicativo TEXTZ(15) COLLATE JET,"
            " Banda TEXTZ(10) COLLATE JET, Modo TEXTZ(10) COLLATE JET, FechaReciboQsl DATETIME,"
            " Dxcc TEXTZ(16) COLLATE JET, Barra TEXTZ(10) COLLATE JET);"));
        paises.abre(rutaPaises);
        paises.dialogos = &dialogos;
    }

    QString celda(const QString &dxcc, int banda, GrupoModo g)
    {
        return paises.basePaises->scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(CampoMarca(banda, g)),
                                         {dxcc}).toString();
    }

    // Writers of the log: store, then keep the marks as the record writers do.
    void alta(int n, const QString &ind, const QString &banda, const QString &modo, bool qsl)
    {
        BuscaPaisIndicativo(paises, ind);
        const QString dxcc = paises.tablaDxcc.noMatch() ? QString() : paises.tablaDxcc.text(QStringLiteral("Dxcc"));
        db::Database libro = db::Database::open(rutaLibro);
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo, FechaReciboQsl, Dxcc)"
                                     " VALUES (?, ?, ?, ?, ?, ?)"),
                      {n, ind, banda, modo, qsl ? QVariant(QDate(2024, 5, 1)) : QVariant(), dxcc});
        MarcaBandaModoPais(paises, kBandas, qsl ? QStringLiteral("C") : QStringLiteral("T"), banda, modo, ind);
    }
    void confirma(int n)
    {
        const auto f = fila(n);
        db::Database libro = db::Database::open(rutaLibro);
        libro.execute(QStringLiteral("UPDATE LibroGuardia SET FechaReciboQsl = ? WHERE NumeroQso = ?"),
                      {QDate(2024, 6, 1), n});
        MarcaBandaModoPais(paises, kBandas, QStringLiteral("C"), f[1].toString(), f[2].toString(), f[0].toString());
    }
    void modifica(int n, const QString &banda, const QString &modo)
    {
        const auto f = fila(n);
        {
            db::Database libro = db::Database::open(rutaLibro);
            libro.execute(QStringLiteral("UPDATE LibroGuardia SET Banda = ?, Modo = ? WHERE NumeroQso = ?"),
                          {banda, modo, n});
        }
        const bool qsl = !db::isNull(f[3]);
        MarcaBandaModoPais(paises, kBandas, qsl ? QStringLiteral("C") : QStringLiteral("T"), banda, modo,
                           f[0].toString());
        ReevaluaEstadoPais(paises, kBandas, rutaLibro, f[0].toString(), f[1].toString(), f[2].toString());
    }
    void borra(int n)
    {
        const auto f = fila(n);
        {
            db::Database libro = db::Database::open(rutaLibro);
            libro.execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = ?"), {n});
        }
        ReevaluaEstadoPais(paises, kBandas, rutaLibro, f[0].toString(), f[1].toString(), f[2].toString());
    }
    QVariantList fila(int n)
    {
        db::Database libro = db::Database::open(rutaLibro);
        return libro.rows(QStringLiteral("SELECT Indicativo, Banda, Modo, FechaReciboQsl FROM LibroGuardia WHERE NumeroQso = ?"),
                          {n}).at(0);
    }

    // What a statistics rebuild gives: every QSO of the log marked afresh.
    void compruebaComoReconstruccion(const char *paso)
    {
        QMap<QString, QString> esperado;
        db::Database libro = db::Database::open(rutaLibro);
        for (const QVariantList &f : libro.rows(QStringLiteral("SELECT Indicativo, Banda, Modo, FechaReciboQsl FROM LibroGuardia"))) {
            BuscaPaisIndicativo(paises, f[0].toString());
            const int b = PosicionBanda(kBandas, f[1].toString());
            if (paises.tablaDxcc.noMatch() || b == 0)
                continue;
            const QString clave = paises.tablaDxcc.text(QStringLiteral("Dxcc")) + QLatin1Char('.')
                                  + CampoMarca(b, GrupoDeModo(f[2].toString()));
            if (!db::isNull(f[3]))
                esperado[clave] = QStringLiteral("C");
            else if (esperado.value(clave) != QStringLiteral("C"))
                esperado[clave] = QStringLiteral("T");
        }
        for (const QString &dxcc : {QStringLiteral("EA"), QStringLiteral("K")})
            for (int b = 1; b <= 14; ++b)
                for (GrupoModo g : {GrupoModo::Cw, GrupoModo::Fonia, GrupoModo::Datos}) {
                    const QString clave = dxcc + QLatin1Char('.') + CampoMarca(b, g);
                    if (clave == QStringLiteral("K.Banda14Datos"))
                        continue;   // holds "X", no mark
                    EXPECT_EQ(celda(dxcc, b, g), esperado.value(clave)) << paso << " " << clave.toStdString();
                }
    }

    QTemporaryDir dir;
    QString rutaPaises, rutaLibro;
    ContextoPaises paises;
    DialogosGuion dialogos;
};

} // namespace

TEST(GrupoDeModo, Tabla)
{
    for (const char *m : {"AM", "SSB", "LSB", "USB", "FM"})
        EXPECT_EQ(GrupoDeModo(QString::fromLatin1(m)), GrupoModo::Fonia) << m;
    EXPECT_EQ(GrupoDeModo(QStringLiteral("CW")), GrupoModo::Cw);
    for (const char *m : {"RTTY", "PSK31", "", "User5", "usb", "cw"})
        EXPECT_EQ(GrupoDeModo(QString::fromLatin1(m)), GrupoModo::Datos) << m;
    EXPECT_EQ(CampoMarca(1, GrupoModo::Cw), QStringLiteral("Banda1Cw"));
    EXPECT_EQ(CampoMarca(14, GrupoModo::Datos), QStringLiteral("Banda14Datos"));
    EXPECT_EQ(PosicionBanda(kBandas, QStringLiteral("14")), 5);   // the first of two equal captions
    EXPECT_EQ(PosicionBanda(kBandas, QStringLiteral("2")), 0);
}

TEST_F(Marcas, MarcarNuncaCambiaCPorT)
{
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("7"), QStringLiteral("CW"), QStringLiteral("EA4ABC"));
    EXPECT_EQ(celda(QStringLiteral("EA"), 3, GrupoModo::Cw), QStringLiteral("T"));
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("CW"), QStringLiteral("EA4ABC"));
    EXPECT_EQ(celda(QStringLiteral("EA"), 3, GrupoModo::Cw), QStringLiteral("C"));
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("7"), QStringLiteral("CW"), QStringLiteral("EA4ABC/P"));
    EXPECT_EQ(celda(QStringLiteral("EA"), 3, GrupoModo::Cw), QStringLiteral("C"));

    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("14"), QStringLiteral("usb"), QStringLiteral("W1AW"));
    EXPECT_EQ(celda(QStringLiteral("K"), 5, GrupoModo::Datos), QStringLiteral("T"));
    EXPECT_EQ(celda(QStringLiteral("K"), 13, GrupoModo::Datos), QString());
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("14"), QStringLiteral("USB"), QStringLiteral("W1AW"));
    EXPECT_EQ(celda(QStringLiteral("K"), 5, GrupoModo::Fonia), QStringLiteral("T"));

    // A band that is no caption marks nothing and says nothing.
    const auto antes = paises.basePaises->rows(QStringLiteral("SELECT * FROM Dxcc"));
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("2"), QStringLiteral("CW"), QStringLiteral("EA4ABC"));
    EXPECT_EQ(paises.basePaises->rows(QStringLiteral("SELECT * FROM Dxcc")), antes);
    EXPECT_TRUE(dialogos.avisos.empty());

    // An unknown country whose registration is cancelled changes nothing.
    dialogos.altas = {std::nullopt};
    MarcaBandaModoPais(paises, kBandas, QStringLiteral("T"), QStringLiteral("7"), QStringLiteral("CW"), QStringLiteral("9Q1AB"));
    EXPECT_EQ(dialogos.mostradasAlta, 1);
    EXPECT_EQ(paises.basePaises->rows(QStringLiteral("SELECT * FROM Dxcc")), antes);
}

TEST_F(Marcas, CadaOperacionDejaLoQueDaLaReconstruccion)
{
    alta(1, QStringLiteral("EA4ABC"), QStringLiteral("14"), QStringLiteral("SSB"), false);
    alta(2, QStringLiteral("EA1XX"), QStringLiteral("14"), QStringLiteral("USB"), true);
    alta(3, QStringLiteral("W1AW"), QStringLiteral("7"), QStringLiteral("CW"), false);
    alta(4, QStringLiteral("K2XX"), QStringLiteral("7"), QStringLiteral("RTTY"), true);
    alta(5, QStringLiteral("EA3ZZ"), QStringLiteral("21"), QStringLiteral("LSB"), false);
    compruebaComoReconstruccion("altas");

    // Deleting the confirmed USB QSO: the unconfirmed SSB one still supports
    // the phone cell, now only as worked.
    borra(2);
    EXPECT_EQ(celda(QStringLiteral("EA"), 5, GrupoModo::Fonia), QStringLiteral("T"));
    compruebaComoReconstruccion("borrar la USB confirmada");

    confirma(1);
    compruebaComoReconstruccion("confirmar");

    // Moving the confirmed SSB QSO to 21 MHz: 14 MHz phone loses its support.
    modifica(1, QStringLiteral("21"), QStringLiteral("AM"));
    EXPECT_EQ(celda(QStringLiteral("EA"), 5, GrupoModo::Fonia), QString());
    EXPECT_EQ(celda(QStringLiteral("EA"), 7, GrupoModo::Fonia), QStringLiteral("C"));
    compruebaComoReconstruccion("modificar");

    // The confirmed RTTY QSO becomes CW: data empties, CW becomes confirmed.
    modifica(4, QStringLiteral("7"), QStringLiteral("CW"));
    compruebaComoReconstruccion("modificar el modo");

    borra(3);
    borra(4);
    EXPECT_EQ(celda(QStringLiteral("K"), 3, GrupoModo::Cw), QString());
    compruebaComoReconstruccion("borrar todo de K");

    // Only the cell of the band and group concerned changes.
    borra(5);
    EXPECT_EQ(celda(QStringLiteral("EA"), 7, GrupoModo::Fonia), QStringLiteral("C"));
    compruebaComoReconstruccion("borrar la LSB");
}
