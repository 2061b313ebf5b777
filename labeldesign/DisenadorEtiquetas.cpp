#include "labeldesign/DisenadorEtiquetas.h"

#include "labeldesign/FilaItem.h"
#include "labeldesign/PanelDimensiones.h"

#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/Medidas.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/SalidaCaja.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <QPointer>

#include <limits>

namespace etiquetas {

namespace {

const QColor kCianClaro(192, 255, 255);
const QString kInsertar = QStringLiteral("&Insertar");
const QString kEliminar = QStringLiteral("&Eliminar");
constexpr int kVistaAncho = 900, kVistaAlto = 190;

void colorFondo(QWidget *w, bool marcado)
{
    QPalette p = w->palette();
    const QPalette sistema;
    p.setColor(QPalette::Window, marcado ? kCianClaro : sistema.color(QPalette::Window));
    p.setColor(QPalette::Base, marcado ? kCianClaro : sistema.color(QPalette::Base));
    w->setPalette(p);
}

QLabel *rotulo(const QString &t, QWidget *p, const char *nombre = nullptr)
{
    auto *l = new QLabel(t, p);
    if (nombre)
        l->setObjectName(QString::fromUtf8(nombre));
    return l;
}

QPushButton *boton(const QString &t, const char *nombre, QWidget *p)
{
    auto *b = new QPushButton(t, p);
    b->setObjectName(QString::fromUtf8(nombre));
    b->setAutoDefault(false);
    return b;
}

} // namespace

DisenadorEtiquetas::DisenadorEtiquetas(const DescripcionDisenador &descripcion, const QString &rutaLibro,
                                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      d_(descripcion), modelo_(descripcion, listaFuentes())
{
    setObjectName(d_.nombre);
    construye();
    mueveHoja();
    CargaListasFuentes();
    InicializaItems();
    DimensionesPorDefecto();
    BaseEtiquetas_ = std::make_unique<db::Database>(db::Database::open(rutaLibro));
    almacen_ = std::make_unique<AlmacenEtiquetas>(*BaseEtiquetas_, d_.clase);
    modelo_.fijaMuestras(*BaseEtiquetas_);
    LeeEtiquetaActiva();
    ActivaBotones(true);
    CalculaFilasColumnas();
    VerificaDimensiones();
    marcaGuardada();
    ui::ajustaAPantalla(this);
    ui::fijaBorde(this);   // fixed border: Salir is the way out
    auto *activacion = new ui::Activacion(this);
    connect(activacion, &ui::Activacion::activacion, this, [this](bool primera) {
        if (primera)
            primeraActivacion();
    });
}

DisenadorEtiquetas::~DisenadorEtiquetas() = default;

// ---------------------------------------------------------------- building

void DisenadorEtiquetas::construye()
{
    setWindowTitle(d_.titulo);
    auto *raiz = new QVBoxLayout(this);

    auto *hoja = new QGridLayout;
    hoja->setSpacing(0);
    vista_ = new QWidget(this);
    vista_->setObjectName(QStringLiteral("VistaHoja"));
    vista_->setFixedSize(kVistaAncho, kVistaAlto);
    vista_->setProperty("vistaDesplazable", true);
    vista_->setAutoFillBackground(true);
    QPalette pv = vista_->palette();
    pv.setColor(QPalette::Window, QColor(128, 128, 128));
    vista_->setPalette(pv);
    auto *p2 = new QFrame(vista_);
    p2->setObjectName(QStringLiteral("Picture2"));
    p2->setAutoFillBackground(true);
    p2->setFrameShape(QFrame::Box);
    QPalette ph = p2->palette();
    ph.setColor(QPalette::Window, Qt::white);
    p2->setPalette(ph);
    Picture2_ = p2;
    auto *p1 = new QFrame(Picture2_);
    p1->setObjectName(QStringLiteral("Picture1"));
    p1->setAutoFillBackground(true);
    p1->setFrameShape(QFrame::Box);
    QPalette pe = p1->palette();
    pe.setColor(QPalette::Window, QColor(255, 255, 224));
    p1->setPalette(pe);
    Picture1_ = p1;
    HScroll1_ = new QScrollBar(Qt::Horizontal, this);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    VScroll1_ = new QScrollBar(Qt::Vertical, this);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar *b : {HScroll1_, VScroll1_}) {
        b->setPageStep(400);
        b->setSingleStep(100);
        connect(b, &QScrollBar::valueChanged, this, [this] { mueveHoja(); });
    }
    hoja->addWidget(vista_, 0, 0);
    hoja->addWidget(VScroll1_, 0, 1);
    hoja->addWidget(HScroll1_, 1, 0);
    auto *filaHoja = new QHBoxLayout;
    filaHoja->addLayout(hoja);
    filaHoja->addStretch();
    raiz->addLayout(filaHoja);

    // The placed items, one label per item, all hidden until inserted.
    for (int g = 0; g < int(d_.grupos.size()); ++g) {
        std::vector<ItemVista *> v;
        for (int i = 0; i < int(d_.grupos[size_t(g)].filas.size()); ++i) {
            auto *l = new ItemVista(kTwipsPorPixel, Picture1_);
            const QString &tipo = d_.grupos[size_t(g)].item;
            l->setObjectName(nombreItem(tipo, i));
            l->setFrameShape(QFrame::Box);
            l->setCursor(Qt::SizeAllCursor);
            // Titles 1 and 2 of the QSL labels hide what lies under them.
            const bool opaco = d_.clase == ClaseEtiqueta::Qsl && tipo == QLatin1String("Titulo") && (i == 1 || i == 2);
            l->setAutoFillBackground(opaco);
            l->hide();
            l->installEventFilter(this);
            itemPorWidget_.insert(l, {g, i});
            v.push_back(l);
        }
        items_.push_back(v);
    }

    // Rows: titles and data side by side, the notes under them; the empty
    // frame stands where the data rows are while the font panel is open.
    auto *abajo = new QHBoxLayout;
    raiz->addLayout(abajo);
    auto *izquierda = new QGridLayout;
    abajo->addLayout(izquierda);
    int columna = 0;
    for (int g = 0; g < int(d_.grupos.size()); ++g) {
        QGroupBox *p = construyeGrupo(g);
        panelesGrupo_.push_back(p);
        if (d_.grupos[size_t(g)].item == QLatin1String("Nota"))
            izquierda->addWidget(p, 1, 0, 1, 2, Qt::AlignTop);
        else
            izquierda->addWidget(p, 0, columna++, Qt::AlignTop);
    }
    izquierda->setRowStretch(2, 1);
    if (d_.panelNovale) {
        PanelNovale_ = new QGroupBox(this);
        PanelNovale_->setObjectName(QStringLiteral("PanelNovale"));
        PanelNovale_->setMinimumSize(panelesGrupo_.front()->sizeHint());
        PanelNovale_->hide();
        izquierda->addWidget(PanelNovale_, 0, 0, Qt::AlignTop);
    }

    auto *derecha = new QVBoxLayout;
    abajo->addLayout(derecha);
    abajo->addStretch();
    PanelDimensiones_ = new PanelDimensiones(this, this);
    for (int c = 0; c < kCamposDimension; ++c)
        dims_[size_t(c)] = PanelDimensiones_->caja(CampoDimension(c));
    derecha->addWidget(PanelDimensiones_);
    // The font panel takes the place of the dimensions, which it hides.
    PanelFuentes_ = new PanelFuentes(this);
    PanelFuentes_->eleccion = [this](PanelFuentes::Lista lista, int fila) { eligeEnLista(lista, fila); };
    connect(PanelFuentes_->aceptar(), &QPushButton::clicked, this, &DisenadorEtiquetas::aceptarFuente);
    derecha->addWidget(PanelFuentes_);

    PanelAbrir_ = new QGroupBox(QStringLiteral("Seleccione una etiqueta"), this);
    PanelAbrir_->setObjectName(QStringLiteral("PanelAbrir"));
    auto *la = new QGridLayout(PanelAbrir_);
    ListaEtiquetas_ = new QListWidget(PanelAbrir_);
    ListaEtiquetas_->setObjectName(QStringLiteral("ListaEtiquetas"));
    AceptarEtiqueta_ = boton(QStringLiteral("Aceptar"), "AceptarEtiqueta", PanelAbrir_);
    CancelarEtiqueta_ = boton(QStringLiteral("Cancelar"), "CancelarEtiqueta", PanelAbrir_);
    la->addWidget(ListaEtiquetas_, 0, 0, 1, 2);
    la->addWidget(AceptarEtiqueta_, 1, 0);
    la->addWidget(CancelarEtiqueta_, 1, 1);
    PanelAbrir_->hide();
    derecha->addWidget(PanelAbrir_);
    connect(AceptarEtiqueta_, &QPushButton::clicked, this, &DisenadorEtiquetas::aceptarEtiqueta);
    connect(CancelarEtiqueta_, &QPushButton::clicked, this, &DisenadorEtiquetas::cancelarEtiqueta);

    PanelGuardarComo_ = new QGroupBox(QStringLiteral("Introduzca un nombre para la etiqueta"), this);
    PanelGuardarComo_->setObjectName(QStringLiteral("PanelGuardarComo"));
    auto *lg = new QGridLayout(PanelGuardarComo_);
    NombreGuardarComo_ = new QLineEdit(PanelGuardarComo_);
    NombreGuardarComo_->setObjectName(QStringLiteral("NombreGuardarComo"));
    NombreGuardarComo_->setMaxLength(48);
    AceptarGuardarComo_ = boton(QStringLiteral("Aceptar"), "AceptarGuardarComo", PanelGuardarComo_);
    CancelarGuardarComo_ = boton(QStringLiteral("Cancelar"), "CancelarGuardarComo", PanelGuardarComo_);
    lg->addWidget(NombreGuardarComo_, 0, 0, 1, 2);
    lg->addWidget(AceptarGuardarComo_, 1, 0);
    lg->addWidget(CancelarGuardarComo_, 1, 1);
    lg->setRowStretch(2, 1);
    PanelGuardarComo_->hide();
    derecha->addWidget(PanelGuardarComo_);
    connect(AceptarGuardarComo_, &QPushButton::clicked, this, &DisenadorEtiquetas::aceptarGuardarComo);
    connect(CancelarGuardarComo_, &QPushButton::clicked, this, &DisenadorEtiquetas::cancelarGuardarComo);

    // The font panel, the list of layouts and the name box stand in the
    // dimensions' place and take the same room, so that opening one moves
    // nothing under it and the window keeps its size.
    {
        const QSize mayor = PanelDimensiones_->sizeHint().expandedTo(PanelFuentes_->sizeHint());
        for (QGroupBox *p : std::initializer_list<QGroupBox *>{PanelDimensiones_, PanelFuentes_})
            p->setMinimumSize(mayor);
        for (QGroupBox *p : {PanelAbrir_, PanelGuardarComo_}) {
            p->setMinimumWidth(mayor.width());
            p->setFixedHeight(mayor.height());
        }
    }

    PanelFunciones_ = new QGroupBox(this);
    PanelFunciones_->setObjectName(QStringLiteral("PanelFunciones"));
    auto *lf = new QGridLayout(PanelFunciones_);
    Insertar_ = boton(kInsertar, "Insertar", PanelFunciones_);
    EditarFuente_ = boton(QStringLiteral("&Editar Fuente"), "EditarFuente", PanelFunciones_);
    PosX_ = rotulo(QStringLiteral("0,0"), PanelFunciones_, "PosX");
    PosY_ = rotulo(QStringLiteral("0,0"), PanelFunciones_, "PosY");
    for (QLabel *l : {PosX_, PosY_}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(60);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    NombreEtiqueta_ = rotulo(QString(), PanelFunciones_, "NombreEtiqueta");
    NombreEtiqueta_->setFrameShape(QFrame::Panel);
    NombreEtiqueta_->setFrameShadow(QFrame::Sunken);
    NombreEtiqueta_->setMinimumWidth(220);
    lf->addWidget(Insertar_, 0, 0);
    lf->addWidget(EditarFuente_, 1, 0);
    lf->addWidget(rotulo(QStringLiteral("X ="), PanelFunciones_), 0, 1);
    lf->addWidget(PosX_, 0, 2);
    lf->addWidget(rotulo(QStringLiteral("mm."), PanelFunciones_), 0, 3);
    lf->addWidget(rotulo(QStringLiteral("Y ="), PanelFunciones_), 1, 1);
    lf->addWidget(PosY_, 1, 2);
    lf->addWidget(rotulo(QStringLiteral("mm."), PanelFunciones_), 1, 3);
    lf->addWidget(rotulo(QStringLiteral("Etiqueta"), PanelFunciones_), 2, 0);
    lf->addWidget(NombreEtiqueta_, 2, 1, 1, 3);
    derecha->addWidget(PanelFunciones_);
    connect(Insertar_, &QPushButton::clicked, this, &DisenadorEtiquetas::insertaOElimina);
    connect(EditarFuente_, &QPushButton::clicked, this, &DisenadorEtiquetas::editarFuente);

    PanelFunciones2_ = new QGroupBox(this);
    PanelFunciones2_->setObjectName(QStringLiteral("PanelFunciones2"));
    auto *lf2 = new QGridLayout(PanelFunciones2_);
    Abrir_ = boton(QStringLiteral("&Abrir"), "Abrir", PanelFunciones2_);
    Guardar_ = boton(QStringLiteral("&Guardar"), "Guardar", PanelFunciones2_);
    GuardarComo_ = boton(QStringLiteral("Guardar &Como.."), "GuardarComo", PanelFunciones2_);
    Borrar_ = boton(QStringLiteral("&Borrar"), "Borrar", PanelFunciones2_);
    Ayuda_ = boton(QStringLiteral("Ayuda &?"), "Ayuda", PanelFunciones2_);
    Cerrar_ = boton(QStringLiteral("&Salir"), "Cerrar", PanelFunciones2_);
    lf2->addWidget(Abrir_, 0, 0);
    lf2->addWidget(Guardar_, 0, 1);
    lf2->addWidget(GuardarComo_, 0, 2);
    lf2->addWidget(Borrar_, 1, 0);
    lf2->addWidget(Ayuda_, 1, 1);
    lf2->addWidget(Cerrar_, 1, 2);
    derecha->addWidget(PanelFunciones2_);
    derecha->addStretch();
    connect(Abrir_, &QPushButton::clicked, this, &DisenadorEtiquetas::abrir);
    connect(Guardar_, &QPushButton::clicked, this, &DisenadorEtiquetas::guardar);
    connect(GuardarComo_, &QPushButton::clicked, this, &DisenadorEtiquetas::guardarComo);
    connect(Borrar_, &QPushButton::clicked, this, &DisenadorEtiquetas::borrar);
    connect(Ayuda_, &QPushButton::clicked, this, &DisenadorEtiquetas::ayuda);
    connect(Cerrar_, &QPushButton::clicked, this, &DisenadorEtiquetas::cerrar);
    // Closed from its frame, it leaves as Cerrar does: after the question on unsaved changes.
    ui::cierraComo(this, Cerrar_);

    PanelAyuda_ = new QWidget(this);
    PanelAyuda_->setObjectName(QStringLiteral("PanelAyuda"));
    PanelAyuda_->setAutoFillBackground(true);
    auto *layuda = new QVBoxLayout(PanelAyuda_);
    auto *texto = new QTextEdit(PanelAyuda_);
    texto->setReadOnly(true);
    texto->setPlainText(d_.ayuda);
    layuda->addWidget(texto);
    AceptarAyuda_ = boton(QStringLiteral("Salir"), "AceptarAyuda", PanelAyuda_);
    layuda->addWidget(AceptarAyuda_, 0, Qt::AlignRight);
    PanelAyuda_->hide();
    connect(AceptarAyuda_, &QPushButton::clicked, this, &DisenadorEtiquetas::aceptarAyuda);

    // Drops outside the label and its items end a drag as well.
    Picture1_->installEventFilter(this);
}

QGroupBox *DisenadorEtiquetas::construyeGrupo(int g)
{
    const GrupoDisenador &grupo = d_.grupos[size_t(g)];
    auto *p = new QGroupBox(grupo.titulo, this);
    p->setObjectName(grupo.panel);
    auto *l = new QGridLayout(p);
    l->setVerticalSpacing(1);
    int fila = 0;
    for (int c = 0; c < grupo.encabezados.size(); ++c)
        l->addWidget(rotulo(grupo.encabezados[c], p), fila, c);
    if (!grupo.encabezados.isEmpty())
        ++fila;
    std::vector<QLabel *> filas;
    std::vector<QLineEdit *> cajas;
    for (int i = 0; i < int(grupo.filas.size()); ++i) {
        const FilaDisenador &f = grupo.filas[size_t(i)];
        if (!f.encabezado.isEmpty())
            l->addWidget(rotulo(f.encabezado, p), fila++, 0);
        auto *r = new FilaItem(f.rotulo, p);
        r->setObjectName(nombreFila(grupo.item, i));
        r->setMinimumWidth(130);
        r->clic = [this, g, i] { clicFila(g, i); };
        r->dobleClic = [this, g, i] { dobleClicFila(g, i); };
        l->addWidget(r, fila, 0);
        filas.push_back(r);
        if (grupo.conTexto) {
            auto *c = new QLineEdit(p);
            c->setObjectName(nombreCaja(grupo.item, i));
            c->setMaxLength(d_.tablasClase().tamanoTextoItem);
            c->setMinimumWidth(grupo.item == QLatin1String("Titulo") ? 150 : 260);
            // Note 1 stands for the note chosen when printing: its box takes no typing.
            c->setReadOnly(grupo.item == QLatin1String("Nota") && i == 0);
            c->installEventFilter(this);
            connect(c, &QLineEdit::textChanged, this, [this, g, i](const QString &t) { modelo_.item(g, i).textoCaja = t; });
            connect(c, &QLineEdit::textEdited, this, [this] { EtiquetaModificada_ = true; });
            l->addWidget(c, fila, 1);
            cajas.push_back(c);
        }
        ++fila;
    }
    filas_.push_back(filas);
    cajas_.push_back(cajas);
    return p;
}

// ---------------------------------------------------------------- window and item model

void DisenadorEtiquetas::CargaListasFuentes()
{
    CargandoFuentes_ = true;
    PanelFuentes_->llena(modelo_.fuentes(), d_.tamanos);
}

void DisenadorEtiquetas::ActivaBotones(bool activar)
{
    for (QPushButton *b : {Ayuda_, Abrir_, GuardarComo_, Cerrar_, EditarFuente_, Insertar_})
        b->setEnabled(activar);
    const bool conNombre = activar && !NombreEtiqueta_->text().isEmpty();
    Borrar_->setEnabled(conNombre);
    Guardar_->setEnabled(conNombre);
}

void DisenadorEtiquetas::CargaPanelFuentes(int g, int i)
{
    PanelFuentes_->muestra(modelo_.item(g, i), modelo_.estilo(g, i));
}

void DisenadorEtiquetas::DimensionesPorDefecto() { fijaTextos(dimensionesPorDefecto()); }

void DisenadorEtiquetas::InicializaItems()
{
    modelo_.inicializa();
    for (int g = 0; g < modelo_.grupos(); ++g)
        for (int i = 0; i < modelo_.cantidad(g); ++i) {
            if (!cajas_[size_t(g)].empty())
                cajas_[size_t(g)][size_t(i)]->setText(modelo_.item(g, i).textoCaja);
            coloca(g, i);
            items_[size_t(g)][size_t(i)]->setVisible(false);
        }
    muestraPosicion(0.0, 0.0);   // no item on the label: X and Y name none
}

void DisenadorEtiquetas::aplicaFuente(int g, int i)
{
    const PropiedadesItem &p = modelo_.item(g, i);
    QLabel *l = items_[size_t(g)][size_t(i)];
    // The printer's font: the item's box is the room its text takes on paper.
    l->setFont(fuenteEnTwips(modelo_.fuentes().value(p.fuente), puntosDeTamano(p.tamano), p.negrita, p.cursiva));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colorPaleta(p.color));
    l->setPalette(pal);
    coloca(g, i);
}

void DisenadorEtiquetas::coloca(int g, int i)
{
    const PropiedadesItem &p = modelo_.item(g, i);
    ItemVista *l = items_[size_t(g)][size_t(i)];
    l->setGeometry(cajaEnPixeles(p.izquierda, p.arriba, l->medida().width(), l->medida().height()));
}

void DisenadorEtiquetas::pintaItem(int g, int i)
{
    const PropiedadesItem &p = modelo_.item(g, i);
    QLabel *l = items_[size_t(g)][size_t(i)];
    l->setText(p.caption);
    aplicaFuente(g, i);
    coloca(g, i);
    l->setVisible(p.visible);
}

void DisenadorEtiquetas::desmarca()
{
    for (size_t g = 0; g < filas_.size(); ++g) {
        for (QLabel *f : filas_[g])
            colorFondo(f, false);
        for (QLineEdit *c : cajas_[g])
            colorFondo(c, false);
    }
    selGrupo_ = selIndice_ = -1;
}

void DisenadorEtiquetas::muestraPosicion(double izquierda, double arriba)
{
    PosX_->setText(textoMilimetros(izquierda));
    PosY_->setText(textoMilimetros(arriba));
}

void DisenadorEtiquetas::muestraPosicion(int g, int i)
{
    muestraPosicion(modelo_.item(g, i).izquierda, modelo_.item(g, i).arriba);
}

void DisenadorEtiquetas::mueveHoja()
{
    Picture2_->move(-enPixeles(HScroll1_->value()), -enPixeles(VScroll1_->value()));
}

void DisenadorEtiquetas::primeraActivacion()
{
    selGrupo_ = selIndice_ = -1;
    // The first item placed, as by a click on its row.
    if (const auto p = modelo_.primerColocado())
        clicFila(p->first, p->second);
}

void DisenadorEtiquetas::ayuda()
{
    PanelAyuda_->setGeometry(PanelAyuda_->parentWidget()->rect());
    PanelAyuda_->show();
    PanelAyuda_->raise();
    if (d_.ayudaMueveFoco)
        AceptarAyuda_->setFocus();
    ActivaBotones(false);
    for (QWidget *w : std::initializer_list<QWidget *>{vista_, HScroll1_, VScroll1_, PanelFunciones_, PanelFunciones2_,
                                                       PanelDimensiones_})
        w->hide();
    for (QGroupBox *p : panelesGrupo_)
        p->hide();
}

void DisenadorEtiquetas::aceptarAyuda()
{
    ActivaBotones(true);
    for (QWidget *w : std::initializer_list<QWidget *>{vista_, HScroll1_, VScroll1_, PanelFunciones_, PanelFunciones2_,
                                                       PanelDimensiones_})
        w->show();
    for (QGroupBox *p : panelesGrupo_)
        p->show();
    PanelAyuda_->hide();
}

// ---------------------------------------------------------------- dimensions

TextosDimension DisenadorEtiquetas::textosDimension() const { return PanelDimensiones_->textos(); }

void DisenadorEtiquetas::fijaTextos(const TextosDimension &t) { PanelDimensiones_->fijaTextos(t); }

bool DisenadorEtiquetas::VerificarNumerico(CampoDimension c)
{
    QString t = dims_[c]->text();
    if (esNumeroDimension(t)) {
        if (t != dims_[c]->text())
            dims_[c]->setText(t);
        return true;
    }
    rechaza(RechazoGuardado{QString::fromUtf8(kErrorFormato), c, true});
    return false;
}

bool DisenadorEtiquetas::VerificarCampo(CampoDimension c)
{
    if (!VerificarNumerico(c))
        return false;
    // Refused here, where it is typed, or the checks of the other fields
    // would send the focus to a field that no value could put right.
    if (const std::optional<QString> m = rechazoDeCampo(c, dims_[c]->text())) {
        ui::mensaje(*m, QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return false;
    }
    return true;
}

void DisenadorEtiquetas::tomaCampoEnSilencio(CampoDimension c, bool cuenta)
{
    const std::optional<QString> t = tomaEnSilencio(textosDimension(), c, dims_[c]->text());
    if (!t)
        return;
    if (*t != dims_[c]->text())
        dims_[c]->setText(*t);
    if (cuenta) {
        CalculaFilasColumnas();
        VerificaDimensiones();
    }
    colorFondo(dims_[c], false);
}

void DisenadorEtiquetas::CalculaFilasColumnas()
{
    TextosDimension t = textosDimension();
    const FilasColumnas r = calculaFilasColumnas(t);
    fijaTextos(t);
    FilasHoja_ = r.filas;
    ColumnasHoja_ = r.columnas;
    PanelDimensiones_->muestraCuentas(r);
}

bool DisenadorEtiquetas::VerificaDimensiones()
{
    TextosDimension t = textosDimension();
    const ResultadoDimensiones r = verificaDimensiones(t);
    if (r.fallo) {
        ui::mensaje(r.fallo->mensaje, QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        fijaTextos(t);
        // The counts stay those of the sizes refused, as computed just
        // before, until the fields are next counted.
        pideFoco(dims_[r.fallo->foco]);
        return false;
    }
    medidas_ = r.medidas;
    Picture1_->setGeometry(enPixeles(medidas_.izquierda), enPixeles(medidas_.arriba),
                           enPixeles(medidas_.anchoEtiqueta), enPixeles(medidas_.altoEtiqueta));
    Picture2_->resize(enPixeles(medidas_.anchoHoja), enPixeles(medidas_.altoHoja));
    HScroll1_->setRange(0, maximoDesplazamiento(medidas_.anchoHoja));
    HScroll1_->setValue(0);
    VScroll1_->setRange(0, maximoDesplazamiento(medidas_.altoHoja));
    VScroll1_->setValue(desplazamientoVertical(medidas_.arriba, medidas_.altoEtiqueta));
    mueveHoja();
    if (textosDimension() != guardados_)
        EtiquetaModificada_ = true;
    return true;
}

void DisenadorEtiquetas::pideFoco(QWidget *w)
{
    // After the event that asks for it: a field's focus change is still under way.
    // The box left on the way back is not checked against the refused value.
    focoPedido_ = w;
    QPointer<QWidget> p(w);
    QTimer::singleShot(0, this, [this, p] {
        if (p && p->isVisible() && p->isEnabled())
            p->setFocus(Qt::OtherFocusReason);
        if (focoPedido_ == p)
            focoPedido_ = nullptr;
    });
}

// ---------------------------------------------------------------- load and save

void DisenadorEtiquetas::LeeEtiquetaActiva()
{
    NombreEtiqueta_->clear();
    const QString activa = almacen_->activa();
    if (!activa.isEmpty() && CargaEtiqueta(activa))
        NombreEtiqueta_->setText(activa);
}

bool DisenadorEtiquetas::CargaEtiqueta(const QString &nombre)
{
    const std::optional<DisenoEtiqueta> d = almacen_->lee(nombre);
    if (!d)
        return false;   // an active name that names no layout: the default layout stays
    TextosDimension t;
    modelo_.carga(*d, t);
    fijaTextos(t);
    muestraPosicion(0.0, 0.0);   // the place of an item of the layout left says nothing of this one
    for (int g = 0; g < modelo_.grupos(); ++g) {
        for (int i = 0; i < modelo_.cantidad(g); ++i)
            pintaItem(g, i);
        for (int i = 0; i < int(cajas_[size_t(g)].size()); ++i)
            cajas_[size_t(g)][size_t(i)]->setText(modelo_.item(g, i).textoCaja);
    }
    return true;
}

std::optional<RechazoGuardado> DisenadorEtiquetas::rechazoAlGuardar() const
{
    TextosDimension t = textosDimension();
    const FilasColumnas r = calculaFilasColumnas(t);
    return etiquetas::rechazoAlGuardar(t, r.filas, r.columnas);
}

void DisenadorEtiquetas::rechaza(const RechazoGuardado &r)
{
    if (r.formato)
        ui::mensaje(r.mensaje, QStringLiteral("VERIFICAR NUMERO "), ui::Icono::Pregunta, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    else
        ui::mensaje(r.mensaje, QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    pideFoco(dims_[r.campo]);
}

bool DisenadorEtiquetas::GuardaEtiqueta(const QString &nombre)
{
    // Every way here (the button, its accelerator, the question on leaving)
    // checks the fields as leaving them does, before the counts rewrite them.
    if (const auto r = rechazoDeFormato(textosDimension())) {
        rechaza(*r);
        return false;
    }
    // The rows and columns stored are those of the sizes stored with them; a
    // layout that could not be printed is not stored, and its refusal leaves
    // the counts shown as they were.
    if (const auto r = rechazoAlGuardar()) {
        rechaza(*r);
        return false;
    }
    CalculaFilasColumnas();
    try {
        almacen_->guarda(nombre, modelo_.diseno(nombre, textosDimension(), FilasHoja_, ColumnasHoja_));
        return true;
    } catch (const db::Error &e) {
        errorBase(QStringLiteral("No se ha podido guardar la etiqueta."), e.message());
        return false;
    }
}

void DisenadorEtiquetas::errorBase(const QString &que, const QString &detalle)
{
    ui::mensaje(que + QStringLiteral("\n\n") + detalle, QStringLiteral("Error"), ui::Icono::Error,
                ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

// ---------------------------------------------------------------- commands

void DisenadorEtiquetas::cubre(Cubierta c, bool si)
{
    // A panel shown lays the window out at once: the side panel goes before
    // the panels whose place it took come back, or the window would grow to
    // hold both.
    if (!si) {
        PanelAbrir_->hide();
        PanelGuardarComo_->hide();
    }
    ActivaBotones(!si);
    Picture1_->setEnabled(!si);
    PanelFunciones_->setEnabled(!si);
    for (size_t g = 0; g < panelesGrupo_.size(); ++g) {
        QGroupBox *p = panelesGrupo_[g];
        if (d_.grupos[g].item == QLatin1String("Nota") && c == Cubierta::Abrir)
            p->setVisible(!si);
        else
            p->setEnabled(!si);
    }
    if (c == Cubierta::Borrar)
        PanelDimensiones_->setEnabled(!si);
    else
        PanelDimensiones_->setVisible(!si);
    if (c == Cubierta::Abrir)
        PanelAbrir_->setVisible(si);
    if (c == Cubierta::GuardarComo) {
        PanelGuardarComo_->setVisible(si);
        if (si)
            NombreGuardarComo_->setFocus();
    }
}

bool DisenadorEtiquetas::grabaCambios(const QString &pregunta, bool conCancelar)
{
    if (!EtiquetaModificada())
        return true;
    const ui::Respuesta r = ui::mensaje(pregunta, QStringLiteral("Información"), ui::Icono::Pregunta,
                                        conCancelar ? ui::Botones::SiNoCancelar : ui::Botones::SiNo,
                                        ui::Respuesta::Si, this);
    if (conCancelar && r == ui::Respuesta::Cancelar)
        return false;
    if (r != ui::Respuesta::Si)
        return true;
    if (NombreEtiqueta_->text().isEmpty()) {
        guardarComo();   // the name first: what was asked for waits for the operator
        return false;
    }
    if (!GuardaEtiqueta(NombreEtiqueta_->text()))
        return false;   // refused, the changes stay on screen
    marcaGuardada();
    return true;
}

void DisenadorEtiquetas::abrir()
{
    if (!grabaCambios(QStringLiteral(" ¡Atención¡ La etiqueta actual ha sido modificada ¿ Grabar los cambios ?"),
                      true))
        return;
    ListaEtiquetas_->clear();
    QStringList nombres;
    try {
        nombres = almacen_->lista();
    } catch (const db::Error &e) {
        errorBase(QStringLiteral("No se puede leer la lista de etiquetas."), e.message());
        return;
    }
    ListaEtiquetas_->addItems(nombres);
    const int fila = std::max<int>(0, int(nombres.lastIndexOf(NombreEtiqueta_->text())));
    if (!nombres.isEmpty())
        ListaEtiquetas_->setCurrentRow(fila);
    AceptarEtiqueta_->setEnabled(!nombres.isEmpty());
    cubre(Cubierta::Abrir, true);
}

void DisenadorEtiquetas::aceptarEtiqueta()
{
    if (!ListaEtiquetas_->currentItem())
        return;
    const QString nombre = ListaEtiquetas_->currentItem()->text();
    bool cargada = false;
    try {
        cargada = CargaEtiqueta(nombre);
        if (cargada)
            almacen_->activa(nombre);
    } catch (const db::Error &e) {
        errorBase(QStringLiteral("No se ha podido abrir la etiqueta."), e.message());
    }
    cubre(Cubierta::Abrir, false);
    if (!cargada)
        return;
    NombreEtiqueta_->setText(nombre);
    ActivaBotones(true);
    // With the panel gone a failed check can put the focus into its field.
    CalculaFilasColumnas();
    VerificaDimensiones();
    marcaGuardada();
}

void DisenadorEtiquetas::cancelarEtiqueta() { cubre(Cubierta::Abrir, false); }

void DisenadorEtiquetas::guardar()
{
    if (NombreEtiqueta_->text().isEmpty())
        return;
    if (GuardaEtiqueta(NombreEtiqueta_->text()))
        marcaGuardada();
}

void DisenadorEtiquetas::guardarComo() { cubre(Cubierta::GuardarComo, true); }

void DisenadorEtiquetas::aceptarGuardarComo()
{
    const QString nombre = NombreGuardarComo_->text();
    if (nombre.isEmpty()) {
        NombreGuardarComo_->setFocus();
        return;
    }
    bool tomado = false;
    try {
        tomado = nombreOcupado(*almacen_, nombre);
    } catch (const db::Error &e) {
        errorBase(QStringLiteral("No se puede leer la lista de etiquetas."), e.message());
        return;
    }
    if (tomado) {
        ui::mensaje(QStringLiteral("ya hay una etiqueta con el mismo nombre. Elija otro nombre"),
                    QStringLiteral("Error en nombre de etiqueta"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    if (const auto r = rechazoDeFormato(textosDimension())) {
        cubre(Cubierta::GuardarComo, false);
        rechaza(*r);
        return;
    }
    if (d_.verificaAntesDeGuardarComo) {
        // A layout whose dimensions fail their check is not stored: the box
        // closes so that the field the check names can be put right.
        CalculaFilasColumnas();
        TextosDimension t = textosDimension();
        if (verificaDimensiones(t).fallo) {
            cubre(Cubierta::GuardarComo, false);
            VerificaDimensiones();
            return;
        }
        VerificaDimensiones();
    }
    // Refused, the box closes so that the field named can be put right.
    if (const auto r = rechazoAlGuardar()) {
        cubre(Cubierta::GuardarComo, false);
        rechaza(*r);
        return;
    }
    if (!d_.verificaAntesDeGuardarComo)
        CalculaFilasColumnas();
    try {
        DisenoEtiqueta d = modelo_.diseno(nombre, textosDimension(), FilasHoja_, ColumnasHoja_);
        d.geometria.primeraFila = QStringLiteral("SI");
        d.geometria.ultimaFila = QStringLiteral("NO");
        almacen_->crea(d);   // with the items, and made active, in one transaction
    } catch (const db::Error &e) {
        errorBase(QStringLiteral("No se ha podido guardar la etiqueta nueva."), e.message());
        return;
    }
    NombreEtiqueta_->setText(nombre);
    marcaGuardada();
    cubre(Cubierta::GuardarComo, false);
}

void DisenadorEtiquetas::cancelarGuardarComo() { cubre(Cubierta::GuardarComo, false); }

void DisenadorEtiquetas::borrar()
{
    if (ui::mensaje(QStringLiteral("¿ De verdad quiere BORRAR esta ETIQUETA"), QStringLiteral("¡ ATENCION !"),
                    ui::Icono::Error, ui::Botones::SiNo, ui::Respuesta::Si, this) != ui::Respuesta::Si)
        return;
    cubre(Cubierta::Borrar, true);
    try {
        almacen_->borra(NombreEtiqueta_->text());   // one transaction: the layout goes whole or stays whole
    } catch (const db::Error &e) {
        cubre(Cubierta::Borrar, false);
        errorBase(QStringLiteral("No se ha podido borrar la etiqueta."), e.message());
        return;
    }
    InicializaItems();
    DimensionesPorDefecto();
    NombreEtiqueta_->clear();
    marcaGuardada();
    desmarca();
    Insertar_->setText(kInsertar);
    cubre(Cubierta::Borrar, false);
}

bool DisenadorEtiquetas::puedeCerrar()
{
    // A dimension field the operator is still in counts when its value is
    // good; a refused one never keeps the window open.
    for (int c = 0; c < kCamposDimension; ++c)
        if (QApplication::focusWidget() == dims_[size_t(c)])
            tomaCampoEnSilencio(CampoDimension(c), true);
    return grabaCambios(QStringLiteral(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"),
                        false);
}

void DisenadorEtiquetas::sueltaBase()
{
    cerrando_ = true;
    almacen_.reset();
    BaseEtiquetas_.reset();
}

void DisenadorEtiquetas::cerrar()
{
    if (!puedeCerrar())
        return;
    sueltaBase();
    close();
}

void DisenadorEtiquetas::closeEvent(QCloseEvent *e)
{
    // A close from elsewhere than Cerrar leaves as Cerrar does, whatever the
    // fields hold (the frame's own close request goes through the window's
    // close rule, which presses Cerrar).
    if (!cerrando_) {
        if (!puedeCerrar()) {
            e->ignore();
            return;
        }
        sueltaBase();
    }
    QDialog::closeEvent(e);
}

void DisenadorEtiquetas::reject()
{
    if (cerrando_)
        QDialog::reject();
    else
        cerrar();
}

void DisenadorEtiquetas::keyPressEvent(QKeyEvent *e)
{
    // Esc and F12 mean nothing here (Salir and the frame's close leave);
    // Enter belongs to the fields.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F12 || e->key() == Qt::Key_Return ||
        e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- insertion and formatting

void DisenadorEtiquetas::clicFila(int g, int i)
{
    Selecciona(g, i);
    Insertar_->setFocus();
}

void DisenadorEtiquetas::dobleClicFila(int g, int i)
{
    Selecciona(g, i);
    insertaOElimina();
}

void DisenadorEtiquetas::Selecciona(int g, int i)
{
    desmarca();
    colorFondo(filas_[size_t(g)][size_t(i)], true);
    if (!cajas_[size_t(g)].empty()) {
        QLineEdit *c = cajas_[size_t(g)][size_t(i)];
        colorFondo(c, true);
        c->setEnabled(true);
    }
    Insertar_->setText(modelo_.item(g, i).visible ? kEliminar : kInsertar);
    selGrupo_ = g;
    selIndice_ = i;
    muestraPosicion(g, i);
    const GrupoDisenador &grupo = d_.grupos[size_t(g)];
    PanelFuentes_->fuentePara()->setText(grupo.prefijoFuente + grupo.filas[size_t(i)].rotulo);
}

void DisenadorEtiquetas::insertaOElimina()
{
    EtiquetaModificada_ = true;
    if (selGrupo_ < 0) {
        Insertar_->setFocus();
        return;
    }
    const int g = selGrupo_, i = selIndice_;
    if (Insertar_->text() == kInsertar) {
        if (!modelo_.inserta(g, i)) {
            items_[size_t(g)][size_t(i)]->setText(QString());
            return;   // an empty title or note is not inserted
        }
        pintaItem(g, i);
        muestraPosicion(g, i);
        Insertar_->setText(kEliminar);
    } else {
        modelo_.retira(g, i);
        coloca(g, i);
        items_[size_t(g)][size_t(i)]->hide();
        muestraPosicion(g, i);
        Insertar_->setText(kInsertar);
    }
    Insertar_->setFocus();
}

void DisenadorEtiquetas::editarFuente()
{
    if (Insertar_->text() == kInsertar || selGrupo_ < 0)
        return;
    CargandoFuentes_ = true;
    CargaPanelFuentes(selGrupo_, selIndice_);
    CargandoFuentes_ = false;
    ActivaBotones(false);
    PanelFunciones_->setEnabled(false);
    for (size_t g = 0; g < panelesGrupo_.size(); ++g) {
        if (d_.grupos[g].item == QLatin1String("Titulo"))
            panelesGrupo_[g]->setEnabled(false);
        else
            panelesGrupo_[g]->hide();
    }
    PanelDimensiones_->hide();
    if (PanelNovale_)
        PanelNovale_->show();
    PanelFuentes_->setEnabled(true);
    PanelFuentes_->show();
}

void DisenadorEtiquetas::eligeEnLista(PanelFuentes::Lista lista, int n)
{
    if (!CargandoFuentes_ && selGrupo_ >= 0 && n >= 0) {
        modelo_.eligeEnLista(selGrupo_, selIndice_, lista, n);
        aplicaFuente(selGrupo_, selIndice_);
    }
    if (PanelFuentes_->isVisible())
        PanelFuentes_->aceptar()->setFocus();
}

void DisenadorEtiquetas::aceptarFuente()
{
    EtiquetaModificada_ = true;
    // The panels that stood in for others go first: shown beside them for a
    // moment, the window would grow to hold both and keep that size.
    if (PanelNovale_)
        PanelNovale_->hide();
    PanelFuentes_->setEnabled(false);
    PanelFuentes_->hide();
    ActivaBotones(true);
    PanelFunciones_->setEnabled(true);
    for (QGroupBox *p : panelesGrupo_) {
        p->setEnabled(true);
        p->show();
    }
    PanelDimensiones_->show();
}

void DisenadorEtiquetas::textoPulsaEnter(int g, int i)
{
    if (!modelo_.textoIntroducido(g, i, cajas_[size_t(g)][size_t(i)]->text()))
        return;
    items_[size_t(g)][size_t(i)]->setText(modelo_.item(g, i).caption);
    coloca(g, i);
    Insertar_->setFocus();
}

void DisenadorEtiquetas::textoPierdeFoco(int g, int i)
{
    const PropiedadesItem &p = modelo_.item(g, i);
    QLabel *l = items_[size_t(g)][size_t(i)];
    modelo_.textoAbandonado(g, i, cajas_[size_t(g)][size_t(i)]->text());
    l->setText(p.caption);
    coloca(g, i);
    // An emptied title or note that is selected and on the label leaves it.
    if (p.caption.isEmpty() && selGrupo_ == g && selIndice_ == i && p.visible)
        insertaOElimina();
}

// ---------------------------------------------------------------- events

std::pair<int, int> DisenadorEtiquetas::itemDe(QObject *o) const
{
    return itemPorWidget_.value(o, {-1, -1});
}

bool DisenadorEtiquetas::eventFilter(QObject *o, QEvent *e)
{
    // Placed items: a press starts a drag at once; the mouse stays with the item until the release.
    if (const auto [g, i] = itemDe(o); g >= 0) {
        // Only the mouse's own events are mouse events.
        const auto m = [e] { return static_cast<QMouseEvent *>(e); };
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m()->button() == Qt::LeftButton)
                iniciaArrastre(g, i, m()->position());
            return true;
        // The dragged item keeps the mouse: its own position gives the pointer's, with its fraction.
        case QEvent::MouseMove:
            if (arrastre_.esDe(g, i))
                mueveArrastre(m()->position());
            return true;
        case QEvent::MouseButtonRelease:
            if (m()->button() == Qt::LeftButton && arrastre_.esDe(g, i))
                sueltaArrastre(m()->position());
            return true;
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
    for (int c = 0; c < kCamposDimension; ++c) {
        if (o != dims_[size_t(c)])
            continue;
        const auto campo = CampoDimension(c);
        if (e->type() == QEvent::FocusIn)
            colorFondo(dims_[c], true);
        else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (VerificarCampo(campo))
                    dims_[(c + 1) % kCamposDimension]->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && !ui::soloCambioDeVentana(e) && !cerrando_) {
            // Salir is always within reach: a message here would take the
            // click that leaves the window. Nor is a box left for a refused
            // one checked against the value refused there.
            if (QApplication::focusWidget() == Cerrar_) {
                tomaCampoEnSilencio(campo, true);
                return false;
            }
            // On the way back to a field refused: the counts stay those of
            // the sizes refused there.
            if (focoPedido_ && QApplication::focusWidget() == focoPedido_) {
                tomaCampoEnSilencio(campo, false);
                return false;
            }
            if (!VerificarCampo(campo)) {
                pideFoco(dims_[c]);
                return false;
            }
            CalculaFilasColumnas();
            VerificaDimensiones();
            colorFondo(dims_[c], false);
        }
        return false;
    }
    for (size_t g = 0; g < cajas_.size(); ++g)
        for (size_t i = 0; i < cajas_[g].size(); ++i) {
            if (o != cajas_[g][i])
                continue;
            if (e->type() == QEvent::MouseButtonPress)
                Selecciona(int(g), int(i));
            else if (e->type() == QEvent::MouseButtonDblClick) {
                Selecciona(int(g), int(i));
                insertaOElimina();
                return true;
            } else if (e->type() == QEvent::KeyPress) {
                const int k = static_cast<QKeyEvent *>(e)->key();
                if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                    textoPulsaEnter(int(g), int(i));
                    return true;
                }
            } else if (e->type() == QEvent::FocusOut && !ui::soloCambioDeVentana(e) && !cerrando_)
                textoPierdeFoco(int(g), int(i));
            return false;
        }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- drag and drop

QPointF DisenadorEtiquetas::enEtiqueta(const QPointF &enItem) const
{
    const auto [g, i] = arrastre_.item();
    return (QPointF(items_[size_t(g)][size_t(i)]->pos()) + enItem) * kTwipsPorPixel;
}

LugarArrastre DisenadorEtiquetas::lugarEn(const QPointF &enItem) const
{
    const auto [g, i] = arrastre_.item();
    const QPoint p = items_[size_t(g)][size_t(i)]->mapTo(this, enItem.toPoint());
    QWidget *w = rect().contains(p) ? childAt(p) : nullptr;
    if (w && w == Picture1_)
        return {LugarArrastre::Etiqueta};
    const auto [gw, iw] = itemDe(w);
    return gw >= 0 ? LugarArrastre{LugarArrastre::Item, gw, iw} : LugarArrastre{};
}

void DisenadorEtiquetas::iniciaArrastre(int g, int i, QPointF enItem)
{
    if (arrastre_.activo() || !Picture1_->isEnabled())
        return;
    EtiquetaModificada_ = true;
    Selecciona(g, i);
    if (PanelFuentes_->isVisible()) {
        CargandoFuentes_ = true;
        CargaPanelFuentes(g, i);
        CargandoFuentes_ = false;
    }
    QLabel *l = items_[size_t(g)][size_t(i)];
    TextoGuardado_ = l->text();
    // The item keeps its size while it shows neither border nor caption.
    const QSize tamano = l->size();
    l->setFrameShape(QFrame::NoFrame);
    l->setText(QString());
    l->resize(tamano);
    const PropiedadesItem &p = modelo_.item(g, i);
    arrastre_.inicia(g, i, p, enItem * kTwipsPorPixel);
    muestraPosicion(p.izquierda, p.arriba);
}

void DisenadorEtiquetas::mueveArrastre(const QPointF &enItem)
{
    const auto [g, i] = arrastre_.item();
    if (const auto q = arrastre_.mueve(lugarEn(enItem), modelo_.item(g, i), enEtiqueta(enItem)))
        muestraPosicion(q->x(), q->y());
}

void DisenadorEtiquetas::sueltaArrastre(const QPointF &enItem)
{
    const auto [g, i] = arrastre_.item();
    PropiedadesItem &p = modelo_.item(g, i);
    QLabel *l = items_[size_t(g)][size_t(i)];
    const auto borde = d_.compruebaBordeInferior ? std::optional(dims_[AltoEtiqueta]->text()) : std::nullopt;
    if (const auto q = arrastre_.suelta(lugarEn(enItem), p, enEtiqueta(enItem), l->height() * kTwipsPorPixel, borde)) {
        p.izquierda = q->x();
        p.arriba = q->y();
    }
    l->setFrameShape(QFrame::Box);
    l->setText(TextoGuardado_);
    coloca(g, i);
}

} // namespace etiquetas
