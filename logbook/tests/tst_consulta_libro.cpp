// Query by example on the log book, its re-ordering, and the panels shown
// when nothing matches.

#include "qso/CajasEstacion.h"
#include "logbook/tests/FixturaLibro.h"

#include "logbook/ConsultaLibro.h"
#include "logbook/ConsultaVentana.h"
#include "qso/VistasEstadistica.h"

#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "stations/ConsultasCd.h"
#include "stations/FichaVentana.h"
#include "stations/GuiaEstaciones.h"
#include "stations/tests/Falsos.h"

#include "platform/pruebas/CarpetaDatos.h"

#include <QGroupBox>
#include <QLabel>

using namespace logbook;
using namespace pruebaslibro;
using qso::campo::FechaQso;
using qso::campo::HoraQso;
using qso::campo::Indicativo;
using qso::campo::NumeroQso;
using qso::campo::QslManager;

namespace {

class Consulta : public FixturaLibro {
protected:
    void SetUp() override
    {
        alta(1, QStringLiteral("EA4ABC"));
        alta(2, QStringLiteral("EA4XYZ/P"), [](qso::VentanaRegistro &w) {
            w.ponCaja(2, QStringLiteral("10-03-2008"));
            w.ponCaja(3, QStringLiteral("0815"));
            w.ponCaja(30, QStringLiteral("EA4MGR"));
        });
        alta(3, QStringLiteral("F5ABC"), [](qso::VentanaRegistro &w) {
            w.ponCaja(2, QStringLiteral("20032008"));
            w.ponCaja(3, QStringLiteral("2300"));
        });
        alta(4, QStringLiteral("EA3AAA"), [](qso::VentanaRegistro &w) {
            w.ponCaja(2, QStringLiteral("01-04-2008"));
            w.ponCaja(3, QStringLiteral("12:31"));
        });
    }

    // Runs the query typed in the boxes (ordinal, text) as the window does:
    // in state "CONSULTA" (where the call box takes patterns), the buffer
    // from the boxes, then the query. Gives the QSO numbers found.
    std::vector<int> consulta(const std::vector<std::pair<int, QString>> &cajas,
                              ResultadoConsulta *resultado = nullptr)
    {
        v->ModoOperacion = QStringLiteral("CONSULTA");
        for (int i = 0; i < qso::VentanaRegistro::kCajasQso; ++i)
            v->ponCaja(i, QString());
        for (const auto &[o, t] : cajas)
            v->ponCaja(qso::CajaDeOrdinal(o), t);
        for (QVariant &c : e.contexto->campos)
            c = QString();
        qso::LeeCajasEnCampos(*v, *e.contexto);
        caja = -1;
        const ResultadoConsulta r = EjecutaConsultaLibro(*e.contexto, e.avisos, seleccion, caja);
        if (resultado)
            *resultado = r;
        if (r == ResultadoConsulta::Rechazada)
            return {-1};
        EXPECT_EQ(r == ResultadoConsulta::SinQsos, e.contexto->consultaLibro.eof());
        return numeros(e.contexto->consultaLibro);
    }

    SeleccionLibro seleccion;
    int caja = -1;
};

} // namespace

TEST_F(Consulta, LosCriteriosDanLasFilasEsperadas)
{
    const struct {
        std::vector<std::pair<int, QString>> cajas;
        Numeros esperados;
    } casos[] = {
        {{}, {1, 2, 3, 4}},                                        // an empty panel selects the whole log
        {{{Indicativo, "EA4*"}}, {1, 2}},                          // compared with the stored base call
        {{{Indicativo, "EA4XYZ/P"}}, {}},                          // the designator is stored apart
        {{{Indicativo, "EA4XYZ"}}, {2}},
        {{{FechaQso, "05032008|20-03-2008"}}, {1, 2, 3}},          // both days included
        {{{NumeroQso, "2|3"}}, {2, 3}},
        {{{NumeroQso, "*3*"}}, {3}},
        {{{QslManager, "="}}, {1, 3, 4}},
        {{{QslManager, "<>"}}, {2}},
        {{{HoraQso, "<1231"}}, {1, 2}},
        {{{HoraQso, ">12:30"}}, {3, 4}},
        {{{HoraQso, "1230"}}, {1}},
        {{{HoraQso, "   "}}, {1, 2, 3, 4}},
        {{{Indicativo, "EA*"}, {HoraQso, ">1230"}}, {4}},
    };
    for (const auto &c : casos) {
        std::string traza;
        for (const auto &[o, t] : c.cajas)
            traza += std::to_string(o) + "=" + t.toStdString() + " ";
        SCOPED_TRACE(traza);
        e.avisos.borra();
        ResultadoConsulta r{};
        EXPECT_EQ(consulta(c.cajas, &r), c.esperados);
        EXPECT_EQ(r, c.esperados.empty() ? ResultadoConsulta::SinQsos : ResultadoConsulta::ConQsos);
        EXPECT_TRUE(e.avisos.avisos.empty());
    }
    // The time box shows what was typed; only the buffer was normalised.
    consulta({{HoraQso, "<1231"}});
    EXPECT_EQ(v->textoCaja(3), QStringLiteral("<1231"));
    EXPECT_EQ(qso::Texto(e.contexto->campos, HoraQso), QStringLiteral("<12:31"));
}

TEST_F(Consulta, HorasYFormatosRechazadosVuelvenALaCaja)
{
    const QString signos =
        QStringLiteral("En consulta solo se puede emplear los signos '>'(MAYOR) ó '<' (MENOR) para la hora");
    const struct {
        int ordinal;
        const char *texto;
        int caja;
        std::vector<QString> mensajes;   // empty: only that some message was shown
    } casos[] = {
        {HoraQso, "=12:30", 3, {signos}},
        {HoraQso, "a1230", 3, {signos}},
        {HoraQso, "<>1230", 3, {}},
        {HoraQso, "1000|1300", 3, {}},
        {HoraQso, "2460", 3, {}},
        {HoraQso, "<", 3, {}},
        {NumeroQso, "A1", 0,
         {QStringLiteral("Error en FORMATO NUMERICO"), QStringLiteral("Error en formato numérico o fecha")}},
        {FechaQso, "31-02-2008", 2,
         {QStringLiteral("Error en FORMATO fecha"), QStringLiteral("Error en formato numérico o fecha")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        e.avisos.borra();
        seleccion = {};
        EXPECT_EQ(consulta({{c.ordinal, QString::fromUtf8(c.texto)}}), Numeros{-1});
        EXPECT_EQ(caja, c.caja);
        EXPECT_FALSE(seleccion.valida);
        ASSERT_FALSE(e.avisos.avisos.empty());
        if (!c.mensajes.empty()) {
            std::vector<QString> vistos;
            for (const ui::Aviso &a : e.avisos.avisos)
                vistos.push_back(a.texto);
            EXPECT_EQ(vistos, c.mensajes);
        }
    }
}

TEST_F(Consulta, OrdenarRepiteLaSeleccionEnOtroOrden)
{
    ASSERT_EQ(consulta({{Indicativo, "<>F5ABC"}}), (Numeros{1, 2, 4}));
    ASSERT_TRUE(OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("Indicativo")));
    EXPECT_EQ(numeros(e.contexto->consultaLibro), (Numeros{4, 1, 2}));
    ASSERT_TRUE(OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("NumeroQso")));
    EXPECT_EQ(numeros(e.contexto->consultaLibro), (Numeros{1, 2, 4}));
    // Equal values keep number order.
    ASSERT_TRUE(OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("Banda")));
    EXPECT_EQ(numeros(e.contexto->consultaLibro), (Numeros{1, 2, 4}));

    // Only the table's own fields order; the list stays as it was otherwise.
    EXPECT_FALSE(OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("Indicativo; DELETE FROM LibroGuardia")));
    EXPECT_EQ(numeros(e.contexto->consultaLibro), (Numeros{1, 2, 4}));

    // Rows changed since the query so that none is left: the previous list stays.
    e.contexto->baseLibro->execute(QStringLiteral("UPDATE LibroGuardia SET Indicativo = 'F5ABC'"));
    EXPECT_FALSE(OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("Indicativo")));
    EXPECT_TRUE(e.contexto->consultaLibro.isOpen());
    EXPECT_EQ(e.contexto->baseLibro->scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia")).toInt(), 4);
}

TEST_F(Consulta, LaConsultaNoEscribeNada)
{
    const auto huella = [this] {
        QString s;
        for (const QVariantList &f : e.contexto->baseLibro->rows(QStringLiteral("SELECT * FROM LibroGuardia")))
            for (const QVariant &x : f)
                s += x.toString() + QLatin1Char('|');
        return s;
    };
    const QString antes = huella();
    consulta({{Indicativo, "EA*"}, {HoraQso, ">0800"}});
    consulta({{Indicativo, "' OR 1=1 --"}});
    OrdenaConsultaLibro(*e.contexto, seleccion, QStringLiteral("Operador"));
    EXPECT_EQ(huella(), antes);
}

namespace {

// The empty result's panels, with the stations guide of the stations
// subsystem and a scripted CallBook disc.
class SinResultado : public Consulta {
protected:
    SinResultado() : cd(e.sesion, &callBook, &hamCall, {}), guia(e.sesion, cd)
    {
        e.sesion.unidades.HayCallBook = true;
        e.sesion.unidades.RutaCallBook = pruebas::fuentes() + QStringLiteral("/stations/tests/datos/cd/");
        guia.abre();
    }
    int fichas() { return guia.baseEstaciones().scalar(QStringLiteral("SELECT count(*) FROM Estaciones")).toInt(); }
    void muestra()
    {
        stations::ContextoFicha ficha{e.sesion, guia, {}};
        MuestraIndicativoConsultado(*v, *e.contexto, e.paises, ficha, e.avisos);
    }

    CallBookFalso callBook;
    HamCallFalso hamCall;
    stations::ConsultasCd cd;
    stations::GuiaEstaciones guia;
};

} // namespace

TEST_F(SinResultado, MuestraLaFichaElPaisLaDistanciaYLaEstadistica)
{
    e.estaciones->grabaFicha({"EA7QQQ", "PACO", "IM77", "", "SEVILLA", "", "", "ESPAÑA", "SEVILLA", "", "", "", ""});
    qso::ControlesRegistro &c = v->controles();
    v->frameEstaciones()->setVisible(false);
    ASSERT_EQ(consulta({{Indicativo, "EA7QQQ"}}), Numeros{});
    const int antes = fichas();
    muestra();

    ASSERT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.avisos[0].texto, QStringLiteral("No se han encontrado QSO's con estas condiciones"));
    EXPECT_EQ(e.avisos.avisos[0].titulo, QStringLiteral("CONSULTA"));
    EXPECT_EQ(e.avisos.pitidos, 1);
    EXPECT_EQ(v->text2(1)->text(), QStringLiteral("PACO"));
    EXPECT_FALSE(v->frameEstaciones()->isHidden());
    EXPECT_TRUE(c.frameBanda->isHidden());
    EXPECT_EQ(v->prefijo()->text(), QStringLiteral("EA"));
    EXPECT_EQ(c.catDisplay3->text(), QStringLiteral("ESTACIÓN A"));
    EXPECT_FALSE(c.kmDistancia->text().isEmpty());
    EXPECT_EQ(v->textoCaja(4), QStringLiteral("EA7QQQ"));   // the criteria stay
    EXPECT_EQ(fichas(), antes);
}

TEST_F(SinResultado, LaFichaDelCallBookSeMuestraSinGuardarla)
{
    callBook.entradas["VP8A"] = campoCb(2, "Op Uno,Calle,,");
    ASSERT_EQ(consulta({{Indicativo, "VP8A"}}), Numeros{});
    const int antes = fichas(), grabadas = e.estaciones->fichasGrabadas;
    muestra();
    EXPECT_EQ(v->text2(1)->text(), QStringLiteral("OP UNO"));
    EXPECT_FALSE(v->frameEstaciones()->isHidden());
    EXPECT_EQ(fichas(), antes);
    EXPECT_EQ(e.estaciones->fichasGrabadas, grabadas);
}

TEST_F(SinResultado, SinFichaNiIndicativoSoloElAviso)
{
    ASSERT_EQ(consulta({{Indicativo, "ZZ9ZZZ"}}), Numeros{});
    qso::LimpiaCamposEstacion(*v);
    v->frameEstaciones()->setVisible(false);
    muestra();
    EXPECT_TRUE(v->frameEstaciones()->isHidden());
    EXPECT_EQ(v->text2(1)->text(), QString());

    e.avisos.borra();
    ASSERT_EQ(consulta({{NumeroQso, "99"}}), Numeros{});
    muestra();
    EXPECT_EQ(e.avisos.avisos.size(), 1u);
    EXPECT_EQ(e.avisos.pitidos, 1);
}

TEST_F(Consulta, LaEstadisticaDeLaEstacionSigueAlEstado)
{
    qso::CuadriculaQsos &g = *v->controles().frameLista;
    g.celda(QStringLiteral("Indicativo"), 1)->setText(QStringLiteral("EA4XYZ/P"));
    g.FilaActual = 1;
    v->ponCaja(4, QStringLiteral("EA4ABC"));
    v->text2(0)->setText(QStringLiteral("F5ABC"));
    const struct {
        const char *estado, *indicativo;
    } casos[] = {{"ALTA", "EA4ABC"}, {"MODIFICAR", "EA4ABC"}, {"CLUSTER", "F5ABC"}, {"", "EA4XYZ/P"},
                 {"CONSULTA", "EA4XYZ/P"}};
    for (const auto &c : casos) {
        v->ModoOperacion = QString::fromLatin1(c.estado);
        EXPECT_EQ(IndicativoEstadisticaEstacion(*v), QString::fromLatin1(c.indicativo)) << c.estado;
    }

    v->ModoOperacion.clear();
    EstadisticaEstacion(*v, *e.contexto, e.avisos);
    qso::CuadroBandas &cuadro = *v->controles().panelEstadistica;
    EXPECT_EQ(cuadro.celda(5, callsigns::GrupoModo::Fonia)->text(), QStringLiteral("T"));   // QSO 2, 14 SSB
    EXPECT_EQ(cuadro.celda(5, callsigns::GrupoModo::Cw)->text(), QString());
    EXPECT_EQ(v->TipoEstadistica, 2);
    EXPECT_EQ(v->tituloEstadistica()->text(), QStringLiteral("ESTADÍSTICAS DE LA ESTACIÓN"));
    EstadisticaPais(*v, *e.contexto);
    EXPECT_EQ(v->TipoEstadistica, 1);
    EXPECT_EQ(v->tituloEstadistica()->text(), QStringLiteral("ESTADÍSTICAS DEL PAÍS"));
}
