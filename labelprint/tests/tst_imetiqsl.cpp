// The label printing dialog and the address-label dialog on a fresh data
// folder, opened as the menu and the log book open them.

#include "labelprint/AbreEtiquetas.h"
#include "labelprint/Imetidir.h"
#include "labelprint/imetiqsl.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/ImpresoraFallida.h"
#include "platform/print/ImpresoraPdf.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/pruebas/Pdf.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Each test builds its own Entorno, so none sees rows or settings left by another. The folder
// comes before the session because the session's paths are derived from it, and because members
// are destroyed in reverse order it also goes last.
struct Entorno {
    pruebas::CarpetaDatos carpeta;
    shell::Sesion sesion;
    Entorno()
    {
        sesion.rutas = shell::Rutas::porDefecto(carpeta.ruta());
        sesion.estacion.PaisEstacionBase = QStringLiteral("ESPAÑA");
        // The PDF test below relies on this call differing from the one stored with its QSO.
        sesion.estacion.IndicativoEstacionBase = QStringLiteral("EA1ZZ");
    }
    // Each call opens the book again, so a test reads what was really stored and not what a dialog
    // still holds in memory.
    db::Database libro() { return db::Database::open(sesion.rutas.RutaLibro); }
    std::unique_ptr<imetiqsl> abre(const char *modo, ServiciosEtiquetas s = {})
    {
        // The cast is unchecked: it holds only while abreImetiqsl builds an imetiqsl for the modes
        // used here. The unique_ptr owns the dialog and deletes it at the end of the caller's
        // scope.
        std::unique_ptr<imetiqsl> w(static_cast<imetiqsl *>(
            abreImetiqsl(shell::PeticionModulo{sesion, nullptr, QString::fromLatin1(modo)}, s)));
        // No dialog loop runs here, so the pending events are handled by hand; the visibility and
        // focus checks need a dialog already shown.
        w->show();
        QApplication::processEvents();
        return w;
    }
};

// Searches by object name at any depth. EXPECT_TRUE does not stop the test: a missing child is
// reported by name and nullptr goes back to the caller. The default QWidget serves the enabled and
// visible checks, where the exact class does not matter. Names are read as UTF-8 because one of
// them holds an "ñ".
template <typename T = QWidget>
T *hijo(QWidget *w, const char *nombre)
{
    T *h = w->findChild<T *>(QString::fromUtf8(nombre));
    EXPECT_TRUE(h) << nombre;
    return h;
}

QString texto(QWidget *w, const char *nombre)
{
    // A label is sought with findChild directly, since not finding one is no failure yet; hijo
    // reports the name only when there is no edit box either.
    if (auto *l = w->findChild<QLabel *>(QString::fromUtf8(nombre)))
        return l->text();
    return hijo<QLineEdit>(w, nombre)->text();
}

// Without a call each row gets its own, EA1000AA, EA1001AA and so on, so no two rows share a
// station; with one, all the rows carry it. The hour wraps after 23: i = 25 is stored as 01:00.
void anadeQsl(db::Database &libro, int n, const QString &llamada = {})
{
    for (int i = 0; i < n; ++i)
        libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoBanda, DatoModo, "
                                     "DatoRst) VALUES (?, '07-03-04', ?, '14', 'SSB', '59')"),
                      {llamada.isEmpty() ? QStringLiteral("EA%1AA").arg(1000 + i) : llamada,
                       QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0'))});
}

} // namespace

// Picks each format, leaves with Salir and opens the dialog anew, in both modes, to see that the
// choice was kept in the book.
TEST(Imetiqsl, CadaFormatoVuelveTrasSalir)
{
    Entorno e;
    for (const char *modo : {"QSL", "DIRECCIONES"}) {
        // Formats 1 to 10 are the buttons Image1 to Image10; 11 is Picture1, the user's own
        // format.
        for (int n = 1; n <= 11; ++n) {
            SCOPED_TRACE(std::string(modo) + " " + std::to_string(n));
            {
                // The inner block destroys this dialog before the next one opens, so the format
                // found below can only come from stored data.
                auto w = e.abre(modo);
                hijo<QPushButton>(w.get(), n <= 10 ? QStringLiteral("Image%1").arg(n).toUtf8() : "Picture1")->click();
                hijo<QPushButton>(w.get(), "Salir")->click();
                // Salir counts as accepting the dialog, not as cancelling it.
                EXPECT_EQ(w->result(), QDialog::Accepted);
            }
            auto w = e.abre(modo);
            EXPECT_EQ(w->TipoFormato(), n);
            EXPECT_EQ(w->FormatoUsuario(), n == 11);
            // One fixed format is checked for its grid as well: choosing 8 must fill in 9 rows and
            // 3 columns.
            if (n == 8) {
                EXPECT_EQ(texto(w.get(), "NumFilas"), QStringLiteral("9"));
                EXPECT_EQ(texto(w.get(), "NumCol"), QStringLiteral("3"));
            }
        }
    }
    // Only the mode's own six fields are written.
    db::Database libro = e.libro();
    // Despite its name this field holds the format number. Both loops end on n = 11, so each
    // mode's field must hold 11.
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT NumFilas FROM Control")).toInt(), 11);
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT NumFilasDir FROM Control")).toInt(), 11);
    // 0 and 12 open on format 10, Null on format 1.
    for (const auto &[guardado, esperado] : {std::pair{QVariant(0), 10}, {QVariant(12), 10}, {QVariant(), 1}}) {
        // The dialog reads the field when it opens, so the value is stored first and a new dialog
        // made for each case.
        libro.execute(QStringLiteral("UPDATE Control SET NumFilas = ?"), {guardado});
        auto w = e.abre("QSL");
        EXPECT_EQ(w->TipoFormato(), esperado);
    }
}

// Types into the start and edge-row boxes, leaves them, and checks the text that stays, the
// message shown and where the focus ends.
TEST(Imetiqsl, CajasDeInicioYFilas)
{
    Entorno e;
    auto w = e.abre("QSL");
    // The limits in the cases depend on this format: it takes start row 10 but refuses 11, and
    // refuses start column 3.
    hijo<QPushButton>(w.get(), "Image1")->click();
    auto *fila = hijo<ui::CampoTexto>(w.get(), "FilaInicial");
    auto *col = hijo<ui::CampoTexto>(w.get(), "ColInicial");
    auto *primera = hijo<ui::CampoTexto>(w.get(), "PrimeraFila");
    auto *ultima = hijo<ui::CampoTexto>(w.get(), "UltimaFila");
    // The check runs when a box loses the focus, so the text is set while the box has it and the
    // focus then moves to the note. Events are run after each move so that the boxes see it before
    // the test goes on.
    auto sale = [&](ui::CampoTexto *c, const QString &t) {
        c->setFocus();
        QApplication::processEvents();
        c->setText(t);
        hijo<ui::CampoTexto>(w.get(), "NotaQsl")->setFocus();
        QApplication::processEvents();
    };
    // Keyboard focus belongs to the active window; without it the boxes would not gain and lose
    // focus as they do for a user.
    w->activateWindow();
    struct Caso {
        ui::CampoTexto *caja;
        const char *escrito;
        const char *queda;
        const char *mensaje;   // nullptr: accepted
    };
    // A refused text stays in the box for the user to mend, while an empty or zero start is
    // replaced: "" in the row box and "0" in the column box both become "1".
    const std::vector<Caso> casos{
        {fila, "", "1", nullptr},
        {fila, "-3", "-3", nullptr},   // below 0: stays, the first-row option with it
        {col, "-2", "-2", nullptr},
        {fila, "11", "11", "Inicio de impresion en fila inicial mayor que el número de Filas "},
        {fila, "10", "10", nullptr},
        {fila, "-", "-", "Error en FORMATO NUMERICO"},
        {col, "3", "3", "El inicio de impresión en columna es mayor que el número de columnas "},
        {col, "0", "1", nullptr},
        {ultima, "S", "S", "Solo se admite 'SI' o 'NO'"},
        {ultima, "SI", "SI", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escrito);
        // Set again for each case, since a start row can change this box: further down, row 0
        // turns it to "SI".
        primera->setText(QStringLiteral("NO"));
        // The boxes refused before are mended first: leaving them refuses again.
        for (auto *b : {fila, col})
            b->setText(QStringLiteral("1"));
        ultima->setText(QStringLiteral("SI"));
        // Cleared after the boxes are reset and just before the move, so that the single message
        // expected below belongs to this case.
        ui::borraAvisos();
        sale(c.caja, QString::fromUtf8(c.escrito));
        EXPECT_EQ(c.caja->text(), QString::fromUtf8(c.queda));
        if (c.mensaje) {
            // ASSERT and not EXPECT, because the next line indexes the first message.
            ASSERT_EQ(ui::avisosMostrados().size(), 1u);
            EXPECT_EQ(ui::avisosMostrados()[0].texto, QString::fromUtf8(c.mensaje));
            // A refusal brings the focus back to the box. Where the window could not be activated
            // no widget has the focus, and that is accepted too.
            EXPECT_TRUE(c.caja->hasFocus() || !QApplication::focusWidget());
        } else {
            EXPECT_TRUE(ui::avisosMostrados().empty());
        }
    }
    // The untitled message.
    sale(ultima, QStringLiteral("X"));
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QString());
    // Mended by hand, as leaving the box with "X" still in it would refuse again and disturb the
    // next step.
    ultima->setText(QStringLiteral("SI"));
    // Start row 0 gives "1" and "SI"; a double click on "SI" gives "NO" and start row 2.
    primera->setText(QStringLiteral("NO"));
    sale(fila, QStringLiteral("0"));
    EXPECT_EQ(primera->text(), QStringLiteral("SI"));
    // The two boxes move together: once the first row is not to be used, printing cannot start
    // above row 2.
    QTest::mouseDClick(primera, Qt::LeftButton);
    EXPECT_EQ(primera->text(), QStringLiteral("NO"));
    EXPECT_EQ(fila->text(), QStringLiteral("2"));
    QTest::mouseDClick(ultima, Qt::LeftButton);
    EXPECT_EQ(ultima->text(), QStringLiteral("NO"));
    // The box being worked on: a start or row box yellow, the note light
    // cyan; white again once left.
    auto *nota = hijo<ui::CampoTexto>(w.get(), "NotaQsl");
    // Reads the colour from the widget's own palette; name() gives it as lower-case "#rrggbb",
    // hence the form of the strings below.
    const auto fondo = [](QWidget *c) { return c->palette().color(QPalette::Base).name().toStdString(); };
    fila->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fondo(fila), "#ffff00");
    nota->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fondo(nota), "#c0ffff");
    EXPECT_EQ(fondo(fila), "#ffffff");
    ultima->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(fondo(nota), "#ffffff");
    EXPECT_EQ(fondo(ultima), "#ffff00");
}

// Covers choosing a label design from the list, by cancelling and by accepting, and then emptying
// the queue.
TEST(Imetiqsl, EliminarNoPreguntaYListaDeEtiquetas)
{
    Entorno e;
    {
        db::Database libro = e.libro();
        anadeQsl(libro, 3);
        // Copies the active design under a name with an apostrophe, which would break any SQL that
        // pasted the name in unquoted. crea also makes the copy the active design.
        AlmacenEtiquetas a(libro, ClaseEtiqueta::Qsl);
        auto d = a.lee(a.activa());
        d->nombre = QStringLiteral("Jose's");
        a.crea(*d);
    }
    auto w = e.abre("QSL");
    EXPECT_EQ(texto(w.get(), "NumEtiquetas"), QStringLiteral("3"));
    hijo<QPushButton>(w.get(), "Picture1")->click();
    const QString activa = texto(w.get(), "NombreEtiqueta");
    EXPECT_FALSE(activa.isEmpty());
    EXPECT_FALSE(hijo<QPushButton>(w.get(), "DiseñarEtiqueta")->isEnabled());   // no designers given
    // While the list is open the rest of the form is locked, the note standing for it; cancelling
    // unlocks it and leaves the name as it was.
    hijo<QPushButton>(w.get(), "AbrirEtiqueta")->click();
    auto *lista = hijo<QListWidget>(w.get(), "ListaEtiquetas");
    EXPECT_EQ(lista->currentItem()->text(), activa);
    EXPECT_FALSE(hijo(w.get(), "NotaQsl")->isEnabled());
    hijo<QPushButton>(w.get(), "CancelarEtiqueta")->click();
    EXPECT_TRUE(hijo(w.get(), "NotaQsl")->isEnabled());
    EXPECT_EQ(texto(w.get(), "NombreEtiqueta"), activa);
    hijo<QPushButton>(w.get(), "AbrirEtiqueta")->click();
    // Designs are listed in the order they were stored, so the copy made above is the last row.
    lista->setCurrentRow(lista->count() - 1);
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Jose's"));
    hijo<QPushButton>(w.get(), "AceptarEtiqueta")->click();
    EXPECT_EQ(texto(w.get(), "NombreEtiqueta"), QStringLiteral("Jose's"));
    {
        // Read through a new connection: accepting must store the active design, not just show its
        // name.
        db::Database libro = e.libro();
        EXPECT_EQ(AlmacenEtiquetas(libro, ClaseEtiqueta::Qsl).activa(), QStringLiteral("Jose's"));
    }
    // Cleared first, so an empty list afterwards proves that Eliminar asked nothing. With the
    // queue at 0 there is nothing to print or delete, and only leaving remains possible.
    ui::borraAvisos();
    hijo<QPushButton>(w.get(), "Eliminar")->click();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(texto(w.get(), "NumEtiquetas"), QStringLiteral("0"));
    EXPECT_FALSE(hijo(w.get(), "Imprimir")->isEnabled());
    EXPECT_FALSE(hijo(w.get(), "Eliminar")->isEnabled());
    EXPECT_TRUE(hijo(w.get(), "Salir")->isEnabled());
}

TEST(Imetiqsl, VistaPreviaPaginasEImpresoraQueFalla)
{
    Entorno e;
    {
        db::Database libro = e.libro();
        anadeQsl(libro, 70);   // the sample 70 x 25 layout holds 33 a sheet: 3 sheets
    }
    // The factory captures this counter by reference, so it is declared before the dialog and
    // outlives it.
    int creadas = 0;
    ServiciosEtiquetas s;
    s.impresora = [&creadas] {
        ++creadas;
        return std::make_unique<impresion::ImpresoraFallida>(creadas == 1 ? 1 : -1);
    };
    auto w = e.abre("QSL", s);
    hijo<QPushButton>(w.get(), "Picture1")->click();
    // With both edge rows in use a sheet holds its full 33 labels: 33 + 33 + 4 make the 70 queued.
    hijo<ui::CampoTexto>(w.get(), "PrimeraFila")->setText(QStringLiteral("SI"));
    hijo<ui::CampoTexto>(w.get(), "UltimaFila")->setText(QStringLiteral("SI"));
    hijo<QPushButton>(w.get(), "Imprimir")->click();
    // Imprimir only opens the preview, in place of the form; the printer is not asked for until
    // ImprimirUsuario.
    ASSERT_TRUE(hijo(w.get(), "PanelSalidaPagina")->isVisible());
    EXPECT_FALSE(hijo(w.get(), "Frame3D1")->isVisible());
    EXPECT_EQ(w->totalPaginas(), 3);
    EXPECT_EQ(texto(w.get(), "TotalPaginas"), QStringLiteral("3"));
    EXPECT_FALSE(hijo(w.get(), "MenosPagina")->isEnabled());
    EXPECT_TRUE(hijo(w.get(), "MasPagina")->isEnabled());
    hijo<QPushButton>(w.get(), "UltimaPagina")->click();
    EXPECT_EQ(texto(w.get(), "NumPagina"), QStringLiteral("3"));
    EXPECT_FALSE(hijo(w.get(), "MasPagina")->isEnabled());
    // Page 2 of 3 is chosen because both arrows are enabled there, so the checks after the failure
    // can tell whether each one was restored.
    hijo<QPushButton>(w.get(), "MenosPagina")->click();
    EXPECT_EQ(w->paginaMostrada(), 2);
    // Retry once (the second job fails at its first step too), then cancel.
    ui::borraAvisos();
    // The answers are queued beforehand, because the messages come up and are answered inside the
    // click.
    ui::respondeEnOrden({ui::Respuesta::Reintentar, ui::Respuesta::Cancelar});
    hijo<QPushButton>(w.get(), "ImprimirUsuario")->click();
    ASSERT_EQ(ui::avisosMostrados().size(), 2u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("La impresora no existe, está inoperable o falta papel"));
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("Error en impresora"));
    EXPECT_EQ(ui::avisosMostrados()[0].botones, ui::Botones::ReintentarCancelar);
    // Each attempt asks the factory for a new printer: one for the first try and one for the
    // retry, none after the cancel.
    EXPECT_EQ(creadas, 2);
    // Cancelling returns to the same page with the controls usable again and the printing notice
    // hidden.
    EXPECT_EQ(w->paginaMostrada(), 2);
    EXPECT_TRUE(hijo(w.get(), "MenosPagina")->isEnabled());
    EXPECT_TRUE(hijo(w.get(), "MasPagina")->isEnabled());
    EXPECT_TRUE(hijo(w.get(), "CerrarPaginas")->isEnabled());
    EXPECT_TRUE(hijo(w.get(), "ImprimirUsuario")->isEnabled());
    EXPECT_FALSE(hijo(w.get(), "Imprimiendo")->isVisible());
    hijo<QPushButton>(w.get(), "CerrarPaginas")->click();
    EXPECT_TRUE(hijo(w.get(), "Frame3D1")->isVisible());
}

// The label's own-station item is the call each QSO was worked with (the
// queue's EstacionBase, a portable call among them), not the book's call.
TEST(Imetiqsl, LaEstacionDeCadaEtiquetaEsLaDeSuQso)
{
    Entorno e;
    {
        db::Database libro = e.libro();
        // The row carries its own EstacionBase, different from the session's EA1ZZ, so the printed
        // text shows which of the two was used.
        libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, EstacionBase, DatoFecha, DatoHora, "
                                     "DatoBanda, DatoModo, DatoRst) VALUES ('F5ABC', 'EA7QQ/P', '07-03-04', "
                                     "'18:05', '14', 'SSB', '59')"));
        AlmacenEtiquetas(libro, ClaseEtiqueta::Qsl).activa(QStringLiteral("Ejemplo impresion en Tarjeta QSL"));
    }
    // Declared before the dialog, so the folder is removed only after the dialog and its printer
    // are gone.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiqueta.pdf"));
    ServiciosEtiquetas s;
    // The path is captured by value; the factory keeps its own copy.
    s.impresora = [pdf] { return std::make_unique<impresion::ImpresoraPdf>(pdf); };
    auto w = e.abre("QSL", s);
    hijo<QPushButton>(w.get(), "Picture1")->click();
    ui::borraAvisos();
    hijo<QPushButton>(w.get(), "Imprimir")->click();
    ASSERT_TRUE(hijo(w.get(), "PanelSalidaPagina")->isVisible());
    hijo<QPushButton>(w.get(), "ImprimirUsuario")->click();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    QString error;
    const QString impreso = pruebas::textoPdf(pdf, &error);
    // Must stop here on an empty text: the last check, that EA1ZZ is absent, would pass on a page
    // with nothing in it.
    ASSERT_FALSE(impreso.isEmpty()) << error.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("F5ABC")));
    EXPECT_TRUE(impreso.contains(QStringLiteral("EA7QQ/P"))) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("EA1ZZ"))) << impreso.toStdString();
}

// Each F12 stores the current card as one more label, even when the same card is already waiting.
TEST(Imetidir, F12DosVecesGuardaDos)
{
    Entorno e;
    db::Database estaciones = db::Database::open(e.sesion.rutas.estaciones());
    db::Recordset tabla = estaciones.openTable(QStringLiteral("Estaciones"));
    tabla.addNew();
    tabla.setValue(QStringLiteral("Indicativo"), QStringLiteral("F5XY"));
    tabla.setValue(QStringLiteral("Operador"), QStringLiteral("Jean"));
    tabla.setValue(QStringLiteral("Pais"), QStringLiteral("France"));
    tabla.update();
    // ficha reads whichever card the recordset stands on, so it is placed on the new one before
    // the dialog asks.
    tabla.moveLast();
    DatosImetidir d;
    d.rutaLibro = e.sesion.rutas.RutaLibro;
    d.paisPropio = QStringLiteral("ESPAÑA");
    d.ficha = [&tabla] { return fichaDe(tabla); };
    int impresiones = 0;
    // Counts the call and leaves the queue alone, as when the printing dialog is closed without
    // printing.
    d.imprime = [&impresiones](QWidget *) { ++impresiones; };
    Imetidir w(d);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(texto(&w, "NumEtiquetas"), QStringLiteral("0"));
    EXPECT_FALSE(hijo(&w, "Eliminar")->isEnabled());
    // With Shift the key must store nothing; only the plain F12 counts.
    QTest::keyClick(&w, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(texto(&w, "NumEtiquetas"), QStringLiteral("0"));
    QTest::keyClick(&w, Qt::Key_F12);
    QTest::keyClick(&w, Qt::Key_F12);
    // Once labels wait, Imprimir takes the place of Eliminar, which was shown disabled while the
    // queue was empty.
    EXPECT_EQ(texto(&w, "NumEtiquetas"), QStringLiteral("2"));
    EXPECT_FALSE(hijo(&w, "Eliminar")->isVisible());
    EXPECT_TRUE(hijo(&w, "Imprimir")->isVisible());
    // The printing dialog closed with both labels still waiting: they can
    // be printed again; once it has emptied the queue, the delete key (off).
    hijo<QPushButton>(&w, "Imprimir")->click();
    EXPECT_EQ(impresiones, 1);
    EXPECT_EQ(texto(&w, "NumEtiquetas"), QStringLiteral("2"));
    EXPECT_TRUE(hijo(&w, "Imprimir")->isVisible());
    EXPECT_FALSE(hijo(&w, "Eliminar")->isVisible());
    {
        db::Database libro = e.libro();
        // The card has no province, and its country differs from the own one: the country goes
        // there in capitals. Both rows come from the same card, so either will do.
        EXPECT_EQ(libro.scalar(QStringLiteral("SELECT Provincia FROM DatosDirecciones LIMIT 1")).toString(),
                  QStringLiteral("FRANCE"));
    }
    // This time printing empties the queue, through a connection of its own, so the dialog has to
    // count again afterwards.
    d.imprime = [&](QWidget *) {
        ++impresiones;
        e.libro().execute(QStringLiteral("DELETE FROM DatosDirecciones"));
    };
    Imetidir vacia(d);
    vacia.show();
    // The two labels stored before are still waiting; this adds a third, and the print callback
    // removes them all.
    QTest::keyClick(&vacia, Qt::Key_F12);
    hijo<QPushButton>(&vacia, "Imprimir")->click();
    EXPECT_EQ(texto(&vacia, "NumEtiquetas"), QStringLiteral("0"));
    EXPECT_FALSE(hijo(&vacia, "Imprimir")->isVisible());
    EXPECT_TRUE(hijo(&vacia, "Eliminar")->isVisible());
    EXPECT_FALSE(hijo(&vacia, "Eliminar")->isEnabled());
    // Sent to the first dialog, still open: Escape leaves it as rejected.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Rejected);

    // No current card: nothing to store.
    tabla.moveLast();
    // One step past the last card leaves the recordset without a current record.
    tabla.moveNext();
    Imetidir sin(d);
    EXPECT_FALSE(hijo(&sin, "Aceptar")->isEnabled());
}
