// The two list dialogs offscreen: the paged grid's keys and buttons with 0,
// 15 and 16 entries, read-only mode, the special-station leave rules and
// checks, the multiplier panels and their seeding, and what reaches the
// editor's lists.

#include "contestlists/ListEsp.h"
#include "contestlists/ListProv.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace contestlists;
using B = RejillaListas::Boton;

namespace {

void tecla(QDialog &d, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *w = d.focusWidget() ? d.focusWidget() : &d;
    QTest::keyClick(w, Qt::Key(k), m);
}

void escribe(QDialog &d, const QString &texto)
{
    auto *c = qobject_cast<QLineEdit *>(d.focusWidget());
    ASSERT_TRUE(c);
    c->selectAll();
    QTest::keyClicks(c, texto);
}

ListasConcurso especiales(int n)
{
    ListasConcurso l;
    for (int i = 1; i <= n; ++i) {
        l.ListaEstEsp << QStringLiteral("EA%1A").arg(i);
        l.ListaPreEsp << "*";
        l.ListaDistEsp << "*";
        l.ListaProvEsp << "*";
        l.ListaBandaEsp << "*";
        l.ListaPuntosEsp << QString::number(i % 9 + 1);
        l.ListaPuntosRefEsp << "*";
    }
    return l;
}

const std::vector<BandaConcurso> kBandas{{"40", true}, {"80", false}, {"20", true}};

class Dialogos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
        ui::borraAvisos();
        ui::borraPitidos();
    }
    pruebas::CarpetaDatos datos;
    db::Database base = db::Database::open(datos.fichero(QStringLiteral("Concurso.Mdb")));
};

QString serieTexto(RejillaListas &d, int panel, int fila) { return d.serie(panel, fila)->text(); }

// The cursor row's serial cell is painted yellow.
bool cursorPintado(RejillaListas &d)
{
    const int fila = d.FilaMarcada > 0 ? d.FilaMarcada - 1 : 0;
    return d.serie(d.ListaActiva, fila)->palette().color(QPalette::Base) == QColor(255, 255, 0);
}

} // namespace

TEST_F(Dialogos, QuinceEntradasFinBajaYSubeAbandona)
{
    ListasConcurso ed = especiales(15);
    ListEsp d(ed, false, &base, kBandas);
    d.show();
    EXPECT_EQ(d.focusWidget(), d.boton(B::Cancelar));
    EXPECT_EQ(d.windowTitle(), "Estaciones Especiales");
    EXPECT_EQ(d.entrada(0)->text(), "Insertar Especiales");
    EXPECT_EQ(d.boton(B::Finalizar)->text(), "Finalizar Insertar");
    EXPECT_TRUE(d.boton(B::Aceptar)->isEnabled());
    d.entrada(0)->click();
    EXPECT_EQ(d.focusWidget(), d.serie(0, 0));
    EXPECT_TRUE(cursorPintado(d));
    EXPECT_TRUE(d.boton(B::Modificar)->isEnabled());
    EXPECT_FALSE(d.boton(B::Cancelar)->isEnabled());
    tecla(d, Qt::Key_End);
    EXPECT_EQ(d.FilaMarcada, 15);
    EXPECT_EQ(d.ElementoMarcado, 15);
    tecla(d, Qt::Key_Down);
    EXPECT_EQ(d.EstadoFila, "ALTA");
    EXPECT_EQ(d.FilaMarcada, 1);
    EXPECT_EQ(serieTexto(d, 0, 0), "16");
    EXPECT_EQ(d.celda(0, cEstacion, 0)->text(), "*");
    EXPECT_TRUE(d.celda(0, cPuntos, 0)->text().isEmpty());
    EXPECT_TRUE(serieTexto(d, 0, 1).isEmpty());
    EXPECT_EQ(d.focusWidget(), d.celda(0, cEstacion, 0));
    // In "ALTA" only Up acts; Esc does nothing and F-keys with a modifier neither.
    ui::borraPitidos();
    tecla(d, Qt::Key_PageUp);
    tecla(d, Qt::Key_Escape);
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_EQ(d.EstadoFila, "ALTA");
    EXPECT_TRUE(d.isVisible());
    tecla(d, Qt::Key_Up);
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    EXPECT_EQ(d.FilaMarcada, 15);
    EXPECT_EQ(d.ElementoMarcado, 15);
    EXPECT_EQ(serieTexto(d, 0, 0), "1");
    EXPECT_EQ(serieTexto(d, 0, 14), "15");
    EXPECT_EQ(d.focusWidget(), d.serie(0, 14));
    EXPECT_TRUE(d.boton(B::Borra)->isEnabled());
    // Up on row 1 of the first page beeps.
    tecla(d, Qt::Key_Home);
    ui::borraPitidos();
    tecla(d, Qt::Key_Up);
    EXPECT_EQ(ui::pitidos(), 1);
}

TEST_F(Dialogos, DieciseisEntradasPaginan)
{
    ListasConcurso ed = especiales(16);
    ListEsp d(ed, false, &base, kBandas);
    d.show();
    // The grid keys work before the entry button: the cursor stands on row 1.
    tecla(d, Qt::Key_PageDown);
    EXPECT_EQ(serieTexto(d, 0, 0), "16");
    EXPECT_EQ(d.celda(0, cEstacion, 0)->text(), "EA16A");
    for (int r = 1; r < 15; ++r)
        EXPECT_TRUE(serieTexto(d, 0, r).isEmpty() && d.celda(0, cEstacion, r)->text().isEmpty()) << r;
    EXPECT_EQ(d.ElementoMarcado, 16);
    ui::borraPitidos();
    tecla(d, Qt::Key_PageDown);                 // on the last entry: only a beep
    EXPECT_EQ(ui::pitidos(), 1);
    tecla(d, Qt::Key_PageUp);
    EXPECT_EQ(d.ElementoMarcado, 15);
    EXPECT_EQ(d.FilaMarcada, 15);
    EXPECT_EQ(serieTexto(d, 0, 0), "1");
    tecla(d, Qt::Key_Up);
    tecla(d, Qt::Key_Up);
    ui::borraPitidos();
    tecla(d, Qt::Key_PageDown);                 // cursor above the last entry of page 1: next page
    EXPECT_EQ(ui::pitidos(), 0);
    EXPECT_EQ(d.ElementoMarcado, 16);
    tecla(d, Qt::Key_Up);                       // row 1 of page 2: page 1, cursor on row 15
    EXPECT_EQ(d.FilaMarcada, 15);
    EXPECT_EQ(d.ElementoMarcado, 15);
    tecla(d, Qt::Key_PageUp);                   // first page: beep, cursor on entry 1
    EXPECT_EQ(ui::pitidos(), 1);
    EXPECT_EQ(d.ElementoMarcado, 1);
    EXPECT_EQ(d.FilaMarcada, 1);
    // Typing, rubbing out or confirming in the serial cell is refused, each with its beep.
    QTest::keyClicks(d.serie(0, 0), "7");
    EXPECT_EQ(ui::pitidos(), 2);
    EXPECT_EQ(serieTexto(d, 0, 0), "1");
    d.serie(0, 0)->setCursorPosition(1);
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter}) {
        d.serie(0, 0)->setCursorPosition(k == Qt::Key_Delete ? 0 : 1);
        QTest::keyClick(d.serie(0, 0), k);
    }
    EXPECT_EQ(ui::pitidos(), 6);
    EXPECT_EQ(serieTexto(d, 0, 0), "1");
}

TEST_F(Dialogos, ListaVaciaAltaYAbandono)
{
    ListasConcurso ed;
    ListEsp d(ed, false, &base, kBandas);
    d.show();
    d.entrada(0)->click();
    EXPECT_EQ(d.FilaMarcada, 0);
    EXPECT_FALSE(d.boton(B::Modificar)->isEnabled());
    ui::borraPitidos();
    for (int k : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up})
        tecla(d, k);
    EXPECT_EQ(ui::pitidos(), 5);
    EXPECT_EQ(d.focusWidget(), d.serie(0, 0));
    tecla(d, Qt::Key_Down);
    EXPECT_EQ(d.EstadoFila, "ALTA");
    EXPECT_EQ(serieTexto(d, 0, 0), "1");
    tecla(d, Qt::Key_Up);
    EXPECT_EQ(d.FilaMarcada, 0);
    EXPECT_TRUE(d.celda(0, cEstacion, 0)->text().isEmpty());
    EXPECT_TRUE(d.boton(B::Finalizar)->isEnabled());
}

TEST_F(Dialogos, SoloConsulta)
{
    ListasConcurso vacia;
    {
        ListEsp d(vacia, true, &base, kBandas);
        d.show();
        EXPECT_EQ(d.entrada(0)->text(), "Explorar Lista");
        EXPECT_EQ(d.boton(B::Finalizar)->text(), "Finalizar Explorar");
        EXPECT_FALSE(d.boton(B::Aceptar)->isEnabled());
        d.boton(B::Finalizar)->setFocus();
        d.entrada(0)->click();                  // nothing to explore: focus to Cancelar only
        EXPECT_EQ(d.focusWidget(), d.boton(B::Cancelar));
        EXPECT_TRUE(d.entrada(0)->isEnabled());
    }
    ListasConcurso ed = especiales(3);
    ListEsp d(ed, true, &base, kBandas);
    d.show();
    d.entrada(0)->click();
    EXPECT_FALSE(d.boton(B::Modificar)->isEnabled());
    EXPECT_FALSE(d.boton(B::Borra)->isEnabled());
    tecla(d, Qt::Key_End);
    tecla(d, Qt::Key_Down);
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    EXPECT_EQ(d.ElementoMarcado, 3);
    tecla(d, Qt::Key_F3);
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    tecla(d, Qt::Key_F10);
    EXPECT_FALSE(d.boton(B::Aceptar)->isEnabled());
    EXPECT_TRUE(d.informacion()->text().startsWith(QStringLiteral(".- Para acceder a la lista pulse el botón de "
                                                                  "'Insertar o de Explorar' \n.- Solo podrá")));
    EXPECT_EQ(d.informacion()->text().count(QLatin1Char('\n')), 2);
}

TEST_F(Dialogos, FinalizarYAceptarFrenteACancelar)
{
    for (bool acepta : {true, false}) {
        ListasConcurso ed = especiales(2);
        const ListasConcurso antes = ed;
        ListEsp d(ed, false, &base, kBandas);
        d.show();
        d.entrada(0)->click();
        tecla(d, Qt::Key_End);
        tecla(d, Qt::Key_Down);
        escribe(d, "ed4xyz");
        tecla(d, Qt::Key_Return);                // Estacion -> Prefijo
        for (int i = 0; i < 4; ++i)
            tecla(d, Qt::Key_Return);            // ... -> Puntos
        escribe(d, "5");
        tecla(d, Qt::Key_F12, Qt::ShiftModifier);   // a modifier: not an accept
        EXPECT_EQ(d.EstadoFila, "ALTA");
        tecla(d, Qt::Key_F12);
        EXPECT_TRUE(d.EstadoFila.isEmpty());
        EXPECT_EQ(d.NumeroElementos, 3);
        EXPECT_EQ(d.ElementosGrabados[0], 2);    // changes only at Finalizar
        EXPECT_EQ(d.copia().ListaEstEsp.last(), "ED4XYZ");
        EXPECT_FALSE(d.boton(B::Aceptar)->isEnabled());
        tecla(d, Qt::Key_F10);
        EXPECT_EQ(d.ElementosGrabados[0], 3);
        EXPECT_EQ(ed, antes);                    // nothing reaches the editor before accepting
        (acepta ? d.boton(B::Aceptar) : d.boton(B::Cancelar))->click();
        EXPECT_FALSE(d.isVisible());
        if (acepta) {
            EXPECT_EQ(ed.ListaEstEsp, (QStringList{"EA1A", "EA2A", "ED4XYZ"}));
            EXPECT_EQ(ed.ListaPuntosEsp.last(), "5");
            EXPECT_EQ(ed.ListaPuntosRefEsp.last(), "*");
        } else {
            EXPECT_EQ(ed, antes);
        }
    }
}

// Rows typed into a new entry, each cell left with Enter, then F12.
TEST_F(Dialogos, FilasEspecialesCeldasMensajeYFoco)
{
    struct Caso {
        std::vector<const char *> tecleo;     // one text per column, nullptr leaves the cell as it is
        std::vector<const char *> celdas;     // the seven cells afterwards
        const char *mensaje;                  // nullptr: stored
        const char *titulo;
        int foco;                             // column with the focus after a refusal
    };
    const Caso casos[] = {
        {{}, {"*", "*", "*", "*", "*", "", "*"}, "La configuración no es correcta ", "VERIFICAR ESTACIONES ESPECIALES", cEstacion},
        {{nullptr, nullptr, nullptr, nullptr, "40"}, {"*", "*", "*", "*", "40", "", "*"}, "Faltan los puntos", "VERIFICAR ESTACIONES ESPECIALES", cPuntos},
        {{"ea4ure", "ea", "ea4", "m", nullptr, "3"}, {"*", "EA", "*", "M", "*", "3", "*"}, nullptr, nullptr, -1},
        {{nullptr, nullptr, "ea4", "m", nullptr, "3"}, {"*", "*", "*", "M", "*", "3", "*"}, nullptr, nullptr, -1},
        {{nullptr, nullptr, nullptr, "m", nullptr, "3", "5"}, {"*", "*", "*", "*", "*", "", "5"}, nullptr, nullptr, -1},
        {{nullptr, nullptr, nullptr, nullptr, "80", "3"}, {"*", "*", "*", "*", "80", "3", "*"}, "Banda no permitida o no existente", "ERROR EN BANDA", cBanda},
        {{"ed1", nullptr, nullptr, nullptr, nullptr, "0"}, {"ED1", "*", "*", "*", "*", "0", "*"}, "El valor de los puntos debe ser númerico y mayor de 0", "VERIFICAR ESTACIONES ESPECIALES", cPuntos},
        {{nullptr, "ea", nullptr, nullptr, nullptr, nullptr, "x"}, {"*", "EA", "*", "*", "*", "", "X"}, "El valor de los puntos por referencia debe ser númerico y mayor de 0", "VERIFICAR ESTACIONES ESPECIALES", cPuntosRef},
    };
    for (const Caso &c : casos) {
        ui::borraAvisos();
        ListasConcurso ed;
        ListEsp d(ed, false, &base, kBandas);
        d.show();
        d.entrada(0)->click();
        tecla(d, Qt::Key_Down);
        for (int k = 0; k < kColumnasEspecial; ++k) {
            if (k < int(c.tecleo.size()) && c.tecleo[size_t(k)])
                escribe(d, QString::fromUtf8(c.tecleo[size_t(k)]));
            tecla(d, Qt::Key_Return);
        }
        tecla(d, Qt::Key_F12);
        const QString etiqueta = QString::fromUtf8(c.celdas[0]) + "/" + QString::fromUtf8(c.celdas[5]);
        for (int k = 0; k < kColumnasEspecial; ++k)
            EXPECT_EQ(d.celda(0, k, 0)->text(), QString::fromUtf8(c.celdas[size_t(k)]))
                << etiqueta.toStdString() << " columna " << k;
        if (!c.mensaje) {
            EXPECT_TRUE(ui::avisosMostrados().empty()) << etiqueta.toStdString();
            EXPECT_EQ(d.NumeroElementos, 1);
            EXPECT_EQ(d.focusWidget(), d.serie(0, 0));
            continue;
        }
        ASSERT_EQ(ui::avisosMostrados().size(), 1u) << etiqueta.toStdString();
        EXPECT_EQ(ui::avisosMostrados()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ui::avisosMostrados()[0].titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(ui::avisosMostrados()[0].icono, ui::Icono::Error);
        EXPECT_EQ(d.EstadoFila, "ALTA");
        EXPECT_EQ(d.focusWidget(), d.celda(0, c.foco, 0)) << c.mensaje;
    }
}

TEST_F(Dialogos, ModificarAnularYBorrarMantienenLasColumnas)
{
    ListasConcurso ed = especiales(5);
    ListEsp d(ed, false, &base, kBandas);
    d.show();
    d.entrada(0)->click();
    tecla(d, Qt::Key_Down);
    tecla(d, Qt::Key_Down);                     // entry 3
    tecla(d, Qt::Key_F3);
    EXPECT_EQ(d.EstadoFila, "MODIFICAR");
    EXPECT_TRUE(d.boton(B::Anular)->isEnabled());
    escribe(d, "zz9");
    tecla(d, Qt::Key_Down);                     // keys go to the cell, not to the grid
    EXPECT_EQ(d.ElementoMarcado, 3);
    tecla(d, Qt::Key_Escape);
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    EXPECT_EQ(d.celda(0, cEstacion, 2)->text(), "EA3A");
    ui::borraAvisos();
    tecla(d, Qt::Key_F4);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    const ui::Aviso &a = ui::avisosMostrados()[0];
    EXPECT_EQ(a.texto, "¿ De Verdad quiere ELIMINAR este dato ?");
    EXPECT_TRUE(a.titulo.isEmpty());
    EXPECT_EQ(a.defecto, ui::Respuesta::Si);
    EXPECT_EQ(a.botones, ui::Botones::SiNo);
    EXPECT_EQ(d.copia().ListaEstEsp, (QStringList{"EA1A", "EA2A", "EA4A", "EA5A"}));
    EXPECT_EQ(d.copia().ListaPuntosEsp, (QStringList{"2", "3", "5", "6"}));
    EXPECT_EQ(d.ElementoMarcado, 4);            // cursor on the last entry
    // Deleting the only entry left empties the grid.
    ListasConcurso uno = especiales(1);
    ListEsp e(uno, false, &base, kBandas);
    e.show();
    e.entrada(0)->click();
    tecla(e, Qt::Key_F4);
    EXPECT_EQ(e.FilaMarcada, 0);
    EXPECT_FALSE(e.boton(B::Modificar)->isEnabled());
    EXPECT_EQ(e.focusWidget(), e.serie(0, 0));
    tecla(e, Qt::Key_Down);
    EXPECT_EQ(serieTexto(e, 0, 0), "1");
}

// ---- ListProv

namespace {
PanelesPermitidos todos()
{
    PanelesPermitidos p;
    p.panel = {true, true, true, true, true};
    p.subfijo = true;
    return p;
}
} // namespace

TEST_F(Dialogos, SembrarProvinciasYDistritos)
{
    ListasConcurso ed;
    ed.ListaProv = {"XX", "M", "YY"};
    ed.ListaExProv = {"", "SI", ""};
    std::array<bool, 5> formato{};
    ListProv d(ed, formato, todos(), false, &base);
    d.show();
    EXPECT_FALSE(d.insertarProv()->isEnabled());
    d.entrada(ListProv::Provincias)->click();
    ASSERT_TRUE(d.insertarProv()->isEnabled());
    EXPECT_FALSE(d.insertarDist()->isEnabled());
    d.insertarProv()->click();
    EXPECT_EQ(d.copia().ListaProv, SemillaProvincias());
    EXPECT_EQ(d.copia().ListaExProv, QStringList(52, QString()));
    EXPECT_EQ(d.NumeroElementos, 52);
    EXPECT_EQ(d.celda(0, 0, 0)->text(), "AV");
    EXPECT_EQ(d.celda(0, 0, 14)->text(), "VA");
    EXPECT_EQ(d.FilaMarcada, 1);
    EXPECT_TRUE(cursorPintado(d));
    EXPECT_EQ(d.focusWidget(), d.serie(0, 0));
    // Seeding waits while a row is typed.
    tecla(d, Qt::Key_End);
    tecla(d, Qt::Key_Down);
    EXPECT_EQ(d.EstadoFila, "ALTA");
    EXPECT_FALSE(d.insertarProv()->isEnabled());
    // "M" is listed already.
    escribe(d, "m");
    tecla(d, Qt::Key_F12);
    ASSERT_FALSE(ui::avisosMostrados().empty());
    EXPECT_EQ(ui::avisosMostrados().back().texto, "El Código de Provincia ya está registrado");
    EXPECT_EQ(ui::avisosMostrados().back().titulo, "VERIFICAR PROVINCIA");
    EXPECT_EQ(d.focusWidget(), d.celda(0, 0, d.FilaMarcada - 1));
    tecla(d, Qt::Key_Up);
    tecla(d, Qt::Key_F10);
    EXPECT_EQ(d.ElementosGrabados[0], 52);

    d.entrada(ListProv::Distritos)->click();
    d.insertarDist()->click();
    d.insertarDist()->click();
    EXPECT_EQ(d.copia().ListaDistritos.size(), 9);
    EXPECT_EQ(d.NumeroElementos, 9);
    EXPECT_EQ(d.celda(1, 0, 8)->text(), "EA9");
}

TEST_F(Dialogos, ComprobacionesDeFilasDeListProv)
{
    ListasConcurso ed;
    ed.ListaProv = SemillaProvincias();
    ed.ListaExProv = QStringList(52, QString());
    ed.ListaExZonasCq = {"5"};
    std::array<bool, 5> formato{};
    ListProv d(ed, formato, todos(), false, &base);
    d.show();
    d.entrada(ListProv::Provincias)->click();
    for (int i = 1; i < 12; ++i)
        tecla(d, Qt::Key_Down);                 // entry 12, "SA"
    ASSERT_EQ(d.celda(0, 0, 11)->text(), "SA");
    ui::borraAvisos();
    tecla(d, Qt::Key_F3);
    tecla(d, Qt::Key_F12);                      // own code kept: accepted
    EXPECT_TRUE(ui::avisosMostrados().empty());
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    tecla(d, Qt::Key_F3);
    escribe(d, "av");
    tecla(d, Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, "El Código de Provincia ya está registrado");
    EXPECT_EQ(d.EstadoFila, "MODIFICAR");
    escribe(d, "SA");
    tecla(d, Qt::Key_Return);                   // to the mark
    escribe(d, "no");
    ui::borraAvisos();
    tecla(d, Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, "Solo se admite SI o nada");
    EXPECT_EQ(ui::avisosMostrados()[0].titulo, "VERIFICAR ESCLUIR");
    EXPECT_EQ(d.focusWidget(), d.celda(0, 1, 11));
    escribe(d, "si");
    tecla(d, Qt::Key_F12);
    EXPECT_EQ(d.copia().ListaExProv.at(11), "SI");
    tecla(d, Qt::Key_F10);

    // Zones: "05" is not "5"; an empty code keeps the focus on the accept button.
    d.entrada(ListProv::ZonasCq)->click();
    tecla(d, Qt::Key_Down);
    ui::borraAvisos();
    tecla(d, Qt::Key_F12);
    ASSERT_EQ(ui::avisosMostrados().size(), 1u);
    EXPECT_EQ(ui::avisosMostrados()[0].texto, "Falta la Zona Cq");
    EXPECT_EQ(d.focusWidget(), d.boton(B::Anadir));
    d.celda(4, 0, 1)->setFocus();
    escribe(d, "05");
    tecla(d, Qt::Key_F12);
    EXPECT_EQ(d.copia().ListaExZonasCq, (QStringList{"5", "05"}));
}

TEST_F(Dialogos, PanelesSegunOpcionesYDevolucion)
{
    ListasConcurso ed;
    ed.ListaProv = {"M"};
    ed.ListaExProv = {"SI"};
    ed.ListaDistritos = {"EA4"};
    ed.ListaExDistritos = {""};
    ed.ListaExPaises = {"CT"};
    std::array<bool, 5> formato{true, true, false, true, false};
    PanelesPermitidos solo;
    solo.panel = {true, false, false, false, false};
    ListProv d(ed, formato, solo, false, &base);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Configuración avanzada");
    EXPECT_TRUE(d.entrada(ListProv::Provincias)->isEnabled());
    for (int p : {1, 2, 3, 4})
        EXPECT_FALSE(d.entrada(p)->isEnabled()) << p;
    EXPECT_FALSE(d.confSubfijos()->isEnabled());
    EXPECT_FALSE(d.formatoSubfijo()->isEnabled());
    // No panel open: the grid keys do nothing.
    tecla(d, Qt::Key_Down);
    tecla(d, Qt::Key_End);
    EXPECT_TRUE(d.EstadoFila.isEmpty());
    EXPECT_FALSE(d.panelAbierto());
    d.entrada(ListProv::Provincias)->click();
    EXPECT_FALSE(d.entrada(ListProv::ZonasCq)->isEnabled());
    tecla(d, Qt::Key_F10);
    d.boton(B::Aceptar)->click();
    EXPECT_EQ(ed.ListaProv, QStringList{"M"});
    EXPECT_EQ(ed.ListaExProv, QStringList{"SI"});
    EXPECT_TRUE(ed.ListaDistritos.isEmpty() && ed.ListaExDistritos.isEmpty() && ed.ListaExPaises.isEmpty());
    EXPECT_EQ(formato, (std::array<bool, 5>{}));
}

TEST_F(Dialogos, FormatoSubfijoYSoloConsulta)
{
    ListasConcurso ed;
    std::array<bool, 5> formato{false, false, false, true, false};
    ListProv d(ed, formato, todos(), false, &base);
    d.show();
    EXPECT_TRUE(d.casilla(ListProv::TerceraLetra)->isChecked());
    d.casilla(ListProv::UltimaLetra)->click();
    EXPECT_FALSE(d.casilla(ListProv::TerceraLetra)->isChecked());
    d.casilla(ListProv::TerceraLetra)->click();
    EXPECT_FALSE(d.casilla(ListProv::UltimaLetra)->isChecked());
    d.casilla(ListProv::PrimerNumero)->click();
    d.casilla(ListProv::TerceraLetra)->click();   // clearing changes nothing else
    d.boton(B::Aceptar)->click();
    EXPECT_EQ(formato, (std::array<bool, 5>{true, false, false, false, false}));

    ListProv c(ed, formato, todos(), true, &base);
    c.show();
    EXPECT_EQ(c.entrada(ListProv::Provincias)->text(), "Ver Provincias");
    EXPECT_EQ(c.entrada(ListProv::ZonasCq)->text(), "Configurar Zona Cq");
    EXPECT_EQ(c.boton(B::Finalizar)->text(), "F10   &Finalizar Ver");
    EXPECT_FALSE(c.boton(B::Aceptar)->isEnabled());
    EXPECT_FALSE(c.formatoSubfijo()->isEnabled());
    c.entrada(ListProv::Provincias)->click();      // empty: focus to Cancelar only
    EXPECT_EQ(c.focusWidget(), c.boton(B::Cancelar));
    EXPECT_FALSE(c.panelAbierto());
}
