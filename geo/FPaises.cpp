#include "geo/FPaises.h"

#include "geo/ConsultaPaises.h"
#include "geo/EdicionPaises.h"

#include "qso/Validaciones.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace geo {

namespace {

constexpr Panel kPaneles[] = {Panel::Paises, Panel::Prefijos, Panel::Regiones};

// Operation states by panel: add, query, modify, delete.
const char *const kEstados[3][4] = {
    {"ALTAPAIS", "CONSULTAPAIS", "MODIFICAPAIS", "BORRAPAIS"},
    {"ALTAPREFIJO", "CONSULTAPREFIJO", "MODIFICAPREFIJO", "BORRAPREFIJO"},
    {"ALTAREGION", "CONSULTAREGION", "MODIFICAREGION", "BORRAREGION"},
};
const char *const kTextosEstado[3][4] = {
    {"ALTA pais", "CONSULTA pais", "MODIFICAR pais", "BORRAR pais"},
    {"ALTA prefijo", "CONSULTA prefijos", "MODIFICAR prefijo", "BORRAR Prefijo"},
    {"ALTA región", "CONSULTA región", "MODIFICAR región", "BORRAR región"},
};
enum Operacion { OpAlta, OpConsulta, OpModifica, OpBorra };

QString estado(Panel p, Operacion o) { return QString::fromLatin1(kEstados[int(p)][o]); }

const char *const kTitulos[3] = {"PREFIJOS DXCC", "OTROS PREFIJOS", "DISTRITOS"};
const char *const kModificados[3] = {"Pais MODIFICADO", "Prefijo MODIFICADO", "Distrito MODIFICADO"};
const char *const kCuentas[3] = {" Paises", " Prefijos", " Distritos"};
const char *const kSufijos[3] = {"Pais", "Prefijo", "Region"};
const char *const kPreguntasBorrado[3] = {" ¿ De verdad quiere BORRAR este Pais ",
                                          " ¿ De verdad quiere BORRAR este prefijo ",
                                          " ¿ De verdad quiere BORRAR este Distrito "};

const char *const kNombresBotones[6] = {"Alta", "Consulta", "Modifica", "Sig", "Ante", "Borra"};
const char *const kRotulosBotones[6] = {"Alta", "Busca", "Modf.", "Sig.", "Ant.", "Borra"};
const char *const kPistas[3][6] = {
    {" Pulsar para insertar o dar de alta un NUEVO PAIS", " Pulsar para realizar CONSULTAS de PAISES",
     " Pulsar para modificar el PAIS seleccionado ", " Pulsar para ver el siguiente PAIS de la lista seleccionada ",
     " Pulsar para ver el PAIS anterior de la lista seleccionada ", " Pulsar para BORRAR el PAIS seleccionado "},
    {" Pulsar para insertar o dar de alta un NUEVO PREFIJO", " Pulsar para realizar CONSULTAS de PREFIJOS",
     " Pulsar para modificar el PREFIJO seleccionado ",
     " Pulsar para ver el siguiente PREFIJO de la lista seleccionada ",
     " Pulsar para ver el PREFIJO anterior de la lista seleccionada ",
     " Pulsar para BORRAR el PREFIJO seleccionado  "},
    {" Pulsar para insertar o dar de alta una NUEVA REGION", " Pulsar para realizar CONSULTAS de DISTRITOS",
     " Pulsar para modificar el DISTRITO seleccionado ",
     " Pulsar para ver el siguiente DISTRITO de la lista seleccionada ",
     " Pulsar para ver el DISTRITO anterior de la lista seleccionada ",
     " Pulsar para BORRAR el DISTRITO seleccionado  "},
};

ui::Icono icono(callsigns::TipoAviso t)
{
    switch (t) {
    case callsigns::TipoAviso::Informacion: return ui::Icono::Informacion;
    case callsigns::TipoAviso::Error: return ui::Icono::Error;
    case callsigns::TipoAviso::Pregunta: return ui::Icono::Pregunta;
    }
    return ui::Icono::Informacion;
}

QString enBlanco(const QString &s)
{
    QString t = s;
    qso::EstaVacio(t);
    return t;
}

} // namespace

QWidget *abreFPaises(const shell::PeticionModulo &peticion)
{
    try {
        auto *w = new FPaises(peticion.sesion.rutas.RutaPaises, peticion.sesion.estacion.IndicativoEstacionBase);
        // CentraFormulario: in the middle of the screen.
        w->adjustSize();
        if (QScreen *s = QGuiApplication::primaryScreen())
            w->move(s->availableGeometry().center() - w->rect().center());
        w->show();
        return w;
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir la base de datos de Países.\n\n") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    peticion.menu);
        return nullptr;
    }
}

FPaises::FPaises(const QString &rutaPaises, const QString &indicativoEstacionBase, QWidget *parent)
    : QWidget(parent), tablas_(std::make_unique<TablasPaises>(rutaPaises))
{
    construye(indicativoEstacionBase);
    // The totals are counted at opening only.
    const TotalesPaises t = tablas_->totales();
    totalTrabajados_->setText(QString::number(t.trabajados));
    totalConfirmados_->setText(QString::number(t.confirmados));
}

FPaises::~FPaises() = default;

// ------------------------------------------------------------------ layout

QGroupBox *FPaises::construyePanel(Panel p, const QStringList &rotulos, const std::vector<int> &largos)
{
    const int ip = int(p);
    auto *g = new QGroupBox(QString::fromLatin1(kTitulos[ip]), this);
    g->setObjectName(QStringLiteral("Panel%1").arg(ip == 0 ? QStringLiteral("Paises")
                                                          : ip == 1 ? QStringLiteral("Prefijos")
                                                                    : QStringLiteral("Regiones")));
    g->setMouseTracking(true);
    g->installEventFilter(this);
    auto *rejilla = new QGridLayout;
    const int ancho = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    for (int i = 0; i < int(rotulos.size()); ++i) {
        auto *l = new QLabel(rotulos[i], g);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        auto *c = new ui::CampoTexto(g);
        c->setObjectName(QStringLiteral("Text%1_%2").arg(ip + 1).arg(i));
        c->setIndice(i);
        c->setMaxLength(largos[size_t(i)]);
        c->setMinimumWidth(qBound(3, largos[size_t(i)], 12) * ancho * 3 / 4 + 12);
        c->setMayusculas(!((p == Panel::Paises && i == 1) || (p == Panel::Regiones && i == 2)));
        connect(c, &ui::CampoTexto::focoPerdido, c, [c] {
            const QString t = c->text().trimmed();
            if (t != c->text())
                c->setText(t);
        });
        rejilla->addWidget(l, 0, i);
        rejilla->addWidget(c, 1, i);
        rejilla->setColumnStretch(i, qBound(3, largos[size_t(i)], 20));
        cajas_[size_t(ip)].push_back(c);
    }

    auto *fila = new QHBoxLayout;
    auto *info = new QLabel(g);
    info->setObjectName(QStringLiteral("Info%1").arg(QString::fromLatin1(kSufijos[ip])));
    info->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    info->setMinimumWidth(ancho * 9);
    info->setAlignment(Qt::AlignCenter);
    infos_[size_t(ip)] = info;
    fila->addWidget(info);
    for (int b = 0; b < 6; ++b) {
        auto *boton = new QPushButton(QString::fromLatin1(kRotulosBotones[b]), g);
        boton->setObjectName(QString::fromLatin1(kNombresBotones[b]) + QString::fromLatin1(kSufijos[ip]));
        boton->setAutoDefault(false);
        boton->setMinimumWidth(ancho * 4);
        boton->installEventFilter(this);
        connect(boton, &QPushButton::clicked, this, [this, p, b] { entra(p, Boton(b)); });
        botones_[size_t(ip)][size_t(b)] = boton;
        fila->addWidget(boton);
    }
    fila->addStretch(1);

    auto *v = new QVBoxLayout(g);
    v->addLayout(rejilla);
    v->addLayout(fila);

    auto *nav = new ui::NavegacionCampos(this);
    QList<QWidget *> lista;
    for (ui::CampoTexto *c : cajas_[size_t(ip)])
        lista << c;
    nav->setCampos(lista);
    const int n = camposPanel(p);
    // In the panel's modify state the locked key stays out of reach.
    nav->siguiente = [this, p, n](int i) {
        if (i + 1 < n)
            return i + 1;
        return operacion_ == estado(p, OpModifica) ? 1 : 0;
    };
    nav->anterior = [this, p](int i) {
        const int primera = operacion_ == estado(p, OpModifica) ? 1 : 0;
        return i > primera ? i - 1 : -1;
    };
    navegacion_[size_t(ip)] = nav;
    paneles_[size_t(ip)] = g;
    return g;
}

void FPaises::construye(const QString &indicativo)
{
    setObjectName(QStringLiteral("FPaises"));
    setWindowTitle(QStringLiteral("Países"));
    setMouseTracking(true);

    construyePanel(Panel::Paises,
                   {QStringLiteral("PREFIJO"), QStringLiteral("PAIS"), QStringLiteral("LATITUD"),
                    QStringLiteral("LONGITUD"), QStringLiteral("WAZ"), QStringLiteral("ITU"),
                    QStringLiteral("CONTINENTE")},
                   {16, 20, 6, 6, 16, 16, 10});
    construyePanel(Panel::Prefijos, {QStringLiteral("PREFIJO"), QStringLiteral("PAIS DX")}, {16, 16});
    construyePanel(Panel::Regiones,
                   {QStringLiteral("PREFIJO"), QStringLiteral("PAIS DX"), QStringLiteral("DISTRITO"),
                    QStringLiteral("LATITUD"), QStringLiteral("LONGITUD"), QStringLiteral("WAZ"), QStringLiteral("ITU"),
                    QStringLiteral("CONTINENTE")},
                   {10, 10, 20, 6, 6, 16, 16, 16});

    auto boton = [this](const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    aceptar_ = boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    cancelar_ = boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    salir_ = boton(QStringLiteral("Salir"), QStringLiteral("Salir"));
    connect(aceptar_, &QPushButton::clicked, this, [this] { pulsaAceptar(); });
    connect(cancelar_, &QPushButton::clicked, this, [this] { pulsaCancelar(); });
    connect(salir_, &QPushButton::clicked, this, [this] { close(); });
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, salir_);

    msgBoton_ = new QLineEdit(this);
    msgBoton_->setObjectName(QStringLiteral("MsgBoton"));
    msgBoton_->setReadOnly(true);
    msgBoton_->setFocusPolicy(Qt::NoFocus);
    msgBoton_->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 255, 0); background: black; }"));

    QFont grande = font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    labelBase_ = new QLabel(indicativo, this);
    labelBase_->setObjectName(QStringLiteral("LabelBase"));
    labelBase_->setFont(grande);
    labelBase_->setAlignment(Qt::AlignCenter);
    labelBase_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto total = [this](const QString &nombre) {
        auto *l = new QLabel(this);
        l->setObjectName(nombre);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
        return l;
    };
    totalTrabajados_ = total(QStringLiteral("TotalTrabajados"));
    totalConfirmados_ = total(QStringLiteral("TotalConfirmados"));

    auto ayuda = [this](const QString &marco, const QString &nombre, QLabel *&etiqueta) {
        auto *f = new QGroupBox(this);
        f->setObjectName(marco);
        f->setMouseTracking(true);
        etiqueta = new QLabel(f);
        etiqueta->setObjectName(nombre);
        etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        etiqueta->setWordWrap(true);
        auto *l = new QVBoxLayout(f);
        l->addWidget(etiqueta);
        return f;
    };
    QGroupBox *ssFrame1 = ayuda(QStringLiteral("SSFrame1"), QStringLiteral("AyudaAlta"), ayudaAlta_);
    QGroupBox *ssFrame2 = ayuda(QStringLiteral("SSFrame2"), QStringLiteral("AyudaDistrito"), ayudaDistrito_);

    auto *totales = new QGridLayout;
    totales->addWidget(labelBase_, 0, 0, 1, 2);
    totales->addWidget(new QLabel(QStringLiteral("Paises Trabajados"), this), 1, 0);
    totales->addWidget(totalTrabajados_, 1, 1);
    totales->addWidget(new QLabel(QStringLiteral("Paises Confirmados"), this), 2, 0);
    totales->addWidget(totalConfirmados_, 2, 1);

    auto *acciones = new QVBoxLayout;
    acciones->addWidget(aceptar_);
    acciones->addWidget(cancelar_);
    acciones->addSpacing(12);
    acciones->addWidget(salir_);
    acciones->addStretch(1);

    // The help texts keep their line breaks; a line longer than its frame
    // wraps, so that the window fits a 1024 x 768 screen.
    const int anchoAyuda = fontMetrics().horizontalAdvance(
        QStringLiteral("·Introducir el prefijo DXCC en los los campos PREFIJO y PAÍS DXCC y pulsar ACEPTAR.")) * 3 / 4;
    ssFrame1->setMinimumWidth(anchoAyuda);
    ayudaAlta_->setMinimumHeight(ayudaAlta_->fontMetrics().lineSpacing() * 8);   // five lines, three wrapped
    paneles_[1]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(paneles_[0], 0, 0, 1, 2);
    rejilla->addLayout(totales, 0, 2);
    rejilla->addWidget(paneles_[1], 1, 0);
    rejilla->addWidget(ssFrame1, 1, 1);
    rejilla->addLayout(acciones, 1, 2, 2, 1);
    rejilla->addWidget(paneles_[2], 2, 0, 1, 2);
    rejilla->addWidget(ssFrame2, 3, 0, 1, 3);
    rejilla->addWidget(msgBoton_, 4, 0, 1, 3);
    rejilla->setColumnStretch(1, 1);

    // InicializaControlesFormulario: no tab stops; the window sees every key
    // before the focused control.
    ui::quitaTabStops(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);   // the pointer over the background empties the hint line
    msgBoton_->setFocusPolicy(Qt::NoFocus);

    BloqueaPaneles(true);
    ActivaBotonesOperacion(false);

    activacion_ = new ui::Activacion(this);
    new ui::EscaladoVentana(this);   // maximised, the controls grow with the window
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool) { activacion(); });
}

void FPaises::activacion()
{
    tablas_->anulaNumeros();
    LimpiaPaneles();
    const QChar lf(10);
    ayudaAlta_->setText(QStringLiteral("·Pulsar el botón de ALTA de la ventana PREFIJOS DXCC.") + lf +
                        QStringLiteral("·Rellenar todos los datos y pulsar ACEPTAR.") + lf +
                        QStringLiteral("·Pulsar el botón de ALTA de la ventana OTROS PREFIJOS.") + lf +
                        QStringLiteral("·Introducir el prefijo DXCC en los los campos PREFIJO y PAÍS DXCC y pulsar "
                                       "ACEPTAR.") +
                        lf + QStringLiteral("·Dar de ALTA OTROS PREFIJOS que tuviera asignado el nuevo PAÍS."));
    ayudaDistrito_->setText(
        QStringLiteral("Para un nuevo distrito tiene que estar dado de ALTA el país correspondiente") + lf + lf +
        QStringLiteral("·Pulsar el botón de ALTA de la ventana  DISTRITOS.") + lf +
        QStringLiteral("·Como PREFIJO poner la parte del indicativo que identifica al distrito seguido de un * (por "
                       "ejemplo :EA4*) ; rellenar el resto de los datos y pulsar ACEPTAR."));
}

QStringList FPaises::textos(Panel p) const
{
    QStringList t;
    for (const ui::CampoTexto *c : cajas_[size_t(p)])
        t << c->text();
    return t;
}

// ------------------------------------------------------------------ panels

void FPaises::LimpiaPanel(Panel p)
{
    for (ui::CampoTexto *c : cajas_[size_t(p)])
        c->clear();
    paneles_[size_t(p)]->setTitle(QString::fromLatin1(kTitulos[int(p)]));
}

void FPaises::LimpiaPaneles()
{
    for (Panel p : kPaneles)
        LimpiaPanel(p);
}

void FPaises::BloqueaPanel(Panel p, bool bloqueo)
{
    for (ui::CampoTexto *c : cajas_[size_t(p)])
        c->setBloqueoRaton(bloqueo);
}

void FPaises::BloqueaPaneles(bool bloqueo)
{
    for (Panel p : kPaneles)
        BloqueaPanel(p, bloqueo);
}

void FPaises::ActivaBotonesOperacion(bool enCurso)
{
    salir_->setEnabled(!enCurso);
    aceptar_->setEnabled(enCurso);
    cancelar_->setEnabled(enCurso);
}

void FPaises::MuestraInfoOperacion()
{
    for (QLabel *l : infos_)
        l->clear();
    for (Panel p : kPaneles)
        for (int o = 0; o < 4; ++o)
            if (operacion_ == estado(p, Operacion(o)))
                infos_[size_t(p)]->setText(QString::fromUtf8(kTextosEstado[int(p)][o]));
}

void FPaises::Muestra(Panel p)
{
    const QStringList fila = tablas_->fila(p);
    for (int i = 0; i < int(fila.size()); ++i)
        if (!fila[i].isEmpty())
            cajas_[size_t(p)][size_t(i)]->setText(fila[i]);
}

void FPaises::escribeCuenta(Panel p, int n)
{
    infos_[size_t(p)]->setText(QString::number(n) + QString::fromLatin1(kCuentas[int(p)]));
}

void FPaises::CargaDePais(Panel p, const QString &clave)
{
    const int n = tablas_->cargaDePais(p, clave);
    escribeCuenta(p, n);
    if (n > 0)
        Muestra(p);
}

// ------------------------------------------------------------------ buttons

void FPaises::entra(Panel p, Boton b)
{
    switch (b) {
    case Alta: entraOperacion(p, estado(p, OpAlta)); break;
    case Consulta: entraOperacion(p, estado(p, OpConsulta)); break;
    case Modifica: entraModifica(p); break;
    case Siguiente: navega(p, true); break;
    case Anterior: navega(p, false); break;
    case Borra: borra(p); break;
    }
}

void FPaises::entraOperacion(Panel p, const QString &nuevo)
{
    if (!operacion_.isEmpty()) {
        ui::pitido();
        return;
    }
    operacion_ = nuevo;
    tablas_->anulaNumeros();
    LimpiaPaneles();
    for (Panel q : kPaneles)
        BloqueaPanel(q, q != p);
    cajas_[size_t(p)][0]->setFocus(Qt::OtherFocusReason);
    ActivaBotonesOperacion(true);
    MuestraInfoOperacion();
}

void FPaises::entraModifica(Panel p)
{
    if (tablas_->numero(p) == 0) {
        ui::pitido();
        return;
    }
    operacion_ = estado(p, OpModifica);
    tablas_->anulaNumeros();
    for (Panel q : kPaneles) {
        if (q != p)
            LimpiaPanel(q);
        BloqueaPanel(q, q != p);
    }
    cajas_[size_t(p)][0]->setBloqueoRaton(true);   // the key does not change
    MuestraInfoOperacion();
    ActivaBotonesOperacion(true);
    cajas_[size_t(p)][1]->setFocus(Qt::OtherFocusReason);
}

void FPaises::navega(Panel p, bool siguiente)
{
    if (tablas_->numero(p) == 0) {
        ui::pitido();
        return;
    }
    try {
        if (!tablas_->mueve(p, siguiente)) {
            ui::pitido();
            return;
        }
        LimpiaPaneles();
        Muestra(p);
        // The other two panels follow the row's country.
        const QString clave = enBlanco(p == Panel::Paises ? cajas_[0][0]->text() : cajas_[size_t(p)][1]->text());
        if (clave.isEmpty())
            return;
        for (Panel q : kPaneles)
            if (q != p)
                CargaDePais(q, clave);
    } catch (const db::Error &e) {
        avisoBase(e);
    }
}

void FPaises::borra(Panel p)
{
    if (tablas_->numero(p) == 0) {
        ui::pitido();
        return;
    }
    operacion_ = estado(p, OpBorra);
    tablas_->anulaNumeros();
    for (Panel q : kPaneles)
        if (q != p)
            LimpiaPanel(q);
    MuestraInfoOperacion();
    // This window's deletions default to Yes.
    const ui::Respuesta r =
        ui::mensaje(QString::fromUtf8(kPreguntasBorrado[int(p)]), QStringLiteral("Verificar borrado"), ui::Icono::Error,
                    ui::Botones::SiNo, ui::Respuesta::Si, this);
    if (r == ui::Respuesta::Si) {
        try {
            geo::Borra(*tablas_, p);
        } catch (const db::Error &e) {
            avisoBase(e);
        }
    }
    LimpiaPanel(p);
    operacion_.clear();
}

Panel FPaises::panelDe(const QString &e) const
{
    if (e.endsWith(QLatin1String("PREFIJO")))
        return Panel::Prefijos;
    if (e.endsWith(QLatin1String("REGION")))
        return Panel::Regiones;
    return Panel::Paises;
}

void FPaises::pulsaAceptar()
{
    if (operacion_.isEmpty())
        return;
    const Panel p = panelDe(operacion_);
    if (operacion_ == estado(p, OpAlta))
        graba(p, true);
    else if (operacion_ == estado(p, OpModifica))
        graba(p, false);
    else if (operacion_ == estado(p, OpConsulta))
        consulta(p);
}

void FPaises::pulsaCancelar()
{
    operacion_.clear();
    LimpiaPaneles();
    BloqueaPaneles(true);
    // The focus moves before Cancelar, which may hold it, is disabled.
    botones_[0][Consulta]->setFocus(Qt::OtherFocusReason);
    ActivaBotonesOperacion(false);
    MuestraInfoOperacion();
}

void FPaises::terminaOperacion(Panel p)
{
    operacion_.clear();
    BloqueaPanel(p, true);
    botones_[0][Alta]->setFocus(Qt::OtherFocusReason);
    ActivaBotonesOperacion(false);
}

bool FPaises::muestraNegativa(Panel p, const NegativaPaises &n)
{
    if (!n)
        return false;
    ui::mensaje(n->texto, n->titulo, icono(n->tipo), ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    if (n->caja >= 0 && n->caja < int(cajas_[size_t(p)].size()))
        cajas_[size_t(p)][size_t(n->caja)]->setFocus(Qt::OtherFocusReason);
    return true;
}

void FPaises::avisoBase(const db::Error &e)
{
    ui::mensaje(QStringLiteral("No se ha podido completar la operación en la base de datos de Países.\n\n") +
                    e.message(),
                QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
}

void FPaises::graba(Panel p, bool alta)
{
    NegativaPaises n;
    try {
        n = alta ? geo::Alta(*tablas_, p, textos(p)) : geo::Modifica(*tablas_, p, textos(p));
    } catch (const db::Error &e) {
        avisoBase(e);   // the state stays: correct and accept again, or cancel
        return;
    }
    if (muestraNegativa(p, n))
        return;
    if (!alta)
        paneles_[size_t(p)]->setTitle(QString::fromLatin1(kModificados[int(p)]));
    terminaOperacion(p);
}

void FPaises::consulta(Panel p)
{
    try {
        int n = 0;
        if (muestraNegativa(p, EjecutaConsulta(*tablas_, p, textos(p), n)))
            return;
        escribeCuenta(p, n);
        if (n > 0)
            Muestra(p);
        // Nothing found and no criterion on the key: the criteria stay to be
        // changed and accepted again.
        if (enBlanco(cajas_[size_t(p)][0]->text()).isEmpty())
            return;
        const QString clave = p == Panel::Paises ? cajas_[0][0]->text() : cajas_[size_t(p)][1]->text();
        for (Panel q : kPaneles)
            if (q != p)
                CargaDePais(q, clave);
    } catch (const db::Error &e) {
        avisoBase(e);
        return;
    }
    terminaOperacion(p);
}

// ------------------------------------------------------------------ keys and hints

bool FPaises::teclaVentana(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return true;   // tab stops are off
    if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (k->key() == Qt::Key_F12 && aceptar_->isEnabled()) {
        aceptar_->setFocus(Qt::OtherFocusReason);
        pulsaAceptar();
        return true;
    }
    if (k->key() == Qt::Key_Escape && cancelar_->isEnabled()) {
        cancelar_->setFocus(Qt::OtherFocusReason);
        pulsaCancelar();
        return true;
    }
    return false;
}

bool FPaises::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        if (teclaVentana(static_cast<QKeyEvent *>(e)))
            return true;
        break;
    case QEvent::Enter:
        for (Panel p : kPaneles)
            for (int b = 0; b < 6; ++b)
                if (o == botones_[size_t(p)][size_t(b)]) {
                    msgBoton_->setText(QString::fromLatin1(kPistas[int(p)][b]));
                    return false;
                }
        if (o == salir_)
            msgBoton_->setText(QStringLiteral(" Pulsar volver a MENU inicial"));
        else if (o == this || o == paneles_[0] || o == paneles_[1] || o == paneles_[2])
            msgBoton_->clear();
        break;
    case QEvent::MouseMove:
        if (o == this || o == paneles_[0] || o == paneles_[1] || o == paneles_[2])
            msgBoton_->clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace geo
