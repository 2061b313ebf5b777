/*
 * Builds the advanced settings window, with five code panels side by side plus the check boxes for
 * the suffix format, on top of the RejillaListas base. A table describes the panels, and its index
 * also selects the lists, the permissions and the entry buttons, so these orders must agree.
 * copiaEntrada loads the permitted lists into a private copy, the grid edits that copy, and
 * copiaSalida writes it to the editor. The province and district panels also have a mark column
 * and a button that replaces the list with a ready-made one, enabled just while the panel is being
 * browsed.
 */
#include "contestlists/ListProv.h"

#include "contestlists/ReglasListas.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace contestlists {

namespace {

// Constant description of one panel: widget names and captions, grid shape, the database fields
// that give the column widths, and the messages verificaFila shows.
struct DefPanel {
    const char *marco, *rotulo, *entrada, *rotuloEditable, *rotuloConsulta;
    const char *cabecera;        // code column heading
    bool marca;                  // has the exclusion mark column
    int filas;
    // A null tabla leaves the code width at its default, and campoMarca is null in the panels
    // without a mark column.
    const char *tabla, *campo, *campoMarca;
    const char *faltaTexto, *repetidoTexto, *titulo;
};

// The position in this table is the panel number, the same index used by listas in the
// constructor, by codigos in copiaEntrada and by permitidos_. Reordering one means reordering them
// all.
const DefPanel kDefPaneles[ListProv::kPaneles] = {
    {"CodigosProv", "Códigos de Provincias-Estados", "ConfProv", "Configurar Provincias", "Ver Provincias",
     "Provincia-Estado\nCódigo", true, 15, "ListaProv", "CodigoProv", "ProvExcluida", "Falta Código de la Provincia",
     "El Código de Provincia ya está registrado", "VERIFICAR PROVINCIA"},
    {"CodigosDistritos", "Códigos de Distritos", "ConfDistritos", "Configurar Distritos", "Ver Distritos",
     "Distrito\nPrefijo", true, 15, "ListaDistritos", "CodigoDistrito", "DistritoExcluido",
     "Falta el Prefijo del Distrito", "El Distrito ya está registrado", "VERIFICAR DISTRITO"},
    {"CodigosPaises", "Países Excluidos", "ConfPaises", "Configurar Paises", "Ver Paises excluidos",
     "País Excluido\nDXCC", false, 15, "ListaPaises", "DxccExcluido", nullptr, "Falta el Prefijo del País",
     "El País ya está registrado", "VERIFICAR PAÍS"},
    {"CodigosPrefijos", "Prefijos Excluidos", "ConfPrefijos", "Configurar Prefijos", "Ver Prefijos excluidos",
     "Prefijo\nExcluido", false, 5, "ListaPrefijos", "PrefijoExcluido", nullptr, "Falta el Prefijo",
     "El Prefijo ya está registrado", "VERIFICAR PREFIJO"},
    {"CodigosZonasCq", "Zona CQ excluida", "ConfZonaCq", "Configurar Zona Cq", "Configurar Zona Cq",
     "Zona CQ\nExcluida", false, 4, nullptr, nullptr, nullptr, "Falta la Zona Cq", "La Zona Cq ya está registrada",
     "VERIFICAR ZONA CQ"},
};

// The table holds accented text as UTF-8 bytes, so its captions and messages are converted here
// and not as Latin-1.
QString u(const char *s) { return QString::fromUtf8(s); }

QLabel *cabecera(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // The palette is copied, changed and set again, because palette() gives read-only access.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

} // namespace

// Holds references to the editor's lists and to its suffix flags, so both must outlive the dialog.
// Nothing is read from them yet; copiaEntrada does that.
ListProv::ListProv(ListasConcurso &editor, std::array<bool, 5> &formatoSubfijo, PanelesPermitidos permitidos,
                   bool soloConsulta, db::Database *concursos, QWidget *parent)
    : RejillaListas(soloConsulta, parent), editor_(editor), formatoEditor_(formatoSubfijo),
      permitidos_(permitidos)
{
    setObjectName(QStringLiteral("ListProv"));
    setWindowTitle(QStringLiteral("Configuración avanzada"));
    creaComunes(soloConsulta ? QStringLiteral("F10   &Finalizar Ver") : QStringLiteral("F10   &Finalizar Configurar"),
                QStringLiteral("F3  &Modificar"), QStringLiteral("F4  &Borrar"), QStringLiteral("F12   &Aceptar"),
                QStringLiteral("ESC  &Cancelar"));
    auto *raiz = new QVBoxLayout(this);
    {
        auto *arriba = new QHBoxLayout;
        auto *dos = new QVBoxLayout;
        boton(Aceptar)->setMinimumSize(140, 40);
        boton(Cancelar)->setMinimumSize(140, 40);
        dos->addWidget(boton(Aceptar));
        dos->addWidget(boton(Cancelar));
        arriba->addLayout(dos);
        informacion()->setMinimumSize(640, 90);
        arriba->addWidget(informacion(), 1);
        raiz->addLayout(arriba);
        auto *fila = new QHBoxLayout;
        for (Boton b : {Finalizar, Modificar, Borra, Anadir, Anular}) {
            boton(b)->setMinimumHeight(40);
            fila->addWidget(boton(b));
        }
        raiz->addLayout(fila);
    }
    auto *centro = new QHBoxLayout;
    raiz->addLayout(centro);
    // Code list first, then the mark list where the panel has one; verificaFila counts on the
    // codes being at index 0. The pointers lead into the member listas_, so its lists may be
    // reassigned but must not be moved elsewhere.
    std::vector<QStringList *> listas[kPaneles] = {{&listas_.ListaProv, &listas_.ListaExProv},
                                                    {&listas_.ListaDistritos, &listas_.ListaExDistritos},
                                                    {&listas_.ListaExPaises},
                                                    {&listas_.ListaExPrefijos},
                                                    {&listas_.ListaExZonasCq}};
    for (int i = 0; i < kPaneles; ++i) {
        const DefPanel &d = kDefPaneles[i];
        auto *marco = new QGroupBox(u(d.rotulo), this);
        marco->setObjectName(QString::fromLatin1(d.marco));
        auto *entrada = new QPushButton(u(soloConsulta ? d.rotuloConsulta : d.rotuloEditable), this);
        entrada->setObjectName(QString::fromLatin1(d.entrada));
        // A code length of 10 holds when the panel has no table, as with the CQ zones, or when no
        // database was given.
        std::vector<int> longitudes{10};
        if (d.tabla && concursos)
            VerLongitudTipoCampo(*concursos, QString::fromLatin1(d.tabla), QString::fromLatin1(d.campo),
                                 longitudes[0]);
        if (d.marca) {
            // Two characters are enough for "SI", the one mark that is accepted.
            longitudes.push_back(2);
            if (concursos)
                VerLongitudTipoCampo(*concursos, QString::fromLatin1(d.tabla), QString::fromLatin1(d.campoMarca),
                                     longitudes[1]);
        }
        // The column count, the number of lists and the number of lengths must match: two of each
        // with a mark column, one without.
        Panel &p = nuevoPanel(marco, entrada, d.filas, d.marca ? 2 : 1, listas[i], longitudes);
        // A released row offers Tab its code, then its mark.
        p.tabuladores = d.marca ? std::vector<int>{0, 1} : std::vector<int>{0};
        auto *g = new QGridLayout(marco);
        g->setVerticalSpacing(0);
        g->addWidget(cabecera(QStringLiteral("Núm."), marco), 0, 0);
        g->addWidget(cabecera(u(d.cabecera), marco), 0, 1);
        if (d.marca)
            g->addWidget(cabecera(QStringLiteral("Exc"), marco), 0, 2);
        // Grid row 0 holds the headings, so screen row r goes into grid row r + 1.
        for (int r = 0; r < d.filas; ++r) {
            p.serie[size_t(r)]->setFixedWidth(40);
            g->addWidget(p.serie[size_t(r)], r + 1, 0);
            g->addWidget(p.celdas[0][size_t(r)], r + 1, 1);
            p.celdas[0][size_t(r)]->setMinimumWidth(76);   // as wide as its heading
            if (d.marca) {
                p.celdas[1][size_t(r)]->setFixedWidth(36);
                g->addWidget(p.celdas[1][size_t(r)], r + 1, 2);
            }
        }
        // The empty row below the last one takes the spare height, which keeps the cells together
        // at the top.
        g->setRowStretch(d.filas + 1, 1);
        auto *columna = new QVBoxLayout;
        columna->addWidget(marco);
        columna->addWidget(entrada);
        // Provinces and districts are the panels with a ready-made list. The others get a stretch
        // in place of the button.
        if (i == Provincias || i == Distritos) {
            auto *s = new QPushButton(i == Provincias ? QStringLiteral("Insertar Matrículas EA")
                                                      : QStringLiteral("Insertar Distritos EA"),
                                      this);
            s->setObjectName(i == Provincias ? QStringLiteral("InsertarProv") : QStringLiteral("InsertarDist"));
            // Keeps Enter in a dialog from pressing this button while the user is in a cell.
            s->setAutoDefault(false);
            // Starts disabled; trasBotones enables it once its panel is open for browsing.
            s->setEnabled(false);
            // The panel number is captured by value, because i is gone by the time the button is
            // clicked.
            connect(s, &QPushButton::clicked, this, [this, i] { siembra(i); });
            (i == Provincias ? insertarProv_ : insertarDist_) = s;
            columna->addWidget(s);
        } else {
            columna->addStretch();
        }
        // Item 0 of the column is the frame. These panels have just 5 and 4 rows, so the frame is
        // stretched to fill the height beside the 15-row panels.
        if (i == Prefijos || i == ZonasCq)
            columna->setStretch(0, 1);
        centro->addLayout(columna);
    }
    {
        auto *columna = new QVBoxLayout;
        formato_ = new QGroupBox(QStringLiteral("Formato  Sufijo"), this);
        formato_->setObjectName(QStringLiteral("FormatoSubfijo"));
        auto *v = new QVBoxLayout(formato_);
        // Same order as the indexes of casillas_ and of the editor's five flags.
        const char *nombres[] = {"PrimerNumero", "PrimeraLetra", "SegundaLetra", "TerceraLetra", "UltimaLetra"};
        const char *rotulos[] = {"Primer Número", "Primera Letra", "Segunda Letra", "Tercera Letra", "Última Letra"};
        for (int f = 0; f < 5; ++f) {
            // The label "Y" separates the last letter from the four boxes before it.
            if (f == UltimaLetra)
                v->addWidget(new QLabel(QStringLiteral("Y"), formato_));
            auto *c = new QCheckBox(u(rotulos[f]), formato_);
            c->setObjectName(QString::fromLatin1(nombres[f]));
            casillas_[size_t(f)] = c;
            v->addWidget(c);
        }
        // The third and the last letter exclude each other.
        connect(casillas_[TerceraLetra], &QCheckBox::clicked, this,
                [this](bool v) { if (v) casillas_[UltimaLetra]->setChecked(false); });
        // Both connections use clicked, which answers to the user and not to setChecked. Clearing
        // the other box therefore triggers no further handler, and neither does loading the boxes
        // in copiaEntrada.
        connect(casillas_[UltimaLetra], &QCheckBox::clicked, this,
                [this](bool v) { if (v) casillas_[TerceraLetra]->setChecked(false); });
        confSubfijos_ = new QPushButton(soloConsulta ? QStringLiteral("Ver Formato Subfijos")
                                                     : QStringLiteral("Configurar Subfijos"),
                                        this);
        confSubfijos_->setObjectName(QStringLiteral("ConfSubfijos"));
        confSubfijos_->setAutoDefault(false);
        columna->addWidget(formato_);
        columna->addWidget(confSubfijos_);
        columna->addStretch();
        centro->addLayout(columna);
    }
    CargaInformacion(1);
    TeclasActivas = -1;
    instalaTeclado();
}

// Option 1 is the help for the window before a list is entered; any other value gives the help for
// working inside a list, including how to mark an exclusion.
QString ListProv::textoInformacion(int opcion) const
{
    if (opcion == 1)
        return QStringLiteral(".- Para acceder a una lista pulse el botón de 'Configuración o de Ver' correspondiente\n"
                              ".- Solo podrá actualizar una lista si la pantalla de 'CONCURSOS "
                              "está en modo 'ALTA' o 'MODIFICAR'. En caso contrario solo podrá consultar la lista\n"
                              ".- Pulse 'Aceptar y Salir' para grabar las actualizaciones o 'Cancelar y Salir' "
                              "para salir anulando las actualizaciones.");
    return QStringLiteral(".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> "
                          "para moverse por las listas. Pulse 'Finalizar' cuando termine de consultar o actualizar\n"
                          ".- Para insertar un nuevo elemento en una lista, situese en la última "
                          "línea y pulse <flecha-abajo>. Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n"
                          ".- Para Excluir un multiplicador de Provincia o Distrito, situese en la "
                          "linea correspondiente y escriba SI en la columna Exc");
}

// Loads the permitted panels and leaves the rest empty. Since copiaSalida writes every one of
// these lists, a panel that is not permitted ends up empty in the editor after accepting, and the
// suffix flags end up false in the same way.
void ListProv::copiaEntrada()
{
    // Assigned in place, since the panels hold pointers to the lists inside this object.
    listas_ = ListasConcurso{};
    // Pointers to members, so that one index picks the same list in both the private copy and the
    // editor's object.
    QStringList ListasConcurso::*codigos[kPaneles] = {&ListasConcurso::ListaProv, &ListasConcurso::ListaDistritos,
                                                            &ListasConcurso::ListaExPaises,
                                                            &ListasConcurso::ListaExPrefijos,
                                                            &ListasConcurso::ListaExZonasCq};
    for (int i = 0; i < kPaneles; ++i) {
        const bool si = permitidos_.panel[size_t(i)];
        entrada(i)->setEnabled(si);
        paneles_[size_t(i)].marco->setEnabled(si);
        if (si) {
            listas_.*codigos[i] = editor_.*codigos[i];
            if (i == Provincias)
                listas_.ListaExProv = editor_.ListaExProv;
            if (i == Distritos)
                listas_.ListaExDistritos = editor_.ListaExDistritos;
        }
        // Comes out as 0 for a panel that is not permitted, as its list was left empty.
        ElementosGrabados[size_t(i)] = int((listas_.*codigos[i]).size());
    }
    // Mark lists as long as their codes, so the rows stay aligned.
    while (listas_.ListaExProv.size() < listas_.ListaProv.size())
        listas_.ListaExProv.append(QString());
    // With 3 codes and 1 mark, two blank marks are added. A mark list that is already longer stays
    // as it is.
    while (listas_.ListaExDistritos.size() < listas_.ListaDistritos.size())
        listas_.ListaExDistritos.append(QString());
    // Cleared first so that no tick from an earlier load remains when the suffix format is not
    // permitted.
    for (QCheckBox *c : casillas_)
        c->setChecked(false);
    confSubfijos_->setEnabled(permitidos_.subfijo);
    // In a read-only dialog the group starts disabled, but the boxes below are still filled so
    // that the format can be seen.
    formato_->setEnabled(permitidos_.subfijo && !soloConsulta_);
    if (permitidos_.subfijo)
        for (int f = 0; f < 5; ++f)
            casillas_[size_t(f)]->setChecked(formatoEditor_[size_t(f)]);
}

// Copies whole lists, marks along with their codes, so both sides keep the same alignment. The
// special station lists of the editor are not touched here.
void ListProv::copiaSalida()
{
    editor_.ListaProv = listas_.ListaProv;
    editor_.ListaExProv = listas_.ListaExProv;
    editor_.ListaDistritos = listas_.ListaDistritos;
    editor_.ListaExDistritos = listas_.ListaExDistritos;
    editor_.ListaExPaises = listas_.ListaExPaises;
    editor_.ListaExZonasCq = listas_.ListaExZonasCq;
    editor_.ListaExPrefijos = listas_.ListaExPrefijos;
    for (int f = 0; f < 5; ++f)
        formatoEditor_[size_t(f)] = casillas_[size_t(f)]->isChecked();
}

// The flag can only narrow the permissions: a panel that is not permitted keeps its button
// disabled even when activa is true.
void ListProv::ActivaBotonEntrada(bool activa)
{
    for (int i = 0; i < kPaneles; ++i)
        entrada(i)->setEnabled(activa && permitidos_.panel[size_t(i)]);
    confSubfijos_->setEnabled(activa && permitidos_.subfijo);
    formato_->setEnabled(activa && permitidos_.subfijo);
}

// The seeding buttons only while their panel is open for browsing in an
// editable dialog: never over a row being typed or modified.
void ListProv::trasBotones()
{
    // Until the constructor has made the seeding buttons there is nothing to enable.
    if (!insertarProv_)
        return;
    // An enabled Finalizar button is taken as the sign of browsing, as opposed to typing or
    // changing a row. At most one of the two buttons below is then enabled, according to the
    // active panel.
    const bool explorando = abierto_ && !soloConsulta_ && boton(Finalizar)->isEnabled();
    insertarProv_->setEnabled(explorando && ListaActiva == Provincias);
    insertarDist_->setEnabled(explorando && ListaActiva == Distritos);
}

void ListProv::trasAbrir(int)
{
    // Set before the call, because trasBotones reads it.
    abierto_ = true;
    trasBotones();
}

void ListProv::trasFinalizar(int)
{
    // With the flag down, trasBotones disables both seeding buttons whichever panel was active.
    abierto_ = false;
    trasBotones();
}

// Replaces the whole list of the open panel with the ready-made codes; earlier codes and their
// marks are dropped, not merged. The change stays in the private copy until copiaSalida, so
// cancelling leaves the editor's lists alone.
void ListProv::siembra(int panel)
{
    // Repeats the conditions at the moment of the click: the panel must be open, be the active one
    // and have no row in an editing state.
    if (!abierto_ || ListaActiva != panel || !EstadoFila.isEmpty())
        return;
    LimpiaFilas();
    QStringList &codigos = panel == Provincias ? listas_.ListaProv : listas_.ListaDistritos;
    QStringList &marcas = panel == Provincias ? listas_.ListaExProv : listas_.ListaExDistritos;
    codigos = panel == Provincias ? SemillaProvincias() : SemillaDistritos();
    marcas.clear();
    // One blank mark for each code, so the two lists stay parallel and no seeded code is excluded.
    for (int i = 0; i < codigos.size(); ++i)
        marcas.append(QString());
    // The position returns to the start before anything is drawn, since the old one may lie beyond
    // the end of the new list.
    ElementoMarcado = 0;
    FilaMarcada = 0;
    // Matches the row count of both seedable panels in kDefPaneles.
    FilasPantalla = 15;
    // Must follow the new list, because verificaFila passes this count to the duplicate check.
    NumeroElementos = int(codigos.size());
    BloqueaFila(1, 0);
    MuestraPagina();
    MarcaFilaActual(true);
    EstadoBotonesExplorar();
    if (panel == Provincias)
        enfoca(serie(Provincias, 0));
}

// Checks the marked row in three steps and stops at the first failure: a missing code, a code
// already in the list, and a mark other than "SI" or blank. The messages for the first two come
// from the panel's entry in kDefPaneles.
bool ListProv::verificaFila()
{
    const DefPanel &d = kDefPaneles[ListaActiva];
    const int r = FilaMarcada - 1;
    ui::CampoTexto *codigo = celda(ListaActiva, 0, r);
    auto rehusa = [this](const char *texto, const char *titulo) {
        ui::mensaje(u(texto), u(titulo), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    };
    if (codigo->text().isEmpty()) {
        rehusa(d.faltaTexto, d.titulo);
        return false;
    }
    // When a row is changed, its own zero-based position is passed on so that an unchanged code is
    // not taken for a duplicate: marked element 4 gives 3. A new row has no stored position yet
    // and passes -1.
    const int propio = EstadoFila == QLatin1String("ALTA") ? -1 : ElementoMarcado - 1;
    if (!ElementoNoRegistrado(codigo->text(), *paneles_[size_t(ListaActiva)].listas[0], NumeroElementos, propio)) {
        enfoca(codigo);
        rehusa(d.repetidoTexto, d.titulo);
        return false;
    }
    if (d.marca) {
        ui::CampoTexto *marca = celda(ListaActiva, 1, r);
        // The comparison is exact, so "si" in lower case or a lone "S" in the cell is refused. A
        // blank means the code is not excluded.
        if (!marca->text().isEmpty() && marca->text() != QLatin1String("SI")) {
            rehusa("Solo se admite SI o nada", "VERIFICAR ESCLUIR");
            enfoca(marca);
            return false;
        }
    }
    return true;
}

} // namespace contestlists
