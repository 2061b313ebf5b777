// Deleting QSOs and the QSL cards sent and received, against fresh copies of
// the shipped log, countries and awards databases.

#include "qso/AperturaQsl.h"
#include "logbook/tests/FixturaLibro.h"

#include "logbook/BorradoQso.h"
#include "logbook/QslLibro.h"

#include "logbook/ConsultaLibro.h"

#include <QDateTime>

using namespace logbook;
using namespace pruebaslibro;

namespace {

class Borrado : public FixturaLibro {
protected:
    int qsos() { return e.contexto->baseLibro->scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt(); }
    bool existe(int numero) { return !db::isNull(valor(numero, QStringLiteral("NumeroQso"))); }
    int enListas(int numero)
    {
        return e.contexto->diplomas()
            .scalar(QStringLiteral("SELECT count(*) FROM ListaLog WHERE NumeroQso = ?"), {numero})
            .toInt();
    }
    ResultadoBorrado borra(int numero, std::deque<ui::Respuesta> respuestas)
    {
        situaEn(numero);
        e.avisos.borra();
        e.avisos.respuestas = std::move(respuestas);
        return BorraQso(*e.contexto, e.avisos);
    }
};

} // namespace

TEST_F(Borrado, LaRespuestaPorDefectoConservaElQso)
{
    alta(1, QStringLiteral("EA4ABC"));
    EXPECT_EQ(borra(1, {}), ResultadoBorrado::NoConfirmado);
    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    const ui::Aviso &a = e.avisos.avisos[0];
    EXPECT_EQ(a.texto, QStringLiteral("De verdad quiere BORRAR este QSO"));
    EXPECT_EQ(a.titulo, QStringLiteral("VERIFICAR BORRADO DE QSO"));
    EXPECT_EQ(a.botones, ui::Botones::SiNo);
    EXPECT_EQ(a.defecto, ui::Respuesta::No);
    EXPECT_TRUE(existe(1));
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));
}

TEST_F(Borrado, LaMarcaQuedaComoLaDejanLosQsosRestantes)
{
    alta(1, QStringLiteral("EA4ABC"));
    alta(2, QStringLiteral("EA4XYZ/P"), [](qso::VentanaRegistro &w) {
        w.ponCaja(10, QStringLiteral("USB"));              // same phone group
        w.ponCaja(29, QStringLiteral("06-03-2008"));       // card received
    });
    alta(3, QStringLiteral("F5ABC"), [](qso::VentanaRegistro &w) { w.ponCaja(10, QStringLiteral("CW")); });
    ASSERT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("C"));
    ASSERT_EQ(marcaPais(QStringLiteral("F"), QStringLiteral("Banda5Cw")), QStringLiteral("T"));

    // Deleting the confirmed one of two leaves the worked mark.
    EXPECT_EQ(borra(2, {ui::Respuesta::Si}), ResultadoBorrado::Borrado);
    EXPECT_FALSE(existe(2));
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));
    // Deleting the only QSO of a country on a band and mode group clears its mark.
    EXPECT_EQ(borra(1, {ui::Respuesta::Si}), ResultadoBorrado::Borrado);
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QString());
    EXPECT_EQ(borra(3, {ui::Respuesta::Si}), ResultadoBorrado::Borrado);
    EXPECT_EQ(marcaPais(QStringLiteral("F"), QStringLiteral("Banda5Cw")), QString());
    EXPECT_EQ(qsos(), 0);
    EXPECT_EQ(e.avisos.avisos.size(), 1u);   // the question only
}

TEST_F(Borrado, UnQsoDeUnaListaDeDiplomaPreguntaOtraVez)
{
    alta(1, QStringLiteral("EA4ABC"));
    e.contexto->diplomas().execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso) VALUES (1, 1)"));

    EXPECT_EQ(borra(1, {ui::Respuesta::Si, ui::Respuesta::No}), ResultadoBorrado::NoConfirmado);
    EXPECT_EQ(e.avisos.avisos.size(), 2u);
    EXPECT_TRUE(existe(1));
    EXPECT_EQ(enListas(1), 1);
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QStringLiteral("T"));

    EXPECT_EQ(borra(1, {ui::Respuesta::Si, ui::Respuesta::Si}), ResultadoBorrado::Borrado);
    EXPECT_FALSE(existe(1));
    EXPECT_EQ(enListas(1), 0);
    EXPECT_EQ(marcaPais(QStringLiteral("EA")), QString());
}

namespace {

class Qsl : public FixturaLibro {
protected:
    void SetUp() override
    {
        const auto fecha = [](const char *t) { return [t](qso::VentanaRegistro &w) { w.ponCaja(29, t); }; };
        alta(1, QStringLiteral("EA4ABC"));
        alta(2, QStringLiteral("EA4ABC"), [](qso::VentanaRegistro &w) { w.ponCaja(13, QStringLiteral("S")); });
        alta(3, QStringLiteral("F5ABC"), fecha("06-03-2008"));
        alta(4, QStringLiteral("DL1AA"), [](qso::VentanaRegistro &w) {
            w.ponCaja(29, QStringLiteral("06-03-2008"));
            w.ponCaja(28, QStringLiteral("07-03-2008"));   // already answered
            w.ponCaja(13, QStringLiteral("S"));
        });
        alta(5, QStringLiteral("EA4ABC/P"), [](qso::VentanaRegistro &w) { w.ponCaja(28, QStringLiteral("07-03-2008")); });
    }
};

} // namespace

TEST_F(Qsl, CadaSeleccionDaSusQsos)
{
    EXPECT_EQ(OpcionesQsl().size(), 5);
    EXPECT_EQ(OpcionesQsl().at(1), QStringLiteral("QSL de los QSO's con QSL solicitada (Marcados con 'S')"));

    situaEn(2);   // QSOs 1, 2 and 5 are all with EA4ABC
    const struct {
        SeleccionQsl seleccion;
        Numeros esperados;
    } casos[] = {
        {SeleccionQsl::Seleccionado, {2}},
        {SeleccionQsl::Solicitadas, {2, 4}},
        {SeleccionQsl::RecibidasNoEnviadas, {3}},
        {SeleccionQsl::ListaActual, {1, 2, 3, 4, 5}},
        {SeleccionQsl::SinEnviar, {1, 2, 3}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.seleccion));
        db::Recordset r = AbreConsultaQsl(*e.contexto, c.seleccion);
        Numeros n = numeros(r);
        if (c.seleccion != SeleccionQsl::ListaActual)
            std::sort(n.begin(), n.end());
        EXPECT_EQ(n, c.esperados);
    }
    situaEn(5);
    EXPECT_EQ(numeros(AbreConsultaQsl(*e.contexto, SeleccionQsl::Seleccionado)), Numeros{5});

    // The QSO just stored, by the boxes' base call and number.
    EXPECT_EQ(numeros(AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("5"))), Numeros{5});
    EXPECT_EQ(numeros(AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("3"))), Numeros{});
    EXPECT_EQ(numeros(AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("5 OR 1=1"))), Numeros{});
}

TEST_F(Qsl, LaFechaDeEnvioDelQsoSeLeeComoEstaAhora)
{
    db::Recordset quinto = AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("5"));
    EXPECT_EQ(qso::QslGuardadaActual(quinto).fechaEnvio, QStringLiteral("07-03-2008"));
    db::Recordset primero = AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("1"));
    EXPECT_EQ(qso::QslGuardadaActual(primero).fechaEnvio, QString());
    // Stamped behind the set's back, as a card output does.
    e.contexto->baseLibro->execute(QStringLiteral("UPDATE LibroGuardia SET FechaEnvioQsl = ? WHERE NumeroQso = 1"),
                                   {QDate(2008, 3, 9)});
    EXPECT_EQ(qso::QslGuardadaActual(primero).fechaEnvio, QStringLiteral("09-03-2008"));
    db::Recordset ninguno = AbreQslDelQso(*e.contexto, QStringLiteral("EA4ABC"), QStringLiteral("9"));
    EXPECT_EQ(qso::QslGuardadaActual(ninguno).fechaEnvio, QString());
}

TEST_F(Qsl, LaListaActualVaEnSuOrdenYNoMueveLaFila)
{
    SeleccionLibro sel;
    for (QVariant &c : e.contexto->campos)
        c = QString();
    e.contexto->campos[qso::campo::Indicativo] = QStringLiteral("<>F5ABC");
    int caja = -1;
    ASSERT_EQ(EjecutaConsultaLibro(*e.contexto, e.avisos, sel, caja), ResultadoConsulta::ConQsos);
    ASSERT_TRUE(OrdenaConsultaLibro(*e.contexto, sel, QStringLiteral("Indicativo")));
    db::Recordset &lista = e.contexto->consultaLibro;
    lista.moveNext();
    const int fila = lista.value(QStringLiteral("NumeroQso")).toInt();

    db::Recordset r = AbreConsultaQsl(*e.contexto, SeleccionQsl::ListaActual);
    EXPECT_EQ(r.value(QStringLiteral("NumeroQso")).toInt(), 4);   // from the first row
    EXPECT_EQ(numeros(r), (Numeros{4, 1, 2, 5}));
    EXPECT_EQ(lista.value(QStringLiteral("NumeroQso")).toInt(), fila);
}

TEST_F(Qsl, RecibirQslSellaLaFechaMarcaCYGuardaLoConfirmado)
{
    alta(6, QStringLiteral("EA4QQQ"), [](qso::VentanaRegistro &w) {
        w.ponCaja(6, QStringLiteral("Madrid"));
        w.ponCaja(10, QStringLiteral("CW"));
    });
    ASSERT_EQ(marcaPais(QStringLiteral("EA"), QStringLiteral("Banda5Cw")), QStringLiteral("T"));
    situaEn(6);
    std::vector<qso::PaisConfirmado> mostrados;
    const auto confirma = [&](const qso::PaisConfirmado &actual) {
        mostrados.push_back(actual);
        return qso::PaisConfirmado{QStringLiteral("15"), QStringLiteral("38"), QStringLiteral("EU"),
                                   QStringLiteral("TOLEDO")};
    };
    const QDate hoy(2024, 5, 17);
    const auto r = RecibeQsl(*e.contexto, hoy, confirma, e.avisos);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->provincia, QStringLiteral("TOLEDO"));
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].waz, QStringLiteral("14"));
    EXPECT_EQ(mostrados[0].itu, QStringLiteral("37"));
    EXPECT_EQ(mostrados[0].continente, QStringLiteral("EU"));
    EXPECT_EQ(mostrados[0].provincia, QStringLiteral("Madrid"));

    EXPECT_EQ(valor(6, QStringLiteral("FechaReciboQsl")).toDate(), hoy);
    EXPECT_EQ(valor(6, QStringLiteral("Waz")).toString(), QStringLiteral("15"));
    EXPECT_EQ(valor(6, QStringLiteral("Itu")).toString(), QStringLiteral("38"));
    EXPECT_EQ(valor(6, QStringLiteral("Continente")).toString(), QStringLiteral("EU"));
    EXPECT_EQ(valor(6, QStringLiteral("Provincia")).toString(), QStringLiteral("TOLEDO"));
    EXPECT_EQ(marcaPais(QStringLiteral("EA"), QStringLiteral("Banda5Cw")), QStringLiteral("C"));
    EXPECT_TRUE(e.avisos.avisos.empty());

    // Again on the same QSO: a new stamp, the dialog again, the cell stays "C".
    const QDate manana = hoy.addDays(1);
    ASSERT_TRUE(RecibeQsl(*e.contexto, manana, confirma, e.avisos).has_value());
    EXPECT_EQ(mostrados.size(), 2u);
    EXPECT_EQ(mostrados[1].provincia, QStringLiteral("TOLEDO"));
    EXPECT_EQ(valor(6, QStringLiteral("FechaReciboQsl")).toDate(), manana);
    EXPECT_EQ(marcaPais(QStringLiteral("EA"), QStringLiteral("Banda5Cw")), QStringLiteral("C"));
    // The other QSOs are untouched.
    EXPECT_TRUE(db::isNull(valor(1, QStringLiteral("FechaReciboQsl"))));
}

TEST_F(Qsl, UnQsoQueYaNoEstaNoSeConfirma)
{
    situaEn(1);
    e.contexto->baseLibro->execute(QStringLiteral("DELETE FROM LibroGuardia WHERE NumeroQso = 1"));
    bool preguntado = false;
    const auto r = RecibeQsl(*e.contexto, QDate(2024, 5, 17),
                             [&](const qso::PaisConfirmado &a) { preguntado = true; return a; }, e.avisos);
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(preguntado);
    EXPECT_EQ(e.avisos.avisos.size(), 1u);
}
