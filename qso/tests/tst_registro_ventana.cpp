// The record writers and loaders on a logging window, against fresh copies
// of the shipped log, countries, awards and stations databases.

#include "qso/tests/EntornoQso.h"

#include "qso/QslRecibida.h"
#include "qso/RegistroVentana.h"

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qso;
using pruebasqso::EntornoQso;

namespace {

class Registro : public ::testing::Test {
protected:
    QVariant valor(int numeroQso, const QString &campo)
    {
        return e.contexto->baseLibro->scalar(
            QStringLiteral("SELECT %1 FROM LibroGuardia WHERE NumeroQso = ?").arg(campo), {numeroQso});
    }
    int filas(const QString &tabla, db::Database &d)
    {
        return d.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt();
    }
    QString marcaPais(const QString &dxcc, const QString &celda = QStringLiteral("Banda5Fonia"))
    {
        return pruebasqso::marca(e.sesion.rutas.RutaPaises, dxcc, celda);
    }
    int ultimoQso() { return e.contexto->baseLibro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toInt(); }
    bool alta() { return AltaQso(*v, *e.contexto, e.avisos); }
    void abreConsulta()
    {
        e.contexto->consultaLibro = e.contexto->baseLibro->openDynaset(QStringLiteral("LibroGuardia"), QString(), {},
                                                                       QStringLiteral("NumeroQso"));
    }
    // Opens QSO `numero` for modifying, as the log book does.
    void abreParaModificar(int numero)
    {
        abreConsulta();
        db::Recordset &c = e.contexto->consultaLibro;
        ASSERT_TRUE(pruebasqso::situaEnQso(c, numero));
        CargaQsoEnFormulario(*v, *e.contexto);
        v->IndicativoOriginalQso = v->textoCaja(4);
        v->ModoOperacion = QStringLiteral("MODIFICAR");
    }
    bool modifica() { return ModificaQso(*v, *e.contexto, e.contexto->consultaLibro, e.avisos); }

    EntornoQso e;
    std::unique_ptr<VentanaRegistro> v = pruebasqso::creaVentana();
};

} // namespace

TEST_F(Registro, AltaGuardaElQsoYTodoLoQueLoAcompana)
{
    e.sesion.IndiceBandaActual = 3;
    e.sesion.IndiceModoActual = 5;
    pruebasqso::tecleaQso(*v, 1, QStringLiteral("EA4ABC/P"));
    ASSERT_TRUE(alta()) << (e.avisos.avisos.empty() ? "" : e.avisos.avisos[0].texto.toStdString());
    EXPECT_TRUE(e.avisos.avisos.empty());

    EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("EA4ABC"));
    EXPECT_EQ(valor(1, "Barra").toString(), QStringLiteral("/P"));
    EXPECT_EQ(valor(1, "FechaQso").toDateTime(), QDateTime(QDate(2008, 3, 5), QTime(0, 0)));
    EXPECT_EQ(valor(1, "HoraQso").toString(), QStringLiteral("12:30"));
    EXPECT_EQ(valor(1, "KmDistancia").toDouble(), 0.0);
    EXPECT_EQ(valor(1, "Dxcc").toString(), QStringLiteral("EA"));
    EXPECT_EQ(valor(1, "Waz").toString(), QStringLiteral("14"));
    EXPECT_EQ(valor(1, "IndicativoPropio").toString(), QStringLiteral("EA4ZZ"));
    for (const char *nulo : {"Notas", "QslManager", "FechaEnvioQsl", "FechaReciboQsl", "MultPais", "Operador"})
        EXPECT_TRUE(db::isNull(valor(1, QString::fromLatin1(nulo)))) << nulo;
    EXPECT_EQ(valor(1, "NumeralRecibido").toInt(), 0);

    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));
    EXPECT_EQ(ultimoQso(), 1);
    EXPECT_EQ(e.contexto->baseLibro->scalar(QStringLiteral("SELECT UltimaQsl FROM Control")).toInt(), 305);

    db::Database &est = e.estaciones->base;
    EXPECT_EQ(est.scalar(QStringLiteral("SELECT Pais FROM Estaciones WHERE Indicativo = 'EA4ABC'")).toString(),
              QStringLiteral("SPAIN"));
    EXPECT_EQ(est.scalar(QStringLiteral("SELECT Codigo_Postal FROM Estaciones WHERE Indicativo = 'EA4ABC'")).toString(),
              QStringLiteral("28001-MADRID"));
    EXPECT_EQ(v->text2(7)->text(), QStringLiteral("SPAIN"));

    // The boxes show the normalised values; the window is idle and remembers the QSO.
    EXPECT_EQ(v->textoCaja(2), QStringLiteral("05-03-2008"));
    EXPECT_EQ(v->textoCaja(20), QStringLiteral("0"));
    EXPECT_EQ(v->ModoOperacion, QString());
    EXPECT_EQ(v->FechaUltimoQso, QStringLiteral("05-03-2008"));
    EXPECT_EQ(v->HoraUltimoQso, QStringLiteral("12:30"));
    EXPECT_EQ(v->TipoEstadistica, 1);
    EXPECT_EQ(v->tituloEstadistica()->text(), QStringLiteral("ESTADÍSTICAS DEL PAIS"));
}

TEST_F(Registro, MarcaCSiHayTarjetaYNuncaSeRebajaAT)
{
    pruebasqso::tecleaQso(*v, 1);
    v->ponCaja(29, QStringLiteral("06/03/2008"));
    ASSERT_TRUE(alta());
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("C"));
    pruebasqso::tecleaQso(*v, 2, QStringLiteral("EA4XYZ"));
    ASSERT_TRUE(alta());
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("C"));
    EXPECT_EQ(marcaPais(QStringLiteral("EA"), QStringLiteral("Banda5Cw")), QString());
}

TEST_F(Registro, UnAltaQueFallaNoDejaNada)
{
    db::Database &d = e.contexto->diplomas();
    d.execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, ReferenciaTipo) VALUES (7, 'DME', 'DME-')"));
    pruebasqso::tecleaQso(*v, 1);
    v->ponCaja(18, QStringLiteral("DME-28079"));
    v->ponCaja(31, QStringLiteral("MADRID"));
    v->text2(10)->setText(QString(200, QLatin1Char('x')));   // longer than the card's Notas

    EXPECT_FALSE(alta());
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("ERROR AL GRABAR EL QSO"));
    EXPECT_EQ(filas(QStringLiteral("LibroGuardia"), *e.contexto->baseLibro), 0);
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QString());
    EXPECT_EQ(filas(QStringLiteral("RefValidas"), d), 0);
    EXPECT_EQ(filas(QStringLiteral("Estaciones"), e.estaciones->base), 0);
    EXPECT_EQ(ultimoQso(), 0);
    EXPECT_EQ(e.contexto->tablaControl.value(QStringLiteral("UltimoQso")).toInt(), 0);
    EXPECT_EQ(v->ModoOperacion, QStringLiteral("ALTA"));

    // Corrected, the same QSO goes in whole.
    v->text2(10)->setText(QStringLiteral("nota"));
    e.avisos.borra();
    ASSERT_TRUE(alta());
    EXPECT_EQ(filas(QStringLiteral("LibroGuardia"), *e.contexto->baseLibro), 1);
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));
    EXPECT_EQ(filas(QStringLiteral("RefValidas"), d), 1);
    EXPECT_EQ(ultimoQso(), 1);
}

TEST_F(Registro, ComprobacionesQueParanElAlta)
{
    pruebasqso::tecleaQso(*v, 1);
    ASSERT_TRUE(alta());

    struct Caso {
        const char *nombre;
        std::function<void()> teclea;
        int foco;
        QString texto;
    };
    const std::vector<Caso> casos{
        {"numero repetido", [] {}, 0, QStringLiteral("Ya existe en el libro un QSO con el número 1")},
        {"locator recibido",
         [this] {
             v->ponCaja(0, QStringLiteral("2"));
             v->ponCaja(22, QStringLiteral("IN80DK"));
             v->ponCaja(19, QStringLiteral("ZZ99"));
         },
         19, QStringLiteral("ERROR en QRA LOCATOR del CORRESPONSAL")},
        {"fecha", [this] { v->ponCaja(0, QStringLiteral("2")); v->ponCaja(2, QStringLiteral("31-02-2008")); }, 2,
         QStringLiteral("Error en FORMATO fecha")},
        {"numero", [this] { v->ponCaja(0, QStringLiteral("2")); v->ponCaja(23, QStringLiteral("12a")); }, 23,
         QStringLiteral("Error en FORMATO NUMERICO")},
        {"banda", [this] { v->ponCaja(0, QStringLiteral("2")); v->ponCaja(9, QStringLiteral("15")); }, 9,
         QStringLiteral("Banda no existente o no definida")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        pruebasqso::tecleaQso(*v, 1);
        c.teclea();
        e.avisos.borra();
        EXPECT_FALSE(alta());
        EXPECT_EQ(v->CampoActual, c.foco);
        ASSERT_EQ(e.avisos.avisos.size(), 1u);
        EXPECT_EQ(e.avisos.avisos[0].texto, c.texto);
        EXPECT_EQ(filas(QStringLiteral("LibroGuardia"), *e.contexto->baseLibro), 1);
        EXPECT_EQ(ultimoQso(), 1);
    }
}

TEST_F(Registro, LogDeConcursoMuestraElPanelYGuardaLosMultiplicadores)
{
    v = pruebasqso::creaVentana(QStringLiteral("FLogConcurso2"));
    v->datosQsos()->hide();
    pruebasqso::tecleaQso(*v, 1);
    v->ponCaja(14, QStringLiteral("X"));
    EXPECT_FALSE(alta());
    EXPECT_FALSE(v->datosQsos()->isHidden());
    EXPECT_EQ(v->AreaFoco, QStringLiteral("QSO"));
    EXPECT_EQ(v->libro()->text(), QStringLiteral("&Pantalla Líneas"));
    EXPECT_EQ(v->CampoActual, 14);

    pruebasqso::tecleaQso(*v, 1);
    e.contexto->campos[campo::MultPais] = QStringLiteral("EA");
    e.contexto->campos[campo::MultZona] = QString();
    ASSERT_TRUE(alta());
    EXPECT_EQ(valor(1, "MultPais").toString(), QStringLiteral("EA"));
    EXPECT_TRUE(db::isNull(valor(1, "MultZona")));
    EXPECT_EQ(v->tituloEstadistica()->text(), QString());   // the contest log has no statistics panel
}

TEST_F(Registro, CargaElQsoEnLasCajas)
{
    pruebasqso::tecleaQso(*v, 1, QStringLiteral("EA4ABC/P"));
    v->ponCaja(31, QStringLiteral("nota"));
    ASSERT_TRUE(alta());
    abreConsulta();
    v = pruebasqso::creaVentana();
    CargaQsoEnFormulario(*v, *e.contexto);
    EXPECT_EQ(v->textoCaja(4), QStringLiteral("EA4ABC/P"));
    EXPECT_EQ(Texto(e.contexto->campos, campo::Barra), QStringLiteral("/P"));
    EXPECT_EQ(v->textoCaja(2), QStringLiteral("05-03-2008"));
    EXPECT_EQ(v->textoCaja(20), QString());    // a stored 0 shows an empty box
    EXPECT_EQ(v->textoCaja(28), QString());
    EXPECT_EQ(v->textoCaja(31), QStringLiteral("nota"));
    EXPECT_EQ(v->textoCaja(38), QStringLiteral("EA4ZZ"));
    EXPECT_EQ(LeeLocatorRecibido(e.contexto->consultaLibro), QString());
}

TEST_F(Registro, ModificarMueveLasMarcas)
{
    pruebasqso::tecleaQso(*v, 1);
    v->ponCaja(29, QStringLiteral("06/03/2008"));
    ASSERT_TRUE(alta());
    pruebasqso::tecleaQso(*v, 2, QStringLiteral("F5ABC"));
    v->prefijo()->setText(QStringLiteral("F"));
    ASSERT_TRUE(alta());
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("C"));
    EXPECT_EQ(marcaPais(QStringLiteral("F")), QStringLiteral("T"));

    // Only the card date cleared: the only confirmed QSO there, so "C" becomes "T".
    abreParaModificar(1);
    v->ponCaja(29, QString());
    ASSERT_TRUE(modifica());
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));
    EXPECT_TRUE(db::isNull(valor(1, "FechaReciboQsl")));

    // Another country, band and mode: the old cell loses the QSO, the new one gets it.
    abreParaModificar(1);
    v->ponCaja(4, QStringLiteral("F6XYZ"));
    v->prefijo()->setText(QStringLiteral("F"));
    v->ponCaja(9, QStringLiteral("7"));
    v->ponCaja(10, QStringLiteral("CW"));
    v->ponCaja(29, QStringLiteral("07032008"));
    ASSERT_TRUE(modifica());
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QString());
    EXPECT_EQ(marcaPais(QStringLiteral("F"), QStringLiteral("Banda3Cw")), QStringLiteral("C"));
    EXPECT_EQ(marcaPais(QStringLiteral("F")), QStringLiteral("T"));
    EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("F6XYZ"));
    EXPECT_EQ(valor(1, "Dxcc").toString(), QStringLiteral("F"));
    EXPECT_EQ(ultimoQso(), 2);   // a modify leaves Control alone
}

TEST_F(Registro, ModificarRespetaListasYNumeros)
{
    pruebasqso::tecleaQso(*v, 1);
    ASSERT_TRUE(alta());
    pruebasqso::tecleaQso(*v, 2, QStringLiteral("EA4XYZ"));
    ASSERT_TRUE(alta());

    // The number of a modified QSO is its own, whatever its locked box
    // brings: another QSO's (which stays as it was) or a free one.
    for (const char *otro : {"1", "112"}) {
        SCOPED_TRACE(otro);
        abreParaModificar(2);
        v->ponCaja(0, QLatin1String(otro));
        v->ponCaja(6, QStringLiteral("LEON"));
        e.avisos.borra();
        ASSERT_TRUE(modifica());
        EXPECT_TRUE(e.avisos.avisos.empty());
        EXPECT_EQ(v->textoCaja(0), QStringLiteral("2"));
        EXPECT_EQ(valor(2, "Provincia").toString(), QStringLiteral("LEON"));
        EXPECT_EQ(valor(2, "Indicativo").toString(), QStringLiteral("EA4XYZ"));
        EXPECT_EQ(valor(1, "Indicativo").toString(), QStringLiteral("EA4ABC"));
        EXPECT_EQ(filas(QStringLiteral("LibroGuardia"), *e.contexto->baseLibro), 2);
    }

    e.contexto->diplomas().execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, 2)"));
    abreParaModificar(2);
    v->ponCaja(5, QStringLiteral("PEPE"));
    e.avisos.borra();
    e.avisos.respuestas = {ui::Respuesta::No};
    EXPECT_FALSE(modifica());
    EXPECT_EQ(v->CampoActual, 4);
    EXPECT_TRUE(db::isNull(valor(2, "Operador")));

    abreParaModificar(2);
    v->ponCaja(5, QStringLiteral("PEPE"));
    ASSERT_TRUE(modifica());   // the default answer is yes
    EXPECT_EQ(valor(2, "Operador").toString(), QStringLiteral("PEPE"));
    EXPECT_EQ(e.contexto->diplomas().scalar(QStringLiteral("SELECT count(*) FROM ListaLog")).toInt(), 1);
}

TEST_F(Registro, ModificarRenombraUnaReferenciaRegistrada)
{
    db::Database &d = e.contexto->diplomas();
    d.execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, ReferenciaTipo) VALUES (7, 'DME', 'DME-')"));
    pruebasqso::tecleaQso(*v, 1);
    v->ponCaja(18, QStringLiteral("DME-28079"));
    v->ponCaja(31, QStringLiteral("MADRID"));
    ASSERT_TRUE(alta());
    pruebasqso::tecleaQso(*v, 2, QStringLiteral("EA4XYZ"));
    v->ponCaja(18, QStringLiteral("DME-28079"));
    ASSERT_TRUE(alta());
    EXPECT_EQ(valor(2, "Notas").toString(), QStringLiteral("MADRID"));   // taken from the registered reference

    abreParaModificar(2);
    v->ponCaja(31, QStringLiteral("MADRID CAPITAL"));
    ASSERT_TRUE(modifica());
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28079'")).toString(),
              QStringLiteral("MADRID CAPITAL"));
    EXPECT_EQ(valor(1, "Notas").toString(), QStringLiteral("MADRID CAPITAL"));
    EXPECT_EQ(valor(2, "Notas").toString(), QStringLiteral("MADRID CAPITAL"));
}

TEST(CargaLineasCluster, AvisosALaListaDelClusterYElRestoAAnuncios)
{
    const QStringList lineas{QStringLiteral("DX de EA4ZZ: 14025.0 F5ABC"), QStringLiteral("hola a todos"),
                             QStringLiteral("dx de EA4ZZ: minúsculas")};
    auto libro = pruebasqso::creaVentana(QStringLiteral("FLibroG"));
    CargaLineasCluster(*libro, lineas);
    EXPECT_EQ(libro->listaCluster()->count(), 1);
    EXPECT_EQ(libro->listaAnuncios()->count(), 2);
    auto concurso = pruebasqso::creaVentana(QStringLiteral("FLogConcurso"));
    CargaLineasCluster(*concurso, lineas);
    EXPECT_EQ(concurso->listaCluster()->count(), 3);
    EXPECT_EQ(concurso->listaAnuncios()->count(), 0);
}

TEST(MarcaQslRecibida, FechaDeHoyYZonasConfirmadas)
{
    EntornoQso e;
    db::Database &l = *e.contexto->baseLibro;
    l.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Itu, Continente, Provincia) "
                             "VALUES (3, 'EA4ABC', '37', 'EU', 'MADRID')"));
    PaisConfirmado visto;
    const auto confirma = [&visto](const PaisConfirmado &p) {
        visto = p;
        return PaisConfirmado{QStringLiteral("14"), p.itu, p.continente, QString()};
    };
    l.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, Indicativo, Itu) VALUES (NULL, 'EA4ABC', '38')"));
    EXPECT_EQ(MarcaQslRecibida(l, QStringLiteral("EA4ABC"), 4, QDate(2024, 2, 1), confirma), QslRecibida::NoEsta);
    // Without a number (as an import leaves it) nothing is asked or stored.
    for (const QVariant &sinNumero : {QVariant(), QVariant(QString()), QVariant(QStringLiteral(" "))})
        EXPECT_EQ(MarcaQslRecibida(l, QStringLiteral("EA4ABC"), sinNumero, QDate(2024, 2, 1), confirma),
                  QslRecibida::SinNumero);
    EXPECT_EQ(visto.itu, QString());   // nothing asked
    EXPECT_EQ(l.scalar(QStringLiteral("SELECT COUNT(*) FROM LibroGuardia WHERE FechaReciboQsl IS NOT NULL")).toInt(), 0);
    EXPECT_FALSE(MotivoQslNoAnotada(QslRecibida::SinNumero).isEmpty());
    l.execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso IS NULL"));
    ASSERT_EQ(MarcaQslRecibida(l, QStringLiteral("EA4ABC"), 3, QDate(2024, 2, 1), confirma), QslRecibida::Anotada);
    EXPECT_EQ(visto.waz, QString());
    EXPECT_EQ(visto.itu, QStringLiteral("37"));
    EXPECT_EQ(visto.provincia, QStringLiteral("MADRID"));
    const auto fila = l.rows(QStringLiteral("SELECT FechaReciboQsl, Waz, Provincia FROM LibroGuardia"));
    EXPECT_EQ(fila.at(0).value(0).toDateTime().date(), QDate(2024, 2, 1));
    EXPECT_EQ(fila.at(0).value(1).toString(), QStringLiteral("14"));
    EXPECT_EQ(fila.at(0).value(2).toString(), QString());
    EXPECT_FALSE(db::isNull(fila.at(0).value(2)));   // an empty province is written as an empty text
}
