/*
 * Drives the station panel of the log window through its free functions, over a real guide opened
 * in a temporary folder and fake disc readers. A callsign, a list row, a source button or a chosen
 * town goes in; the card lands in the guide's edit buffer, is shown in the station boxes (text2)
 * and is partly copied to the numbered QSO boxes. The session's OrigenDatosEstacion says where the
 * card came from and decides which source button lights. Calls that leave the panel go through the
 * context's services, which the fixture replaces with recorders, so the tests can check how often
 * each ran and with what text.
 */
#include "Falsos.h"

#include "stations/ConsultasCd.h"
#include "stations/FichaVentana.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/GuiaEstaciones.h"

#include "callsigns/Locator.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "qso/VentanaRegistro.h"
#include "shell/Sesion.h"

#include <QFrame>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace stations;

namespace {

// The coordinates go in as arc seconds, hence the 3600, with west negative. Longitude -3.73295 and
// latitude 40.30571 fall in square IN80DH.
const QString kGetafe = callsigns::CalculaLocator(float(-3.73295 * 3600), float(40.30571 * 3600));

// Each test gets its own folder, guide and window. The window name is a parameter because the
// contest log behaves differently with the same data.
class Ficha : public ::testing::Test {
protected:
    explicit Ficha(const QString &ventana = QStringLiteral("FLibroG"))
        : cd(sesion, &callBook, &hamCall, {}), guia(sesion, cd), v(ventana),
          c{sesion, guia, ServiciosFicha{}, {}}
    {
        // The paths must point at the temporary folder before abre(), so that the guide is opened
        // there.
        sesion.rutas = shell::Rutas::porDefecto(carpeta.ruta());
        guia.paisDeIndicativo = [](const QString &) { return QStringLiteral("ESPAÑA"); };
        guia.abre();
        // Stands in for the country display and also fills the prefix box: EA4XX gives "EA",
        // anything not starting with EA gives "F". The QSO's box 33 is expected to receive that
        // prefix.
        c.servicios.muestraPais = [this](const QString &ind) {
            paises << ind;
            v.prefijo()->setText(ind.startsWith(QStringLiteral("EA")) ? QStringLiteral("EA") : QStringLiteral("F"));
        };
        c.servicios.estadistica = [this](const QString &ind) { estadisticas << ind; };
        c.servicios.distanciaQso = [this](const QString &barra) { barras << barra; };
        // Locator and designator are joined with a bar so one string checks both: "JN11CJ|/P" is a
        // locator with a designator, "IN52PE|" one without.
        c.servicios.distanciaRumbo = [this](const QString &l, const QString &barra) { rumbos << l + '|' + barra; };
    }
    // Stores a card from boxes given in field order. The list is taken by value and padded with
    // null strings up to kCajasEstacion, so a test names only the leading boxes it needs.
    void graba(QStringList cajas)
    {
        while (cajas.size() < kCajasEstacion)
            cajas << QString();
        guia.grabaFicha(cajas);
    }
    QString t2(int n) { return v.text2(n)->text(); }

    // Members are built in this order and destroyed in reverse: cd needs sesion and the two fakes,
    // guia needs cd, c needs guia. The folder comes first so that it outlives the guide opened in
    // it.
    pruebas::CarpetaDatos carpeta;
    shell::Sesion sesion;
    CallBookFalso callBook;
    HamCallFalso hamCall;
    ConsultasCd cd;
    GuiaEstaciones guia;
    qso::VentanaRegistro v;
    ContextoFicha c;
    QStringList paises, estadisticas, barras, rumbos;
};

// The same fixture over the contest window; only the name passed to the window changes.
class FichaConcurso : public Ficha {
protected:
    FichaConcurso() : Ficha(QStringLiteral("FLogConcurso2")) {}
};

} // namespace

// Follows one window through four callsigns in turn: a new one, the same again, its portable form
// and an empty one. Each step relies on what the step before left in the boxes.
TEST_F(Ficha, ProcesaIndicativoUnaVezPorIndicativo)
{
    // The fifth value is split on display: 28901 goes to the postal code box and GETAFE stays in
    // the town box. From the notes only the call after "QslManager" is taken, without the full
    // stop, so box 30 gets EA4ZZ.
    graba({"EA4XX", "LUIS", "IN80DH", "GETAFE", "28901-GETAFE", "", "C/ SOL", "ESPAÑA", "MADRID", "", 
           "QslManager EA4ZZ. gracias", "28065"});
    ProcesaIndicativoRueda(QStringLiteral("EA4XX"), v, c);
    EXPECT_EQ(paises, QStringList{"EA4XX"});
    // Origin 1 means the card was found in the guide itself, which is why the baseLocal button is
    // lit.
    EXPECT_EQ(sesion.OrigenDatosEstacion, 1);
    EXPECT_TRUE(BotonIluminado(v.baseLocal()));
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("GETAFE"));
    EXPECT_EQ(t2(CajaCodigoPostal), QStringLiteral("28901"));
    const std::pair<int, const char *> esperado[] = {{5, "LUIS"},   {33, "EA"},     {6, "MADRID"}, {7, "GETAFE"},
                                                     {8, "28065"},  {34, "GETAFE"}, {19, "IN80DH"}, {30, "EA4ZZ"}};
    for (const auto &[caja, texto] : esperado)
        EXPECT_EQ(v.textoCaja(caja), QString::fromUtf8(texto)) << caja;
    // One call with an empty designator, which is not the same as no call: a plain callsign still
    // asks for the distance.
    EXPECT_EQ(barras, QStringList{""});
    EXPECT_EQ(estadisticas, QStringList{"EA4XX"});

    // The same callsign again repeats nothing and changes no box.
    v.ponCaja(5, QStringLiteral("CORREGIDO"));
    // Hidden on purpose: a repeated callsign skips the look-up but must still bring the station
    // frame back.
    v.frameEstaciones()->hide();
    ProcesaIndicativoRueda(QStringLiteral("EA4XX"), v, c);
    EXPECT_EQ(paises.size(), 1);
    EXPECT_EQ(v.textoCaja(5), QStringLiteral("CORREGIDO"));
    EXPECT_FALSE(v.frameEstaciones()->isHidden());

    // Away from home: the station's place does not reach the QSO.
    for (int caja : {6, 7, 8, 34, 19})
        v.ponCaja(caja, QStringLiteral("X"));
    ProcesaIndicativoRueda(QStringLiteral("EA4XX/P"), v, c);
    EXPECT_EQ(paises.size(), 2);
    // EA4XX/P counts as a new callsign, so the name is written again over the hand correction,
    // while the place boxes keep their X.
    EXPECT_EQ(v.textoCaja(5), QStringLiteral("LUIS"));
    EXPECT_EQ(v.textoCaja(30), QStringLiteral("EA4ZZ"));
    for (int caja : {6, 7, 8, 34, 19})
        EXPECT_EQ(v.textoCaja(caja), QStringLiteral("X")) << caja;
    // The designator is passed with its slash.
    EXPECT_EQ(barras.last(), QStringLiteral("/P"));

    // An empty callsign clears the station boxes and begins a blank card.
    ProcesaIndicativoRueda(QString(), v, c);
    // The remembered callsign is emptied too; it is what a repeated callsign is recognised by.
    EXPECT_EQ(c.ultimoIndicativoRueda, QString());
    for (int n = 0; n < kCajasEstacion; ++n)
        EXPECT_EQ(t2(n), QString()) << n;
    // Only the station side is cleared; what already reached the QSO boxes stays.
    EXPECT_EQ(v.textoCaja(5), QStringLiteral("LUIS"));
    // The blank card is left pending in the edit buffer, with no callsign yet.
    EXPECT_TRUE(guia.tabla().editing());
    EXPECT_EQ(guia.campo(CampoIndicativo), QString());
}

// In the contest window the distance is still asked for, but the statistics service is not called,
// either from a typed callsign or from a list row.
TEST_F(FichaConcurso, SinEstadisticaEnElLogDeConcurso)
{
    ProcesaIndicativoRueda(QStringLiteral("EA4YY"), v, c);
    // Origin 0: nothing was stored and the fakes hold no entries, so the card is a blank one
    // carrying just the callsign.
    EXPECT_EQ(sesion.OrigenDatosEstacion, 0);
    EXPECT_TRUE(estadisticas.isEmpty());
    EXPECT_EQ(barras.size(), 1);
    EXPECT_EQ(t2(CampoIndicativo), QStringLiteral("EA4YY"));
    EXPECT_EQ(v.textoCaja(30), QString());

    LineaQso fila{QStringLiteral("EA4YY"), QStringLiteral("ANA"), QString(), QStringLiteral("7")};
    // The row's name fills the operator box because no card exists for EA4YY. With true as the
    // last argument the cluster frame is the one left in view; the logbook test further down
    // passes false and expects the station frame.
    MuestraEstacionLinea(fila, QString(), v, c, true);
    EXPECT_TRUE(v.frameEstaciones()->isHidden());
    EXPECT_FALSE(v.frameCluster()->isHidden());
    EXPECT_TRUE(estadisticas.isEmpty());
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("ANA"));
}

// Shows the same card under each origin and checks that only the matching button is lit, then how
// the postal field is split into its two boxes.
TEST_F(Ficha, LuzDeLaFuenteYCajaDePoblacion)
{
    // The button expected to be lit for an origin. With nullptr the comparison below is false for
    // every button, so all five must be dark; 0 and the unknown value 7 both use it.
    struct Caso { int origen; QPushButton *encendido; };
    for (const Caso &k : {Caso{0, nullptr}, Caso{1, v.baseLocal()}, Caso{2, v.hamCall()}, Caso{3, v.callBook()},
                          Caso{4, v.fichaWeb()}, Caso{7, nullptr}}) {
        guia.nuevaFicha();
        guia.ponCampo(CampoQraLocator, QStringLiteral("JN11CJ"));
        // A blank separates code and town as well as a hyphen does: "28300 MADRID" is shown as
        // 28300 and MADRID.
        guia.ponCampo(CampoCodigoPostal, QStringLiteral("28300 MADRID"));
        sesion.OrigenDatosEstacion = qint16(k.origen);
        MuestraDatosEstacion(v, c);
        for (QPushButton *b : {v.baseLocal(), v.datosVextrel(), v.callBook(), v.hamCall(), v.fichaWeb()})
            EXPECT_EQ(BotonIluminado(b), b == k.encendido) << k.origen;
        EXPECT_EQ(t2(CajaCodigoPostal), QStringLiteral("28300"));
        EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("MADRID"));
        EXPECT_EQ(t2(CampoQraLocator), QStringLiteral("JN11CJ"));
    }
    ActivaBotonesBusqueda(v, false);
    EXPECT_FALSE(v.datosVextrel()->isEnabled());
    ActivaBotonesBusqueda(v, true);
    EXPECT_TRUE(v.fichaWeb()->isEnabled());
}

// A card with just a postal town and a province gets its locator, town and municipality code from
// the municipality data when it is shown.
TEST_F(Ficha, LocatorYMunicipioDesdeLaPoblacion)
{
    // Set by hand because the card is shown directly here, without the callsign step that runs
    // muestraPais and fills the prefix.
    v.prefijo()->setText(QStringLiteral("EA"));
    guia.nuevaFicha();
    guia.ponCampo(CampoCodigoPostal, QStringLiteral("28901-Getafe"));
    guia.ponCampo(CampoProvincia, QStringLiteral("MADRID"));
    MuestraDatosEstacion(v, c);
    EXPECT_EQ(t2(CampoQraLocator), kGetafe);
    EXPECT_EQ(t2(CampoPoblacion), QStringLiteral("GETAFE"));
    EXPECT_EQ(t2(CampoCodigoMunicipio), QStringLiteral("28065"));
    // The search name is left in the window in capitals, although the card says "Getafe".
    EXPECT_EQ(v.Municipios.NombreMunicipioBuscado, QStringLiteral("GETAFE"));
    // Shown, not stored: the boxes as the card is to be stored hold its own values.
    const QStringList guardadas = v.cajasEstacion();
    for (int n : {int(CampoQraLocator), int(CampoPoblacion), int(CampoCodigoMunicipio)})
        EXPECT_EQ(guardadas.value(n), QString()) << n;
    // Typed over, a box is stored as typed.
    v.text2(CampoQraLocator)->setText(QStringLiteral("IN80DG"));
    EXPECT_EQ(v.cajasEstacion().value(CampoQraLocator), QStringLiteral("IN80DG"));
    // Another country's card without a locator takes none of the one before.
    v.prefijo()->setText(QStringLiteral("VK"));
    // The box still shows the typed IN80DG at this point, so an empty result proves that showing a
    // card without a locator clears it.
    guia.nuevaFicha();
    guia.ponCampo(CampoIndicativo, QStringLiteral("VK3AAC"));
    MuestraDatosEstacion(v, c);
    EXPECT_EQ(t2(CampoQraLocator), QString());
}

// A town typed with accents and in small letters is the shipped one.
TEST_F(Ficha, PoblacionConAcentosComoSeGuarda)
{
    v.prefijo()->setText(QStringLiteral("EA"));
    guia.nuevaFicha();
    guia.ponCampo(CampoCodigoPostal, QStringLiteral("14001-Córdoba"));
    guia.ponCampo(CampoProvincia, QStringLiteral("CORDOBA"));
    MuestraDatosEstacion(v, c);
    EXPECT_EQ(t2(CampoPoblacion), QStringLiteral("CORDOBA"));
    EXPECT_EQ(t2(CampoCodigoMunicipio), QStringLiteral("14021"));
    // Only the length is checked: a full six-character locator was worked out, whatever the town's
    // exact square.
    EXPECT_EQ(t2(CampoQraLocator).size(), 6);
}

TEST_F(Ficha, ElegirPoblacionEnCasaYFuera)
{
    int aperturas = 0;
    EleccionMunicipio pedido;
    // Builds a dialog that answers at once. It copies the request before writing the answer, so
    // pedido holds what the caller asked for. entrada and codigo are captured by value because the
    // inner function is called after elige has returned and its parameters are gone.
    auto elige = [&](const char *entrada, const char *codigo) {
        return [&, entrada, codigo](EleccionMunicipio &e) {
            ++aperturas;
            pedido = e;
            e.MunicipioElegido = QString::fromUtf8(entrada);
            e.CodigoDmeElegido = QString::fromUtf8(codigo);
        };
    };
    // Box 4 holds the QSO's callsign and decides whether the place is copied: EA4XX is at home,
    // EA4XX/P is not.
    v.ponCaja(4, QStringLiteral("EA4XX"));
    v.text2(CampoProvincia)->setText(QStringLiteral("MADRID"));
    // The entry is taken apart: the text before the bracket is the town and the text after the
    // arrow the locator. The code comes from its own field.
    EligeMunicipioEstacion(v, sesion, elige("GETAFE (28065) ===>IN80DH", "28065"));
    EXPECT_EQ(aperturas, 1);
    EXPECT_FALSE(pedido.ElegirMunicipios);
    EXPECT_EQ(pedido.ProvinciaMunicipios, QStringLiteral("MADRID"));
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("GETAFE"));
    EXPECT_EQ(t2(CampoPoblacion), QStringLiteral("GETAFE"));
    EXPECT_EQ(t2(CampoCodigoMunicipio), QStringLiteral("28065"));
    EXPECT_EQ(t2(CampoQraLocator), QStringLiteral("IN80DH"));
    for (const auto &[caja, texto] : {std::pair{34, "GETAFE"}, {7, "GETAFE"}, {8, "28065"}, {19, "IN80DH"}})
        EXPECT_EQ(v.textoCaja(caja), QString::fromUtf8(texto)) << caja;

    // A portable station: the station side only.
    for (int caja : {34, 7, 8, 19})
        v.ponCaja(caja, QString());
    v.ponCaja(4, QStringLiteral("EA4XX/P"));
    EligeMunicipioEstacion(v, sesion, elige("ALCALA DE HENARES (28005) ===>IN80HL", "28005"));
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("ALCALA DE HENARES"));
    EXPECT_EQ(t2(CampoPoblacion), QStringLiteral("ALCALA DE HENARES"));   // as Municip.mdb keeps it
    EXPECT_EQ(t2(CampoQraLocator), QStringLiteral("IN80HL"));
    for (int caja : {34, 7, 8, 19})
        EXPECT_EQ(v.textoCaja(caja), QString()) << caja;

    // A town without a code fills the town box only.
    EligeMunicipioEstacion(v, sesion, elige("ALDEA (-----) ===>", "00000"));
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("ALDEA"));
    // 28005 is still the code of the town chosen before; "00000" does not overwrite it here.
    EXPECT_EQ(t2(CampoCodigoMunicipio), QStringLiteral("28005"));

    // Cancelling changes nothing, but a station at home still copies its place.
    v.ponCaja(4, QStringLiteral("EA4XX"));
    EligeMunicipioEstacion(v, sesion, elige("", ""));
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("ALDEA"));
    EXPECT_EQ(v.textoCaja(34), QStringLiteral("ALDEA"));
    // The copy takes the station boxes as they stand, so the QSO gets ALDEA along with the code
    // kept from the earlier choice.
    EXPECT_EQ(v.textoCaja(8), QStringLiteral("28005"));

    // The QSO-side municipality picker: its code as it comes, even "00000".
    EligeProvinciaQso(v, sesion, elige("PARLA (28106) ===>IN80DF", "00000"));
    // This flag tells the dialog which picker opened it: true from the QSO side, false from the
    // station side.
    EXPECT_TRUE(pedido.ElegirMunicipios);
    EXPECT_EQ(v.textoCaja(7), QStringLiteral("PARLA"));
    EXPECT_EQ(v.textoCaja(8), QStringLiteral("00000"));
    EXPECT_EQ(v.textoCaja(19), QStringLiteral("IN80DF"));
    // With a station at home the choice also goes the other way, from the QSO side into the
    // station boxes.
    EXPECT_EQ(t2(CampoPoblacion), QStringLiteral("PARLA"));
    EXPECT_EQ(t2(CampoQraLocator), QStringLiteral("IN80DF"));

    // The stations window's card picker fills the card only, even over a
    // window that has QSO boxes and a station at home.
    for (int caja : {4, 7, 8, 19, 34})
        v.ponCaja(caja, QStringLiteral("QSO"));
    EligeMunicipioFicha(v, sesion, elige("GETAFE (28065) ===>IN80DH", "28065"), false);
    EXPECT_EQ(t2(CampoCodigoPostal), QStringLiteral("GETAFE "));   // its blank kept
    EXPECT_EQ(t2(CampoCodigoMunicipio), QStringLiteral("28065"));
    // The marker text in all five boxes would show any write to the QSO side.
    for (int caja : {4, 7, 8, 19, 34})
        EXPECT_EQ(v.textoCaja(caja), QStringLiteral("QSO")) << caja;
}

// Each source button reads the callsign from the station box, so the test types it again whenever
// a loaded card has replaced it.
TEST_F(Ficha, FuentesYRespuestaWebTardia)
{
    graba({"EA1XX", "PEPE"});
    v.text2(CampoIndicativo)->setText(QStringLiteral("EA1XX/P"));
    EXPECT_TRUE(PulsaBaseLocal(v, c));
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("PEPE"));
    EXPECT_TRUE(BotonIluminado(v.baseLocal()));

    EXPECT_EQ(t2(CampoIndicativo), QStringLiteral("EA1XX"));   // the card's own call
    v.text2(CampoIndicativo)->setText(QStringLiteral("EA1XX/P"));
    // The entry exists only under the full call, so a hit shows that the button does not reduce it
    // to EA1XX first.
    hamCall.entradas["EA1XX/P"] = marcaHc(184, "pepe portable");
    sesion.unidades.HayHamCall = true;
    EXPECT_TRUE(PulsaHamCall(v, c));
    EXPECT_EQ(hamCall.llamadas, QByteArrayList{"EA1XX/P"});   // the box as typed
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("PEPE PORTABLE"));
    EXPECT_TRUE(BotonIluminado(v.hamCall()));
    EXPECT_FALSE(PulsaCallBook(v, c));   // no disc: nothing changes
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("PEPE PORTABLE"));

    // The page asked for EA1XX/P arrives after the operator moved on.
    v.text2(CampoIndicativo)->setText(QStringLiteral("EA1XX/P"));
    const QString pagina = QStringLiteral("<td>Name</td><td>OTRO</td>");
    v.text2(CampoIndicativo)->setText(QStringLiteral("EA2YY"));
    // The page is matched against the callsign now in the box. EA2YY is there, so the page for
    // EA1XX/P is refused and the card stays; the same page is accepted once the box matches again.
    EXPECT_FALSE(CargaConsultaWeb(v, c, QStringLiteral("EA1XX/P"), pagina));
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("PEPE PORTABLE"));
    v.text2(CampoIndicativo)->setText(QStringLiteral("EA1XX/P"));
    EXPECT_TRUE(CargaConsultaWeb(v, c, QStringLiteral("EA1XX/P"), pagina));
    EXPECT_EQ(t2(CampoOperador), QStringLiteral("OTRO"));
    EXPECT_TRUE(BotonIluminado(v.fichaWeb()));
}

// Checks which locator reaches the bearing service when a list row is shown: the QSO's own if it
// has one, otherwise one worked out from the province.
TEST_F(Ficha, LineaDeLaListaYLocatorLejano)
{
    graba({"EA4XX", "LUIS", "", "", "", "", "", "", "MADRID"});
    LineaQso fila{QStringLiteral("EA4XX/P"), QString(), QStringLiteral("BARCELONA"), QStringLiteral("12")};
    MuestraEstacionLinea(fila, QString(), v, c, false);
    EXPECT_EQ(rumbos.last(), QStringLiteral("JN11CJ|/P"));   // the row's province wins over the card's
    MuestraEstacionLinea(fila, QStringLiteral("IN52PE"), v, c, false);
    EXPECT_EQ(rumbos.last(), QStringLiteral("IN52PE|"));     // the QSO's locator, no designator
    // The statistics get the callsign as logged, with its /P, although the card was stored as
    // EA4XX.
    EXPECT_EQ(estadisticas.last(), QStringLiteral("EA4XX/P"));
    EXPECT_FALSE(v.frameEstaciones()->isHidden());
}
