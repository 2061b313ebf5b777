// The three label designers opened from the main menu's design panel on a
// real screen and driven through the X server, keys and mouse as an
// operator's hand sends them, with the message boxes shown as the operator
// sees them (modal, answered when they show): a sheet of no size is refused
// in the box where it is typed, every box keeps some value its checks
// accept, and the window can always be left (Salir, the frame's close)
// whatever its boxes hold, after the usual question when the layout has
// unsaved changes. The window has a fixed border, and a font change leaves
// it as large as it was, within a 1024×768 screen.

#include "app/tests/VentanasEnPantalla.h"

#include "labeldesign/DisenadorEtiquetas.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/DisenoEtiqueta.h"
#include "shell/OpcionesMenu.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using etiquetas::ClaseEtiqueta;
using etiquetas::DisenadorEtiquetas;
using pantalla::VentanasEnPantalla;

void xdotoolDisenador(const QStringList &args)
{
    QProcess::execute(QStringLiteral("xdotool"), args);
    pruebas::esperaAlServidorX();
}

// A click of the left button in the middle of `w`, through the X server.
// (xdotool's --sync waits for a move: the pointer already there would keep it waiting.)
void clicDisenador(QWidget *w)
{
    const QPoint c = w->mapToGlobal(w->rect().center());
    QStringList args{QStringLiteral("mousemove")};
    if (QCursor::pos() != c)
        args << QStringLiteral("--sync");
    xdotoolDisenador(args << QString::number(c.x()) << QString::number(c.y()) << QStringLiteral("click")
                          << QStringLiteral("1"));
    QTest::qWait(150);
}

// Keys by xdotool's names ("Return", "ctrl+a", "alt+F4"), through the X server.
void teclaDisenador(const QString &k)
{
    xdotoolDisenador({QStringLiteral("key"), k});
    QTest::qWait(150);
}

void tecleaDisenador(const QString &t)
{
    xdotoolDisenador({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                      QStringLiteral("--"), t});
    QTest::qWait(150);
}

// The message boxes as the operator sees them: real and modal, so that a
// box that shows in the middle of a click takes the rest of it. Each is
// answered once it has the keyboard (pantalla::RespondeCajas), with the
// button named `respuesta` when it has one, else with its default button;
// every box shown is in ui::avisosMostrados().
class CajasDeVerdad {
public:
    CajasDeVerdad() { ui::instalaRespondedor(nullptr); }
    ~CajasDeVerdad()
    {
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    }
    QString respuesta;

private:
    void responde(QMessageBox *caja)
    {
        // Each text once on the screenshots ($KZ40_CAPTURAS), as the operator reads it.
        if (!vistas_.contains(caja->text()) && pruebas::esperaVentanaQuieta(caja, 2000)) {
            vistas_ << caja->text();
            pruebas::capturaSiSePide(QStringLiteral("caja-%1").arg(vistas_.size()));
        }
        QAbstractButton *boton = caja->defaultButton();
        for (QAbstractButton *b : caja->buttons())
            if (!respuesta.isEmpty() && b->text() == respuesta)
                boton = b;
        if (boton)
            boton->click();
    }
    QStringList vistas_;
    pantalla::RespondeCajas cajas_{[this](QMessageBox *caja) { responde(caja); }};
};

struct CasoDisenador {
    int opcion;   // in the design panel
    ClaseEtiqueta clase;
    const char *nombre;
};
const CasoDisenador kDisenadores[] = {{1, ClaseEtiqueta::Qsl, "Etiqueta"},
                                      {2, ClaseEtiqueta::Direcciones, "EtiqDirec"},
                                      {3, ClaseEtiqueta::VariosQso, "EtiqVQso"}};

class DisenadoresEnPantalla : public VentanasEnPantalla {
protected:
    // The main window's "Diseño ETIQUETA o QSL de usuario", the designer's
    // option and Aceptar: `dentro` runs on the designer, which it is to
    // close. A designer still open after `dentro` is a fault; it is then
    // ended from here, so that the test goes on.
    bool conDisenador(const CasoDisenador &c, const std::function<void(DisenadorEtiquetas *)> &dentro)
    {
        const auto &ops = shell::opcionesMenu(shell::GrupoMenu::Utilidades);
        int indice = -1;
        for (int i = 0; i < int(ops.size()); ++i)
            if (ops[size_t(i)].accion == shell::Accion::PanelDiseno)
                indice = i;
        EXPECT_GE(indice, 0);
        menu->procesaMenu(shell::GrupoMenu::Utilidades, indice);
        const auto radios = menu->panelDiseno()->findChildren<QRadioButton *>();
        EXPECT_EQ(radios.size(), 4);
        if (radios.size() != 4)
            return false;
        radios[c.opcion]->click();
        return compuesto::conModal<DisenadorEtiquetas>(menu.get(), [&] { menu->aceptarDiseno(); },
                                                       [&](DisenadorEtiquetas *d) {
                                                           pruebas::esperaVentanaQuieta(d);
                                                           d->activateWindow();
                                                           (void)QTest::qWaitForWindowActive(d);
                                                           dentro(d);
                                                           if (d->isVisible()) {
                                                               ADD_FAILURE() << c.nombre << " sigue abierta";
                                                               d->done(0);
                                                           }
                                                       });
    }

    void arrancaMenu()
    {
        arranca();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activacionesEjecutadas() == 1; }, 20000));
        menu->iniciarClick();
    }

    QString margenIzquierdoGuardado(ClaseEtiqueta c)
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        etiquetas::AlmacenEtiquetas almacen(libro, c);
        return almacen.lee(almacen.activa())->geometria.margenIzquierdo;
    }
};

// "Hoja de" Ancho -5 (and 0) with Enter, and a click on the next box: each
// is refused where it is typed, with one message, the focus and the text
// staying. Esc means nothing in a designer. The window is then left, its
// layout modified, by Salir and by the frame's close (Alt+F4): each asks
// whether to save, and "No" closes it with nothing stored.
TEST_F(DisenadoresEnPantalla, UnaHojaSinMedidaSeRechazaDondeSeEscribeYLaVentanaSiempreSeCierra)
{
    arrancaMenu();
    CajasDeVerdad cajas;
    cajas.respuesta = QStringLiteral("No");
    const QString salidas[] = {QStringLiteral("Salir"), QStringLiteral("alt+F4")};
    for (const CasoDisenador &c : kDisenadores)
        for (const QString &salida : salidas) {
            SCOPED_TRACE(std::string(c.nombre) + " " + salida.toStdString());
            const QString guardado = margenIzquierdoGuardado(c.clase);
            bool cerrada = false;
            EXPECT_TRUE(conDisenador(c, [&](DisenadorEtiquetas *d) {
                // A change the operator may want to keep.
                clicDisenador(d->dimension(etiquetas::MargenIzquierdo));
                teclaDisenador(QStringLiteral("ctrl+a"));
                tecleaDisenador(QStringLiteral("1"));
                teclaDisenador(QStringLiteral("Return"));
                EXPECT_TRUE(d->EtiquetaModificada());

                const auto avisos = [] {
                    std::vector<std::string> t;
                    for (const ui::Aviso &a : ui::avisosMostrados())
                        t.push_back(a.texto.toStdString());
                    return t;
                };
                const std::vector<std::string> hoja{"Error en ANCHO de hoja"};
                QLineEdit *ancho = d->dimension(etiquetas::AnchoHoja);
                // The window manager gives the activation back once the box has gone.
                const auto enAncho = [ancho] {
                    return QTest::qWaitFor([ancho] { return QApplication::focusWidget() == ancho; }, 10000);
                };
                for (const char *valor : {"-5", "0"}) {
                    ui::borraAvisos();
                    clicDisenador(ancho);
                    teclaDisenador(QStringLiteral("ctrl+a"));
                    tecleaDisenador(QString::fromLatin1(valor));
                    teclaDisenador(QStringLiteral("Return"));
                    EXPECT_EQ(avisos(), hoja) << valor;
                    EXPECT_TRUE(enAncho()) << valor;
                    EXPECT_EQ(ancho->text().toStdString(), valor);
                }
                // Leaving it for another box is refused the same way; the
                // label width keeps its value.
                ui::borraAvisos();
                clicDisenador(d->dimension(etiquetas::AltoHoja));
                EXPECT_EQ(avisos(), hoja);
                EXPECT_TRUE(enAncho());
                EXPECT_NE(d->dimension(etiquetas::AnchoEtiqueta)->text(), QStringLiteral("0"));
                pantalla::revisa(d, d->objectName() + QStringLiteral("-hoja-rechazada"));

                ui::borraAvisos();
                teclaDisenador(QStringLiteral("Escape"));
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(avisos().empty());
                if (salida == QLatin1String("Salir"))
                    clicDisenador(d->findChild<QPushButton *>(QStringLiteral("Cerrar")));
                else
                    teclaDisenador(salida);
                cerrada = QTest::qWaitFor([&] { return !d->isVisible(); }, 3000);
                EXPECT_EQ(avisos(),
                          std::vector<std::string>{" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"});
            }));
            EXPECT_TRUE(cerrada);
            EXPECT_EQ(margenIzquierdoGuardado(c.clase), guardado);
        }
}

// Rows and columns of a sheet from its eight texts (AnchoHoja, AltoHoja,
// AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior,
// MargenIzquierdo, MargenDerecho), rounded half to even; a label of no size
// fits none.
QString cuentas(const QStringList &t)
{
    const auto v = [&](int i) { return QString(t.value(i)).replace(QLatin1Char(','), QLatin1Char('.')).toFloat(); };
    const long long filas = v(3) == 0 ? 0 : std::llrint(double((v(1) - (v(5) + v(4))) / v(3)));
    const long long columnas = v(2) == 0 ? 0 : std::llrint(double((v(0) - (v(6) + v(7))) / v(2)));
    return QStringLiteral("%1 Filas x %2 Etiquetas").arg(filas).arg(columnas);
}

// A width the checks refuse (a label wider than its sheet, a sheet narrower
// than its label, side margins wider than the sheet leaves), left with Enter
// and with a click on another box, in each designer: the message, the field
// set to "0" and the focus on the field to put right, and the counts shown
// are those of the sizes refused, as the checks counted them, not those of
// the zero put in their place.
TEST_F(DisenadoresEnPantalla, TrasUnAnchoRechazadoLasCuentasSonLasDeLoTecleado)
{
    arrancaMenu();
    CajasDeVerdad cajas;
    cajas.respuesta = QStringLiteral("No");
    struct Caso {
        etiquetas::CampoDimension campo;
        const char *valor;
        etiquetas::CampoDimension cero, foco;
        const char *mensaje;
    };
    const Caso casos[] = {
        {etiquetas::AnchoEtiqueta, "220", etiquetas::AnchoEtiqueta, etiquetas::AnchoEtiqueta, "Error en ANCHO de etiqueta"},
        {etiquetas::AnchoHoja, "50", etiquetas::AnchoEtiqueta, etiquetas::AnchoEtiqueta, "Error en ANCHO de etiqueta"},
        {etiquetas::MargenIzquierdo, "200", etiquetas::MargenIzquierdo, etiquetas::AnchoEtiqueta,
         "Márgenes laterales y ancho de etiqueta mayor que el ancho de la hoja"},
    };
    QStringList faltas;
    for (const CasoDisenador &c : kDisenadores)
        EXPECT_TRUE(conDisenador(c, [&](DisenadorEtiquetas *d) {
            const auto *filas = d->findChild<QLabel *>(QStringLiteral("Filas"));
            ASSERT_NE(filas, nullptr);
            QStringList inicial;
            for (int i = 0; i < etiquetas::kCamposDimension; ++i)
                inicial << d->dimension(etiquetas::CampoDimension(i))->text();
            for (const Caso &k : casos)
                for (bool conEnter : {true, false}) {
                    const QString nombre = QStringLiteral("%1 %2=%3 %4")
                                               .arg(QLatin1String(c.nombre), d->dimension(k.campo)->objectName(),
                                                    QLatin1String(k.valor), conEnter ? "Enter" : "clic");
                    // From the layout as it opened.
                    for (int i = 0; i < etiquetas::kCamposDimension; ++i)
                        d->dimension(etiquetas::CampoDimension(i))->setText(inicial[i]);
                    QLineEdit *caja = d->dimension(k.campo);
                    clicDisenador(caja);
                    teclaDisenador(QStringLiteral("ctrl+a"));
                    tecleaDisenador(QString::fromUtf8(k.valor));
                    QStringList tecleado;
                    for (int i = 0; i < etiquetas::kCamposDimension; ++i)
                        tecleado << d->dimension(etiquetas::CampoDimension(i))->text();
                    ui::borraAvisos();
                    const etiquetas::CampoDimension otro =
                        k.campo == etiquetas::AltoHoja ? etiquetas::AltoEtiqueta : etiquetas::AltoHoja;
                    if (conEnter)
                        teclaDisenador(QStringLiteral("Return"));
                    else
                        clicDisenador(d->dimension(otro));
                    QLineEdit *foco = d->dimension(k.foco);
                    if (!QTest::qWaitFor([foco] { return QApplication::focusWidget() == foco; }, 10000))
                        faltas << nombre + QStringLiteral(": el foco no vuelve a ") + foco->objectName();
                    QTest::qWait(200);
                    QStringList avisos;
                    for (const ui::Aviso &a : ui::avisosMostrados())
                        avisos << a.texto;
                    if (avisos != QStringList{QString::fromUtf8(k.mensaje)})
                        faltas << nombre + QStringLiteral(": avisos «%1»").arg(avisos.join(QStringLiteral(" | ")));
                    if (d->dimension(k.cero)->text() != QLatin1String("0"))
                        faltas << nombre + QStringLiteral(": %1 dice «%2»").arg(k.cero == k.campo ? "la caja" : "el ancho",
                                                                                 d->dimension(k.cero)->text());
                    if (filas->text() != cuentas(tecleado))
                        faltas << nombre + QStringLiteral(": «%1», no «%2»").arg(filas->text(), cuentas(tecleado));
                }
            ui::borraAvisos();
            clicDisenador(d->findChild<QPushButton *>(QStringLiteral("Cerrar")));
            (void)QTest::qWaitFor([&] { return !d->isVisible(); }, 3000);
        }));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// Every way to a store of each designer, with a margin the numeric check
// refuses ("2,5,7", not left): the Guardar button, its accelerator Alt+G,
// "Sí" to the question on leaving and Guardar Como's Aceptar. Each shows the
// one message that leaving the box shows, stores nothing and keeps the
// window, the box and its text. After a good value stored by Alt+G, leaving
// asks nothing: nothing changed since.
TEST_F(DisenadoresEnPantalla, CadaCaminoAGuardarCompruebaLasCajasConUnSoloAviso)
{
    arrancaMenu();
    CajasDeVerdad cajas;
    const std::vector<std::string> formato{"Error en FORMATO NUMERICO"};
    const auto avisos = [] {
        std::vector<std::string> t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t.push_back(a.texto.toStdString());
        return t;
    };
    const auto boton = [](DisenadorEtiquetas *d, const char *nombre) {
        return d->findChild<QPushButton *>(QLatin1String(nombre));
    };
    struct Camino {
        const char *nombre;
        std::function<void(DisenadorEtiquetas *)> guarda;
    };
    const std::vector<Camino> caminos{
        {"Guardar", [&](DisenadorEtiquetas *d) { clicDisenador(boton(d, "Guardar")); }},
        {"Alt+G", [](DisenadorEtiquetas *) { teclaDisenador(QStringLiteral("alt+g")); }},
        {"Sí al salir",
         [&](DisenadorEtiquetas *d) {
             cajas.respuesta = QString::fromUtf8("Sí");
             clicDisenador(boton(d, "Cerrar"));
         }},
        {"Guardar Como",
         [&](DisenadorEtiquetas *d) {
             clicDisenador(boton(d, "GuardarComo"));
             tecleaDisenador(QStringLiteral("Nueva"));
             clicDisenador(boton(d, "AceptarGuardarComo"));
         }},
    };
    for (const CasoDisenador &c : kDisenadores)
        for (const Camino &camino : caminos) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + camino.nombre);
            const QString guardado = margenIzquierdoGuardado(c.clase);
            const int etiquetas = [&] {
                db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
                return int(etiquetas::AlmacenEtiquetas(libro, c.clase).lista().size());
            }();
            EXPECT_TRUE(conDisenador(c, [&](DisenadorEtiquetas *d) {
                QLineEdit *margen = d->dimension(etiquetas::MargenIzquierdo);
                clicDisenador(margen);
                teclaDisenador(QStringLiteral("ctrl+a"));
                tecleaDisenador(QStringLiteral("2,5,7"));
                ui::borraAvisos();
                cajas.respuesta.clear();
                camino.guarda(d);
                QTest::qWait(400);
                EXPECT_EQ(avisos().size(), camino.nombre == std::string("Sí al salir") ? 2u : 1u);
                EXPECT_EQ(avisos().empty() ? std::string() : avisos().back(), formato.back());
                EXPECT_TRUE(d->isVisible());
                EXPECT_TRUE(QTest::qWaitFor([margen] { return QApplication::focusWidget() == margen; }, 5000));
                EXPECT_EQ(margen->text().toStdString(), "2,5,7");
                // A good value stored by the accelerator: leaving then asks nothing.
                cajas.respuesta.clear();
                teclaDisenador(QStringLiteral("ctrl+a"));
                tecleaDisenador(QStringLiteral("3"));
                ui::borraAvisos();
                teclaDisenador(QStringLiteral("alt+g"));
                clicDisenador(boton(d, "Cerrar"));
                EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 3000));
                EXPECT_EQ(avisos(), std::vector<std::string>());
            }));
            EXPECT_EQ(margenIzquierdoGuardado(c.clase), QStringLiteral("3"));
            {
                db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
                EXPECT_EQ(int(etiquetas::AlmacenEtiquetas(libro, c.clase).lista().size()), etiquetas);
                // The layout as it was, for the next way.
                etiquetas::AlmacenEtiquetas almacen(libro, c.clase);
                etiquetas::DisenoEtiqueta diseno = *almacen.lee(almacen.activa());
                diseno.geometria.margenIzquierdo = guardado;
                almacen.guarda(almacen.activa(), diseno);
            }
        }
}

// Each designer's side panels (help, the list of layouts, the save-as box)
// and a font change: nothing is cut, and the window, of fixed border, keeps
// the size it had, within the screen and 1024×768.
TEST_F(DisenadoresEnPantalla, CambiarUnaFuenteNoAgrandaLaVentana)
{
    arrancaMenu();
    const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
    for (const CasoDisenador &c : kDisenadores) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(conDisenador(c, [&](DisenadorEtiquetas *d) {
            const QSize antes = d->size();
            // A fixed border: the window manager offers neither resizing nor maximising it.
            const QStringList borde = pantalla::faltasDeBordeFijo(d);
            EXPECT_TRUE(borde.isEmpty()) << borde.join(QLatin1Char('\n')).toStdString();
            // Each side panel, opened and left: nothing of it is cut, and the window keeps its size.
            const char *paneles[][2] = {{"Ayuda", "AceptarAyuda"}, {"Abrir", "CancelarEtiqueta"},
                                        {"GuardarComo", "CancelarGuardarComo"}};
            for (const auto &p : paneles) {
                clicDisenador(d->findChild<QPushButton *>(QLatin1String(p[0])));
                auto *deja = d->findChild<QPushButton *>(QLatin1String(p[1]));
                ASSERT_TRUE(deja->isVisible()) << p[0];
                const QStringList cortes = pantalla::revisa(d, d->objectName() + QLatin1Char('-') + QLatin1String(p[0]));
                EXPECT_TRUE(cortes.isEmpty()) << p[0] << ": " << cortes.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(d->size(), antes) << p[0];
                clicDisenador(deja);
            }
            ASSERT_GE(d->seleccion().first, 0);   // the first placed item, as on activation
            clicDisenador(d->findChild<QPushButton *>(QStringLiteral("EditarFuente")));
            auto *tamano = d->findChild<QListWidget *>(QString::fromUtf8("ListaTamaño"));
            ASSERT_TRUE(tamano->isVisible());
            pantalla::revisa(d, d->objectName() + QStringLiteral("-panel-fuentes"));
            clicDisenador(tamano->viewport());   // a size of the list
            clicDisenador(d->findChild<QPushButton *>(QStringLiteral("AceptarFuente")));
            pruebas::esperaVentanaQuieta(d);
            std::printf("[tamaño] %s tras cambiar una fuente: %d×%d (antes %d×%d)\n", c.nombre, d->width(),
                        d->height(), antes.width(), antes.height());
            const QStringList faltas = pantalla::revisa(d, d->objectName() + QStringLiteral("-fuente-cambiada"));
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(d->size(), antes);
            EXPECT_LE(d->frameGeometry().width(), 1024);
            EXPECT_LE(d->frameGeometry().height(), 768);
            EXPECT_TRUE(zona.contains(d->frameGeometry()));
            d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
        }));
    }
}

} // namespace
