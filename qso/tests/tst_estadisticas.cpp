// The band and mode matrix and the spot alert.

#include "qso/tests/EntornoQso.h"

#include "qso/CuadroBandas.h"
#include "qso/Estadisticas.h"
#include "qso/Sonidos.h"

#include "callsigns/ResolucionPais.h"
#include "platform/sound/ReproductorSilencioso.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

using namespace qso;
using callsigns::GrupoModo;

namespace {

class Matriz : public ::testing::Test {
protected:
    QString celda(int banda, GrupoModo g) { return v->controles().panelEstadistica->celda(banda, g)->text(); }
    void qso(int n, const QString &banda, const QString &modo, bool confirmado)
    {
        e.contexto->baseLibro->execute(
            QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Banda, Modo, FechaReciboQsl) "
                           "VALUES (?, 'EA4ABC', ?, ?, ?)"),
            {n, banda, modo, confirmado ? QVariant(QDateTime(QDate(2024, 1, 2), QTime(), Qt::UTC)) : QVariant()});
    }
    pruebasqso::EntornoQso e;
    std::unique_ptr<VentanaRegistro> v = pruebasqso::creaVentana();
};

} // namespace

TEST_F(Matriz, StationViewConfirmedWinsWhateverTheOrder)
{
    for (bool confirmadoPrimero : {false, true}) {
        e.contexto->baseLibro->execute(QStringLiteral("DELETE FROM LibroGuardia"));
        qso(1, QStringLiteral("14"), QStringLiteral("USB"), !confirmadoPrimero);
        qso(2, QStringLiteral("14"), QStringLiteral("SSB"), confirmadoPrimero);
        qso(3, QStringLiteral("7"), QStringLiteral("CW"), false);
        qso(4, QStringLiteral("999"), QStringLiteral("CW"), false);
        MuestraBandasEstacion(*v, *e.contexto, e.avisos, QStringLiteral("EA4ABC/P"));
        EXPECT_EQ(celda(5, GrupoModo::Fonia), QStringLiteral("C"));
        EXPECT_EQ(celda(3, GrupoModo::Cw), QStringLiteral("T"));
        EXPECT_EQ(celda(5, GrupoModo::Cw), QString());
        EXPECT_EQ(e.sesion.BandasTrabajadas[2], QStringLiteral("7"));
    }
    e.avisos.borra();
    MuestraBandasEstacion(*v, *e.contexto, e.avisos, QString());
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_EQ(celda(5, GrupoModo::Fonia), QString());
}

TEST_F(Matriz, CountryViewAndTheSpotAlert)
{
    {
        db::Database p = db::Database::open(e.sesion.rutas.RutaPaises);
        p.execute(QStringLiteral("UPDATE Dxcc SET Banda3Fonia = 'C', Banda3Cw = 'T', Banda5Datos = 'T' WHERE Dxcc = 'EA'"));
    }
    callsigns::BuscaPaisIndicativo(e.paises, QStringLiteral("EA4ABC"));
    v->TipoEstadistica = 0;
    MuestraEstadistica(*v, *e.contexto, e.avisos, QStringLiteral("EA4ABC"));
    EXPECT_EQ(v->TipoEstadistica, 1);
    EXPECT_EQ(v->tituloEstadistica()->text(), QStringLiteral("ESTADÍSTICAS DEL PAIS"));
    EXPECT_EQ(celda(3, GrupoModo::Fonia), QStringLiteral("C"));
    EXPECT_EQ(celda(3, GrupoModo::Cw), QStringLiteral("T"));
    EXPECT_EQ(celda(5, GrupoModo::Datos), QStringLiteral("T"));
    EXPECT_EQ(e.sesion.BandasConfirmadas[2], QStringLiteral("7"));

    // No sounds database here: the player stands in with its default sound.
    sonido::ReproductorSilencioso r;
    const struct {
        const char *banda;
        int peticiones;
    } casos[] = {{"7", 0}, {"14", 1}, {"21", 1}, {"", 0}};
    for (const auto &c : casos) {
        r.borra();
        AvisoBandaNueva(*e.contexto, r, QString::fromLatin1(c.banda));
        EXPECT_EQ(int(r.peticiones.size()), c.peticiones) << c.banda;
    }
    EXPECT_EQ(SonidoDeEstado(EstadoBandaSpot(e.sesion.BandasTrabajadas, e.sesion.BandasConfirmadas,
                                             QStringLiteral("14"))),
              QStringLiteral("Trabaja"));
    EXPECT_EQ(SonidoDeEstado(EstadoBandaSpot(e.sesion.BandasTrabajadas, e.sesion.BandasConfirmadas,
                                             QStringLiteral("21"))),
              QStringLiteral("Nuevo"));
    EXPECT_FALSE(QFile::exists(e.fichero(QStringLiteral("Sonido.wav"))));

    // No country: a blank matrix and empty lists.
    callsigns::BuscaPaisIndicativo(e.paises, QString());
    MuestraBandasPais(*v, *e.contexto);
    EXPECT_EQ(celda(3, GrupoModo::Fonia), QString());
    EXPECT_EQ(e.sesion.BandasConfirmadas.join(QString()), QString());
}

TEST(Sonidos, ExtractsTheNamedSoundInChunks)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("AdmClusvar.Mdb"));
    {
        db::Database b = db::Database::create(ruta);
        b.executeScript(QStringLiteral("CREATE TABLE Sonidos (Sonido TEXT(20) COLLATE JET, Fichero LONGBINARY);"));
        QByteArray grande(70000, 'x');
        grande[0] = 'R';
        b.execute(QStringLiteral("INSERT INTO Sonidos VALUES (?, ?)"), {QStringLiteral("Nuevo"), grande});
    }
    const QString wav = dir.filePath(QStringLiteral("Sonido.wav"));
    ExtraeSonido(ruta, QStringLiteral("Nuevo"), wav);
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray leido = f.readAll();
    EXPECT_EQ(leido.size(), 70000);
    EXPECT_EQ(leido.at(0), 'R');
    f.close();
    ExtraeSonido(ruta, QStringLiteral("Otro"), wav);
    EXPECT_FALSE(QFile::exists(wav));
}
