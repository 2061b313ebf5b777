// The three designers on a book made from the templates: opening on the
// active or the default layout, the dimension fields, the layout commands
// with scripted answers, inserting and formatting items, and placing them by
// dragging with the mouse.

#include "labeldesign/DisenadorEtiquetas.h"
#include "labeldesign/EtiqDirec.h"
#include "labeldesign/EtiqVQso.h"
#include "labeldesign/Etiqueta.h"

#include "labelprint/RenderEtiqueta.h"
#include "labelprint/Superficie.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/EjemplosEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace etiquetas;

namespace {

class Disenadores : public ::testing::Test {
protected:
    Disenadores() : ruta(datos.fichero(QStringLiteral("Trevian.Mdb"))), libro(db::Database::open(ruta))
    {
        ui::borraAvisos();
        ui::respondeEnOrden({});
    }
    ~Disenadores() override { delete ventana; }

    DisenadorEtiquetas *abre(ClaseEtiqueta c)
    {
        delete ventana;
        ventana = new DisenadorEtiquetas(descripcion(c), ruta);
        ventana->show();
        QApplication::setActiveWindow(ventana);
        (void)QTest::qWaitForWindowActive(ventana);
        QCoreApplication::processEvents();
        return ventana;
    }
    template <typename T = QWidget>
    T *hijo(const char *nombre) const
    {
        T *w = ventana->findChild<T *>(QString::fromUtf8(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    void pulsa(const char *boton) { hijo<QPushButton>(boton)->click(); }
    QString texto(const char *nombre) const { return hijo<QLabel>(nombre)->text(); }
    // Types into a field, as from the keyboard, and leaves it with Enter.
    void escribe(QLineEdit *campo, const QString &t)
    {
        campo->setFocus();
        QCoreApplication::processEvents();
        campo->selectAll();
        if (t.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, t);
        QTest::keyClick(campo, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    bool hayAviso(const QString &t) const
    {
        for (const ui::Aviso &a : ui::avisosMostrados())
            if (a.texto == t)
                return true;
        return false;
    }
    // No active layout: the designer opens on its default layout.
    void sinActiva(ClaseEtiqueta c)
    {
        libro.execute(QStringLiteral("UPDATE %1 SET EtiquetaActiva = ''").arg(tablas(c).tablaControl));
    }

    // ---- the mouse, in twips on the virtual label
    QPointF global(double x, double y) const
    {
        return en(ventana->findChild<QWidget *>(QStringLiteral("Picture1")), x, y);
    }
    // A point `x`, `y` twips inside a widget, in screen coordinates with its fraction.
    static QPointF en(QWidget *w, double x, double y)
    {
        return QPointF(w->mapToGlobal(QPoint(0, 0))) +
               QPointF(x / DisenadorEtiquetas::kTwipsPorPixel, y / DisenadorEtiquetas::kTwipsPorPixel);
    }
    static void raton(QWidget *w, QEvent::Type t, const QPointF &g)
    {
        QMouseEvent e(t, g - QPointF(w->mapToGlobal(QPoint(0, 0))), g, Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Takes hold of an item (dx, dy twips inside it), moves through `paso` and lets go at `suelta`.
    void arrastra(QLabel *item, double dx, double dy, std::vector<QPointF> pasos, const QPointF &suelta)
    {
        const QPointF agarre = en(item, dx, dy);
        raton(item, QEvent::MouseButtonPress, agarre);
        for (const QPointF &p : pasos)
            raton(item, QEvent::MouseMove, p);
        raton(item, QEvent::MouseMove, suelta);
        raton(item, QEvent::MouseButtonRelease, suelta);
    }

    pruebas::CarpetaDatos datos;
    QString ruta;
    db::Database libro;
    QPointer<DisenadorEtiquetas> ventana;
};

TEST_F(Disenadores, SinEtiquetaActivaAbrenConLaEtiquetaPorDefecto)
{
    for (ClaseEtiqueta c : clases()) {
        sinActiva(c);
        DisenadorEtiquetas *w = abre(c);
        EXPECT_EQ(w->windowTitle(), descripcion(c).titulo);
        EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text().isEmpty());
        EXPECT_FALSE(hijo<QPushButton>("Borrar")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>("Guardar")->isEnabled());
        for (const char *b : {"Abrir", "GuardarComo", "Ayuda", "Cerrar", "Insertar", "EditarFuente"})
            EXPECT_TRUE(hijo<QPushButton>(b)->isEnabled()) << b;
        EXPECT_FALSE(w->EtiquetaModificada());
        EXPECT_TRUE(w->CargandoFuentes());
        EXPECT_EQ(w->seleccion(), std::make_pair(-1, -1));
        EXPECT_EQ(w->FilasHoja(), 11);
        EXPECT_EQ(w->ColumnasHoja(), 3);
        EXPECT_EQ(texto("Filas"), QStringLiteral("11 Filas x 3 Etiquetas"));
        EXPECT_EQ(w->dimension(AltoEtiqueta)->text(), QStringLiteral("25,4"));
        EXPECT_EQ(w->dimension(MargenSuperior)->text(), QStringLiteral("8,8"));
        for (int g = 0; g < w->modelo().grupos(); ++g)
            for (int i = 0; i < w->modelo().cantidad(g); ++i)
                EXPECT_FALSE(w->item(g, i)->isVisible());
        EXPECT_EQ(hijo<QLineEdit>("AnchoHoja")->maxLength(), 5);
    }
}

TEST_F(Disenadores, ConEtiquetaActivaSeleccionaElPrimerElementoColocado)
{
    // Samples: the QSL labels have titles placed; addresses and several QSOs data items.
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Qsl);
    AlmacenEtiquetas qsl(libro, ClaseEtiqueta::Qsl);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text(), qsl.activa());
    const DisenoEtiqueta d = *qsl.lee(qsl.activa());
    int primero = -1;
    for (const ItemEtiqueta &it : d.items)
        if (it.item == QLatin1String("Titulo") && it.visible && primero < 0)
            primero = it.indice;
    ASSERT_GE(primero, 0);
    EXPECT_EQ(w->seleccion(), std::make_pair(0, primero));
    EXPECT_EQ(hijo<QPushButton>("Insertar")->text(), QStringLiteral("&Eliminar"));
    EXPECT_TRUE(hijo<QPushButton>("Borrar")->isEnabled());
    EXPECT_FALSE(w->EtiquetaModificada());
    // Note 1 shows its fixed sample; its box keeps the stored text.
    EXPECT_EQ(w->item(2, 0)->text(), kNota1Cargada);
    EXPECT_EQ(hijo<QLineEdit>("TituloNota0")->text(), d.item(QStringLiteral("Nota"), 0)->texto);

    // With only a note placed, the note is selected.
    libro.execute(QStringLiteral("UPDATE PropiedadesEtiquetas SET VisibleItem = (Item = 'Nota' AND Indice = 2)"));
    w = abre(ClaseEtiqueta::Qsl);
    EXPECT_EQ(w->seleccion(), std::make_pair(2, 2));
    EXPECT_EQ(texto("FuentePara"), QStringLiteral("Fuente para Nota 3"));

    for (ClaseEtiqueta c : {ClaseEtiqueta::Direcciones, ClaseEtiqueta::VariosQso}) {
        w = abre(c);
        EXPECT_EQ(w->seleccion().first, 0);
        EXPECT_TRUE(w->modelo().item(0, w->seleccion().second).visible);
    }
}

TEST_F(Disenadores, CamposDeDimensiones)
{
    for (ClaseEtiqueta c : clases()) {
        sinActiva(c);
        DisenadorEtiquetas *w = abre(c);
        // Enter moves along the eight fields, from the right margin back to the sheet width.
        ui::borraAvisos();
        w->dimension(AnchoHoja)->setFocus();
        for (int campo = 0; campo < kCamposDimension; ++campo) {
            ASSERT_EQ(QApplication::focusWidget(), w->dimension(CampoDimension(campo)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoHoja));
        EXPECT_TRUE(ui::avisosMostrados().empty());
        // Letters: the message, the focus stays, the text too.
        ui::borraAvisos();
        escribe(w->dimension(AnchoHoja), QStringLiteral("abc"));
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("Error en FORMATO NUMERICO"));
        EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("VERIFICAR NUMERO "));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoHoja));
        EXPECT_EQ(w->dimension(AnchoHoja)->text(), QStringLiteral("abc"));
        // Enter on a good value moves on, and leaving recomputes.
        ui::borraAvisos();
        escribe(w->dimension(AnchoHoja), QStringLiteral("210"));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AltoHoja));
        EXPECT_FALSE(w->EtiquetaModificada());   // the value it had: nothing changed since the load
        escribe(w->dimension(AltoEtiqueta), QString());
        EXPECT_EQ(w->dimension(AltoEtiqueta)->text(), QStringLiteral("0"));
        escribe(w->dimension(MargenSuperior), QStringLiteral("8.8"));
        escribe(w->dimension(MargenInferior), QStringLiteral("0"));
        EXPECT_EQ(w->dimension(MargenSuperior)->text(), QStringLiteral("8,8"));
        escribe(w->dimension(AltoEtiqueta), QStringLiteral("25,4"));
        escribe(w->dimension(MargenSuperior), QStringLiteral("8,8"));
        EXPECT_EQ(w->FilasHoja(), 11);
        // A label wider than the sheet: the message, the field to "0", the focus there.
        escribe(w->dimension(AnchoEtiqueta), QStringLiteral("220"));
        EXPECT_TRUE(hayAviso(QStringLiteral("Error en ANCHO de etiqueta")));
        EXPECT_EQ(w->dimension(AnchoEtiqueta)->text(), QStringLiteral("0"));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoEtiqueta));
        // Side margins that overflow zero both margins; the focus goes to the label width.
        escribe(w->dimension(AnchoEtiqueta), QStringLiteral("201"));
        escribe(w->dimension(MargenIzquierdo), QStringLiteral("5"));
        ui::borraAvisos();
        escribe(w->dimension(MargenDerecho), QStringLiteral("5"));
        EXPECT_TRUE(hayAviso(QStringLiteral("Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja")));
        EXPECT_EQ(w->dimension(MargenIzquierdo)->text(), QStringLiteral("0"));
        EXPECT_EQ(w->dimension(MargenDerecho)->text(), QStringLiteral("0"));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoEtiqueta));
        // A low label is scrolled into view.
        escribe(w->dimension(AnchoEtiqueta), QStringLiteral("70"));
        escribe(w->dimension(MargenSuperior), QStringLiteral("50"));
        EXPECT_EQ(hijo<QScrollBar>("VScroll1")->value(), 2205);
        EXPECT_NEAR(w->medidas().arriba, 2835, 1e-9);
        EXPECT_EQ(hijo<QScrollBar>("VScroll1")->maximum(), 16840);
        // A negative label height is refused like a too large one.
        ui::borraAvisos();
        escribe(w->dimension(AltoEtiqueta), QStringLiteral("-3"));
        EXPECT_TRUE(hayAviso(QStringLiteral("Error en ALTO de etiqueta")));
        EXPECT_EQ(w->dimension(AltoEtiqueta)->text(), QStringLiteral("0"));
    }
}

TEST_F(Disenadores, OrdenesConRespuestasGuionizadas)
{
    for (ClaseEtiqueta c : clases()) {
        AlmacenEtiquetas almacen(libro, c);
        const QStringList nombres = almacen.lista();
        ASSERT_GE(nombres.size(), 1);
        DisenadorEtiquetas *w = abre(c);
        const QString activa = w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text();
        ASSERT_FALSE(activa.isEmpty());

        // Unsaved changes (a margin other than the stored one) and Abrir: Cancel changes nothing.
        escribe(w->dimension(MargenDerecho),
                w->dimension(MargenDerecho)->text() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
        ASSERT_TRUE(w->EtiquetaModificada());
        ui::borraAvisos();
        ui::respondeEnOrden({ui::Respuesta::Cancelar});
        pulsa("Abrir");
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].defecto, ui::Respuesta::Si);
        EXPECT_EQ(ui::avisosMostrados()[0].botones, ui::Botones::SiNoCancelar);
        EXPECT_TRUE(hijo("PanelAbrir")->isHidden());
        // No: the list, with the layout on screen selected; the changes stay flagged.
        ui::respondeEnOrden({ui::Respuesta::No});
        pulsa("Abrir");
        EXPECT_FALSE(hijo("PanelAbrir")->isHidden());
        EXPECT_TRUE(hijo("PanelDimensiones")->isHidden());
        EXPECT_FALSE(hijo<QPushButton>("Cerrar")->isEnabled());
        auto *lista = hijo<QListWidget>("ListaEtiquetas");
        EXPECT_EQ(lista->count(), nombres.size());
        EXPECT_EQ(lista->currentItem()->text(), activa);
        pulsa("CancelarEtiqueta");
        EXPECT_TRUE(w->EtiquetaModificada());
        EXPECT_FALSE(hijo("PanelDimensiones")->isHidden());
        EXPECT_TRUE(hijo<QPushButton>("Cerrar")->isEnabled());

        // Save as: an empty name is refused silently, a taken one whatever its case.
        pulsa("GuardarComo");
        ui::borraAvisos();
        pulsa("AceptarGuardarComo");
        EXPECT_TRUE(ui::avisosMostrados().empty());
        EXPECT_FALSE(hijo("PanelGuardarComo")->isHidden());
        hijo<QLineEdit>("NombreGuardarComo")->setText(activa.toUpper());
        pulsa("AceptarGuardarComo");
        EXPECT_TRUE(hayAviso(QStringLiteral("ya hay una etiqueta con el mismo nombre. Elija otro nombre")));
        EXPECT_EQ(almacen.lista(), nombres);
        const QString nuevo = QStringLiteral("Nueva d'O'Brien");
        hijo<QLineEdit>("NombreGuardarComo")->setText(nuevo);
        pulsa("AceptarGuardarComo");
        EXPECT_TRUE(hijo("PanelGuardarComo")->isHidden());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text(), nuevo);
        EXPECT_FALSE(w->EtiquetaModificada());
        EXPECT_EQ(almacen.activa(), nuevo);
        const std::optional<DisenoEtiqueta> creada = almacen.lee(nuevo);
        ASSERT_TRUE(creada);
        EXPECT_EQ(creada->geometria.primeraFila, QStringLiteral("SI"));
        EXPECT_EQ(creada->geometria.ultimaFila, QStringLiteral("NO"));
        EXPECT_EQ(creada->items.size(), almacen.lee(activa)->items.size());
        // A second save-as offers the name typed before.
        pulsa("GuardarComo");
        EXPECT_EQ(hijo<QLineEdit>("NombreGuardarComo")->text(), nuevo);
        pulsa("CancelarGuardarComo");

        // Abrir the first layout: the open list's own row, loaded and made active.
        pulsa("Abrir");
        lista->setCurrentRow(0);
        pulsa("AceptarEtiqueta");
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text(), nombres.front());
        EXPECT_EQ(almacen.activa(), nombres.front());
        EXPECT_FALSE(w->EtiquetaModificada());

        // Borrar: Yes is the default; the default layout, no name, no active layout.
        w->clicFila(0, 0);
        pulsa("Abrir");
        pulsa("CancelarEtiqueta");
        ui::borraAvisos();
        const QString borrada = w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text();
        // X and Y show the place of the item of row 0 of the layout about to go.
        ASSERT_NE(texto("PosX") + texto("PosY"), QStringLiteral("0,00,0"));
        pulsa("Borrar");
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].titulo, QStringLiteral("¡ ATENCION !"));
        EXPECT_EQ(ui::avisosMostrados()[0].defecto, ui::Respuesta::Si);
        EXPECT_FALSE(almacen.lista().contains(borrada));
        EXPECT_EQ(libro.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Etiqueta = ?")
                                   .arg(almacen.tablasClase().tablaPropiedades),
                               {borrada})
                      .toInt(),
                  0);
        EXPECT_TRUE(almacen.activa().isEmpty());
        EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text().isEmpty());
        // No item on the label: X and Y name none.
        EXPECT_EQ(texto("PosX"), QStringLiteral("0,0"));
        EXPECT_EQ(texto("PosY"), QStringLiteral("0,0"));
        EXPECT_FALSE(hijo<QPushButton>("Borrar")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>("Guardar")->isEnabled());
        EXPECT_EQ(w->dimension(AnchoEtiqueta)->text(), QStringLiteral("70"));
        for (int i = 0; i < w->modelo().cantidad(0); ++i)
            EXPECT_FALSE(w->modelo().item(0, i).visible);

        // Salir with changes on an unnamed layout and Yes: the save-as box, the window stays.
        escribe(w->dimension(MargenDerecho),
                w->dimension(MargenDerecho)->text() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
        ui::respondeEnOrden({ui::Respuesta::Si});
        pulsa("Cerrar");
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(hijo("PanelGuardarComo")->isHidden());
        pulsa("CancelarGuardarComo");
        // No: closes without saving.
        ui::respondeEnOrden({ui::Respuesta::No});
        pulsa("Cerrar");
        EXPECT_FALSE(w->isVisible());
    }
}

// Salir and the frame's close leave the same way: without a question when
// nothing changed, after it when something did ("No" stores nothing). Esc
// means nothing in a designer.
TEST_F(Disenadores, SalirYElMarcoCierranTrasLaPreguntaDeSiempreYEscNoCierra)
{
    const std::pair<const char *, std::function<void(DisenadorEtiquetas *)>> salidas[] = {
        {"Salir", [this](DisenadorEtiquetas *) { pulsa("Cerrar"); }},
        {"marco", [](DisenadorEtiquetas *w) { w->close(); }},
    };
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::VariosQso);
    const QString margen = almacen.lee(almacen.activa())->geometria.margenIzquierdo;
    for (const auto &[nombre, sal] : salidas)
        for (bool modificada : {false, true}) {
            SCOPED_TRACE(std::string(nombre) + (modificada ? " modificada" : ""));
            DisenadorEtiquetas *w = abre(ClaseEtiqueta::VariosQso);
            if (modificada)
                escribe(w->dimension(MargenIzquierdo), QStringLiteral("1"));
            ui::borraAvisos();
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(ui::avisosMostrados().empty());
            ui::respondeEnOrden({ui::Respuesta::No});
            sal(w);
            EXPECT_FALSE(w->isVisible());
            ASSERT_EQ(ui::avisosMostrados().size(), modificada ? 1u : 0u);
            if (modificada)
                EXPECT_EQ(ui::avisosMostrados()[0].texto,
                          QStringLiteral(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"));
            EXPECT_EQ(almacen.lee(almacen.activa())->geometria.margenIzquierdo, margen);
        }
}

// A refused box that is left for another one (a click there) says so once:
// the focus goes back to it, and the box the click reached is not checked
// against the refused value on the way.
TEST_F(Disenadores, UnaCajaRechazadaAlSalirDeEllaAvisaUnaSolaVez)
{
    for (ClaseEtiqueta c : clases()) {
        SCOPED_TRACE(int(c));
        DisenadorEtiquetas *w = abre(c);
        escribe(w->dimension(AnchoHoja), QStringLiteral("0"));
        ASSERT_EQ(QApplication::focusWidget(), w->dimension(AnchoHoja));
        ui::borraAvisos();
        w->dimension(AltoHoja)->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(ui::avisosMostrados().size(), 1u);
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("Error en ANCHO de hoja"));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoHoja));
        EXPECT_EQ(w->dimension(AnchoHoja)->text(), QStringLiteral("0"));
        // A value the check takes, and the box the operator went to is checked as usual.
        ui::borraAvisos();
        escribe(w->dimension(AnchoHoja), QStringLiteral("210"));
        EXPECT_TRUE(ui::avisosMostrados().empty());
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AltoHoja));
    }
}

TEST_F(Disenadores, EscribirUnTituloMarcaLaEtiquetaYSalirPregunta)
{
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::Qsl);
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Qsl);
    ASSERT_FALSE(w->EtiquetaModificada());
    auto *caja = hijo<QLineEdit>("TituloEtiqueta6");
    QTest::mouseClick(caja, Qt::LeftButton);
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("Rst Enviado:"));
    EXPECT_TRUE(w->EtiquetaModificada());
    ui::borraAvisos();
    pulsa("Cerrar");   // Yes, the default: saved under its name, then closed
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto,
              QStringLiteral(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(almacen.lee(almacen.activa())->item(QStringLiteral("Titulo"), 6)->texto, QStringLiteral("Rst Enviado:"));
}

TEST_F(Disenadores, GuardarCadaEjemploSoloCambiaLasCuentas)
{
    for (ClaseEtiqueta c : clases()) {
        AlmacenEtiquetas almacen(libro, c);
        for (const QString &nombre : almacen.lista()) {
            almacen.activa(nombre);
            const DisenoEtiqueta antes = *almacen.lee(nombre);
            DisenadorEtiquetas *w = abre(c);
            ASSERT_EQ(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text(), nombre);
            pulsa("Guardar");
            EXPECT_FALSE(w->EtiquetaModificada());
            DisenoEtiqueta despues = *almacen.lee(nombre);
            EXPECT_EQ(despues.items, antes.items) << nombre.toStdString();
            EXPECT_EQ(despues.geometria.filas, w->FilasHoja());
            EXPECT_EQ(despues.geometria.columnas, w->ColumnasHoja());
            despues.geometria.filas = antes.geometria.filas;
            despues.geometria.columnas = antes.geometria.columnas;
            EXPECT_EQ(despues.geometria.anchoHoja, antes.geometria.anchoHoja);
            EXPECT_EQ(despues.geometria.altoEtiqueta, antes.geometria.altoEtiqueta);
            EXPECT_EQ(despues.geometria.margenSuperior, antes.geometria.margenSuperior);
            EXPECT_EQ(despues.geometria.primeraFila, antes.geometria.primeraFila);
            EXPECT_EQ(despues.geometria.ultimaFila, antes.geometria.ultimaFila);
        }
    }
}

TEST_F(Disenadores, UnaFuenteQueFaltaAbreComoArial)
{
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::Direcciones);
    libro.execute(QStringLiteral("UPDATE PropiedadesEtiquetasDirec SET FontItem = 'NoExisteEnEsteSistema'"));
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Direcciones);
    const int arial = int(w->modelo().fuentes().indexOf(QStringLiteral("Arial")));
    ASSERT_GE(arial, 0);
    EXPECT_EQ(w->modelo().item(0, 0).fuente, arial);
    pulsa("Guardar");
    EXPECT_EQ(almacen.lee(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text())->items.front().fuente, QStringLiteral("Arial"));
}

TEST_F(Disenadores, UnFalloAMitadDeGuardarComoNoDejaEtiqueta)
{
    libro.execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON PropiedadesEtiquetas WHEN NEW.Indice = 5 "
                                 "AND NEW.Item = 'Dato' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::Qsl);
    const QString activa = almacen.activa();
    abre(ClaseEtiqueta::Qsl);
    pulsa("GuardarComo");
    hijo<QLineEdit>("NombreGuardarComo")->setText(QStringLiteral("A medias"));
    ui::borraAvisos();
    pulsa("AceptarGuardarComo");
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_TRUE(ui::avisosMostrados()[0].texto.startsWith(QStringLiteral("No se ha podido guardar")));
    EXPECT_FALSE(almacen.lista().contains(QStringLiteral("A medias")));
    EXPECT_EQ(libro.scalar(QStringLiteral("SELECT count(*) FROM PropiedadesEtiquetas WHERE Etiqueta = 'A medias'"))
                  .toInt(),
              0);
    EXPECT_EQ(almacen.activa(), activa);
    EXPECT_FALSE(hijo("PanelGuardarComo")->isHidden());
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text(), activa);
}

TEST_F(Disenadores, GuardarComoDeDireccionesSeDetieneSiLasMedidasFallan)
{
    for (ClaseEtiqueta c : {ClaseEtiqueta::Direcciones, ClaseEtiqueta::VariosQso}) {
        AlmacenEtiquetas almacen(libro, c);
        DisenadorEtiquetas *w = abre(c);
        w->dimension(AnchoEtiqueta)->setText(QStringLiteral("500"));   // typed, never left
        pulsa("GuardarComo");
        hijo<QLineEdit>("NombreGuardarComo")->setText(QStringLiteral("Ancha"));
        ui::borraAvisos();
        pulsa("AceptarGuardarComo");
        QCoreApplication::processEvents();
        EXPECT_TRUE(hayAviso(QStringLiteral("Error en ANCHO de etiqueta")));
        EXPECT_FALSE(almacen.lista().contains(QStringLiteral("Ancha")));
        EXPECT_EQ(w->dimension(AnchoEtiqueta)->text(), QStringLiteral("0"));
        EXPECT_EQ(QApplication::focusWidget(), w->dimension(AnchoEtiqueta));
    }
    // The QSL designer stores what it has, as its save-as runs no check.
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::Qsl);
    abre(ClaseEtiqueta::Qsl);
    pulsa("GuardarComo");
    hijo<QLineEdit>("NombreGuardarComo")->setText(QStringLiteral("Sin comprobar"));
    pulsa("AceptarGuardarComo");
    EXPECT_TRUE(almacen.lista().contains(QStringLiteral("Sin comprobar")));
}

TEST_F(Disenadores, CuentasMayoresDe16BitsNoSeGuardan)
{
    AlmacenEtiquetas almacen(libro, ClaseEtiqueta::Qsl);
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Qsl);
    escribe(w->dimension(AltoHoja), QStringLiteral("500"));
    escribe(w->dimension(AnchoEtiqueta), QStringLiteral("0,001"));
    ASSERT_GT(w->ColumnasHoja(), 32767);
    const DisenoEtiqueta antes = *almacen.lee(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text());
    ui::borraAvisos();
    pulsa("Guardar");
    EXPECT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(almacen.lee(w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text())->geometria.anchoEtiqueta, antes.geometria.anchoEtiqueta);
    EXPECT_TRUE(w->EtiquetaModificada());
}

TEST_F(Disenadores, InsertarQuitarYDoblesClics)
{
    sinActiva(ClaseEtiqueta::Qsl);
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Qsl);
    auto *insertar = hijo<QPushButton>("Insertar");
    // Nothing selected: the command changes no item but marks the layout.
    pulsa("Insertar");
    EXPECT_TRUE(w->EtiquetaModificada());
    EXPECT_EQ(insertar->text(), QStringLiteral("&Insertar"));

    // A title shows its box's text as typed; the layout font and size of the title.
    w->clicFila(0, 2);
    EXPECT_EQ(texto("FuentePara"), QStringLiteral("Fuente para Título de Fecha QSO"));
    pulsa("Insertar");
    EXPECT_TRUE(w->item(0, 2)->isVisible());
    EXPECT_EQ(w->item(0, 2)->text(), QStringLiteral("DATE:"));
    EXPECT_TRUE(w->item(0, 2)->font().bold());
    EXPECT_EQ(insertar->text(), QStringLiteral("&Eliminar"));
    // A double click on its row takes it off, at 0, 0; another puts it back there.
    QTest::mouseDClick(hijo("Titulo2"), Qt::LeftButton);
    EXPECT_FALSE(w->modelo().item(0, 2).visible);
    EXPECT_EQ(texto("PosX"), QStringLiteral("0,0"));
    EXPECT_EQ(insertar->text(), QStringLiteral("&Insertar"));
    QTest::mouseDClick(hijo("Titulo2"), Qt::LeftButton);
    EXPECT_TRUE(w->modelo().item(0, 2).visible);

    // An emptied title is refused; Enter on an emptied, placed, selected title takes it off.
    auto *caja = hijo<QLineEdit>("TituloEtiqueta3");
    QTest::mouseClick(caja, Qt::LeftButton);
    EXPECT_EQ(w->seleccion(), std::make_pair(0, 3));
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    EXPECT_TRUE(w->EtiquetaModificada());
    pulsa("Insertar");
    EXPECT_FALSE(w->modelo().item(0, 3).visible);
    EXPECT_EQ(insertar->text(), QStringLiteral("&Insertar"));
    w->clicFila(0, 4);
    pulsa("Insertar");
    auto *caja4 = hijo<QLineEdit>("TituloEtiqueta4");
    QTest::mouseClick(caja4, Qt::LeftButton);
    caja4->selectAll();
    QTest::keyClicks(caja4, QStringLiteral("  Frec:  "));
    QTest::keyClick(caja4, Qt::Key_Return);
    EXPECT_EQ(w->item(0, 4)->text(), QStringLiteral("Frec:"));   // trimmed, case kept
    EXPECT_EQ(QApplication::focusWidget(), insertar);
    QTest::mouseClick(caja4, Qt::LeftButton);
    caja4->selectAll();
    QTest::keyClick(caja4, Qt::Key_Delete);
    insertar->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->modelo().item(0, 4).visible);

    // Data items show their samples: items 7 and 8 after the log's fields.
    QTest::mouseDClick(hijo("Datos7"), Qt::LeftButton);
    EXPECT_EQ(w->item(1, 7)->text(), QString(30, QLatin1Char('X')));
    QTest::mouseDClick(hijo("Datos5"), Qt::LeftButton);
    EXPECT_EQ(w->item(1, 5)->text(), QStringLiteral("PACKET"));
    // Note 1 takes its fixed sample and ignores typing; notes 2 and 3 their text.
    QTest::mouseDClick(hijo("Nota0"), Qt::LeftButton);
    EXPECT_EQ(w->item(2, 0)->text(), kNota1Insertada);
    auto *nota1 = hijo<QLineEdit>("TituloNota0");
    QTest::keyClicks(nota1, QStringLiteral("abc"));
    EXPECT_TRUE(nota1->text().isEmpty());
    QTest::mouseDClick(hijo("Nota1"), Qt::LeftButton);
    EXPECT_FALSE(w->modelo().item(2, 1).visible);   // empty note
    auto *nota2 = hijo<QLineEdit>("TituloNota1");
    QTest::mouseClick(nota2, Qt::LeftButton);
    QTest::keyClicks(nota2, QStringLiteral("Gracias por el QSO"));
    QTest::mouseDClick(nota2, Qt::LeftButton);
    EXPECT_EQ(w->item(2, 1)->text(), QStringLiteral("Gracias por el QSO"));
    EXPECT_EQ(nota2->maxLength(), 32);

    // What is on screen is what a save-as stores.
    pulsa("GuardarComo");
    hijo<QLineEdit>("NombreGuardarComo")->setText(QStringLiteral("Mia"));
    pulsa("AceptarGuardarComo");
    const DisenoEtiqueta d = *AlmacenEtiquetas(libro, ClaseEtiqueta::Qsl).lee(QStringLiteral("Mia"));
    EXPECT_TRUE(d.item(QStringLiteral("Titulo"), 2)->visible);
    EXPECT_EQ(d.item(QStringLiteral("Titulo"), 4)->texto, QString());
    EXPECT_EQ(d.item(QStringLiteral("Nota"), 1)->texto, QStringLiteral("Gracias por el QSO"));
    EXPECT_EQ(d.item(QStringLiteral("Dato"), 5)->texto, QStringLiteral("PACKET"));
    EXPECT_EQ(d.item(QStringLiteral("Dato"), 5)->tamano, 4);
}

TEST_F(Disenadores, PanelDeFuentes)
{
    for (ClaseEtiqueta c : clases()) {
        sinActiva(c);
        DisenadorEtiquetas *w = abre(c);
        const int g = c == ClaseEtiqueta::Qsl ? 1 : 0;
        // With nothing placed the panel does not open.
        w->clicFila(g, 2);
        pulsa("EditarFuente");
        EXPECT_TRUE(hijo("PanelFuentes")->isHidden());
        // The list clicks are inert while the lists load.
        ASSERT_TRUE(w->CargandoFuentes());
        hijo<QListWidget>("ListaColor")->setCurrentRow(4);
        EXPECT_EQ(w->modelo().item(g, 2).color, 0);
        pulsa("Insertar");
        pulsa("EditarFuente");
        EXPECT_FALSE(w->CargandoFuentes());
        EXPECT_FALSE(hijo("PanelFuentes")->isHidden());
        EXPECT_TRUE(hijo("PanelDimensiones")->isHidden());
        EXPECT_TRUE(hijo("PanelDatos")->isHidden());
        EXPECT_FALSE(hijo<QPushButton>("Cerrar")->isEnabled());
        if (c != ClaseEtiqueta::Qsl)
            EXPECT_FALSE(hijo("PanelNovale")->isHidden());
        if (c == ClaseEtiqueta::Direcciones)
            EXPECT_EQ(texto("FuentePara"), QStringLiteral("Fuente para Dato de  Población"));
        auto *tamanos = hijo<QListWidget>("ListaTamaño");
        EXPECT_EQ(tamanos->count(), descripcion(c).tamanos);
        EXPECT_EQ(tamanos->currentRow(), descripcion(c).tamanoDefecto);
        EXPECT_EQ(hijo<QListWidget>("ListaFuentes")->currentItem()->text(), QStringLiteral("Arial"));
        // Each list's edit line shows the entry chosen in it.
        const auto linea = [&](const char *lista) {
            const QLineEdit *e = hijo<QLineEdit>((std::string(lista) + "Texto").c_str());
            return e ? e->text() : QString();
        };
        EXPECT_EQ(linea("ListaFuentes"), QStringLiteral("Arial"));
        EXPECT_EQ(linea("ListaTamaño"), tamanos->currentItem()->text());
        EXPECT_EQ(linea("ListaColor"), QStringLiteral("Negro"));
        EXPECT_EQ(linea("ListaTipo"), QStringLiteral("Normal"));
        hijo<QListWidget>("ListaTipo")->setCurrentRow(3);
        EXPECT_EQ(linea("ListaTipo"), QStringLiteral("Negrita Cursiva"));
        EXPECT_TRUE(w->modelo().item(g, 2).negrita);
        EXPECT_TRUE(w->modelo().item(g, 2).cursiva);
        EXPECT_TRUE(w->item(g, 2)->font().italic());
        hijo<QListWidget>("ListaTipo")->setCurrentRow(0);
        EXPECT_FALSE(w->modelo().item(g, 2).negrita || w->modelo().item(g, 2).cursiva);
        hijo<QListWidget>("ListaColor")->setCurrentRow(7);
        EXPECT_EQ(w->item(g, 2)->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        tamanos->setCurrentRow(10);
        EXPECT_EQ(w->modelo().item(g, 2).tamano, 10);
        pulsa("AceptarFuente");
        EXPECT_TRUE(hijo("PanelFuentes")->isHidden());
        EXPECT_FALSE(hijo("PanelDimensiones")->isHidden());
        EXPECT_FALSE(hijo("PanelDatos")->isHidden());
        EXPECT_TRUE(w->EtiquetaModificada());
        EXPECT_TRUE(hijo<QPushButton>("Cerrar")->isEnabled());
    }
}

TEST_F(Disenadores, ArrastrarElementos)
{
    for (ClaseEtiqueta c : clases()) {
        sinActiva(c);
        DisenadorEtiquetas *w = abre(c);
        const int g = c == ClaseEtiqueta::Qsl ? 1 : 0;
        w->clicFila(g, 0);
        pulsa("Insertar");
        QLabel *it = w->item(g, 0);
        const QString caption = it->text();
        // From 0, 0 to 567, 567: taken 100, 50 inside it and let go at 667, 617.
        arrastra(it, 100, 50, {}, global(667, 617));
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, 567, 1e-6);
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, 567, 1e-6);
        // The example: grabbed 100, 50 inside, the readout 20,0 over the label, dropped at 1234, 1184.
        const QPointF agarre = en(it, 100, 50);
        raton(it, QEvent::MouseButtonPress, agarre);
        EXPECT_EQ(w->Arrastrando(), 1);
        EXPECT_TRUE(it->text().isEmpty());
        EXPECT_EQ(it->frameShape(), QFrame::NoFrame);
        raton(it, QEvent::MouseMove, global(1234, 1184));
        EXPECT_EQ(texto("PosX"), QStringLiteral("20,0"));
        EXPECT_EQ(texto("PosY"), QStringLiteral("20,0"));
        raton(it, QEvent::MouseButtonRelease, global(1234, 1184));
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, 1134, 1e-6);
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, 1134, 1e-6);
        EXPECT_EQ(it->text(), caption);
        EXPECT_EQ(it->frameShape(), QFrame::Box);
        EXPECT_EQ(w->Arrastrando(), 0);

        // Over the bottom edge: only the QSL designer refuses. (The pointer must
        // not be over the dragged item itself: a drop there moves with no check.)
        arrastra(it, 0, 0, {}, global(1134, 200));
        const double altoItem = it->height() * DisenadorEtiquetas::kTwipsPorPixel;
        const double borde = 25.4f * 56.7;
        arrastra(it, 0, 0, {}, global(1134, borde - altoItem + 0.01));
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, c == ClaseEtiqueta::Qsl ? 200 : borde - altoItem + 0.01, 1e-3);
        arrastra(it, 0, 0, {}, global(1134, 200));
        // YInicio holds whole twips: from here on a place may be off by less than half a twip.
        arrastra(it, 0, 0, {}, global(1134, borde - altoItem - 2));
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, borde - altoItem - 2, 0.5);

        // Grabbed far from its corner and dropped near the label's: negative places are kept.
        arrastra(it, 300, 60, {}, global(100, 20));
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, -200, 0.5);
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, -40, 0.5);
        EXPECT_EQ(texto("PosX"), textoMilimetros(w->modelo().item(g, 0).izquierda - 0));
        arrastra(it, 0, 0, {}, global(600, 300));

        // A drop on a panel, on a dimension box or outside the window leaves it, caption and border back.
        for (QWidget *fuera : {hijo("PanelFunciones2"), static_cast<QWidget *>(w->dimension(AltoHoja))}) {
            arrastra(it, 5, 5, {global(900, 400)}, fuera->mapToGlobal(QPointF(3, 3)));
            EXPECT_NEAR(w->modelo().item(g, 0).izquierda, 600, 0.5);
            EXPECT_EQ(it->text(), caption);
            EXPECT_EQ(w->Arrastrando(), 0);
        }
        arrastra(it, 5, 5, {}, w->mapToGlobal(QPointF(-50, -50)));
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, 300, 0.5);
        EXPECT_EQ(it->frameShape(), QFrame::Box);

        // A press and release without moving selects it and marks the layout.
        w->clicFila(g, 1);
        pulsa("Insertar");
        arrastra(w->item(g, 1), 0, 0, {}, global(1500, 900));   // item 1 away from item 0
        pulsa("Guardar");
        ASSERT_FALSE(w->EtiquetaModificada() && !w->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text().isEmpty());
        raton(it, QEvent::MouseButtonPress, it->mapToGlobal(QPointF(2, 2)));
        raton(it, QEvent::MouseButtonRelease, it->mapToGlobal(QPointF(2, 2)));
        EXPECT_EQ(w->seleccion(), std::make_pair(g, 0));
        EXPECT_TRUE(w->EtiquetaModificada());
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, 600, 0.5);

        // Dropped on another item after moving over it: placed there, with no edge check.
        QLabel *otro = w->item(g, 1);
        const QPointF sobre = otro->mapToGlobal(QPointF(4, 4));
        const QPointF enOtro = QPointF(1500, 900) + QPointF(4, 4) * 15;
        arrastra(it, 0, 0, {sobre, sobre}, sobre);
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, enOtro.x(), 0.5);
        EXPECT_NEAR(w->modelo().item(g, 0).arriba, enOtro.y(), 0.5);
        // Dropped the moment it enters the other item: it stays.
        arrastra(it, 0, 0, {global(3000, 100)}, otro->mapToGlobal(QPointF(6, 6)));
        EXPECT_NEAR(w->modelo().item(g, 0).izquierda, enOtro.x(), 0.5);
    }
}

TEST_F(Disenadores, UnaEtiquetaHechaAquiSeImprimeConSusElementosEnSuSitio)
{
    sinActiva(ClaseEtiqueta::Direcciones);
    DisenadorEtiquetas *w = abre(ClaseEtiqueta::Direcciones);
    w->clicFila(0, 0);
    pulsa("Insertar");
    arrastra(w->item(0, 0), 0, 0, {}, global(300, 150));
    w->clicFila(0, 5);
    pulsa("Insertar");
    arrastra(w->item(0, 5), 0, 0, {}, global(1200, 600));
    pulsa("GuardarComo");
    hijo<QLineEdit>("NombreGuardarComo")->setText(QStringLiteral("Para imprimir"));
    pulsa("AceptarGuardarComo");
    const DisenoEtiqueta d = *AlmacenEtiquetas(libro, ClaseEtiqueta::Direcciones).lee(QStringLiteral("Para imprimir"));

    // The renderer on a surface that records where each text goes.
    struct Grabadora : Superficie {
        std::vector<std::pair<QPointF, QString>> textos;
        bool tieneCara(const QString &) const override { return true; }
        void estilo(const EstiloTexto &) override {}
        QSizeF mide(const QString &t) const override { return {10.0 * t.size(), 100}; }
        void escribe(const QPointF &p, const QString &t) override { textos.push_back({p, t}); }
        void imagen(const QRectF &, const QImage &) override {}
    } s;
    ContextoEtiqueta ctx;
    ctx.modo = ModoEtiquetas::Direcciones;
    ctx.diseno = &d;
    ctx.geometria = enTwips(d.geometria);
    ctx.remitente = {"EA1ZZ", "Yo Mismo", "C/ Luna 2", "27001", "Lugo", "Lugo", "ESPAÑA"};
    std::vector<RegistroCola> cola(1);
    cola[0] = {{QStringLiteral("Nombre"), QStringLiteral("Jean Dupont")},
               {QStringLiteral("Direccion"), QStringLiteral("1 rue de la Paix")},
               {QStringLiteral("Poblacion"), QStringLiteral("75001-Paris")},
               {QStringLiteral("Pais"), QStringLiteral("France")}};
    dibujaEtiqueta(s, ctx, cola, 0, 1, 1, true);
    const auto en = [&](const QString &t) {
        for (const auto &[p, x] : s.textos)
            if (x.contains(t))
                return p;
        return QPointF(-1, -1);
    };
    const double izq = ctx.geometria.margenIzquierdo, arr = ctx.geometria.margenSuperior;
    const auto cerca = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01; };
    EXPECT_TRUE(cerca(en(QStringLiteral("Jean Dupont")), QPointF(izq + 300, arr + 150)));
    EXPECT_TRUE(cerca(en(QStringLiteral("Yo Mismo")), QPointF(izq + 1200, arr + 600)));

    // And in ink, through the painter the preview and the printer use: each
    // text starts at its item's place, 10 twips to the pixel.
    QImage hoja(int(ctx.geometria.anchoEtiqueta / 10) + 20, int(ctx.geometria.altoEtiqueta / 10) + 20,
                QImage::Format_RGB32);
    hoja.fill(Qt::white);
    {
        QPainter pintor(&hoja);
        pintor.scale(0.1, 0.1);
        pintor.translate(-izq, -arr);
        SuperficiePintor sp(pintor);
        dibujaEtiqueta(sp, ctx, cola, 0, 1, 1, true);
    }
    // The first inked pixel of a region, in twips from the label's corner.
    const auto tinta = [&](QRect zona) {
        QPoint primero(-1, -1);
        for (int x = zona.left(); x <= zona.right() && primero.x() < 0; ++x)
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                if (qGray(hoja.pixel(x, y)) < 128) {
                    primero.setX(x * 10);
                    break;
                }
        for (int y = zona.top(); y <= zona.bottom() && primero.y() < 0; ++y)
            for (int x = zona.left(); x <= zona.right(); ++x)
                if (qGray(hoja.pixel(x, y)) < 128) {
                    primero.setY(y * 10);
                    break;
                }
        return primero;
    };
    const QPoint nombre = tinta(QRect(0, 0, 110, 55));
    EXPECT_GE(nombre.x(), 300);
    EXPECT_LE(nombre.x(), 340);
    EXPECT_GE(nombre.y(), 150);
    EXPECT_LE(nombre.y(), 230);
    const QPoint remite = tinta(QRect(110, 55, hoja.width() - 111, hoja.height() - 56));
    EXPECT_GE(remite.x(), 1200);
    EXPECT_LE(remite.x(), 1240);
    EXPECT_GE(remite.y(), 600);
    EXPECT_LE(remite.y(), 680);
}

TEST_F(Disenadores, AyudaYDesplazamientoDeLaHoja)
{
    for (ClaseEtiqueta c : clases()) {
        abre(c);
        pulsa("Ayuda");
        EXPECT_FALSE(hijo("PanelAyuda")->isHidden());
        for (const char *b : {"Abrir", "Guardar", "GuardarComo", "Borrar", "Ayuda", "Cerrar", "Insertar", "EditarFuente"})
            EXPECT_FALSE(hijo<QPushButton>(b)->isEnabled()) << b;
        for (const char *p : {"Picture1", "PanelDatos", "PanelDimensiones", "PanelFunciones", "PanelFunciones2"})
            EXPECT_FALSE(hijo(p)->isVisible()) << p;
        EXPECT_EQ(QApplication::focusWidget() == hijo("AceptarAyuda"), c == ClaseEtiqueta::Qsl);
        pulsa("AceptarAyuda");
        EXPECT_TRUE(hijo("PanelAyuda")->isHidden());
        for (const char *p : {"Picture1", "PanelDatos", "PanelDimensiones", "PanelFunciones", "PanelFunciones2"})
            EXPECT_TRUE(hijo(p)->isVisible()) << p;
        EXPECT_TRUE(hijo<QPushButton>("Borrar")->isEnabled());
        // A scroll value of 567 twips puts the sheet's left edge 10 mm out of view.
        hijo<QScrollBar>("HScroll1")->setValue(567);
        EXPECT_EQ(hijo("Picture2")->x(), -38);
        hijo<QScrollBar>("HScroll1")->setValue(0);
        EXPECT_EQ(hijo("Picture2")->x(), 0);
    }
}

} // namespace
