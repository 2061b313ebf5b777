/*
 * Builds the fixed-size window for special stations and supplies the rules that are particular to
 * it, while paging, buttons and row states come from the RejillaListas base. Data goes from the
 * editor's seven parallel lists into a private copy (copiaEntrada), through the grid cells, and
 * back to the editor in copiaSalida. The grid holds pointers to the lists of that copy, so they
 * are refilled in place. One column order is shared by the headings, the lists, the new-row values
 * and FilaEspecial, and a change to one of them must be made in the others.
 */
#include "contestlists/ListEsp.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace contestlists {

namespace {
// Design units of the window (twips) to pixels.
int tw(int v) { return (v + 7) / 15; }
// Each measure is rounded to the nearest pixel by itself, at 15 twips to the pixel: a height of
// 330 gives (330 + 7) / 15 = 22, and a width of 1524 gives 102.
void coloca(QWidget *w, int x, int y, int ancho, int alto) { w->setGeometry(tw(x), tw(y), tw(ancho), tw(alto)); }
} // namespace

// Keeps a reference to the editor's lists, so the editor must outlive the dialog. The private copy
// is still empty here and gets its contents in copiaEntrada. Read-only mode changes the captions
// in this body and is passed on to the base.
ListEsp::ListEsp(ListasConcurso &editor, bool soloConsulta, db::Database *concursos,
                 std::vector<BandaConcurso> bandas, QWidget *parent)
    : RejillaListas(soloConsulta, parent), editor_(editor), bandas_(std::move(bandas))
{
    setObjectName(QStringLiteral("ListEsp"));
    setWindowTitle(QStringLiteral("Estaciones Especiales"));
    // Children are placed at absolute coordinates, so the window cannot be resized. It measures
    // 804 by 590 pixels.
    setFixedSize(tw(12060), tw(8850));
    creaComunes(soloConsulta ? QStringLiteral("Finalizar Explorar") : QStringLiteral("Finalizar Insertar"),
                QStringLiteral("&Modifica"), QStringLiteral("&Borrar"), QStringLiteral("&Aceptar"),
                QStringLiteral("&Cancelar"));
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    coloca(panel, 30, 60, 11985, 1665);
    // The common buttons are made by creaComunes and moved into this frame before being placed,
    // because a child's geometry is relative to its parent.
    boton(Aceptar)->setParent(panel);
    boton(Cancelar)->setParent(panel);
    informacion()->setParent(panel);
    coloca(boton(Aceptar), 45, 60, 2040, 615);
    coloca(boton(Cancelar), 45, 930, 2040, 615);
    coloca(informacion(), 2130, 60, 9795, 1515);

    auto *opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opciones->setObjectName(QStringLiteral("Opciones"));
    coloca(opciones, 30, 1740, 11985, 1065);
    confProv_ = new QPushButton(soloConsulta ? QStringLiteral("Explorar Lista") : QStringLiteral("Insertar Especiales"),
                                opciones);
    confProv_->setObjectName(QStringLiteral("ConfProv"));
    coloca(confProv_, 45, 150, 2130, 825);
    // These buttons share top and height, so the table holds just left edge and width. Modificar
    // ends at 7830 + 990 = 8820, exactly where Borra begins.
    const struct { Boton b; int x, ancho; } sitios[] = {
        {Finalizar, 2190, 1815}, {Modificar, 7830, 990}, {Borra, 8820, 1065}, {Anadir, 9900, 1020}, {Anular, 10920, 1005}};
    for (const auto &s : sitios) {
        boton(s.b)->setParent(opciones);
        coloca(boton(s.b), s.x, 150, s.ancho, 825);
    }

    auto *v = new QGroupBox(QStringLiteral("Estaciones especiales"), this);
    v->setObjectName(QStringLiteral("V"));
    coloca(v, 30, 2850, 11985, 5925);
    // A null campo means that no database column is consulted for the width of that entry.
    struct Columna { const char *rotulo; int izquierda, ancho; const char *campo; };
    static const Columna columnas[] = {
        {"Núm.", 120, 675, nullptr},
        {"Estacion", 810, 1125, "Estacion"},
        {"Por este Prefijo (EA,EB,EC, etc.)", 1950, 1524, "Prefijo"},
        {"Por este Distrito (EA1,EA2,EA3,etc.)", 3480, 1845, "Distrito"},
        {"Por este Código, Matrícula, etc.", 5340, 2295, "Provincia"},
        {"Banda", 7650, 825, "Banda"},
        {"Puntos", 8490, 795, nullptr},
        {"Puntos por cualquiera  letra, Referencia, etc. ", 9300, 2625, nullptr},
    };
    QFont negrita(QStringLiteral("Arial"), 9);
    negrita.setBold(true);
    std::vector<int> longitudes;
    for (int k = 0; k < 8; ++k) {
        auto *l = new QLabel(QString::fromUtf8(columnas[k].rotulo), v);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(negrita);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        coloca(l, columnas[k].izquierda, 360, columnas[k].ancho, 495);
        // The row number column is no list column, so it adds no length. From here on heading k
        // belongs to cell column k - 1, and longitudes ends up with seven entries.
        if (k == 0)
            continue;
        // Stays at 2 for the two points columns, which name no field, and for the rest when there
        // is no database.
        int longitud = 2;
        if (columnas[k].campo && concursos)
            VerLongitudTipoCampo(*concursos, QStringLiteral("ListaEspeciales"),
                                 QString::fromLatin1(columnas[k].campo), longitud);
        longitudes.push_back(longitud);
    }
    // The order of these lists is the cell column order used by fila, ponFila and valoresNuevos.
    // Their addresses remain valid because listas_ is a member of this dialog.
    Panel &p = nuevoPanel(v, confProv_, kFilas, kColumnasEspecial,
                          {&listas_.ListaEstEsp, &listas_.ListaPreEsp, &listas_.ListaDistEsp,
                           &listas_.ListaProvEsp, &listas_.ListaBandaEsp, &listas_.ListaPuntosEsp,
                           &listas_.ListaPuntosRefEsp},
                          longitudes);
    // A released row offers Tab its province code and its station only.
    p.tabuladores = {cProvincia, cEstacion};
    // Rows start at 840 although the headings end at 360 + 495 = 855, so the borders overlap by
    // one pixel. The fifteenth row ends at 840 + 330 * 15 = 5790, inside the group's height of
    // 5925.
    for (int r = 0; r < kFilas; ++r) {
        coloca(p.serie[size_t(r)], columnas[0].izquierda, 840 + 330 * r, columnas[0].ancho, 330);
        p.serie[size_t(r)]->setMaxLength(10);
        for (int k = 0; k < kColumnasEspecial; ++k)
            coloca(p.celdas[size_t(k)][size_t(r)], columnas[k + 1].izquierda, 840 + 330 * r, columnas[k + 1].ancho,
                   330);
    }
    // Done in this constructor and not in the base one: while the base is being built, virtual
    // calls do not yet reach the overrides of this class.
    CargaInformacion(1);
    TeclasActivas = -1;
    instalaTeclado();
}

// Seven values in cell column order. The sixth, the points, starts blank; the others start with
// the * that the help text describes as matching any value.
QStringList ListEsp::valoresNuevos() const
{
    return {QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"),
            QString(), QStringLiteral("*")};
}

// Reads the cells and not listas_, so it includes text typed but not yet stored. The index is the
// zero-based screen row.
FilaEspecial ListEsp::fila(int indice) const
{
    FilaEspecial f;
    for (int k = 0; k < kColumnasEspecial; ++k)
        f[size_t(k)] = celda(0, k, indice)->text();
    return f;
}

// Cells that already hold the right text are skipped, so setText runs just where a rule has
// changed something.
void ListEsp::ponFila(int indice, const FilaEspecial &f)
{
    for (int k = 0; k < kColumnasEspecial; ++k)
        if (celda(0, k, indice)->text() != f[size_t(k)])
            celda(0, k, indice)->setText(f[size_t(k)]);
}

// Passes the whole row through the rule, since leaving one column may alter others. The last
// argument is true while the row is in some editing state, that is, when EstadoFila is not empty.
void ListEsp::salidaCelda(int columna, int indice)
{
    FilaEspecial f = fila(indice);
    SalidaCeldaEspecial(f, columna, !EstadoFila.isEmpty());
    ponFila(indice, f);
}

// Normalises the row and writes it back before checking, so the user sees the same values that are
// judged. A rejection carries its own text, title and column; the focus goes to that column once
// the message has been shown.
bool ListEsp::verificaFila()
{
    // FilaMarcada counts from 1 and the cell rows from 0.
    const int r = FilaMarcada - 1;
    FilaEspecial f = fila(r);
    NormalizaFilaEspecial(f);
    ponFila(r, f);
    const auto rechazo = VerificaEspecial(f, bandas_);
    if (!rechazo)
        return true;
    ui::mensaje(rechazo->texto, rechazo->titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    enfoca(celda(0, rechazo->columna, r));
    return false;
}

// Option 1 explains how to enter the list and leave the window; any other value gives the help for
// moving and inserting inside the list.
QString ListEsp::textoInformacion(int opcion) const
{
    if (opcion == 1)
        return QStringLiteral(".- Para acceder a la lista pulse el botón de 'Insertar o de Explorar' \n"
                              ".- Solo podrá actualizar la lista si la pantalla de 'CONCURSOS "
                              "está en modo 'ALTA' o 'MODIFICAR'. En caso contrario solo podrá recorrer la lista\n"
                              ".- Pulse 'Aceptar y Salir' para grabar las actualizaciones o 'Cancelar y Salir' "
                              "para salir anulando las actualizaciones.");
    return QStringLiteral(".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> "
                          "para moverse por las listas. Pulse 'Finalizar' cuando termine de Explorar o Insertar\n"
                          ".- Para insertar un nuevo elemento en la lista, situese en la última "
                          "línea y pulse <flecha-abajo>. Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n"
                          ".- Un * significa que vale cualquier valor. Algunas combinaciones son excluyentes, "
                          "por ejemplo: Matrículas con Distritos o Estaciones con el resto.");
}

// Takes just the seven special station lists; the other lists of listas_ are not used by this
// dialog. The station list sets the length: with 3 stations and 1 points entry, two blank points
// are appended. A list longer than the stations is not cut.
void ListEsp::copiaEntrada()
{
    listas_.ListaEstEsp = editor_.ListaEstEsp;
    listas_.ListaPreEsp = editor_.ListaPreEsp;
    listas_.ListaDistEsp = editor_.ListaDistEsp;
    listas_.ListaProvEsp = editor_.ListaProvEsp;
    listas_.ListaBandaEsp = editor_.ListaBandaEsp;
    listas_.ListaPuntosEsp = editor_.ListaPuntosEsp;
    listas_.ListaPuntosRefEsp = editor_.ListaPuntosRefEsp;
    // Parallel lists of one length, so a short one cannot shift the rows.
    for (QStringList *l : {&listas_.ListaPreEsp, &listas_.ListaDistEsp, &listas_.ListaProvEsp, &listas_.ListaBandaEsp,
                           &listas_.ListaPuntosEsp, &listas_.ListaPuntosRefEsp})
        while (l->size() < listas_.ListaEstEsp.size())
            l->append(QString());
    confProv_->setEnabled(true);
    // The stations alone give the element count, which is why the padding above comes first.
    ElementosGrabados[0] = int(listas_.ListaEstEsp.size());
}

// Writes back the same seven lists and leaves the editor's other lists as they are. Blanks added
// by copiaEntrada go back as well.
void ListEsp::copiaSalida()
{
    editor_.ListaEstEsp = listas_.ListaEstEsp;
    editor_.ListaPreEsp = listas_.ListaPreEsp;
    editor_.ListaDistEsp = listas_.ListaDistEsp;
    editor_.ListaProvEsp = listas_.ListaProvEsp;
    editor_.ListaBandaEsp = listas_.ListaBandaEsp;
    editor_.ListaPuntosEsp = listas_.ListaPuntosEsp;
    editor_.ListaPuntosRefEsp = listas_.ListaPuntosRefEsp;
}

// There is a single panel, so a single entry button follows the flag.
void ListEsp::ActivaBotonEntrada(bool activa) { confProv_->setEnabled(activa); }

} // namespace contestlists
