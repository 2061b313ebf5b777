#include "labelprint/imetiqsl.h"

#include "labelprint/ColaEtiquetas.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/FormatosHoja.h"
#include "labelstore/ImpresionEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/SalidaCaja.h"
#include "platform/ui/Ventanas.h"
#include "qso/AvisadorVentana.h"
#include "qso/Validaciones.h"
#include "callsigns/ConversionTextos.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace etiquetas {

namespace {

constexpr double kDpiPantalla = 96;

QLabel *texto(const QString &t, QWidget *padre)
{
    auto *l = new QLabel(t, padre);
    l->setWordWrap(true);
    return l;
}

QString marcoFormato(bool rojo)
{
    return rojo ? QStringLiteral("QPushButton { border: 3px solid red; color: red; background: white; }")
                : QStringLiteral("QPushButton { border: 3px solid palette(window-text); color: palette(window-text); "
                                 "background: white; }");
}

} // namespace

imetiqsl::imetiqsl(const DatosImetiqsl &datos, ServiciosEtiquetas servicios, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), datos_(datos),
      servicios_(std::move(servicios))
{
    setObjectName(QStringLiteral("imetiqsl"));
    libro_ = std::make_unique<db::Database>(db::Database::open(datos_.rutaLibro));
    if (!servicios_.impresora)
        servicios_.impresora = [] { return std::make_unique<impresion::ImpresoraSistema>(); };
    construye();
    // Load: the first order item chooses "DatoFecha".
    OrdenarQso_->setCurrentIndex(0);
    OrdenQsos_ = QStringLiteral("DatoFecha");
}

imetiqsl::~imetiqsl()
{
    // Deleted while it shows, the dialog loses the focus of a box after its
    // own state has gone.
    ui::desconectaControles(this);
}

void imetiqsl::construye()
{
    setWindowTitle(QStringLiteral("Tipo de ETIQUETA. "));
    auto *raiz = new QVBoxLayout(this);

    Frame3D1_ = new QGroupBox(QStringLiteral("SELECCIÓN DE FORMATO DE ETIQUETAS"), this);
    Frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
    auto *f1 = new QVBoxLayout(Frame3D1_);
    auto *fila = new QHBoxLayout;
    for (int n = 1; n <= 11; ++n) {
        QString t;
        if (n <= 10) {
            const FormatoHoja &f = formatoHoja(n);
            t = QStringLiteral("%1\n\n%2").arg(QString::fromUtf8(f.arriba), QString::fromUtf8(f.abajo));
        } else {
            t = QStringLiteral("USUARIO\n\n?");
        }
        auto *b = new QPushButton(t, Frame3D1_);
        b->setObjectName(n <= 10 ? QStringLiteral("Image%1").arg(n) : QStringLiteral("Picture1"));
        // As narrow as its longest line allows: the eleven fit a 1024 x 768 screen.
        int ancho = 0;
        for (const QString &linea : t.split(QLatin1Char('\n')))
            ancho = std::max(ancho, b->fontMetrics().horizontalAdvance(linea));
        b->setMinimumSize(ancho + 12, 96);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(marcoFormato(false));
        connect(b, &QPushButton::clicked, this, [this, n] { n <= 10 ? eligeFormato(n) : eligeUsuario(); });
        formatos_[size_t(n - 1)] = b;
        fila->addWidget(b);
    }
    f1->addLayout(fila);
    f1->addWidget(texto(QStringLiteral("Haga 'click' sobre un formato para seleccionarlo. El recuadrado en rojo es el "
                                       "seleccionado"),
                        Frame3D1_));
    UnQsoEtiqueta_ = new QRadioButton(QStringLiteral("Un QSO por etiqueta"), Frame3D1_);
    UnQsoEtiqueta_->setObjectName(QStringLiteral("UnQsoEtiqueta"));
    VariosQsoEtiqueta_ = new QRadioButton(
        QStringLiteral("Varios QSO por etiqueta. Los QSO de una misma etiqueta los puede ordenar por:"), Frame3D1_);
    VariosQsoEtiqueta_->setObjectName(QStringLiteral("VariosQsoEtiqueta"));
    UnQsoEtiqueta_->setChecked(true);
    OrdenarQso_ = new QComboBox(Frame3D1_);
    OrdenarQso_->setObjectName(QStringLiteral("OrdenarQso"));
    OrdenarQso_->addItems({QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Banda"),
                           QStringLiteral("Modo"), QStringLiteral("Rst")});
    OrdenarQso_->hide();
    connect(OrdenarQso_, &QComboBox::activated, this,
            [this](int i) { OrdenQsos_ = QStringLiteral("Dato") + OrdenarQso_->itemText(i); });
    // However the option changes (a click, the keys, the user format's own
    // choice), the list and the layout shown follow it.
    connect(UnQsoEtiqueta_, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            eligeQsos(false);
    });
    connect(VariosQsoEtiqueta_, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            eligeQsos(true);
    });
    auto *opciones = new QHBoxLayout;
    opciones->addWidget(UnQsoEtiqueta_);
    opciones->addWidget(VariosQsoEtiqueta_);
    opciones->addWidget(OrdenarQso_);
    opciones->addStretch();
    f1->addLayout(opciones);
    f1->addWidget(texto(QStringLiteral("Si selecciona 'Varios QSO por Etiqueta' se imprimirán hasta 5 contactos por "
                                       "etiqueta (uno por línea) con datos de Fecha, Hora, RS(T), Banda y Modo "
                                       "unicamente. Todas las etiquetas salen ordenadas automáticamente por indicativo."),
                        Frame3D1_));
    if (datos_.modo == ModoEtiquetas::Direcciones) {
        UnQsoEtiqueta_->hide();
        VariosQsoEtiqueta_->hide();
    }
    raiz->addWidget(Frame3D1_);

    auto *medio = new QHBoxLayout;
    Frame3D2_ = new QGroupBox(QStringLiteral("Datos para optimizar la impresión"), this);
    Frame3D2_->setObjectName(QStringLiteral("Frame3D2"));
    auto *g2 = new QGridLayout(Frame3D2_);
    auto caja = [this](const char *nombre, const QString &valor) {
        auto *c = new ui::CampoTexto(Frame3D2_);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaxLength(2);
        c->setText(valor);
        c->setMaximumWidth(40);
        c->installEventFilter(this);
        return c;
    };
    NumFilas_ = new QLabel(Frame3D2_);
    NumFilas_->setObjectName(QStringLiteral("NumFilas"));
    NumCol_ = new QLabel(Frame3D2_);
    NumCol_->setObjectName(QStringLiteral("NumCol"));
    PrimeraFila_ = caja("PrimeraFila", QStringLiteral("NO"));
    UltimaFila_ = caja("UltimaFila", QStringLiteral("SI"));
    FilaInicial_ = caja("FilaInicial", QStringLiteral("1"));
    ColInicial_ = caja("ColInicial", QStringLiteral("1"));
    g2->addWidget(new QLabel(QStringLiteral("Número de filas"), Frame3D2_), 0, 0);
    g2->addWidget(NumFilas_, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("Núm. de columnas"), Frame3D2_), 0, 2);
    g2->addWidget(NumCol_, 0, 3);
    g2->addWidget(new QLabel(QStringLiteral("Imprimir en primera fila"), Frame3D2_), 1, 0);
    g2->addWidget(PrimeraFila_, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("Imprimir en última fila"), Frame3D2_), 1, 2);
    g2->addWidget(UltimaFila_, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("Inicio de impresión en la fila"), Frame3D2_), 2, 0);
    g2->addWidget(FilaInicial_, 2, 1);
    g2->addWidget(new QLabel(QStringLiteral("y columna"), Frame3D2_), 2, 2);
    g2->addWidget(ColInicial_, 2, 3);
    medio->addWidget(Frame3D2_);

    SSFrame1_ = new QGroupBox(this);
    SSFrame1_->setObjectName(QStringLiteral("SSFrame1"));
    auto *g3 = new QGridLayout(SSFrame1_);
    Label16_ = new QLabel(datos_.modo == ModoEtiquetas::Qsl ? QStringLiteral("Etiquetas QSL")
                                                            : QStringLiteral("DIRECCIONES"),
                          SSFrame1_);
    Label16_->setObjectName(QStringLiteral("Label16"));
    NumEtiquetas_ = new QLabel(QStringLiteral("0"), SSFrame1_);
    NumEtiquetas_->setObjectName(QStringLiteral("NumEtiquetas"));
    NumEtiquetas_->setFrameShape(QFrame::Panel);
    Label32_ = new QLabel(QStringLiteral("Nota para imprimir en la QSL"), SSFrame1_);
    NotaQsl_ = new ui::CampoTexto(SSFrame1_);
    NotaQsl_->setObjectName(QStringLiteral("NotaQsl"));
    NotaQsl_->setMaxLength(50);
    NotaQsl_->setMayusculas(false);
    NotaQsl_->setColorFoco(QColor(192, 255, 255));   // light cyan, not the start boxes' yellow
    g3->addWidget(Label16_, 0, 0, 1, 2);
    g3->addWidget(new QLabel(QStringLiteral("Pendientes"), SSFrame1_), 1, 0);
    g3->addWidget(NumEtiquetas_, 1, 1);
    g3->addWidget(Label32_, 2, 0, 1, 2);
    g3->addWidget(NotaQsl_, 3, 0, 1, 2);
    if (datos_.modo == ModoEtiquetas::Direcciones) {
        Label32_->hide();
        NotaQsl_->hide();
    }
    medio->addWidget(SSFrame1_);

    PanelEtiquetaUsuario_ = new QGroupBox(QStringLiteral("Etiqueta definida por el usuario"), this);
    PanelEtiquetaUsuario_->setObjectName(QStringLiteral("PanelEtiquetaUsuario"));
    auto *g4 = new QGridLayout(PanelEtiquetaUsuario_);
    NombreEtiqueta_ = new QLabel(PanelEtiquetaUsuario_);
    NombreEtiqueta_->setObjectName(QStringLiteral("NombreEtiqueta"));
    NombreEtiqueta_->setFrameShape(QFrame::Panel);
    AbrirEtiqueta_ = new QPushButton(QStringLiteral("&Seleccionar Etiqueta"), PanelEtiquetaUsuario_);
    AbrirEtiqueta_->setObjectName(QStringLiteral("AbrirEtiqueta"));
    DisenarEtiqueta_ = new QPushButton(QStringLiteral("Ir a &Diseño Etiqueta"), PanelEtiquetaUsuario_);
    DisenarEtiqueta_->setObjectName(QStringLiteral("DiseñarEtiqueta"));
    FicherosBmp_ = new QComboBox(PanelEtiquetaUsuario_);
    FicherosBmp_->setObjectName(QStringLiteral("FicherosBmp"));
    g4->addWidget(new QLabel(QStringLiteral("Etiqueta"), PanelEtiquetaUsuario_), 0, 0);
    g4->addWidget(NombreEtiqueta_, 0, 1);
    g4->addWidget(AbrirEtiqueta_, 1, 0);
    g4->addWidget(DisenarEtiqueta_, 1, 1);
    g4->addWidget(new QLabel(QStringLiteral("Seleccione un Dibujo para el FONDO"), PanelEtiquetaUsuario_), 2, 0, 1, 2);
    g4->addWidget(FicherosBmp_, 3, 0, 1, 2);
    connect(AbrirEtiqueta_, &QPushButton::clicked, this, &imetiqsl::abrirEtiqueta);
    connect(DisenarEtiqueta_, &QPushButton::clicked, this, &imetiqsl::disenar);
    connect(FicherosBmp_, &QComboBox::activated, this, &imetiqsl::eligeFondo);
    medio->addWidget(PanelEtiquetaUsuario_);

    PanelAbrir_ = new QGroupBox(QStringLiteral("Seleccione una etiqueta"), this);
    PanelAbrir_->setObjectName(QStringLiteral("PanelAbrir"));
    auto *g5 = new QVBoxLayout(PanelAbrir_);
    ListaEtiquetas_ = new QListWidget(PanelAbrir_);
    ListaEtiquetas_->setObjectName(QStringLiteral("ListaEtiquetas"));
    AceptarEtiqueta_ = new QPushButton(QStringLiteral("Aceptar"), PanelAbrir_);
    AceptarEtiqueta_->setObjectName(QStringLiteral("AceptarEtiqueta"));
    CancelarEtiqueta_ = new QPushButton(QStringLiteral("Cancelar"), PanelAbrir_);
    CancelarEtiqueta_->setObjectName(QStringLiteral("CancelarEtiqueta"));
    g5->addWidget(ListaEtiquetas_);
    auto *bl = new QHBoxLayout;
    bl->addWidget(AceptarEtiqueta_);
    bl->addWidget(CancelarEtiqueta_);
    g5->addLayout(bl);
    connect(AceptarEtiqueta_, &QPushButton::clicked, this, &imetiqsl::aceptarEtiqueta);
    connect(CancelarEtiqueta_, &QPushButton::clicked, this, &imetiqsl::cerrarLista);
    PanelAbrir_->hide();
    medio->addWidget(PanelAbrir_);
    // The list takes the place of the user-layout panel at the same width,
    // and a long layout name wraps in its box: the dialog keeps its width.
    NombreEtiqueta_->setWordWrap(true);
    NombreEtiqueta_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    NombreEtiqueta_->setMinimumHeight(2 * NombreEtiqueta_->fontMetrics().lineSpacing() + 6);
    ListaEtiquetas_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    {
        const int ancho = std::max(PanelEtiquetaUsuario_->sizeHint().width(), PanelAbrir_->sizeHint().width());
        for (QGroupBox *p : {PanelEtiquetaUsuario_, PanelAbrir_})
            p->setFixedWidth(ancho);
    }
    raiz->addLayout(medio);

    auto *abajo = new QHBoxLayout;
    Frame3D3_ = new QGroupBox(QStringLiteral("AYUDA"), this);
    Frame3D3_->setObjectName(QStringLiteral("Frame3D3"));
    auto *g6 = new QVBoxLayout(Frame3D3_);
    g6->addWidget(texto(QStringLiteral("     Muchas impresoras tiene márgenes superiores e inferiores fijos mayores de 0,1 cm. "
                                       "por lo que la impresión en  las etiquetas de la 1ª o última fila pueden resultar "
                                       "incompletas. Con las opciones IMPRIMIR EN PRIMERA O ULTIMA FILA se puede "
                                       "solucionar este problema."),
                        Frame3D3_));
    g6->addWidget(texto(QStringLiteral("     Con la opción COMIENZO DE LA IMPRESION EN ETIQUETA .... se puede aprovechar al "
                                       "máximo el pliego de etiquetas, ya que permite señalar en que etiqueta del pliego "
                                       "se comienza a imprimir ( Normalmante la 1ª no utilizada)."),
                        Frame3D3_));
    g6->addWidget(texto(QStringLiteral("    Se recomienda utilizar las opciones del programa y no modificarlas, salvo la "
                                       "opción COMIENZO DE IMPRESION EN .., a no ser absolutamente necesario."),
                        Frame3D3_));
    abajo->addWidget(Frame3D3_, 1);
    Frame3D4_ = new QGroupBox(this);
    Frame3D4_->setObjectName(QStringLiteral("Frame3D4"));
    auto *g7 = new QVBoxLayout(Frame3D4_);
    Imprimir_ = new QPushButton(QStringLiteral("&Imprimir etiquetas almacenadas"), Frame3D4_);
    Imprimir_->setObjectName(QStringLiteral("Imprimir"));
    Eliminar_ = new QPushButton(QStringLiteral("&Eliminar etiquetas almacenadas"), Frame3D4_);
    Eliminar_->setObjectName(QStringLiteral("Eliminar"));
    Salir_ = new QPushButton(QStringLiteral("Cancelar"), Frame3D4_);
    Salir_->setObjectName(QStringLiteral("Salir"));
    for (QPushButton *b : {Imprimir_, Eliminar_, Salir_}) {
        b->setAutoDefault(false);
        g7->addWidget(b);
    }
    connect(Imprimir_, &QPushButton::clicked, this, &imetiqsl::imprimir);
    connect(Eliminar_, &QPushButton::clicked, this, &imetiqsl::eliminar);
    connect(Salir_, &QPushButton::clicked, this, &imetiqsl::salir);
    // Its one way out, which keeps the sheet's settings: closed from its frame, it leaves so.
    ui::cierraComo(this, Salir_);
    abajo->addWidget(Frame3D4_);
    raiz->addLayout(abajo);

    // Preview face.
    PanelSalidaPagina_ = new QWidget(this);
    PanelSalidaPagina_->setObjectName(QStringLiteral("PanelSalidaPagina"));
    auto *ps = new QHBoxLayout(PanelSalidaPagina_);
    auto boton = [this, ps](const char *nombre, const QString &t) {
        auto *b = new QPushButton(t, PanelSalidaPagina_);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        ps->addWidget(b);
        return b;
    };
    PrimeraPagina_ = boton("PrimeraPagina", QStringLiteral("|<<"));
    MenosPagina_ = boton("MenosPagina", QStringLiteral("<"));
    MasPagina_ = boton("MasPagina", QStringLiteral(">"));
    UltimaPagina_ = boton("UltimaPagina", QStringLiteral(">>|"));
    ps->addWidget(new QLabel(QStringLiteral("Página"), PanelSalidaPagina_));
    NumPagina_ = new QLabel(PanelSalidaPagina_);
    NumPagina_->setObjectName(QStringLiteral("NumPagina"));
    ps->addWidget(NumPagina_);
    ps->addWidget(new QLabel(QStringLiteral("de"), PanelSalidaPagina_));
    TotalPaginas_ = new QLabel(PanelSalidaPagina_);
    TotalPaginas_->setObjectName(QStringLiteral("TotalPaginas"));
    ps->addWidget(TotalPaginas_);
    ps->addStretch();
    Imprimiendo_ = new QLabel(QStringLiteral("Imprimiendo"), PanelSalidaPagina_);
    Imprimiendo_->setObjectName(QStringLiteral("Imprimiendo"));
    Imprimiendo_->hide();
    ps->addWidget(Imprimiendo_);
    ImprimirPagina_ = boton("ImprimirPagina", QStringLiteral("Imprimir Página"));
    ImprimirUsuario_ = boton("ImprimirUsuario", QStringLiteral("Imprimir Todo"));
    CerrarPaginas_ = boton("CerrarPaginas", QStringLiteral("Cerrar"));
    connect(PrimeraPagina_, &QPushButton::clicked, this, [this] { navega(1); });
    connect(MenosPagina_, &QPushButton::clicked, this, [this] { navega(paginaMostrada_ - 1); });
    connect(MasPagina_, &QPushButton::clicked, this, [this] { navega(paginaMostrada_ + 1); });
    connect(UltimaPagina_, &QPushButton::clicked, this, [this] { navega(totalPaginas_); });
    connect(ImprimirPagina_, &QPushButton::clicked, this, &imetiqsl::imprimirPagina);
    connect(ImprimirUsuario_, &QPushButton::clicked, this, &imetiqsl::imprimirTodo);
    connect(CerrarPaginas_, &QPushButton::clicked, this, [this] { ActivaPanelesSeleccion(true); });
    vista_ = new QScrollArea(this);
    vista_->setObjectName(QStringLiteral("PresPagina"));
    vista_->setBackgroundRole(QPalette::Dark);
    PresPagina_ = new QLabel;
    vista_->setWidget(PresPagina_);
    raiz->addWidget(PanelSalidaPagina_);
    raiz->addWidget(vista_, 1);
    ActivaPanelesSeleccion(true);
    ActivaPanelEtiquetaUsuario(false);
    resize(std::min(std::max(sizeHint().width(), 960), 1000), 690);
    ui::fijaBorde(this);   // fixed border: Salir is the way out
}

ClaseEtiqueta imetiqsl::claseActual() const
{
    if (datos_.modo == ModoEtiquetas::Direcciones)
        return ClaseEtiqueta::Direcciones;
    return VariosQsoEtiqueta_->isChecked() ? ClaseEtiqueta::VariosQso : ClaseEtiqueta::Qsl;
}

void imetiqsl::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (PrimeraActivacionEtiquetas_) {
        PrimeraActivacionEtiquetas_ = false;
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
        primeraActivacion();
    }
    update();
}

void imetiqsl::primeraActivacion()
{
    // Background pictures: an empty entry, then the folder's "*.bmp" in any case.
    FicherosBmp_->clear();
    FicherosBmp_->addItem(QString());
    const QStringList bmp = QDir(datos_.carpeta).entryList(QDir::Files, QDir::Name);
    for (const QString &f : bmp)
        if (f.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            FicherosBmp_->addItem(f);
    FicherosBmp_->setCurrentIndex(0);
    eligeFondo(0);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool qsl = datos_.modo == ModoEtiquetas::Qsl;
    const QString sufijo = qsl ? QString() : QStringLiteral("Dir");
    const auto filas = libro_->rows(QStringLiteral("SELECT NumFilas%1, NumCol%1, PrimeraFila%1, UltimaFila%1 FROM Control "
                                                   "ORDER BY rowid LIMIT 1")
                                        .arg(sufijo));
    int formato = 1;
    if (!filas.empty()) {
        const QVariantList &f = filas.front();
        if (!f[0].isNull() && !f[0].toString().isEmpty())
            formato = f[0].toInt();
        NumCol_->setText(f[1].isNull() ? QString() : f[1].toString());
        PrimeraFila_->setText(f[2].toString());
        UltimaFila_->setText(f[3].toString());
    }
    FilaInicial_->setText(QStringLiteral("1"));
    ColInicial_->setText(QStringLiteral("1"));
    const int n = cuentaCola(*libro_, datos_.modo);
    NumEtiquetas_->setText(QString::number(n));
    Imprimir_->setEnabled(n > 0);
    Eliminar_->setEnabled(n > 0);
    if (formato == 11)
        eligeUsuario();
    else
        eligeFormato(esFormatoHoja(formato) ? formato : 10);
    QApplication::restoreOverrideCursor();
}

void imetiqsl::ShapeColorNegro()
{
    for (QPushButton *b : formatos_)
        b->setStyleSheet(marcoFormato(false));
    ActivaPanelEtiquetaUsuario(false);
    if (FormatoUsuario_)
        GuardaFilasColumnasEtiqueta();
    FormatoUsuario_ = false;
}

void imetiqsl::ActivaPanelEtiquetaUsuario(bool cmd)
{
    PanelEtiquetaUsuario_->show();
    PanelAbrir_->hide();
    PanelEtiquetaUsuario_->setEnabled(cmd);
    AbrirEtiqueta_->setEnabled(cmd);
    DisenarEtiqueta_->setEnabled(cmd && bool(servicios_.disena));
}

void imetiqsl::eligeFormato(int n)
{
    ShapeColorNegro();
    formatos_[size_t(n - 1)]->setStyleSheet(marcoFormato(true));
    const FormatoHoja &f = formatoHoja(n);
    NumFilas_->setText(QString::number(f.filas));
    TipoFormato_ = n;
    NumeroColumnas_ = f.columnas;
    NumCol_->setText(QString::number(f.columnas));
}

void imetiqsl::eligeUsuario()
{
    // Always one QSO per label first: a change of the option brings that
    // kind's layout in (eligeQsos) before anything is stored below.
    UnQsoEtiqueta_->setChecked(true);
    if (!FormatoUsuario_)
        CargaEtiquetaActiva();
    ShapeColorNegro();
    formatos_[10]->setStyleSheet(marcoFormato(true));
    ActivaPanelEtiquetaUsuario(true);
    TipoFormato_ = 11;
    FormatoUsuario_ = true;
}

void imetiqsl::eligeQsos(bool varios)
{
    OrdenarQso_->setVisible(varios);
    if (FormatoUsuario_) {
        CargaEtiquetaActiva();
        ActivaPanelEtiquetaUsuario(true);
    } else {
        // The panel, greyed, names the layout of the kind now chosen; the
        // sheet fields keep the predefined format's.
        nombraActiva();
    }
}

QString imetiqsl::nombraActiva()
{
    claseMostrada_ = claseActual();
    const QString nombre = AlmacenEtiquetas(*libro_, claseMostrada_).activa();
    NombreEtiqueta_->setText(nombre);
    return nombre;
}

void imetiqsl::CargaEtiquetaActiva()
{
    const QString nombre = nombraActiva();
    if (nombre.isEmpty())
        return;
    const auto d = AlmacenEtiquetas(*libro_, claseMostrada_).lee(nombre);
    if (!d)
        return;
    NumFilas_->setText(QString::number(d->geometria.filas));
    NumCol_->setText(QString::number(d->geometria.columnas));
    NumeroColumnas_ = d->geometria.columnas;
    PrimeraFila_->setText(d->geometria.primeraFila);
    UltimaFila_->setText(d->geometria.ultimaFila);
}

void imetiqsl::GuardaFilasColumnasEtiqueta()
{
    if (NombreEtiqueta_->text().isEmpty())
        return;
    AlmacenEtiquetas(*libro_, claseMostrada_)
        .guardaFilasColumnas(NombreEtiqueta_->text(), NumFilas_->text().toInt(), NumCol_->text().toInt(),
                             PrimeraFila_->text(), UltimaFila_->text());
}

bool imetiqsl::eventFilter(QObject *o, QEvent *e)
{
    auto *c = qobject_cast<ui::CampoTexto *>(o);
    // Leaving a start box checks it; the focus taken by the message of a
    // check the print button ran is no leaving.
    if (c && ui::salidaDeCaja(e)) {
        if (c == PrimeraFila_ || c == UltimaFila_)
            saleSiNo(c);
        else if (c == FilaInicial_ || c == ColInicial_)
            saleInicio(c);
    }
    if (c && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            ui::CampoTexto *siguiente = c == FilaInicial_   ? ColInicial_
                                        : c == ColInicial_  ? PrimeraFila_
                                        : c == PrimeraFila_ ? UltimaFila_
                                                            : FilaInicial_;
            siguiente->setFocus();
            return true;
        }
    }
    if (c && e->type() == QEvent::MouseButtonDblClick && (c == PrimeraFila_ || c == UltimaFila_)) {
        dobleClic(c);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void imetiqsl::keyPressEvent(QKeyEvent *e)
{
    // F12 and Esc mean nothing here: Salir is the way out.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F12)
        return;
    QDialog::keyPressEvent(e);
}

void imetiqsl::closeEvent(QCloseEvent *e)
{
    if (result() == QDialog::Accepted || !isVisible())
        e->accept();
    else
        e->ignore();
}

bool imetiqsl::saleInicio(ui::CampoTexto *caja, bool marcaPrimeraFila)
{
    const bool esFila = caja == FilaInicial_;
    auto vuelve = [caja] { QTimer::singleShot(0, caja, [caja] { ui::vuelveACajaRechazada(caja); }); };
    QString t = caja->text();
    if (t.isEmpty())
        t = QStringLiteral("0");
    QVariant v(t);
    qso::AvisadorVentana avisos(this);
    if (!qso::ValidaNumero(v, avisos)) {
        vuelve();
        return false;
    }
    const auto n = callsigns::LeeNumeroDecimal(v.toString());
    if (!n) {   // a lone "-" is no number either, and is refused the same way
        avisos.mensaje(QStringLiteral("Error en FORMATO NUMERICO"), QStringLiteral("VERIFICAR NUMERO "),
                       ui::Icono::Pregunta);
        vuelve();
        return false;
    }
    // 0 (or nothing) means the first row or column. A start below it stays as
    // typed, the first-row option with it: the run then leaves no blank
    // label before the first one and starts where the sheet's rows allow.
    long valor;
    if (*n == 0) {
        valor = 1;
        if (esFila && marcaPrimeraFila)
            PrimeraFila_->setText(QStringLiteral("SI"));
    } else {
        valor = std::lround(std::nearbyint(*n));
    }
    caja->setText(QString::number(valor));
    const int limite = (esFila ? NumFilas_ : NumCol_)->text().toInt();
    if (valor > limite) {
        ui::mensaje(esFila ? QStringLiteral("Inicio de impresion en fila inicial mayor que el número de Filas ")
                           : QStringLiteral("El inicio de impresión en columna es mayor que el número de columnas "),
                    QStringLiteral("VERIFICAR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        vuelve();
        return false;
    }
    if (esFila && valor == 1 && marcaPrimeraFila)
        PrimeraFila_->setText(QStringLiteral("SI"));
    return true;
}

bool imetiqsl::saleSiNo(ui::CampoTexto *caja)
{
    if (caja->text() == QLatin1String("SI") || caja->text() == QLatin1String("NO"))
        return true;
    ui::mensaje(QStringLiteral("Solo se admite 'SI' o 'NO'"), QString(), ui::Icono::Ninguno, ui::Botones::Aceptar,
                ui::Respuesta::Aceptar, this);
    QTimer::singleShot(0, caja, [caja] { ui::vuelveACajaRechazada(caja); });
    return false;
}

void imetiqsl::dobleClic(ui::CampoTexto *caja)
{
    if (caja->text() == QLatin1String("SI")) {
        caja->setText(QStringLiteral("NO"));
        if (caja == PrimeraFila_ && FilaInicial_->text().toInt() < 2)
            FilaInicial_->setText(QStringLiteral("2"));
    } else if (caja->text() == QLatin1String("NO")) {
        caja->setText(QStringLiteral("SI"));
    }
}

void imetiqsl::bloquea(bool si)
{
    for (QWidget *w : std::initializer_list<QWidget *>{FilaInicial_, ColInicial_, PrimeraFila_, UltimaFila_})
        w->setEnabled(!si);
    NumFilas_->setEnabled(!si);
    NumCol_->setEnabled(!si);
}

void imetiqsl::eliminar()
{
    bloquea(true);
    for (QPushButton *b : {Eliminar_, Salir_, Imprimir_})
        b->setEnabled(false);
    try {
        vaciaCola(*libro_, datos_.modo);
        NumEtiquetas_->setText(QStringLiteral("0"));
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido eliminar las etiquetas.\n\n") + e.message(), QStringLiteral("Error"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        Eliminar_->setEnabled(true);
        Imprimir_->setEnabled(true);
    }
    bloquea(false);
    Salir_->setEnabled(true);
}

void imetiqsl::salir()
{
    try {
        if (FormatoUsuario_)
            GuardaFilasColumnasEtiqueta();
        const QString s = datos_.modo == ModoEtiquetas::Qsl ? QString() : QStringLiteral("Dir");
        libro_->execute(QStringLiteral("UPDATE Control SET NumFilas%1 = ?, NumCol%1 = ?, FilaInicial%1 = ?, "
                                       "ColInicial%1 = ?, PrimeraFila%1 = ?, UltimaFila%1 = ? "
                                       "WHERE rowid = (SELECT min(rowid) FROM Control)")
                            .arg(s),
                        {TipoFormato_, NumCol_->text().toInt(), FilaInicial_->text().toInt(),
                         ColInicial_->text().toInt(), PrimeraFila_->text(), UltimaFila_->text()});
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido guardar los datos de la hoja.\n\n") + e.message(),
                    QStringLiteral("Error"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
    accept();
}

void imetiqsl::imprimir()
{
    // The boxes are checked again (a key may press the button while one
    // still has the focus), but the start row does not set the first-row
    // mark here: "NO" with the start at row 1 is refused below, not printed.
    if (!saleInicio(FilaInicial_, false) || !saleInicio(ColInicial_) || !saleSiNo(PrimeraFila_) ||
        !saleSiNo(UltimaFila_))
        return;
    if (TipoFormato_ == 11) {
        // The user format's sheet is the layout's: the same first checks,
        // once there is a layout to print with.
        if (!trabajo(true))
            return;
        // The run shows sheet 1 and keeps the count for the page buttons.
        if (const int hojas = PresentaPaginaEtiquetas(1)) {
            totalPaginas_ = hojas;
            TotalPaginas_->setText(QString::number(hojas));
            ajustaBotonesPagina();
        }
        return;
    }
    PeticionListado p;
    p.modo = datos_.modo;
    p.variosQso = VariosQsoEtiqueta_->isChecked();
    p.formato = TipoFormato_;
    p.filaInicial = FilaInicial_->text().toInt();
    p.colInicial = ColInicial_->text().toInt();
    p.primeraFila = PrimeraFila_->text();
    p.ultimaFila = UltimaFila_->text();
    p.nota = NotaQsl_->text();
    p.ordenQsos = OrdenQsos_;
    bloquea(true);
    for (QPushButton *b : {Eliminar_, Salir_, Imprimir_})
        b->setEnabled(false);
    // The report window takes the dialog's size at the screen's top-left corner.
    QRect ventanaInforme(QPoint(), size());
    if (const QScreen *s = screen())
        ventanaInforme.moveTopLeft(s->availableGeometry().topLeft());
    const ResultadoImpresion r = imprimeEtiquetas(*libro_, datos_.rutaAlmacen, p, ventanaInforme, this);
    bloquea(false);
    for (QPushButton *b : {Eliminar_, Salir_, Imprimir_})
        b->setEnabled(true);
    if (r.foco)
        (*r.foco == AvisoListado::Caja::FilaInicial ? FilaInicial_ : ColInicial_)->setFocus();
}

void imetiqsl::ActivaPanelesSeleccion(bool seleccion)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Frame3D1_, Frame3D2_, SSFrame1_, Frame3D3_, Frame3D4_,
                                                       PanelEtiquetaUsuario_})
        w->setVisible(seleccion);
    if (seleccion)
        PanelAbrir_->hide();
    PanelSalidaPagina_->setVisible(!seleccion);
    vista_->setVisible(!seleccion);
}

void imetiqsl::abrirEtiqueta()
{
    AlmacenEtiquetas almacen(*libro_, claseActual());
    ListaEtiquetas_->clear();
    const QStringList nombres = almacen.lista();
    ListaEtiquetas_->addItems(nombres);
    const int igual = int(nombres.lastIndexOf(NombreEtiqueta_->text()));
    if (!nombres.isEmpty())
        ListaEtiquetas_->setCurrentRow(igual >= 0 ? igual : 0);
    AceptarEtiqueta_->setEnabled(!nombres.isEmpty());
    PanelEtiquetaUsuario_->hide();
    PanelAbrir_->show();
    for (QWidget *w : std::initializer_list<QWidget *>{Frame3D1_, Frame3D2_, Frame3D3_, Frame3D4_, NotaQsl_})
        w->setEnabled(false);
}

void imetiqsl::aceptarEtiqueta()
{
    if (QListWidgetItem *it = ListaEtiquetas_->currentItem()) {
        const QString nombre = it->text();
        NombreEtiqueta_->setText(nombre);
        claseMostrada_ = claseActual();
        AlmacenEtiquetas almacen(*libro_, claseMostrada_);
        if (const auto d = almacen.lee(nombre)) {
            NumFilas_->setText(QString::number(d->geometria.filas));
            NumCol_->setText(QString::number(d->geometria.columnas));
            NumeroColumnas_ = d->geometria.columnas;
            PrimeraFila_->setText(d->geometria.primeraFila);
            UltimaFila_->setText(d->geometria.ultimaFila);
        }
        almacen.activa(nombre);
    }
    cerrarLista();
}

void imetiqsl::cerrarLista()
{
    PanelEtiquetaUsuario_->show();
    PanelAbrir_->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Frame3D1_, Frame3D2_, Frame3D3_, Frame3D4_, NotaQsl_})
        w->setEnabled(true);
}

void imetiqsl::eligeFondo(int indice)
{
    Image11_ = QImage();
    if (indice <= 0 || FicherosBmp_->itemText(indice).isEmpty()) {
        ConFondo_ = false;
    } else {
        // A picture that cannot be read leaves the labels without background.
        Image11_.load(QDir(datos_.carpeta).filePath(FicherosBmp_->itemText(indice)));
        ConFondo_ = true;
    }
    AbrirEtiqueta_->setFocus();
}

void imetiqsl::disenar()
{
    if (!servicios_.disena)
        return;
    servicios_.disena(claseActual(), this);
    CargaEtiquetaActiva();
    ActivaPanelEtiquetaUsuario(FormatoUsuario_);
}

std::optional<TrabajoEtiquetas> imetiqsl::trabajo(bool alEmpezar)
{
    const QString nombre = NombreEtiqueta_->text();
    const auto d = nombre.isEmpty() ? std::nullopt : AlmacenEtiquetas(*libro_, claseMostrada_).lee(nombre);
    if (!d) {
        const QString como = QStringLiteral(" con 'Seleccionar Etiqueta' o créela en 'Ir a Diseño Etiqueta'.");
        avisa(nombre.isEmpty()
                  ? QStringLiteral("No hay ninguna etiqueta de usuario activa que imprimir: elija una") + como
                  : QStringLiteral("La etiqueta de usuario '%1' no está guardada: elija otra").arg(nombre) + como);
        return std::nullopt;
    }
    if (alEmpezar) {
        if (const auto aviso = compruebaFilasHoja(PrimeraFila_->text(), UltimaFila_->text(),
                                                  FilaInicial_->text().toInt(), NumFilas_->text().toInt())) {
            ui::mensaje(aviso->texto, aviso->titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                        this);
            FilaInicial_->setFocus();
            return std::nullopt;
        }
    }
    DisenoEtiqueta &guardado = diseno_;
    guardado = *d;
    TrabajoEtiquetas t;
    t.hoja = ParametrosHoja{NumFilas_->text().toInt(), NumCol_->text().toInt(), FilaInicial_->text().toInt(),
                            ColInicial_->text().toInt(), PrimeraFila_->text(), UltimaFila_->text()};
    t.contexto.modo = datos_.modo;
    t.contexto.variosQso = claseMostrada_ == ClaseEtiqueta::VariosQso;
    t.contexto.diseno = &guardado;
    t.contexto.geometria = enTwips(guardado.geometria);
    t.contexto.nota = NotaQsl_->text();
    t.contexto.conFondo = ConFondo_ && datos_.modo == ModoEtiquetas::Qsl;
    t.contexto.fondo = Image11_;
    t.contexto.remitente = datos_.remitente;
    if (auto m = compruebaTrabajo(t)) {
        avisa(*m);
        return std::nullopt;
    }
    t.cola = leeCola(*libro_, datos_.modo, OrdenQsos_);
    return t;
}

void imetiqsl::avisa(const QString &que)
{
    ui::mensaje(que, QStringLiteral("VERIFICAR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

int imetiqsl::PresentaPaginaEtiquetas(int pagina)
{
    const auto t = trabajo();
    if (!t)
        return 0;
    CerrarPaginas_->setEnabled(false);
    ImprimirUsuario_->setEnabled(false);
    Imprimiendo_->hide();
    ActivaPanelesSeleccion(false);
    QCoreApplication::processEvents();
    int hojas = 1;
    imagenPagina_ = pintaPagina(*t, pagina, kDpiPantalla, &hojas);
    PresPagina_->setPixmap(QPixmap::fromImage(imagenPagina_));
    PresPagina_->resize(imagenPagina_.size());
    paginaMostrada_ = pagina;
    NumPagina_->setText(QString::number(paginaMostrada_));
    vista_->horizontalScrollBar()->setValue(0);
    vista_->verticalScrollBar()->setValue(0);
    CerrarPaginas_->setEnabled(true);
    ImprimirUsuario_->setEnabled(true);
    return hojas;
}

void imetiqsl::navega(int pagina)
{
    if (pagina < 1 || pagina > totalPaginas_)
        return;
    try {
        libro_->execute(datos_.modo == ModoEtiquetas::Qsl ? QStringLiteral("DELETE FROM ListadoEtiquetasQsl")
                                                          : QStringLiteral("DELETE FROM ListadoDirecciones"));
    } catch (const db::Error &) {
        // The listing only serves the report templates; the preview goes on.
    }
    NumPagina_->setText(QString::number(pagina));
    PresentaPaginaEtiquetas(pagina);
    ajustaBotonesPagina();
}

void imetiqsl::ajustaBotonesPagina()
{
    MenosPagina_->setEnabled(paginaMostrada_ > 1);
    MasPagina_->setEnabled(paginaMostrada_ < totalPaginas_);
}

namespace {
// Opens the job as the printing always begins: Arial 8 at (0, 0) and four blanks.
bool abreTrabajo(impresion::Impresora &imp)
{
    if (!imp.comienza())
        return false;
    QPainter &p = imp.pintor();
    p.setFont(fuenteTwips(EstiloTexto{}));
    p.drawText(QPointF(0, 0), QStringLiteral("    "));
    return true;
}
const QString kErrorImpresora = QStringLiteral("La impresora no existe, está inoperable o falta papel");
} // namespace

void imetiqsl::imprimirPagina()
{
    const auto t = trabajo();
    if (!t)
        return;
    Imprimiendo_->show();
    auto imp = servicios_.impresora();
    if (!abreTrabajo(*imp) || !imprimePaginas(*imp, *t, paginaMostrada_))
        ui::mensaje(kErrorImpresora, QStringLiteral("Error en impresora"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    Imprimiendo_->hide();
}

void imetiqsl::imprimirTodo()
{
    const auto t = trabajo();
    if (!t)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{MenosPagina_, MasPagina_, CerrarPaginas_, ImprimirUsuario_})
        w->setEnabled(false);
    vista_->setEnabled(false);
    Imprimiendo_->show();
    for (;;) {
        auto imp = servicios_.impresora();
        // A failure anywhere starts the job again from its first sheet.
        if (abreTrabajo(*imp) && imprimePaginas(*imp, *t, 0))
            break;
        imp->abandona();
        if (ui::mensaje(kErrorImpresora, QStringLiteral("Error en impresora"), ui::Icono::Error,
                        ui::Botones::ReintentarCancelar, ui::Respuesta::Reintentar, this) != ui::Respuesta::Reintentar)
            break;
    }
    vista_->setEnabled(true);
    ajustaBotonesPagina();
    CerrarPaginas_->setEnabled(true);
    ImprimirUsuario_->setEnabled(true);
    Imprimiendo_->hide();
}

} // namespace etiquetas
