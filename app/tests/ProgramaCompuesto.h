#pragma once
// The program as main() composes it, for the tests that drive its windows: a
// data folder made from the templates, the openers app/ registers, the
// session on that folder, a fake launcher and the main window. What differs
// from one test to another (the clock, the media, the answers to messages,
// the own station) is chosen by the fixture that derives from this one.

#include "app/RegistroModulos.h"
#include "shell/FKz40Rxx.h"
#include "shell/OpcionesMenu.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/dde/LanzadorFalso.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace compuesto {

// Runs `abre` and, once a modal window of class W shows while it runs, `dentro`
// on that window (it is `dentro` that closes it). False when none showed.
template <class W = QWidget>
bool conModal(QObject *contexto, const std::function<void()> &abre,
              const std::type_identity_t<std::function<void(W *)>> &dentro)
{
    bool vista = false;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, contexto, [&] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            espera.stop();
            vista = true;
            dentro(w);
        }
    });
    espera.start();
    abre();
    return vista;
}

// The top-level window of class W on show (the first one found), null when none.
template <class W>
W *ventanaVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<W *>(w); v && v->isVisible())
            return v;
    return nullptr;
}

class ProgramaCompuesto : public ::testing::Test {
protected:
    // `ahora` fixes the clock (none when invalid); `ajusta` sets the
    // components (no media unless it says otherwise) before the openers are
    // registered.
    explicit ProgramaCompuesto(const QDateTime &ahora = {},
                               const std::function<void(app::Componentes &)> &ajusta = {})
        : reloj(ahora, 0), conReloj_(ahora.isValid())
    {
        if (conReloj_)
            ui::instalaReloj(&reloj);
        ui::borraAvisos();
        componentes.puntosDeMontaje = [] { return QStringList{}; };
        if (ajusta)
            ajusta(componentes);
        app::registraModulos(modulos, componentes);
        sesion.rutas = shell::Rutas::porDefecto(datos.ruta());
        sesion.carpetaPrograma = datos.ruta();
    }
    ~ProgramaCompuesto() override
    {
        cierra();
        if (conReloj_)
            ui::instalaReloj(nullptr);
    }

    // Every message answered with its default button.
    static void respondePorDefecto()
    {
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    }
    // Every message shown so far with its title ("título: texto | …"), for a
    // failure to name them.
    static QString avisosConTitulo()
    {
        QStringList t;
        for (const ui::Aviso &a : ui::avisosMostrados())
            t << a.titulo + QStringLiteral(": ") + a.texto;
        return t.join(QStringLiteral(" | "));
    }
    // The own station of the book, as the operator recorded it.
    void estacionPropia(const QString &operador = QStringLiteral("ANA"))
    {
        db::Database b = db::Database::open(sesion.rutas.RutaLibro);
        b.execute(QStringLiteral("DELETE FROM EstacionBase"));
        b.execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Operador, QraLocator, Waz, Itu, Dxcc, Pais) "
                                 "VALUES ('EA4ZZ', ?, 'IN80DK', '14', '37', 'EA', 'SPAIN')"),
                  {operador});
    }
    // The main window as main() makes it: its load locates the book and scans the media.
    void creaMenu() { menu = std::make_unique<shell::FKz40Rxx>(sesion, lanzador, modulos, nullptr); }
    // The window the menu's opener of `modulo` makes, as it makes it.
    QWidget *abreModulo(const QString &modulo, const QString &parametro = {})
    {
        return modulos.abre(modulo, shell::PeticionModulo{sesion, menu.get(), parametro});
    }
    // `modulo` opened in place of the window open before, shown and active.
    QWidget *abreEnLugar(const QString &modulo, const QString &parametro = {})
    {
        delete ventana.data();
        ventana = abreModulo(modulo, parametro);
        if (ventana) {
            ventana->show();
            activa(ventana);
        }
        return ventana;
    }
    // The place of a menu option by its module and parameter.
    static std::pair<shell::GrupoMenu, int> opcion(const QString &modulo, const QString &parametro = {})
    {
        for (int g = 0; g < 3; ++g) {
            const auto &o = shell::opcionesMenu(shell::GrupoMenu(g));
            for (int i = 0; i < int(o.size()); ++i)
                if (o[size_t(i)].modulo == modulo && (parametro.isEmpty() || o[size_t(i)].parametro == parametro))
                    return {shell::GrupoMenu(g), i};
        }
        ADD_FAILURE() << modulo.toStdString();
        return {shell::GrupoMenu::Principal, 0};
    }
    // Runs `dentro` on the modal window W the menu option (module, parameter)
    // opens; `dentro` closes it. False when no such window showed.
    template <class W>
    bool conVentanaDelMenu(const QString &modulo, const QString &parametro, const std::function<void(W *)> &dentro)
    {
        const auto [grupo, indice] = opcion(modulo, parametro);
        return conModal<W>(menu.get(), [&] { menu->procesaMenu(grupo, indice); }, dentro);
    }
    static void activa(QWidget *w)
    {
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
    }
    // The window open and the main window closed, in that order.
    void cierra()
    {
        delete ventana.data();
        menu.reset();
    }

    pruebas::CarpetaDatos datos;
    ui::RelojFijo reloj;
    app::Componentes componentes;
    shell::Modulos modulos;
    shell::Sesion sesion;
    dde::LanzadorFalso lanzador;
    std::unique_ptr<shell::FKz40Rxx> menu;
    QPointer<QWidget> ventana;

private:
    bool conReloj_;
};

// The same, driven from the keyboard: keys go to the box with the focus.
class ProgramaTecleado : public ProgramaCompuesto {
protected:
    using ProgramaCompuesto::ProgramaCompuesto;
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key(k), m);
    }
    static void teclea(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    static void escribe(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClicks(c, t);
    }
};

} // namespace compuesto
