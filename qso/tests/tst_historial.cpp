// The history grid's row fill: designators, the log book's call, QSL marks,
// and the distance origin from the QSO's sent locator.

#include "qso/tests/EntornoQso.h"

#include "qso/CuadriculaQsos.h"
#include "qso/Historial.h"

#include "callsigns/Locator.h"

#include "platform/db/Recordset.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace qso;

namespace {

class Historial : public ::testing::Test {
protected:
    void inserta(int n, const QString &barra, const QString &propio, const QVariant &envio, const QString &locator)
    {
        e.contexto->baseLibro->execute(
            QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, Indicativo, Barra, IndicativoPropio, "
                           "FechaEnvioQsl, QraLocatorEnviado, PideQsl) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {n, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), QStringLiteral("EA4ABC"),
             barra.isEmpty() ? QVariant() : QVariant(barra), propio.isEmpty() ? QVariant() : QVariant(propio), envio,
             locator.isEmpty() ? QVariant() : QVariant(locator), QStringLiteral("S")});
    }
    QString celda(const char *columna, int fila)
    {
        return v->controles().frameLista->celda(QLatin1String(columna), fila)->text();
    }

    pruebasqso::EntornoQso e;
    std::unique_ptr<VentanaRegistro> v = pruebasqso::creaVentana();
};

} // namespace

TEST_F(Historial, RowsShowCallsMarksAndTheBooksCall)
{
    e.sesion.FormularioActivo = QStringLiteral("FLibroG");
    e.sesion.IndicativoLibro = QStringLiteral("EA4ZZZZZZZZZ");
    inserta(1, QStringLiteral("P/"), QString(), QDateTime(QDate(2024, 3, 6), QTime(), Qt::UTC), QString());
    inserta(2, QString(), QStringLiteral("EA4ZZ/P"), QVariant(), QStringLiteral("ZZ99"));
    e.sesion.LongitudOrigen = 11;
    e.sesion.LatitudOrigen = 22;
    e.contexto->consultaLibro = e.contexto->baseLibro->openDynaset(QStringLiteral("LibroGuardia"), {}, {},
                                                                   QStringLiteral("NumeroQso"));
    IniciaHistorial(*v, *e.contexto);
    EXPECT_EQ(celda("Indicativo", 0), QStringLiteral("EA4ABC/P"));
    EXPECT_EQ(celda("IndicativoPropio", 0), QStringLiteral("EA4ZZZZZZZ"));   // cut to 10
    EXPECT_EQ(celda("FechaQso", 0), QStringLiteral("05-03-2024"));
    EXPECT_EQ(celda("FechaEnvioQsl", 0), QStringLiteral("E"));
    EXPECT_EQ(celda("FechaReciboQsl", 0), QString());
    EXPECT_EQ(celda("EnvioQsl", 0), QStringLiteral("S"));
    EXPECT_EQ(celda("IndicativoPropio", 1), QStringLiteral("EA4ZZ/P"));
    EXPECT_EQ(celda("FechaEnvioQsl", 1), QString());
    EXPECT_EQ(celda("NumeroQso", 2), QString());
    // The second QSO's sent locator does not convert: the origin stays.
    EXPECT_EQ(e.sesion.LongitudOrigen, 11.f);
    EXPECT_EQ(e.sesion.LatitudOrigen, 22.f);
}

TEST_F(Historial, APageFillLeavesTheOriginAtTheLastRowWithAGoodSentLocator)
{
    inserta(1, QString(), QString(), QVariant(), QStringLiteral("JN11CK"));
    inserta(2, QString(), QString(), QVariant(), QString());
    e.contexto->consultaLibro = e.contexto->baseLibro->openDynaset(QStringLiteral("LibroGuardia"), {}, {},
                                                                   QStringLiteral("NumeroQso"));
    IniciaHistorial(*v, *e.contexto);
    float lon = 0, lat = 0;
    ASSERT_TRUE(callsigns::LocatorACoordenadas(QStringLiteral("JN11CK"), lon, lat));
    EXPECT_EQ(e.sesion.LongitudOrigen, lon);
    EXPECT_EQ(e.sesion.LatitudOrigen, lat);
}
