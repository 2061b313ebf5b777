// The contest editor's list dialogs on a real screen, worked with the mouse
// (clicks sent through the X server) and with the keys, and the contest then
// stored: what the grids took is what the list tables hold, and a cell the
// lists do not hold takes no typing.

#include "app/tests/VentanasEnPantalla.h"

#include "contestdefs/FConcursos.h"
#include "contestlists/ListEsp.h"
#include "contestlists/ListProv.h"
#include "contestlists/ReglasListas.h"

#include "platform/ui/CampoTexto.h"

#include <functional>

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace listas_en_pantalla {
namespace {

using contestdefs::FConcursos;
using contestdefs::Opcion;
using contestlists::ListEsp;
using contestlists::ListProv;
using contestlists::RejillaListas;
using pantalla::clicCasilla;
using pantalla::clicReal;
using pantalla::escribeReal;
using pantalla::teclaReal;

class ListasEnPantalla : public pantalla::VentanasEnPantalla {
protected:
    // The contest editor from the menu with a new definition typed (F1),
    // its Multiplicador "SI" left with the keys.
    FConcursos *editorConAlta(const QString &nombre)
    {
        return editorConConcurso<FConcursos>(nombre, {{contestdefs::pUsaMultiplicadores, "SI"}});
    }
    // The definition accepted with F12; the number it was stored under.
    static qint64 guarda(FConcursos *editor)
    {
        const qint64 numero = editor->caja(contestdefs::pNumeroOrden)->text().toLongLong();
        ui::borraAvisos();
        teclaReal(QStringLiteral("F12"));
        EXPECT_TRUE(editor->editor().ModoOperacion.isEmpty()) << "la definición no se ha guardado";
        return numero;
    }
    // One column of a list table for the contest, in the order stored.
    QStringList columna(const QString &tabla, const QString &campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        QStringList l;
        for (const QVariantList &f :
             b.rows(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE NumeroOrden = ? ORDER BY rowid").arg(campo, tabla),
                    {numero}))
            l << f[0].toString();
        return l;
    }
    // A Boolean field of the stored definition.
    bool opcionGuardada(const char *campo, qint64 numero)
    {
        db::Database b = db::Database::open(sesion.rutas.RutaConcursos);
        return b.scalar(QStringLiteral("SELECT \"%1\" FROM Concursos WHERE NumeroOrden = ?").arg(QLatin1String(campo)),
                        {numero})
            .toBool();
    }
    // Each option ticked with a click on its box.
    static void marca(FConcursos *editor, std::initializer_list<Opcion> opciones)
    {
        for (Opcion o : opciones) {
            clicCasilla(editor->opcion(o));
            ASSERT_TRUE(editor->opcion(o)->isChecked()) << contestdefs::nombreControl(o).toStdString();
        }
    }
    // A list dialog opened by a click on the editor's button, worked by
    // `dentro` once it stands still; a check that stops `dentro` early
    // leaves no dialog waiting. False when the dialog never showed.
    template <class Dialogo>
    static bool enDialogo(FConcursos *editor, FConcursos::Boton boton, const std::function<void(Dialogo *)> &dentro)
    {
        return compuesto::conModal<Dialogo>(
            editor, [&] { clicReal(editor->boton(boton)); },
            [&](Dialogo *d) {
                const auto cierra = qScopeGuard([d] {
                    if (d->isVisible())
                        d->reject();
                });
                pruebas::esperaVentanaQuieta(d);
                dentro(d);
            });
    }
    // The first page of a panel shows its list and nothing else.
    static void muestraSuLista(RejillaListas &d, int panel, int columna, const QStringList &lista)
    {
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(d.celda(panel, columna, r)->text(), lista.value(r)) << "panel " << panel << ", fila " << r + 1;
    }
};

// Configuración avanzada: in the countries panel a click on the first cell
// of an empty list starts the row (F12 stores it), a click on the free row
// after the last entry starts the next one (refused with its message while
// it repeats a country, then stored by a click on "Aceptar"), and a click on
// a stored entry or on a row further down takes no typing; in the prefixes
// panel Down and F12 and the mouse store theirs. Accepted and stored with
// the contest, the list tables hold exactly what the grids showed, and
// "Excluir alguno" shows what the stored definition says.
TEST_F(ListasEnPantalla, ConfiguracionAvanzadaGuardaLasFilasTecleadasConElRatonYConLasTeclas)
{
    arranca();
    FConcursos *editor = editorConAlta(QStringLiteral("EXCLUSIONES"));
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(marca(editor, {Opcion::CadaPais, Opcion::ExcluirPais, Opcion::CadaPrefijo, Opcion::ExcluirPrefijo}));
    const bool visto = enDialogo<ListProv>(
        editor, FConcursos::ConfMult,
        [&](ListProv *d) {
            EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()))
                << "el diálogo no cabe en la pantalla: " << d->frameGeometry().width() << "×"
                << d->frameGeometry().height();
            clicReal(d->entrada(ListProv::Paises));
            clicReal(d->celda(ListProv::Paises, 0, 0));
            EXPECT_EQ(d->EstadoFila, QStringLiteral("ALTA")) << "un clic en la primera fila vacía no la empieza";
            escribeReal(QStringLiteral("DL"));
            teclaReal(QStringLiteral("F12"));
            EXPECT_EQ(d->copia().ListaExPaises, QStringList{QStringLiteral("DL")});
            // A stored entry and a row past the free one take nothing.
            for (int fila : {0, 2}) {
                clicReal(d->celda(ListProv::Paises, 0, fila));
                escribeReal(QStringLiteral("XX"));
                EXPECT_TRUE(d->EstadoFila.isEmpty());
            }
            muestraSuLista(*d, ListProv::Paises, 0, {QStringLiteral("DL")});
            // The free row: a repeated country is refused with its message and kept.
            clicReal(d->celda(ListProv::Paises, 0, 1));
            escribeReal(QStringLiteral("DL"));
            ui::borraAvisos();
            clicReal(d->boton(RejillaListas::Anadir));
            ASSERT_EQ(ui::avisosMostrados().size(), 1u);
            EXPECT_EQ(ui::avisosMostrados()[0].texto, QStringLiteral("El País ya está registrado"));
            EXPECT_EQ(d->EstadoFila, QStringLiteral("ALTA"));
            EXPECT_FALSE(d->boton(RejillaListas::Aceptar)->isEnabled()) << "la fila se podría perder al salir";
            EXPECT_EQ(QApplication::focusWidget(), d->celda(ListProv::Paises, 0, 1));
            escribeReal(QStringLiteral("F"));
            clicReal(d->boton(RejillaListas::Anadir));
            EXPECT_EQ(d->copia().ListaExPaises, (QStringList{QStringLiteral("DL"), QStringLiteral("F")}));
            clicReal(d->boton(RejillaListas::Finalizar));

            clicReal(d->entrada(ListProv::Prefijos));
            teclaReal(QStringLiteral("Down"));
            escribeReal(QStringLiteral("EA8"));
            teclaReal(QStringLiteral("F12"));
            clicReal(d->celda(ListProv::Prefijos, 0, 1));
            escribeReal(QStringLiteral("EA9"));
            teclaReal(QStringLiteral("F12"));
            teclaReal(QStringLiteral("F10"));
            muestraSuLista(*d, ListProv::Paises, 0, {QStringLiteral("DL"), QStringLiteral("F")});
            muestraSuLista(*d, ListProv::Prefijos, 0, {QStringLiteral("EA8"), QStringLiteral("EA9")});
            pruebas::capturaSiSePide(QStringLiteral("ListProv-raton-") + sufijoPantalla());
            clicReal(d->boton(RejillaListas::Aceptar));
            EXPECT_FALSE(d->isVisible()) << "\"Aceptar  y Salir\" no cierra el diálogo";
        });
    ASSERT_TRUE(visto);
    pruebas::esperaVentanaQuieta(editor);
    const qint64 numero = guarda(editor);
    EXPECT_EQ(columna(QStringLiteral("ListaPaises"), QStringLiteral("DxccExcluido"), numero),
              (QStringList{QStringLiteral("DL"), QStringLiteral("F")}));
    EXPECT_EQ(columna(QStringLiteral("ListaPrefijos"), QStringLiteral("PrefijoExcluido"), numero),
              (QStringList{QStringLiteral("EA8"), QStringLiteral("EA9")}));
    for (const auto &[o, campo] : {std::pair{Opcion::ExcluirPais, "ExcluirPais"},
                                    std::pair{Opcion::ExcluirPrefijo, "ExcluirPrefijo"}})
        EXPECT_EQ(editor->opcion(o)->isChecked(), opcionGuardada(campo, numero)) << campo;
    EXPECT_TRUE(editor->opcion(Opcion::ExcluirPais)->isChecked());
}

// Estaciones Especiales: a row typed by clicking its cells (the first one
// starts it, as Down would), accepted with a click on "Aceptar", and a row
// typed with Down, Enter and Alt+A; a click on a stored row takes nothing, and
// while a row is typed the list cannot be handed back. Both rows reach
// ListaEspeciales with each value in the column it was typed in.
TEST_F(ListasEnPantalla, EstacionesEspecialesTecleadasConElRatonSeGuardanEnSuColumna)
{
    using namespace contestlists;
    arranca();
    FConcursos *editor = editorConAlta(QStringLiteral("ESPECIALES"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->boton(FConcursos::Especiales)->isEnabled());
    const bool visto = enDialogo<ListEsp>(
        editor, FConcursos::Especiales,
        [&](ListEsp *d) {
            clicReal(d->celda(0, cEstacion, 0));
            EXPECT_EQ(d->EstadoFila, QStringLiteral("ALTA")) << "un clic en la primera fila vacía no la empieza";
            EXPECT_FALSE(d->boton(RejillaListas::Aceptar)->isEnabled()) << "la fila se podría perder al salir";
            escribeReal(QStringLiteral("EA1SPC"));
            clicReal(d->celda(0, cBanda, 0));
            escribeReal(QStringLiteral("14"));
            clicReal(d->celda(0, cPuntos, 0));
            escribeReal(QStringLiteral("20"));
            pruebas::capturaSiSePide(QStringLiteral("ListEsp-raton-") + sufijoPantalla());
            ui::borraAvisos();
            clicReal(d->boton(RejillaListas::Anadir));
            EXPECT_TRUE(ui::avisosMostrados().empty()) << ui::avisosMostrados()[0].texto.toStdString();
            EXPECT_EQ(d->copia().ListaEstEsp, QStringList{QStringLiteral("EA1SPC")});

            teclaReal(QStringLiteral("Down"));
            teclaReal(QStringLiteral("Return"));
            escribeReal(QStringLiteral("EB"));
            for (int i = 0; i < 3; ++i)
                teclaReal(QStringLiteral("Return"));
            escribeReal(QStringLiteral("7"));
            teclaReal(QStringLiteral("Return"));
            escribeReal(QStringLiteral("5"));
            teclaReal(QStringLiteral("alt+a"));
            EXPECT_TRUE(d->EstadoFila.isEmpty());

            clicReal(d->celda(0, cBanda, 0));
            escribeReal(QStringLiteral("21"));
            EXPECT_EQ(d->celda(0, cBanda, 0)->text(), QStringLiteral("14"));
            EXPECT_TRUE(d->EstadoFila.isEmpty());
            clicReal(d->boton(RejillaListas::Finalizar));
            clicReal(d->boton(RejillaListas::Aceptar));
            EXPECT_FALSE(d->isVisible()) << "\"Aceptar  y Salir\" no cierra el diálogo";
        });
    ASSERT_TRUE(visto);
    pruebas::esperaVentanaQuieta(editor);
    const qint64 numero = guarda(editor);
    const std::pair<const char *, QStringList> esperadas[] = {
        {"Estacion", {"EA1SPC", "*"}}, {"Prefijo", {"*", "EB"}},   {"Distrito", {"*", "*"}},
        {"Provincia", {"*", "*"}},    {"Banda", {"14", "7"}},     {"Puntos", {"20", "5"}},
        {"PuntosRef", {"*", "*"}}};
    for (const auto &[campo, valores] : esperadas)
        EXPECT_EQ(columna(QStringLiteral("ListaEspeciales"), QLatin1String(campo), numero), valores) << campo;
}

// Tab in the list grids reaches only the cells the dialog names in the row
// being typed: in "Configuración avanzada" a panel's code, then its mark (a
// panel without marks keeps the code); in "Estaciones Especiales" the
// province code, then the station, round. From another cell of the row Tab
// goes to the first of them and Shift+Tab to the last; with no row being
// typed, and from the buttons, Tab moves nothing.
TEST_F(ListasEnPantalla, ElTabuladorSoloLlegaALasCeldasNombradasDeLaFila)
{
    using namespace contestlists;
    arranca();
    FConcursos *editor = editorConAlta(QStringLiteral("TABULADOR"));
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(marca(editor, {Opcion::CadaProv, Opcion::CadaPais}));
    const auto foco = [] { return QApplication::focusWidget(); };
    // Each key in turn, and the cell (or control) it must leave the focus on.
    const auto recorre = [&](const std::vector<std::pair<const char *, QWidget *>> &pasos) {
        for (const auto &[tecla, destino] : pasos) {
            teclaReal(QLatin1String(tecla));
            EXPECT_EQ(foco(), destino) << tecla << " lleva el foco a "
                                       << (foco() ? foco()->objectName().toStdString() : std::string("nada"));
        }
    };
    const bool vistoProv = enDialogo<ListProv>(
        editor, FConcursos::ConfMult,
        [&](ListProv *d) {
            QPushButton *cancelar = d->boton(RejillaListas::Cancelar);
            recorre({{"Tab", cancelar}, {"shift+Tab", cancelar}});
            clicReal(d->entrada(ListProv::Provincias));
            QWidget *serie = d->serie(ListProv::Provincias, 0);
            recorre({{"Tab", serie}});
            QWidget *codigo = d->celda(ListProv::Provincias, 0, 0), *marca = d->celda(ListProv::Provincias, 1, 0);
            teclaReal(QStringLiteral("Down"));
            ASSERT_EQ(d->EstadoFila, QStringLiteral("ALTA"));
            recorre({{"Tab", marca}, {"Tab", codigo}, {"shift+Tab", marca}, {"shift+Tab", codigo}});
            teclaReal(QStringLiteral("Up"));
            recorre({{"Tab", serie}});
            teclaReal(QStringLiteral("F10"));
            clicReal(d->entrada(ListProv::Paises));
            teclaReal(QStringLiteral("Down"));
            ASSERT_EQ(d->EstadoFila, QStringLiteral("ALTA"));
            QWidget *pais = d->celda(ListProv::Paises, 0, 0);
            recorre({{"Tab", pais}, {"shift+Tab", pais}});
            teclaReal(QStringLiteral("Up"));
            teclaReal(QStringLiteral("F10"));
            pruebas::capturaSiSePide(QStringLiteral("ListProv-tabulador-") + sufijoPantalla());
            clicReal(cancelar);
        });
    ASSERT_TRUE(vistoProv);
    pruebas::esperaVentanaQuieta(editor);
    const bool vistoEsp = enDialogo<ListEsp>(
        editor, FConcursos::Especiales,
        [&](ListEsp *d) {
            clicReal(d->entrada(0));
            teclaReal(QStringLiteral("Down"));
            ASSERT_EQ(d->EstadoFila, QStringLiteral("ALTA"));
            QWidget *estacion = d->celda(0, cEstacion, 0), *provincia = d->celda(0, cProvincia, 0);
            ASSERT_EQ(foco(), estacion);
            recorre({{"Tab", provincia}, {"Tab", estacion}, {"shift+Tab", provincia}, {"shift+Tab", estacion},
                     {"Return", d->celda(0, cPrefijo, 0)}, {"Tab", provincia},
                     {"Return", d->celda(0, cBanda, 0)}, {"shift+Tab", estacion}});
            pruebas::capturaSiSePide(QStringLiteral("ListEsp-tabulador-") + sufijoPantalla());
            teclaReal(QStringLiteral("Up"));
            recorre({{"Tab", d->serie(0, 0)}});
            teclaReal(QStringLiteral("F10"));
            clicReal(d->boton(RejillaListas::Cancelar));
        });
    ASSERT_TRUE(vistoEsp);
}

} // namespace
} // namespace listas_en_pantalla
