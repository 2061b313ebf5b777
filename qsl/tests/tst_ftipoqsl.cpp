// The QSL windows on a fresh data folder: the print-type dialog's layouts,
// checks, keys and after-run state, the card layout editor and the picture
// printing, each through a PDF printer.

#include "qsl/AbreQsl.h"
#include "qsl/VistaTarjeta.h"
#include "qsl/tests/PruebaQsl.h"

#include "platform/db/Recordset.h"
#include "platform/print/ImpresoraPdf.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qsl;

namespace {

struct Dialogo : pruebaqsl::Carpeta {
    QTemporaryDir dir;
    int impresos = 0;
    std::unique_ptr<FTipoQsl> d;
    db::Recordset seleccion;
    // The label printing dialog, as the program opens it; none by default.
    std::function<void()> imprimeEtiquetas;
    Dialogo()
    {
        ui::borraAvisos();
        ui::borraPitidos();
        ServiciosTipoQsl s;
        s.carpeta = dir.path();
        s.imprimeEtiquetas = [this](QWidget *) {
            if (imprimeEtiquetas)
                imprimeEtiquetas();
        };
        s.impresora = [this] {
            return std::make_unique<impresion::ImpresoraPdf>(QDir(dir.path()).filePath(QStringLiteral("q%1.pdf").arg(++impresos)));
        };
        d = std::make_unique<FTipoQsl>(sesion, s);
    }
    void abre(int opcionGuardada)
    {
        libro.execute(QStringLiteral("UPDATE Control SET OpcionQsl = ?"), {opcionGuardada < 0 ? QVariant() : QVariant(opcionGuardada)});
        seleccion = libro.openDynaset(QStringLiteral("LibroGuardia"), {}, {}, QStringLiteral("NumeroQso"));
        d->prepara(libro, seleccion);
        d->show();
    }
    int opcionGuardada() { return libro.scalar(QStringLiteral("SELECT OpcionQsl FROM Control")).toInt(); }
};

} // namespace

TEST(FTipoQsl, CadaOpcionGuardadaAbreSuDisposicion)
{
    Dialogo t;
    t.anadeQso();
    t.abre(-1);   // empty: option 0, written back
    EXPECT_EQ(t.d->opcion(), 0);
    EXPECT_EQ(t.opcionGuardada(), 0);
    EXPECT_TRUE(t.d->ficherosBmp()->isVisible());
    EXPECT_TRUE(t.d->areaImpresion()->isVisible());
    EXPECT_EQ(t.d->altoBmp()->text(), QStringLiteral("9,00"));   // 5103 twips
    t.d->hide();

    t.abre(5);
    EXPECT_TRUE(t.d->paneleQsl()->isVisible());
    EXPECT_TRUE(t.d->notaQsl()->isVisible());
    EXPECT_FALSE(t.d->label(1)->isVisible());
    EXPECT_FALSE(t.d->label(2)->isVisible());
    EXPECT_FALSE(t.d->eliminar()->isVisible());
    EXPECT_FALSE(t.d->areaImpresion()->isVisible());
    EXPECT_EQ(t.d->aceptar()->text(), QStringLiteral("&Almacenar"));
    t.d->hide();

    t.libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso) VALUES ('EA1X'), ('EA2X')"));
    t.abre(3);
    EXPECT_EQ(t.d->numEtiquetas()->text(), QStringLiteral("2"));
    EXPECT_TRUE(t.d->eliminar()->isEnabled());
    EXPECT_FALSE(t.d->notaQsl()->isVisible());
    // A click writes the option at once.
    t.d->eligeOpcion(4);
    EXPECT_EQ(t.opcionGuardada(), 4);
    EXPECT_TRUE(t.d->label(5)->text().contains(QStringLiteral("sin el indicativo")));
}

TEST(FTipoQsl, AreaFueraDeLimitesNoImprimeYSigueFalta)
{
    Dialogo t;
    t.anadeQso();
    t.abre(1);
    t.d->altoBmp()->setText(QStringLiteral("11"));
    t.d->anchoBmp()->setText(QStringLiteral("20"));
    t.d->aceptarClic();
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("Sobrepasado el alto Máximo"));   // height first
    EXPECT_TRUE(t.d->pendiente());
    EXPECT_EQ(t.impresos, 0);
    t.d->altoBmp()->setText(QStringLiteral("10.50"));
    t.d->aceptarClic();
    EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("Sobrepasado el ancho Máximo"));
    EXPECT_EQ(t.d->altoBmp()->text(), QStringLiteral("10,5"));
    t.d->anchoBmp()->setText(QStringLiteral("x"));
    ui::borraAvisos();
    ui::borraPitidos();
    t.d->aceptarClic();
    EXPECT_TRUE(ui::avisosMostrados().empty());   // a bare beep
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_TRUE(t.d->pendiente());

    // Option 0 skips the check: 5 x 5 prints without a message.
    t.d->eligeOpcion(0);
    t.d->altoBmp()->setText(QStringLiteral("5"));
    t.d->anchoBmp()->setText(QStringLiteral("5"));
    t.d->aceptarClic();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(t.impresos, 1);
    EXPECT_FALSE(t.d->pendiente());
    EXPECT_EQ(t.campo(1, "FechaEnvioQsl").toDateTime().date().isValid(), true);
}

// The card with its picture: a size that is no number as the boxes read
// numbers (no exponent, no "NaN"), or a side of 0 or less, is refused for
// that, naming its box, with the focus on it; nothing is printed and the
// card is still pending.
TEST(FTipoQsl, ConFondoUnTamanoQueNoEsNumeroSeRechazaComoTal)
{
    struct Caso {
        const char *alto, *ancho, *mensaje;
        bool enAlto;
    };
    const Caso casos[] = {
        {"abc", "10", "El ALTO del área de impresión no es un número.", true},
        {"1e5", "10", "El ALTO del área de impresión no es un número.", true},
        {"NaN", "10", "El ALTO del área de impresión no es un número.", true},
        {"abc", "x", "El ALTO del área de impresión no es un número.", true},   // height first
        {"9", "abc", "El ANCHO del área de impresión no es un número.", false},
        {"9", "1e5", "El ANCHO del área de impresión no es un número.", false},
        {"9", "NaN", "El ANCHO del área de impresión no es un número.", false},
        {"-1", "10", "El ALTO del área de impresión debe ser mayor que 0.", true},
        {"0", "10", "El ALTO del área de impresión debe ser mayor que 0.", true},
        {"0", "abc", "El ANCHO del área de impresión no es un número.", false},   // a number before a size
        {"9", "-1", "El ANCHO del área de impresión debe ser mayor que 0.", false},
        {"9", "0", "El ANCHO del área de impresión debe ser mayor que 0.", false},
    };
    Dialogo t;
    t.anadeQso();
    t.abre(0);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.alto) + " x " + c.ancho);
        ui::borraAvisos();
        ui::borraPitidos();
        t.d->altoBmp()->setText(QString::fromUtf8(c.alto));
        t.d->anchoBmp()->setText(QString::fromUtf8(c.ancho));
        t.d->notaQsl()->setFocus();
        t.d->aceptarClic();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ui::pitidos(), 1);
        EXPECT_EQ(t.d->focusWidget(), c.enAlto ? t.d->altoBmp() : t.d->anchoBmp());
        EXPECT_EQ(t.d->altoBmp()->text(), QString::fromUtf8(c.alto));   // left as typed
        EXPECT_EQ(t.d->anchoBmp()->text(), QString::fromUtf8(c.ancho));
        EXPECT_EQ(t.impresos, 0);
        EXPECT_TRUE(t.d->pendiente());
        EXPECT_TRUE(db::isNull(t.campo(1, "FechaEnvioQsl")));
    }
    // Corrected, the same card prints.
    ui::borraAvisos();
    t.d->altoBmp()->setText(QStringLiteral("9"));
    t.d->anchoBmp()->setText(QStringLiteral("14"));
    t.d->aceptarClic();
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_EQ(t.impresos, 1);
    EXPECT_FALSE(t.d->pendiente());
}

TEST(FTipoQsl, TeclasEtiquetasYEQsl)
{
    Dialogo t;
    t.anadeQso();
    t.anadeQso({{"Indicativo", "EA2BBB"}});
    t.abre(3);
    // F12 with Shift does nothing; without it stores the selection.
    QTest::keyClick(t.d->notaQsl(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(t.d->pendiente());
    QTest::keyClick(t.d->notaQsl(), Qt::Key_F12);
    EXPECT_FALSE(t.d->pendiente());
    EXPECT_EQ(t.d->numEtiquetas()->text(), QStringLiteral("2"));
    EXPECT_FALSE(t.d->aceptar()->isEnabled());
    EXPECT_FALSE(t.d->eliminar()->isVisibleTo(t.d.get()));
    EXPECT_TRUE(t.d->imprimir()->isVisibleTo(t.d.get()));
    // The printing dialog closed, with the labels still waiting or printed:
    // the dialog lays out its stored option again, "Almacenar" on, the print
    // key hidden and the delete key shown, on while labels wait.
    for (bool vaciada : {false, true}) {
        t.d->aceptarClic();
        t.imprimeEtiquetas = [&t, vaciada] {
            if (vaciada)
                t.libro.execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
        };
        t.d->imprimirClic();
        EXPECT_FALSE(t.d->imprimir()->isVisibleTo(t.d.get())) << vaciada;
        EXPECT_TRUE(t.d->eliminar()->isVisibleTo(t.d.get())) << vaciada;
        EXPECT_EQ(t.d->eliminar()->isEnabled(), !vaciada) << vaciada;
        EXPECT_TRUE(t.d->aceptar()->isEnabled()) << vaciada;
    }
    t.imprimeEtiquetas = {};
    t.anadeQso({{"Indicativo", "EA3CCC"}});
    t.abre(3);
    t.d->aceptarClic();
    // Eliminar empties both tables without a question.
    t.d->eligeOpcion(3);
    t.libro.execute(QStringLiteral("INSERT INTO ListadoEtiquetasQsl (DatoQso) VALUES ('EA1X')"));
    t.d->eliminarClic();
    EXPECT_EQ(t.libro.scalar(QStringLiteral("SELECT count(*) FROM DatosEtiquetasQsl")).toInt(), 0);
    EXPECT_EQ(t.libro.scalar(QStringLiteral("SELECT count(*) FROM ListadoEtiquetasQsl")).toInt(), 0);
    EXPECT_FALSE(t.d->eliminar()->isEnabled());
    EXPECT_EQ(t.d->numEtiquetas()->text(), QStringLiteral("0"));

    // The two eQSL boxes always disagree.
    t.d->eligeOpcion(5);
    t.d->ficheroExistente()->click();
    EXPECT_FALSE(t.d->nuevoFichero()->isChecked());
    t.d->nuevoFichero()->click();
    EXPECT_FALSE(t.d->ficheroExistente()->isChecked());
    ui::borraAvisos();
    t.d->aceptarClic();
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.contains(QDir::toNativeSeparators(QDir(t.dir.path()).filePath(QStringLiteral("eQSL.Adi")))));
    // The panel names that folder and that file, as written.
    bool rotulo = false;
    for (const QLabel *l : t.d->findChildren<QLabel *>())
        rotulo = rotulo || l->text() == QStringLiteral("El fichero se obtiene en la carpeta %1 con el nombre eQSL.Adi")
                                            .arg(QDir::toNativeSeparators(t.dir.path()));
    EXPECT_TRUE(rotulo);

    // Esc hides the dialog, which keeps the note for the next opening.
    t.d->notaQsl()->setText(QStringLiteral("73"));
    QTest::keyClick(t.d->notaQsl(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(t.d->isVisible());
    QTest::keyClick(t.d->notaQsl(), Qt::Key_Escape);
    EXPECT_FALSE(t.d->isVisible());
    t.abre(5);
    EXPECT_EQ(t.d->notaQsl()->text(), QStringLiteral("73"));
    EXPECT_TRUE(t.d->pendiente());
}

TEST(FQslUser, CeldasCancelarYAceptarEnUnaTransaccion)
{
    pruebaqsl::Carpeta c;
    ui::borraAvisos();
    ServiciosFQslUser s;
    int vistas = 0;
    s.muestraVista = [&vistas](const etiquetas::PaginaQsl &p, QWidget *) {
        ++vistas;
        EXPECT_TRUE(p.rotulo(QStringLiteral("Indicativo")).visible);
        EXPECT_NEAR(p.rotulo(QStringLiteral("Indicativo")).izquierda, 1134, 0.01);   // the stored 2 cm
    };
    FQslUser w(c.sesion, s);
    w.show();
    // The template's 18 items, "Nota" last; line 10 is the worked call.
    ASSERT_EQ(w.lineas(), 18);
    EXPECT_EQ(w.celda(17, FQslUser::Dato)->text(), QStringLiteral("Nota"));
    EXPECT_EQ(w.celda(17, FQslUser::Col)->text(), QStringLiteral("8,76"));
    EXPECT_EQ(w.celda(17, FQslUser::TextFont)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(w.celda(10, FQslUser::Dato)->text(), QStringLiteral("Corresponsal"));
    EXPECT_TRUE(w.celda(0, FQslUser::Col)->isReadOnly());
    w.modificarClic();
    EXPECT_FALSE(w.celda(0, FQslUser::Col)->isReadOnly());
    EXPECT_TRUE(w.celda(0, FQslUser::Dato)->isReadOnly());
    w.celda(10, FQslUser::Color)->setText(QStringLiteral("16"));
    EXPECT_FALSE(w.dejaCelda(w.celda(10, FQslUser::Color)));
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("Comprobar color"));
    w.celda(10, FQslUser::Col)->setText(QStringLiteral("3.5"));
    EXPECT_TRUE(w.dejaCelda(w.celda(10, FQslUser::Col)));
    EXPECT_EQ(w.celda(10, FQslUser::Col)->text(), QStringLiteral("3,5"));
    w.cancelarClic();   // the stored values again
    EXPECT_EQ(w.celda(10, FQslUser::Col)->text(), QStringLiteral("0,68"));
    EXPECT_EQ(w.celda(10, FQslUser::Color)->text(), QStringLiteral("0"));

    w.modificarClic();
    w.celda(10, FQslUser::Col)->setText(QStringLiteral("2"));
    w.alto()->setText(QStringLiteral("1"));   // below line 0's row: refused before anything is written
    w.aceptarClic();
    EXPECT_EQ(ui::avisosMostrados().back().titulo, QStringLiteral("Comprobar Fila"));
    EXPECT_EQ(c.libro.scalar(QStringLiteral("SELECT Col FROM QslUser WHERE Campo = 'Corresponsal'")).toDouble(), 384);
    w.alto()->setText(QStringLiteral("10,5"));
    w.aceptarClic();
    EXPECT_NEAR(c.libro.scalar(QStringLiteral("SELECT Col FROM QslUser WHERE Campo = 'Corresponsal'")).toDouble(), 1134, 0.01);
    EXPECT_NEAR(c.libro.scalar(QStringLiteral("SELECT AltoQsl FROM Control")).toDouble(), 5953.5, 0.01);
    EXPECT_TRUE(w.boton(QStringLiteral("Modificar"))->isEnabled());
    w.visualizarClic();
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(ui::avisosMostrados().back().texto,
              QStringLiteral("Para finalizar la visualización haga DOBLE CLICK sobre la QSL"));
}

TEST(VistaTarjeta, SoloElDobleClicEnElFondoLaCierra)
{
    etiquetas::PaginaQsl p = etiquetas::paginaFImpQsl();
    p.rotulo(QStringLiteral("Indicativo")).texto = QStringLiteral("EA1AAA");
    VistaTarjeta v(p);
    v.show();
    const auto &r = p.rotulo(QStringLiteral("Indicativo"));
    const QPoint sobre(int((r.izquierda + 50) * kPxPorTwip), int((r.arriba + r.alto() / 2) * kPxPorTwip));
    ASSERT_TRUE(v.sobreRotulo(sobre));
    QTest::mouseDClick(&v, Qt::LeftButton, {}, sobre);
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(v.width() - 3, v.height() / 2 + 5));
    EXPECT_FALSE(v.isVisible());
}

TEST(QslBmp, SinFicheroSoloPitaYLaImpresionGuardaElArea)
{
    pruebaqsl::Carpeta c;
    QTemporaryDir dir;
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(QDir(dir.path()).filePath(QStringLiteral("dibujo.png")));
    int impresos = 0;
    ServiciosQslBmp s;
    s.carpeta = dir.path();
    s.impresora = [&] { return std::make_unique<impresion::ImpresoraPdf>(QDir(dir.path()).filePath(QStringLiteral("b%1.pdf").arg(++impresos))); };
    ui::borraAvisos();
    ui::borraPitidos();
    QslBmp w(c.sesion.rutas.RutaLibro, s);
    EXPECT_EQ(w.ficheros()->count(), 1);
    w.altoBmp()->setText(QStringLiteral("99"));
    w.aceptarClic();
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_TRUE(ui::avisosMostrados().empty());
    w.eligeFichero(QStringLiteral("dibujo.png"));
    w.aceptarClic();
    EXPECT_EQ(ui::avisosMostrados().back().texto, QStringLiteral("Sobrepasado el alto Máximo"));
    EXPECT_EQ(impresos, 0);
    w.altoBmp()->setText(QStringLiteral("10.5"));
    w.anchoBmp()->setText(QStringLiteral("14,84"));
    w.aceptarClic();
    EXPECT_EQ(impresos, 1);
    EXPECT_NEAR(c.libro.scalar(QStringLiteral("SELECT AltoBmp FROM Control")).toDouble(), 5953.5, 0.01);
    QslBmp otra(c.sesion.rutas.RutaLibro, s);
    EXPECT_EQ(otra.altoBmp()->text(), QStringLiteral("10,50"));
}
