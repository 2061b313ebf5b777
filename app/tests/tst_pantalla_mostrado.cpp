// What windows show back on a real screen, opened from the menu as the
// operator opens them: the own-station window on a first start, whose empty
// callsign has no country (clicks through the X server), and opened to changes
// after another call's card was looked at; the log book's list
// after an eQSL run over all its QSOs, every row with its sent mark; the QSL
// dialog and the picture printing with a print area out of range, refused
// as such and shown as typed.

#include "app/tests/VentanasEnPantalla.h"

#include "logbook/FLibroG.h"
#include "ownstation/CamposEstacion.h"
#include "ownstation/FBase.h"
#include "qsl/QslBmp.h"
#include "qsl/FTipoQsl.h"
#include "qso/ControlesRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "platform/ui/CampoTexto.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

using pantalla::conQslDeLaLista;
using pantalla::teclaAlFoco;
using pantalla::VentanasEnPantalla;

// A click through the X server in the middle of `control`. The pointer is
// waited for only when it moves (a move to where it stands never ends).
void clicEnX(QWidget *control)
{
    const QPoint c = control->mapToGlobal(control->rect().center());
    QStringList args{QStringLiteral("mousemove")};
    if (QCursor::pos() != c)
        args << QStringLiteral("--sync");
    args << QString::number(c.x()) << QString::number(c.y()) << QStringLiteral("click") << QStringLiteral("1");
    QProcess::execute(QStringLiteral("xdotool"), args);
    pruebas::esperaAlServidorX();
    QTest::qWait(300);
}

// The data folder of a first start: no own station recorded yet.
class PrimerArranque : public VentanasEnPantalla {
protected:
    PrimerArranque()
    {
        db::Database::open(sesion.rutas.RutaLibro).execute(QStringLiteral("DELETE FROM EstacionBase"));
        respondePorDefecto();
    }
};

// "Nuevo Libro G." with the callsign left empty: leaving the box (a click on
// Operador) and Aceptar, refused with "Este dato no se puede dejar en blanco",
// find no country; the country boxes and the panel stay empty.
TEST_F(PrimerArranque, UnIndicativoVacioNoTienePais)
{
    arranca();
    auto *w = qobject_cast<ownstation::FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(w, nullptr);
    auto *nuevo = w->findChild<QPushButton *>(QStringLiteral("AltaLibro"));
    auto *aceptar = w->findChild<QPushButton *>(QStringLiteral("Aceptar"));
    ASSERT_TRUE(nuevo && aceptar);
    clicEnX(nuevo);
    ASSERT_FALSE(w->modoLibro().isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), w->caja(ownstation::cIndicativo));
    // Boxes 7, 16 to 19 and the panel's country, continent, zones and code.
    const auto pais = [w] {
        QStringList v;
        for (int i : {ownstation::cPais, ownstation::cContinente, ownstation::cWaz, ownstation::cItu, ownstation::cDxcc})
            v << w->caja(i)->text();
        for (const char *n : {"Prefijo", "Pais", "Continente", "Waz", "Itu"})
            v << w->findChild<QLineEdit *>(QLatin1String(n))->text();
        return v.join(QLatin1Char('|'));
    };
    const QString vacio = QStringList(10, QString()).join(QLatin1Char('|'));

    clicEnX(w->caja(ownstation::cOperador));
    ASSERT_EQ(QApplication::focusWidget(), w->caja(ownstation::cOperador));
    pruebas::capturaSiSePide(QStringLiteral("FBase-nuevo-sin-indicativo-") + sufijoPantalla());
    EXPECT_EQ(pais().toStdString(), vacio.toStdString()) << "tras dejar la casilla del indicativo";

    ui::borraAvisos();
    clicEnX(aceptar);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().front().texto.toStdString(), "Este dato no se puede dejar en blanco");
    EXPECT_EQ(pais().toStdString(), vacio.toStdString()) << "tras Aceptar";
    EXPECT_FALSE(w->modoLibro().isEmpty()) << "la alta sigue abierta";
}

// A station's card in the guide beside the book's own station.
class FBaseModificaLaEstacionEnUso : public VentanasEnPantalla {
protected:
    FBaseModificaLaEstacionEnUso()
    {
        db::Database::open(QDir(datos.ruta()).filePath(QStringLiteral("Estacion.Mdb")))
            .execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, Codigo_Postal, "
                                    "Direccion, Pais, Telefono) VALUES ('F5XYZ', 'JEAN', 'JN18DQ', 'PARIS', "
                                    "'75001-PARIS', '1 RUE DE LA PAIX', 'FRANCE', '331')"));
        respondePorDefecto();
    }
};

// In the idle window the locked boxes still take keys: a call typed into the
// callsign box and left shows that station's card. "Modifica Datos" then
// opens the own station in use to changes, not the card, and Aceptar stores
// the own station as it was with what is typed afterwards.
TEST_F(FBaseModificaLaEstacionEnUso, TrasMirarOtraFichaEnReposo)
{
    using namespace ownstation;
    arranca();
    auto *w = qobject_cast<FBase *>(abreDelMenu(QStringLiteral("FBase")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->modoLibro().isEmpty());
    const QString leeEstacion = QStringLiteral("SELECT Indicativo, ifnull(Operador, ''), ifnull(Pais, ''), "
                                               "ifnull(Poblacion, ''), ifnull(Telefono, '') FROM EstacionBase");
    const auto estacion = [&] {
        QStringList v;
        for (const QVariantList &fila : db::Database::open(sesion.rutas.RutaLibro).rows(leeEstacion))
            for (const QVariant &x : fila)
                v << x.toString();
        return v.join(QLatin1Char('|')).toStdString();
    };
    const std::string antes = estacion();
    const QStringList mostradas = w->cajas();

    w->caja(cIndicativo)->setFocus();
    w->caja(cIndicativo)->selectAll();
    QTest::keyClicks(w->caja(cIndicativo), QStringLiteral("F5XYZ"));
    teclaAlFoco(Qt::Key_Return);
    ASSERT_EQ(w->caja(cOperador)->text(), QStringLiteral("JEAN")) << "la ficha de F5XYZ a la vista";

    teclaAlFoco(Qt::Key_F3);
    ASSERT_EQ(w->modoLibro(), QStringLiteral("Modificar"));
    EXPECT_EQ(w->cajas().join(QLatin1Char('|')).toStdString(), mostradas.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(QApplication::focusWidget(), w->caja(cOperador));
    QTest::keyClicks(w->caja(cOperador), QStringLiteral("Ana"));
    teclaAlFoco(Qt::Key_F12);
    ASSERT_TRUE(w->modoLibro().isEmpty());
    std::string esperado = antes;
    esperado.replace(esperado.find("||"), 2, "|Ana|");
    EXPECT_EQ(estacion(), esperado);
}

// The texts of the messages shown since the last clear, one a line.
std::string avisosVistos()
{
    QStringList t;
    for (const ui::Aviso &a : ui::avisosMostrados())
        t << a.texto;
    return t.join(QLatin1Char('\n')).toStdString();
}

// A log book with more QSOs than the list shows at once, none with a card
// sent: the operator's own, and before them an earlier log brought in with
// its own numbering, so that each number is held by two QSOs.
class LibroConQsos : public VentanasEnPantalla {
protected:
    static constexpr int kQsos = 72;
    LibroConQsos()
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (const char *operador : {"LUIS", "ANA"})
            for (int n = 1; n <= kQsos; ++n)
                libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, "
                                             "Operador, Banda, Modo, RsEnviado, RsRecibido) "
                                             "VALUES (?, ?, ?, ?, ?, '14', 'SSB', '59', '59')"),
                              {n, QDateTime(QDate(operador[0] == 'L' ? 2019 : 2026, 12, 1 + n / 24), QTime(0, 0)),
                               QStringLiteral("%1:%2").arg(n % 24, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0')),
                               QStringLiteral("EA%1A%2").arg(n % 10).arg(QChar(u'A' + n % 26)), QLatin1String(operador)});
        libro.execute(QStringLiteral("UPDATE Control SET UltimoQso = ?, OpcionQsl = 5"), {kQsos});
        respondePorDefecto();
    }
    // "Enviar QSL" of the list: the choice `entrada`, then the QSL dialog
    // accepted on its stored option and left. False when it did not show.
    bool qslDeLaLista(logbook::FLibroG &libro, int entrada)
    {
        bool visto = false;
        const bool modal = conQslDeLaLista<qsl::FTipoQsl>(&libro, entrada, [&](qsl::FTipoQsl *d) {
            visto = true;
            pruebas::esperaVentanaQuieta(d);
            QTest::keyClick(d, Qt::Key_F12);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        pruebas::esperaVentanaQuieta(&libro);
        return modal && visto;
    }
    // The sent marks of the `filas` first rows on show.
    static QStringList marcasEnPantalla(const qso::CuadriculaQsos &lista, int filas)
    {
        QStringList marcas;
        for (int f = 0; f < filas; ++f)
            marcas << lista.celda(QStringLiteral("FechaEnvioQsl"), f)->text();
        return marcas;
    }
    // The sent marks of every row, page after page from the first.
    static QStringList marcasDeLaLista(const qso::CuadriculaQsos &lista)
    {
        QStringList marcas;
        teclaAlFoco(Qt::Key_Home);
        while (true) {
            const int quedan = lista.TotalRegistrosLista - int(marcas.size());
            marcas << marcasEnPantalla(lista, std::min(quedan, lista.LineasPorPagina));
            if (int(marcas.size()) >= lista.TotalRegistrosLista)
                return marcas;
            teclaAlFoco(Qt::Key_PageDown);
        }
    }
};

// An eQSL file written for "todos los QSO's de la Lista" stamps every QSO of
// the list, and the list shows the sent mark on every row at once, whatever
// other QSO holds the same number: on the page on show and on every page it
// turns to, without a new query.
TEST_F(LibroConQsos, LaListaMarcaEnviadasLasQslDelFicheroEqsl)
{
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    // The operator's own QSOs: a query on the operator.
    teclaAlFoco(Qt::Key_F2);
    libro->text1(5)->setFocus();
    QTest::keyClicks(libro->text1(5), QStringLiteral("ANA"));
    teclaAlFoco(Qt::Key_F12);
    const qso::CuadriculaQsos &lista = *libro->controles().frameLista;
    ASSERT_EQ(lista.TotalRegistrosLista, kQsos);
    // The second page on show, a row inside it highlighted.
    teclaAlFoco(Qt::Key_PageDown);
    teclaAlFoco(Qt::Key_Down);
    teclaAlFoco(Qt::Key_Down);
    ASSERT_EQ(lista.FilaActual, 2);
    ASSERT_EQ(lista.celda(QStringLiteral("NumeroQso"), 0)->text(), QStringLiteral("8"));
    ASSERT_TRUE(qslDeLaLista(*libro, 3));
    ASSERT_EQ(db::Database::open(sesion.rutas.RutaLibro)
                  .scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL AND "
                                         "Operador = 'ANA'"))
                  .toInt(),
              kQsos)
        << (ui::avisosMostrados().empty() ? std::string() : ui::avisosMostrados().back().texto.toStdString());
    ASSERT_TRUE(QFile::exists(QDir(datos.ruta()).filePath(QStringLiteral("eQSL.Adi"))));
    pruebas::capturaSiSePide(QStringLiteral("FLibroG-tras-eQSL-") + sufijoPantalla());
    const auto todasE = [](int n) { return QStringList(n, QStringLiteral("E")).join(QLatin1Char(' ')).toStdString(); };
    EXPECT_EQ(marcasEnPantalla(lista, lista.LineasPorPagina).join(QLatin1Char(' ')).toStdString(), todasE(lista.LineasPorPagina))
        << "la página a la vista";
    const QStringList marcas = marcasDeLaLista(lista);
    EXPECT_EQ(marcas.join(QLatin1Char(' ')).toStdString(), todasE(kQsos)) << "página a página";
}

// A number too big for the print area, or a side of 0 or less, in the QSL
// dialog opened from the log book on the highlighted QSO: refused as such in
// every printing option (the first one measured against its A5 sheet and
// naming its box), the box keeping the number as typed and the focus;
// nothing printed or stamped, the dialog open.
TEST_F(LibroConQsos, ElAreaDeImpresionFueraDeRangoSeRechazaComoTal)
{
    const char *const enorme = "99999999999999999999";
    struct Caso {
        int opcion;
        bool enAlto;   // the number typed into ALTO (else into ANCHO)
        const char *tecleado, *mensaje;
    };
    const Caso casos[] = {
        {0, true, enorme, "El ALTO del área de impresión sobrepasa la hoja A5 (14,85 x 21,00 cm)."},
        {0, false, enorme, "El ANCHO del área de impresión sobrepasa la hoja A5 (14,85 x 21,00 cm)."},
        {0, true, "-1", "El ALTO del área de impresión debe ser mayor que 0."},
        {0, false, "0", "El ANCHO del área de impresión debe ser mayor que 0."},
        {1, true, enorme, "Sobrepasado el alto Máximo"},
        {1, true, "0", "Sobrepasado el alto Mínimo"},
        {2, false, enorme, "Sobrepasado el ancho Máximo"},
        {4, true, enorme, "Sobrepasado el alto Máximo"},
    };
    arranca();
    auto *libro = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    teclaAlFoco(Qt::Key_F2);
    teclaAlFoco(Qt::Key_F12);
    ASSERT_GT(libro->controles().frameLista->TotalRegistrosLista, 0);
    bool visto = false;
    conQslDeLaLista<qsl::FTipoQsl>(libro, 0, [&](qsl::FTipoQsl *d) {
        visto = true;
        pruebas::esperaVentanaQuieta(d);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.mensaje);
            clicEnX(d->findChild<QRadioButton *>(QStringLiteral("Option3D1_%1").arg(c.opcion)));
            EXPECT_EQ(d->opcion(), c.opcion);
            QLineEdit *caja = c.enAlto ? d->altoBmp() : d->anchoBmp();
            d->altoBmp()->setText(QStringLiteral("9,00"));
            d->anchoBmp()->setText(QStringLiteral("14,00"));
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, QLatin1String(c.tecleado));
            ui::borraAvisos();
            QTest::keyClick(d, Qt::Key_F12);
            EXPECT_EQ(avisosVistos(), c.mensaje);
            EXPECT_EQ(caja->text().toStdString(), c.tecleado);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(d->pendiente());
            if (c.opcion == 0 && c.enAlto)
                pruebas::capturaSiSePide(QStringLiteral("FTipoQsl-alto-fuera-de-rango-") + sufijoPantalla());
        }
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(db::Database::open(sesion.rutas.RutaLibro)
                  .scalar(QStringLiteral("SELECT count(*) FROM LibroGuardia WHERE FechaEnvioQsl IS NOT NULL"))
                  .toInt(),
              0);
}

// The picture printing ("Imprimir dibujo para QSL") checks the same print
// area: a number too big is refused as passing the maximum, not the
// minimum, and the box keeps it as typed; nothing is printed or stored.
TEST_F(LibroConQsos, ElDibujoParaQslRechazaElAreaFueraDeRangoComoTal)
{
    const QString enorme = QStringLiteral("99999999999999999999");
    QImage dibujo(40, 30, QImage::Format_RGB32);
    dibujo.fill(Qt::blue);
    ASSERT_TRUE(dibujo.save(QDir(datos.ruta()).filePath(QStringLiteral("Tarjeta.bmp"))));
    const auto areaGuardada = [this] {
        return db::Database::open(sesion.rutas.RutaLibro).rows(QStringLiteral("SELECT AltoBmp, AnchoBmp FROM Control"));
    };
    const auto antes = areaGuardada();
    arranca();
    auto *w = qobject_cast<qsl::QslBmp *>(abreDelMenu(QStringLiteral("QslBmp")));
    ASSERT_NE(w, nullptr);
    w->muestraCarpeta(datos.ruta());
    w->eligeFichero(QStringLiteral("Tarjeta.bmp"));
    struct Caso {
        QLineEdit *caja;
        const char *mensaje;
    };
    const Caso casos[] = {
        {w->altoBmp(), "Sobrepasado el alto Máximo"},
        {w->anchoBmp(), "Sobrepasado el ancho Máximo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        w->altoBmp()->setText(QStringLiteral("9,00"));
        w->anchoBmp()->setText(QStringLiteral("14,00"));
        clicEnX(c.caja);
        c.caja->selectAll();
        QTest::keyClicks(c.caja, enorme);
        ui::borraAvisos();
        teclaAlFoco(Qt::Key_F12);
        EXPECT_EQ(avisosVistos(), c.mensaje);
        EXPECT_EQ(c.caja->text().toStdString(), enorme.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), c.caja);
        if (c.caja == w->altoBmp())
            pruebas::capturaSiSePide(QStringLiteral("QslBmp-alto-fuera-de-rango-") + sufijoPantalla());
    }
    EXPECT_EQ(areaGuardada(), antes);
}

} // namespace
