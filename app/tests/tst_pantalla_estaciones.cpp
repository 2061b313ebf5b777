// The stations window on a real screen, opened from the menu and taken
// through its states with real values: a card being entered, the query card,
// the cards a query found with their QSOs, the station's statistics, a card
// being modified or deleted, a web look-up running and its page filling the
// card, and the ordering panel. In every state the window stays whole on the
// screen at the size it opened with, every control inside it and every text
// whole.

#include "app/tests/BotonApagado.h"
#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"

#include "qso/CuadriculaQsos.h"
#include "qso/CuadroBandas.h"
#include "qso/ControlesRegistro.h"
#include "platform/ui/CampoTexto.h"
#include "stations/ConsultaWeb.h"
#include "stations/ConsultaWebVentana.h"
#include "stations/FEstaciones.h"
#include "geo/GeoMapas.h"
#include "qsl/FTipoQsl.h"
#include "stations/TextosFicha.h"
#include "stations/tests/BotonIluminado.h"
#include "stations/tests/ServicioWebPrueba.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using pantalla::Estados;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;
using stations::FEstaciones;

// Cards of the guide with the longest names of the shipped data: the longest
// country (ZD9), the longest area (LU..N), a zone area (BY..G), and a Spanish
// station with a long street, town and notes.
struct Ficha {
    const char *indicativo, *operador, *locator, *municipio, *codigoPostal, *apartado, *direccion, *pais,
        *provincia, *telefono, *notas, *codigoMunicipio;
};
const Ficha kFichas[] = {
    {"ZD9AA", "PETER GLASS", "IE62IW", "", "EDINBURGH OF THE SEVEN SEAS", "", "THE SETTLEMENT",
     "TRISTAN DA CUNHA & GOUGH ISLANDS", "", "+290 20001", "QSL VIA M0OXO, OQRS", ""},
    {"LU1NAA", "JUAN CARLOS GONZALEZ", "FG72MF", "", "4200-SANTIAGO DEL ESTERO", "1234", "AV. BELGRANO SUR 1850",
     "ARGENTINA", "SANTIAGO DEL ESTERO", "+54 385 421 0000", "DIRECTA O BURO", ""},
    {"BY3GA", "LI WEI", "OM89AB", "", "300000-TIANJIN", "", "NO. 8 WEIJIN ROAD, HEXI DISTRICT", "CHINA", "",
     "+86 22 2345 6789", "", ""},
    {"EA8ABC", "MARIA DEL CARMEN RODRIGUEZ", "IL27GT", "SAN BARTOLOME DE TIRAJANA",
     "35100-MASPALOMAS", "12345", "AVENIDA DE TIRAJANA 37, EDIFICIO MERCURIO", "SPAIN", "LAS PALMAS",
     "928 123 456", "QSL VIA BURO, CONCURSO NACIONAL DE RADIOAFICIONADOS", "35019"},
};

class PantallaEstaciones : public VentanasEnPantalla {
protected:
    PantallaEstaciones()
    {
        db::Database est = db::Database::open(sesion.rutas.estaciones());
        for (const Ficha &f : kFichas)
            est.execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, "
                                       "Codigo_Postal, P_O_Box, Direccion, Pais, Provincia, Telefono, Notas, "
                                       "CodigoMunicipio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QString::fromUtf8(f.indicativo), QString::fromUtf8(f.operador), QString::fromUtf8(f.locator),
                         QString::fromUtf8(f.municipio), QString::fromUtf8(f.codigoPostal),
                         QString::fromUtf8(f.apartado), QString::fromUtf8(f.direccion), QString::fromUtf8(f.pais),
                         QString::fromUtf8(f.provincia), QString::fromUtf8(f.telefono), QString::fromUtf8(f.notas),
                         QString::fromUtf8(f.codigoMunicipio)});
        // More QSOs with the first card than the grid has rows, with the
        // longest values of each column.
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        const QDateTime dia(QDate(2026, 12, 16), QTime(0, 0));
        for (int n = 1; n <= 8; ++n)
            libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, "
                                         "IndicativoPropio, FechaEnvioQsl, FechaReciboQsl, Concurso, RsEnviado, "
                                         "RsRecibido, PideQsl, QraLocatorRecibido, Banda, Modo) VALUES (?, ?, "
                                         "'23:59', 'ZD9AA', 'EA4ZZZ', ?, ?, 'CQ WW DX RTTY', '599', '599', 'S', "
                                         "'IE62IW', '1296', 'RTTY')"),
                          {100000 + n, dia, dia, dia});
        libro.execute(QStringLiteral("UPDATE Control SET ServidorConsultaWeb = ?"), {servicio.direccion()});
    }

    // The web service: answers a request with a page only once told to.
    std::vector<QTcpSocket *> pendientes;
    pruebasweb::ServicioWeb servicio{[this](QTcpSocket *s, int) { pendientes.push_back(s); }};
};

TEST_F(PantallaEstaciones, LaGuiaDeEstacionesEnCadaEstado)
{
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    Estados e;
    const QString n = QStringLiteral("FEstaciones");
    const QSize tamano = w->size();
    // Each state looked at, and the window still at the size it opened with.
    const auto mira = [&](const QString &estado) {
        e.mira(w, n, estado);
        if (w->size() != tamano)
            e.falta(n, estado,
                    QStringLiteral("la ventana pasa de %1×%2 a %3×%4")
                        .arg(tamano.width())
                        .arg(tamano.height())
                        .arg(w->width())
                        .arg(w->height()));
    };
    mira(QStringLiteral("inicio"));

    // A new card being entered: the callsign's country on Enter, the boxes full.
    teclaAlFoco(Qt::Key_F1);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZD9ZZ"));
    teclaAlFoco(Qt::Key_Return);
    const Ficha &larga = kFichas[3];
    const std::pair<int, const char *> cajas[] = {
        {stations::CampoOperador, larga.operador},   {stations::CampoQraLocator, larga.locator},
        {stations::CampoPoblacion, larga.municipio}, {stations::CampoCodigoPostal, "MASPALOMAS"},
        {stations::CajaCodigoPostal, "35100"},       {stations::CampoApartado, larga.apartado},
        {stations::CampoDireccion, larga.direccion}, {stations::CampoProvincia, larga.provincia},
        {stations::CampoTelefono, larga.telefono},   {stations::CampoCodigoMunicipio, larga.codigoMunicipio},
    };
    for (const auto &[caja, valor] : cajas)
        w->text2(caja)->setText(QString::fromUtf8(valor));
    EXPECT_EQ(w->controles().pais->text(), QStringLiteral("TRISTAN DA CUNHA & GOUGH ISLANDS"));
    mira(QStringLiteral("alta"));
    teclaAlFoco(Qt::Key_Escape);

    // The query card, then every card of the guide (no condition), the first
    // with more QSOs than rows.
    teclaAlFoco(Qt::Key_F2);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    mira(QStringLiteral("consulta"));
    teclaAlFoco(Qt::Key_F12);
    ASSERT_EQ(w->resultado().NumeroEstaciones, int(std::size(kFichas)));
    mira(QStringLiteral("resultado"));
    w->controles().panelEstadistica->estEstacion()->click();
    mira(QStringLiteral("estadistica-estacion"));
    w->controles().panelEstadistica->estPais()->click();
    for (int i = 1; i < int(std::size(kFichas)); ++i) {
        teclaAlFoco(Qt::Key_F8);
        mira(QStringLiteral("ficha%1").arg(i + 1));
    }
    teclaAlFoco(Qt::Key_F7);
    mira(QStringLiteral("anterior"));

    // A card being modified, then one about to be deleted.
    teclaAlFoco(Qt::Key_F3);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("MODIFICAR"));
    mira(QStringLiteral("modificar"));
    teclaAlFoco(Qt::Key_Escape);
    teclaAlFoco(Qt::Key_F4);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("BORRAR"));
    mira(QStringLiteral("borrar"));
    teclaAlFoco(Qt::Key_Escape);

    // The web look-up of the card on show: running, then its page filling the card.
    w->fichaWeb()->click();
    ASSERT_TRUE(w->consultaWeb().enCurso());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pendientes.empty(); }, 5000));
    mira(QStringLiteral("web-en-curso"));
    pendientes.back()->write(pruebasweb::kPaginaJuan);
    pendientes.back()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->consultaWeb().enCurso(); }, 5000));
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("JUAN PEREZ"));
    mira(QStringLiteral("web-ficha"));

    // The ordering panel, then the cards in the order chosen.
    teclaAlFoco(Qt::Key_F9);
    ASSERT_TRUE(w->panelOrdenar()->isVisible());
    w->comboOrdenar()->setCurrentIndex(w->comboOrdenar()->count() - 1);
    mira(QStringLiteral("ordenar"));
    teclaAlFoco(Qt::Key_F12);
    EXPECT_FALSE(w->panelOrdenar()->isVisible());
    mira(QStringLiteral("ordenado"));

    EXPECT_TRUE(e.limpio()) << e.texto();
}

// ------------------------------------------------------- the source buttons

// Whether `b` shows its caption in the lit green.
bool fuenteDibujadaVerde(QPushButton *b)
{
    const QImage im = b->grab().toImage();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            if (c.green() > 160 && c.red() < 110 && c.blue() < 110)
                return true;
        }
    return false;
}

QList<QPushButton *> fuentesDe(qso::VentanaEstacion *v)
{
    return {v->baseLocal(), v->datosVextrel(), v->callBook(), v->hamCall(), v->fichaWeb()};
}

// While a source cannot be asked (a new card being entered in the stations
// window, a web look-up running in the log book) its button is drawn greyed
// like "F10 Etiqueta", the lit one too; enabled again, each shows its colour.
TEST_F(PantallaEstaciones, LasFuentesApagadasSeVenApagadas)
{
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    teclaAlFoco(Qt::Key_F2);
    w->text2(stations::CampoIndicativo)->setText(QStringLiteral("ZD9AA"));
    teclaAlFoco(Qt::Key_F12);
    ASSERT_EQ(w->resultado().NumeroEstaciones, 1);
    ASSERT_TRUE(stations::BotonIluminado(w->baseLocal()));
    pruebas::esperaVentanaQuieta(w);
    for (QPushButton *b : fuentesDe(w)) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(pintadoApagado(b)) << "con ficha: " << b->objectName().toStdString();
    }
    EXPECT_TRUE(fuenteDibujadaVerde(w->baseLocal()));

    // F1: a new card; the sources wait for its callsign.
    teclaAlFoco(Qt::Key_Escape);
    teclaAlFoco(Qt::Key_F1);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    pruebas::esperaVentanaQuieta(w);
    ASSERT_FALSE(w->boton(FEstaciones::Direccion)->isEnabled());
    EXPECT_TRUE(pintadoApagado(w->boton(FEstaciones::Direccion)));
    for (QPushButton *b : fuentesDe(w)) {
        ASSERT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(pintadoApagado(b)) << "alta: " << b->objectName().toStdString();
    }
    teclaAlFoco(Qt::Key_Escape);
    w->close();
    QTest::qWait(200);
    pruebas::esperaVentanaQuieta(menu.get());

    // The log book during a web look-up: its card lit as the guide's until then.
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZD9AA"));
    teclaAlFoco(Qt::Key_Return);
    ASSERT_TRUE(stations::BotonIluminado(libro->baseLocal()));
    libro->fichaWeb()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pendientes.empty(); }, 5000));
    pruebas::esperaVentanaQuieta(libro);
    for (QPushButton *b : fuentesDe(libro)) {
        ASSERT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(pintadoApagado(b)) << "consulta web: " << b->objectName().toStdString();
    }
    pendientes.back()->write(pruebasweb::kPaginaJuan);
    pendientes.back()->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return libro->ModoOperacion == QLatin1String("ALTA"); }, 5000));
    pruebas::esperaVentanaQuieta(libro);
    for (QPushButton *b : fuentesDe(libro)) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(pintadoApagado(b)) << "tras la consulta: " << b->objectName().toStdString();
    }
    EXPECT_TRUE(fuenteDibujadaVerde(libro->fichaWeb()));
    EXPECT_FALSE(fuenteDibujadaVerde(libro->baseLocal()));
    teclaAlFoco(Qt::Key_Escape);
}

// ------------------------------------------------------------- the hint line

// The hint line under the keys follows the pointer: each key its hint, a
// QSL box of the history its own, and the frames and the keys that leave a
// state the history's keys hint while the card shown has QSOs, nothing when
// it has none.
TEST_F(PantallaEstaciones, LaLineaDeAyudaOfreceLasTeclasDelHistorial)
{
    const QString teclas =
        QStringLiteral("Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    auto *linea = w->findChild<QLabel *>(QStringLiteral("MsgBoton"));
    ASSERT_NE(linea, nullptr);
    const QSize tamano = w->size();
    // Every card of the guide: the first has no QSOs, nothing to offer.
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    ASSERT_EQ(w->text2(stations::CampoIndicativo)->text(), QStringLiteral("BY3GA"));
    pruebas::esperaVentanaQuieta(w);
    pantalla::apuntaReal(w->boton(FEstaciones::AltaReg));
    pantalla::apuntaReal(w->boton(FEstaciones::FinClientes));
    EXPECT_EQ(linea->text(), QString());
    // The last has 8 QSOs.
    for (int i = 1; i < int(std::size(kFichas)); ++i)
        teclaAlFoco(Qt::Key_F8);
    ASSERT_EQ(w->text2(stations::CampoIndicativo)->text(), QStringLiteral("ZD9AA"));
    pruebas::esperaVentanaQuieta(w);
    Estados e;
    const QString n = QStringLiteral("FEstaciones");
    pantalla::apuntaReal(w->boton(FEstaciones::AltaReg));
    EXPECT_EQ(linea->text(), QStringLiteral("Para dar de ALTA datos de una nueva Estación"));
    pantalla::apuntaReal(w->boton(FEstaciones::FinClientes));
    EXPECT_EQ(linea->text(), teclas);
    e.mira(w, n, QStringLiteral("ayuda-historial"));
    pantalla::apuntaReal(w->boton(FEstaciones::SigReg));
    EXPECT_EQ(linea->text(), QStringLiteral("Para obtener los datos de la SIGUIENTE Estación"));
    qso::CuadriculaQsos *historial = w->rejilla();
    pantalla::apuntaReal(historial->celda(QStringLiteral("EnvioQsl"), 0));
    EXPECT_EQ(linea->text(), QStringLiteral("Contiene una 'S' si el corresponsal ha solicitado QSL"));
    // From a box of the history back onto its frame, between two boxes.
    pantalla::apuntaReal(historial, historial->celda(QStringLiteral("EnvioQsl"), 0)->geometry().topLeft() - QPoint(1, 1));
    EXPECT_EQ(linea->text(), teclas);
    pantalla::apuntaReal(w->boton(FEstaciones::AltaReg));
    pantalla::apuntaReal(w->controles().panelEstadistica);
    EXPECT_EQ(linea->text(), teclas);
    EXPECT_EQ(w->size(), tamano) << "the hint moves nothing";

    // Back on a card without QSOs: no keys to offer again.
    teclaAlFoco(Qt::Key_F7);
    ASSERT_EQ(w->text2(stations::CampoIndicativo)->text(), QStringLiteral("LU1NAA"));
    pantalla::apuntaReal(w->boton(FEstaciones::AltaReg));
    pantalla::apuntaReal(w->boton(FEstaciones::FinClientes));
    EXPECT_EQ(linea->text(), QString());
    EXPECT_TRUE(e.limpio()) << e.texto();
}

// The history grid holds every stored value whole, as long as the log's
// field: a call with a long designator, a contest's full name, a mode, band
// and report of the longest the fields take; the values of a page stand
// unchanged after paging.
TEST_F(PantallaEstaciones, ElHistorialMuestraCadaValorEntero)
{
    const std::vector<std::pair<QString, QString>> largos = {
        {QStringLiteral("Concurso"), QStringLiteral("CQ WORLD WIDE DX CONTEST SSB")},
        {QStringLiteral("Modo"), QStringLiteral("CONTESTIA")},
        {QStringLiteral("Banda"), QStringLiteral("122250")},
        {QStringLiteral("RsEnviado"), QStringLiteral("59+20")},
        {QStringLiteral("RsRecibido"), QStringLiteral("599+10")},
    };
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        QString sql = QStringLiteral("UPDATE LibroGuardia SET Barra = '/VP2MQRP'");
        QVariantList valores;
        for (const auto &[campo, valor] : largos) {
            sql += QStringLiteral(", %1 = ?").arg(campo);
            valores << valor;
        }
        libro.execute(sql + QStringLiteral(" WHERE NumeroQso = 100001"), valores);
    }
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    teclaAlFoco(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZD9AA"));
    teclaAlFoco(Qt::Key_F12);
    ASSERT_EQ(w->resultado().NumeroEstaciones, 1);
    qso::CuadriculaQsos *historial = w->rejilla();
    const auto mira = [&](const char *cuando) {
        for (const auto &[campo, valor] : largos)
            EXPECT_EQ(historial->celda(campo, 0)->text().toStdString(), valor.toStdString()) << cuando;
        EXPECT_EQ(historial->celda(QStringLiteral("Indicativo"), 0)->text().toStdString(), "ZD9AA/VP2MQRP") << cuando;
    };
    mira("al mostrar la ficha");
    teclaAlFoco(Qt::Key_PageDown);
    teclaAlFoco(Qt::Key_Home);
    mira("de vuelta a la primera página");
}

// The actions on the selected QSO: the maps get the province the QSO was
// logged in (none when it has none), and the QSL dialog runs in the state
// "QSL", after which the window is in no operation, whatever it was in.
TEST_F(PantallaEstaciones, LasAccionesDeLaFilaElegida)
{
    db::Database::open(sesion.rutas.RutaLibro)
        .execute(QStringLiteral("UPDATE LibroGuardia SET Provincia = 'BARCELONA' WHERE NumeroQso = 100002"));
    arranca();
    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    teclaAlFoco(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ZD9AA"));
    teclaAlFoco(Qt::Key_F12);
    ASSERT_EQ(w->resultado().NumeroEstaciones, 1);
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("CONSULTA"));
    const auto provinciaDelMapa = [&] {
        teclaAlFoco(Qt::Key_F11);
        geo::GeoMapas *mapas = nullptr;
        (void)QTest::qWaitFor([&] { return (mapas = compuesto::ventanaVisible<geo::GeoMapas>()) != nullptr; }, 3000);
        if (!mapas)
            return QStringLiteral("(sin mapas)");
        const QString provincia = mapas->entradas().MapaProvincia;
        mapas->close();
        (void)QTest::qWaitFor([&] { return w->isVisible(); }, 3000);
        activa(w);
        (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 3000);
        return provincia;
    };
    teclaAlFoco(Qt::Key_Down);
    ASSERT_EQ(w->rejilla()->celda(QStringLiteral("NumeroQso"), 1)->text(), QStringLiteral("100002"));
    EXPECT_EQ(provinciaDelMapa().toStdString(), "BARCELONA");
    teclaAlFoco(Qt::Key_Up);
    EXPECT_EQ(provinciaDelMapa().toStdString(), "");

    QString durante;
    EXPECT_TRUE(compuesto::conModal<qsl::FTipoQsl>(w, [] { teclaAlFoco(Qt::Key_F5); }, [&](qsl::FTipoQsl *d) {
        durante = w->ModoOperacion;
        d->reject();
    }));
    EXPECT_EQ(durante.toStdString(), "QSL");
    EXPECT_EQ(w->ModoOperacion.toStdString(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->rejilla()->celda(QStringLiteral("NumeroQso"), 0));
}

// --------------------------------------------------------- the callbook media

void escribeEnMedio(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// A medium mounted before the program starts, holding the CallBook export
// (data/) and the HamCall export (HAM0/) as platform/callbook/README.md has them.
class EstacionesConMedio : public PantallaEstaciones {
protected:
    EstacionesConMedio()
    {
        escribeEnMedio(medio.filePath(QStringLiteral("data/Callbook.txt")),
                       "KZ40-CALLBOOK 1\n"
                       "EA1QQ\t2=LUIS DEL MEDIO,C/ REAL 2,15001 A CORUNA,A CORUNA\t17=Spain\n"
                       "EA5QQ\t2=PEDRO DE CALLBOOK,C/ MAR 3,46001 VALENCIA,VALENCIA\t17=Spain\n");
        escribeEnMedio(medio.filePath(QStringLiteral("HAM0/Hamcall.txt")),
                       "KZ40-HAMCALL 1\n"
                       "EA5QQ\t184=PEDRO DE HAMCALL\t191=VALENCIA\n");
        componentes.puntosDeMontaje = [this] { return QStringList{medio.path() + QLatin1Char('/')}; };
    }
    QTemporaryDir medio;
};

// The stations window asks the media the log book asks: a query for a call
// only a medium knows makes its card from it, and the Callbook and HamCall
// buttons read each medium into the card on show.
TEST_F(EstacionesConMedio, LaGuiaHaceLaFichaDesdeElMedioYSusBotonesLoLeen)
{
    arranca();
    ASSERT_TRUE(sesion.unidades.HayCallBook);
    ASSERT_TRUE(sesion.unidades.HayHamCall);
    // The log book of the same session finds the call on the medium.
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("EA1QQ"));
    teclaAlFoco(Qt::Key_Return);
    ASSERT_EQ(libro->text2(stations::CampoOperador)->text(), QStringLiteral("LUIS DEL MEDIO"));
    teclaAlFoco(Qt::Key_Escape);
    libro->close();
    QTest::qWait(200);
    pruebas::esperaVentanaQuieta(menu.get());

    auto *w = qobject_cast<FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(w, nullptr);
    const auto consulta = [&](const QString &indicativo) {
        ui::borraAvisos();
        teclaAlFoco(Qt::Key_F2);
        w->text2(stations::CampoIndicativo)->setText(indicativo);
        teclaAlFoco(Qt::Key_F12);
    };
    consulta(QStringLiteral("EA1QQ"));
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
    EXPECT_EQ(w->resultado().NumeroEstaciones, 1);
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("LUIS DEL MEDIO"));
    EXPECT_EQ(w->text2(stations::CampoProvincia)->text(), QStringLiteral("A CORUNA"));
    db::Database guia = db::Database::open(sesion.rutas.estaciones());
    EXPECT_EQ(guia.scalar(QStringLiteral("SELECT Operador FROM Estaciones WHERE Indicativo = 'EA1QQ'")).toString(),
              QStringLiteral("LUIS DEL MEDIO"));

    // A call both media know: the card comes from the CallBook; each button
    // then brings its own medium's data into it and lights.
    consulta(QStringLiteral("EA5QQ"));
    EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados().front().texto.toStdString();
    ASSERT_EQ(w->resultado().NumeroEstaciones, 1);
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE CALLBOOK"));
    w->hamCall()->click();
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE HAMCALL"));
    EXPECT_TRUE(stations::BotonIluminado(w->hamCall()));
    w->callBook()->click();
    EXPECT_EQ(w->text2(stations::CampoOperador)->text(), QStringLiteral("PEDRO DE CALLBOOK"));
    EXPECT_TRUE(stations::BotonIluminado(w->callBook()));
    EXPECT_FALSE(stations::BotonIluminado(w->hamCall()));
}

} // namespace
