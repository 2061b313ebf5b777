// What the log book, the stations window and the country marks record, on a
// real screen with real message boxes: the country of a callsign under a
// shared prefix is asked and followed, and a QSL card on a QSO the dBase
// import left without a number is refused with a true message, nothing of it
// shown or counted.

#include "app/tests/VentanasEnPantalla.h"

#include "geo/SelPaisMismoPrefijo.h"
#include "imports/ImportacionDbase.h"
#include "imports/tests/EscritorDbase.h"
#include "logbook/FLibroG.h"
#include "qso/CuadriculaQsos.h"
#include "qso/ControlesRegistro.h"
#include "stations/FEstaciones.h"

#include "platform/dbase/TablaDbase.h"
#include "platform/ui/CampoTexto.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

class AnotacionesEnPantalla : public pantalla::VentanasConCajas {
protected:
    db::Database paises() { return db::Database::open(sesion.rutas.RutaPaises); }
    // The worked and confirmed marks of a country's row, in field order.
    QString marcas(const QString &dxcc)
    {
        const auto f = paises().rows(QStringLiteral("SELECT * FROM Dxcc WHERE Dxcc = ?"), {dxcc});
        if (f.size() != 1)
            return QStringLiteral("%1 filas").arg(f.size());
        QString m;
        for (int i = 7; i <= 48 && i < int(f[0].size()); ++i)
            m += f[0][i].toString().isEmpty() ? QStringLiteral(".") : f[0][i].toString();
        return m;
    }
    // A click at `punto` of `control` in a window without a frame, whose
    // place on the screen is the one it was moved to (Qt may still map its
    // points from where it was first shown).
    static void clicSinMarco(QWidget *ventana, QWidget *control, QPoint punto)
    {
        const QPoint c = ventana->geometry().topLeft() + control->mapTo(ventana, punto);
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                      QString::number(c.x()), QString::number(c.y()),
                                                      QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(250);
    }
    // A window without a frame, shown where it stays (it is placed after it
    // is shown, so its first place is no place to click).
    static void sinMarcoQuieta(QWidget *w)
    {
        static_cast<void>(QTest::qWaitForWindowExposed(w));
        QPoint antes = w->pos();
        for (int quieta = 0, vuelta = 0; quieta < 4 && vuelta < 100; ++vuelta) {
            QTest::qWait(60);
            quieta = w->pos() == antes && w->pos() != QPoint(0, 0) ? quieta + 1 : 0;
            antes = w->pos();
        }
    }
    static void escribeEn(ui::CampoTexto *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        pantalla::escribeReal(texto);
    }
};

// JD1ABC in the log book, with the shipped countries file where "JD-" marks
// Minami Torishima and Ogasawara as sharing "JD" and "JD1" is Ogasawara's
// prefix: Enter asks for the country; Minami Torishima chosen, the panel,
// the QSO and the marks are Minami Torishima's; the next JD1ABC asks no more.
TEST_F(AnotacionesEnPantalla, LibroPreguntaElPaisDeUnPrefijoCompartido)
{
    const QString ogasawara = marcas(QStringLiteral("JD/o"));
    const QString minami = marcas(QStringLiteral("JD/m"));
    arranca();
    auto *w = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    pantalla::teclaReal(QStringLiteral("F1"));
    ASSERT_EQ(w->ModoOperacion, QStringLiteral("ALTA"));
    escribeEn(w->text1(2), QStringLiteral("16-12-2026"));
    escribeEn(w->text1(3), QStringLiteral("10:20"));
    escribeEn(w->text1(4), QStringLiteral("JD1ABC"));
    QStringList ofrecidos;
    const bool preguntado = compuesto::conModal<geo::SelPaisMismoPrefijo>(
        w, [] { pantalla::teclaReal(QStringLiteral("Return")); }, [&](geo::SelPaisMismoPrefijo *d) {
            sinMarcoQuieta(d);
            ofrecidos = d->prefijos();
            const int i = int(ofrecidos.indexOf(QStringLiteral("JD/m")));
            // The operator's click on Minami Torishima, again if the first
            // came before the list was drawn.
            for (int vez = 0; i >= 0 && vez < 3 && d->lista()->currentRow() != i; ++vez)
                clicSinMarco(d, d->lista()->viewport(), d->lista()->visualItemRect(d->lista()->item(i)).center());
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Aceptar"))
                    clicSinMarco(d, b, b->rect().center());
            if (d->isVisible())
                d->reject();
        });
    ASSERT_TRUE(preguntado) << "JD1ABC no pregunta el país";
    EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("JD/m"), QStringLiteral("JD/o")}));
    EXPECT_EQ(paises().scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'JD1ABC'")).toString(),
              QStringLiteral("JD/m"));
    EXPECT_EQ(w->prefijo()->text(), QStringLiteral("JD/m"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qsos() == 1; }, 5000)) << avisosEnLinea();
    EXPECT_EQ(libro().scalar(QStringLiteral("SELECT Dxcc FROM LibroGuardia")).toString(), QStringLiteral("JD/m"));
    EXPECT_NE(marcas(QStringLiteral("JD/m")), minami);
    EXPECT_TRUE(marcas(QStringLiteral("JD/m")).contains(QLatin1Char('T')));
    EXPECT_EQ(marcas(QStringLiteral("JD/o")), ogasawara);

    // The call has its row now: asked once.
    pantalla::teclaReal(QStringLiteral("F1"));
    escribeEn(w->text1(4), QStringLiteral("JD1ABC"));
    const bool otraVez = compuesto::conModal<geo::SelPaisMismoPrefijo>(
        w, [] { pantalla::teclaReal(QStringLiteral("Return")); }, [](geo::SelPaisMismoPrefijo *d) { d->reject(); });
    EXPECT_FALSE(otraVez);
    EXPECT_EQ(w->prefijo()->text(), QStringLiteral("JD/m"));
}

// A dBase log imported into the book: its QSO has no number until the book
// is renumbered. A card received on it, from the stations window (F6) and
// from the log book ("Rec. QSL", F6), is refused with one true message; no
// date is shown or stored and the country's marks stay as they were.
TEST_F(AnotacionesEnPantalla, QslDeUnQsoSinNumeroSeRechazaConMotivo)
{
    const std::vector<pruebas_dbase::Campo> campos{
        {"CALL", 'C', 12}, {"FECHA", 'D', 8}, {"HORA", 'C', 5}, {"BANDA", 'C', 6}, {"MODO", 'C', 8}};
    const dbase::TablaDbase tabla = dbase::TablaDbase::lee(
        pruebas_dbase::tablaDbase3(campos, {{"EA4XYZ", "20261215", "10:00", "14", "SSB"}}));
    imports::ServiciosImportacion s;
    s.confirmaLibro = [] { return true; };
    s.preguntaBanda = [](const QString &, const QStringList &) { return 4; };
    s.preguntaModo = [](const QString &, const QStringList &) { return 1; };
    s.hoy = [] { return QDate(2026, 12, 16); };
    const imports::ResultadoImportacion r = imports::ImportaDbase(
        sesion, tabla, {"CALL=Indicativo", "FECHA=FechaQso", "HORA=HoraQso", "BANDA=Banda", "MODO=Modo"}, s);
    ASSERT_EQ(r.qsosGrabados, 1);
    ASSERT_TRUE(db::isNull(libro().scalar(QStringLiteral("SELECT NumeroQso FROM LibroGuardia"))));
    const QString espana = marcas(QStringLiteral("EA"));
    const QString motivo = QStringLiteral("El QSO todavía no tiene número de QSO, y su QSL no se puede anotar.\n\n"
                                          "Numere el Libro de Guardia con la utilidad RENUMERAR LIBRO DE GUARDIA y "
                                          "anote la QSL después.");
    const auto recibida = [&] { return libro().scalar(QStringLiteral("SELECT FechaReciboQsl FROM LibroGuardia")); };
    arranca();

    auto *e = qobject_cast<stations::FEstaciones *>(abreDelMenu(QStringLiteral("FEstaciones")));
    ASSERT_NE(e, nullptr);
    pantalla::teclaReal(QStringLiteral("F2"));
    pantalla::escribeReal(QStringLiteral("EA4XYZ"));
    pantalla::teclaReal(QStringLiteral("F12"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->text2(0)->text() == QStringLiteral("EA4XYZ"); }, 3000));
    ui::CampoTexto *fechaRecibida = e->findChild<ui::CampoTexto *>(QStringLiteral("FechaReciboQsl_0"));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F6"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{motivo});
    if (fechaRecibida)
        EXPECT_EQ(fechaRecibida->text(), QString());
    EXPECT_TRUE(db::isNull(recibida()));
    EXPECT_EQ(marcas(QStringLiteral("EA")), espana);
    e->close();
    QTest::qWait(300);

    auto *w = qobject_cast<logbook::FLibroG *>(abreDelMenu(QStringLiteral("FLibroG")));
    ASSERT_NE(w, nullptr);
    pantalla::teclaReal(QStringLiteral("F2"));
    pantalla::teclaReal(QStringLiteral("F12"));
    qso::CuadriculaQsos &g = *w->controles().frameLista;
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.TotalRegistrosLista == 1; }, 3000));
    ui::borraAvisos();
    pantalla::teclaReal(QStringLiteral("F6"));
    esperaAviso();
    EXPECT_EQ(avisos(), QStringList{motivo});
    EXPECT_EQ(g.celda(QStringLiteral("FechaReciboQsl"), g.FilaActual)->text(), QString());
    EXPECT_TRUE(db::isNull(recibida()));
    EXPECT_EQ(marcas(QStringLiteral("EA")), espana);
}

} // namespace
