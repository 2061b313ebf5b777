#include "geo/FListMun.h"

#include "callsigns/NombreMunicipio.h"
#include "callsigns/Provincias.h"

#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace geo {

namespace {

const QColor kFoco(192, 255, 255);

QPushButton *boton(const QString &texto, const QString &nombre, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

void conservaSitio(QWidget *w)
{
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

// Characters a box takes besides Backspace and the control keys.
bool admitido(QChar c, bool coordenada)
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    return coordenada && (c == QLatin1Char('-') || c == QLatin1Char(','));
}

} // namespace

std::optional<EleccionMunicipio> eligeMunicipio(QWidget *padre, const QString &rutaMunicipios,
                                                const QString &provincia, bool municipios)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Municipios"), {rutaMunicipios}, padre))
        return std::nullopt;
    FListMun f(rutaMunicipios, municipios, provincia, padre);
    f.exec();
    return f.eleccion();
}

FListMun::FListMun(const QString &rutaMunicipios, bool municipios, const QString &provincia, QWidget *parent)
    : ui::Dialogo(parent), ruta_(rutaMunicipios), municipios_(municipios), provincia_(provincia)
{
    construye();
}

void FListMun::construye()
{
    setObjectName(QStringLiteral("FListMun"));
    setWindowTitle(QStringLiteral("Municipios"));
    // Fixed border, no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    QFont negrita = font();
    negrita.setBold(true);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    label1_->setFont(negrita);
    label1_->setMinimumHeight(2 * fontMetrics().height() + 6);

    listaTexto_ = new ui::CampoTexto(this);
    listaTexto_->setObjectName(QStringLiteral("ListMunTexto"));
    listaTexto_->setMayusculas(true);
    listaTexto_->setColoresFoco(false);
    listaTexto_->setFont(negrita);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListMun"));
    lista_->setFont(negrita);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setMinimumSize(540, 320);

    aceptar_ = boton(QStringLiteral("&Aceptar y Salir"), QStringLiteral("Aceptar"), this);
    cancelar_ = boton(QStringLiteral("&Cancelar y Salir"), QStringLiteral("Cancelar"), this);
    nuevo_ = boton(QStringLiteral("&Nuevo"), QStringLiteral("Nuevo"), this);
    modifica_ = boton(QStringLiteral("&Modifica"), QStringLiteral("Modifica"), this);
    borra_ = boton(QStringLiteral("&Borra"), QStringLiteral("Borra"), this);
    grabar_ = boton(QStringLiteral("&Grabar"), QStringLiteral("Grabar"), this);
    cancelarGrabar_ = boton(QStringLiteral("&Cancelar"), QStringLiteral("CancelarGrabar"), this);

    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(negrita);
    label2_->setWordWrap(true);
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setStyleSheet(QStringLiteral("QLabel { color: red; background: black; padding: 4px; }"));
    label2_->setText(municipios_
        ? QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir Poblaciones que sean "
                         "Municipios")
        : QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir Poblaciones que NO sean "
                         "Municipios"));

    auto rotulo = [this](const QString &texto, const QString &nombre) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        conservaSitio(l);
        return l;
    };
    auto campo = [this](const QString &nombre, int largo) {
        auto *c = new ui::CampoTexto(this);
        c->setObjectName(nombre);
        c->setMaxLength(largo);
        c->setColoresFoco(false);
        conservaSitio(c);
        connect(c, &ui::CampoTexto::focoRecibido, c, [c] {
            QPalette p = c->palette();
            p.setColor(QPalette::Base, kFoco);
            c->setPalette(p);
        });
        connect(c, &ui::CampoTexto::focoPerdido, c, [c] {
            c->setText(c->text().trimmed());
            QPalette p = c->palette();
            p.setColor(QPalette::Base, QApplication::palette(c).color(QPalette::Base));
            c->setPalette(p);
        });
        return c;
    };
    labelNombre_ = rotulo(QStringLiteral("Municipio"), QStringLiteral("LabelNombreMunicipio"));
    labelCodigo_ = rotulo(QStringLiteral("Código DME"), QStringLiteral("LabelCodigo"));
    labelLatitud_ = rotulo(QStringLiteral("Latitud"), QStringLiteral("LabelLatitud"));
    labelLongitud_ = rotulo(QStringLiteral("Longitud"), QStringLiteral("LabelLongitud"));
    nombre_ = campo(QStringLiteral("NombreMunicipio"), 50);
    nombre_->setMayusculas(true);
    codigo_ = campo(QStringLiteral("CodigoDme"), 5);
    codigo_->setMayusculas(false);
    latitud_ = campo(QStringLiteral("Latitud"), 20);
    latitud_->setMayusculas(false);
    longitud_ = campo(QStringLiteral("Longitud"), 20);
    longitud_->setMayusculas(false);
    // The code box takes five characters at most (the field's size); a shorter
    // code is caught by VerificaDatos.

    auto *botones = new QVBoxLayout;
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    botones->addSpacing(16);
    botones->addWidget(nuevo_);
    botones->addWidget(modifica_);
    botones->addWidget(borra_);
    botones->addSpacing(16);
    botones->addWidget(grabar_);
    botones->addWidget(cancelarGrabar_);
    botones->addStretch(1);

    auto *combo = new QVBoxLayout;
    combo->setSpacing(0);
    combo->addWidget(listaTexto_);
    combo->addWidget(lista_);

    auto *centro = new QHBoxLayout;
    centro->addLayout(combo, 1);
    centro->addLayout(botones);

    auto *edicion = new QGridLayout;
    edicion->addWidget(labelNombre_, 0, 0);
    edicion->addWidget(nombre_, 1, 0);
    edicion->addWidget(labelCodigo_, 0, 1);
    edicion->addWidget(codigo_, 1, 1);
    edicion->addWidget(labelLatitud_, 0, 2);
    edicion->addWidget(latitud_, 1, 2);
    edicion->addWidget(labelLongitud_, 0, 3);
    edicion->addWidget(longitud_, 1, 3);
    edicion->setColumnStretch(0, 3);
    edicion->setColumnStretch(1, 1);
    edicion->setColumnStretch(2, 1);
    edicion->setColumnStretch(3, 1);

    auto *l = new QVBoxLayout(this);
    l->addWidget(label1_);
    l->addLayout(centro, 1);
    l->addWidget(label2_);
    l->addLayout(edicion);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelar(); });
    // Its two buttons are its ways out: closed from its frame, it leaves as
    // "Cancelar y Salir" does while the list is browsed, and not while an
    // entry is being edited or written.
    ui::cierraComo(this, cancelar_);
    connect(nuevo_, &QPushButton::clicked, this, [this] { nuevo(); });
    connect(modifica_, &QPushButton::clicked, this, [this] { modifica(); });
    connect(borra_, &QPushButton::clicked, this, [this] { borra(); });
    connect(grabar_, &QPushButton::clicked, this, [this] { grabar(); });
    connect(cancelarGrabar_, &QPushButton::clicked, this, [this] { cancelarGrabar(); });
    connect(lista_, &QListWidget::currentRowChanged, this, [this] { seleccionCambiada(); });
    connect(lista_, &QListWidget::itemClicked, this, [this] { seleccionCambiada(); });
    connect(listaTexto_, &QLineEdit::textEdited, this, [this](const QString &t) { textoTecleado(t); });

    navegacion_ = new ui::NavegacionCampos(this);
    navegacion_->setCampos({nombre_, codigo_, latitud_, longitud_});
    navegacion_->siguiente = [this](int i) {
        switch (i) {
        case 0: return municipios_ ? 1 : 2;
        case 1: return 2;
        case 2: return 3;
        default: return 0;
        }
    };
    navegacion_->anterior = [this](int i) {
        switch (i) {
        case 0: return 3;
        case 2: return municipios_ ? 1 : 0;
        case 3: return 2;
        default: return 0;
        }
    };

    // The window sees every key before the focused control.
    ui::quitaTabStops(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Loading state until the window is shown.
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    nuevo_->setEnabled(false);
    modifica_->setEnabled(false);
    borra_->setEnabled(false);
    grabar_->setEnabled(false);
    cancelarGrabar_->setEnabled(false);
    lista_->setEnabled(false);
    listaTexto_->setEnabled(false);
    muestraEdicion(false);
}

// ------------------------------------------------------------ loading

void FListMun::showEvent(QShowEvent *e)
{
    ui::Dialogo::showEvent(e);
    if (cargada_)
        return;
    cargada_ = true;
    CargaListaMunicipios();
}

void FListMun::CargaListaMunicipios()
{
    entradas_.clear();
    lista_->clear();
    listaTexto_->clear();
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    nuevo_->setEnabled(false);
    modifica_->setEnabled(false);
    borra_->setEnabled(false);
    lista_->setEnabled(false);
    listaTexto_->setEnabled(false);
    label1_->setStyleSheet(QStringLiteral("color: red;"));
    label1_->setText(municipios_ ? QStringLiteral(" Seleccionando Municipios .- Espere, por favor")
                                 : QStringLiteral(" Seleccionando Poblaciones .- Espere, por favor"));

    codigoProvincia_ = callsigns::CodigoProvincia(provincia_);
    provinciaValida_ = !codigoProvincia_.isEmpty();
    if (!provinciaValida_) {
        label1_->setText(QStringLiteral(" Falta la Provincia o el nombre es erróneo"));
        cancelar_->setEnabled(true);
        return;
    }
    try {
        entradas_ = geo::CargaListaMunicipios(ruta_, municipios_, codigoProvincia_);
    } catch (const db::Error &e) {
        entradas_.clear();
        label1_->setText(QStringLiteral(" No se ha podido leer la base de datos de municipios"));
        cancelar_->setEnabled(true);
        ui::mensaje(QStringLiteral("No se ha podido leer la base de datos de municipios %1\n\n%2").arg(ruta_, e.message()),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    {
        const QSignalBlocker bloqueo(lista_);
        for (const EntradaMunicipio &e : entradas_)
            lista_->addItem(e.texto);
        lista_->setCurrentRow(-1);
    }
    // A valid province takes new entries even while it has none.
    nuevo_->setEnabled(true);
    label1_->setStyleSheet(QStringLiteral("color: blue;"));
    label1_->setText(QStringLiteral("Seleccione una Población de la lista o vaya tecleando sus iniciales. ") +
                     QStringLiteral("La lista se irá posicionando automáticamente en correspondencia ") +
                     QStringLiteral("a las letras tecleadas."));
    lista_->setEnabled(true);
    listaTexto_->setEnabled(true);
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
    listaTexto_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ picking

const EntradaMunicipio *FListMun::seleccionada() const
{
    const int i = lista_->currentRow();
    if (i < 0 || i >= int(entradas_.size()) || !lista_->item(i)->isSelected())
        return nullptr;
    return &entradas_[size_t(i)];
}

void FListMun::aplicaReglaSeleccion()
{
    const EntradaMunicipio *e = seleccionada();
    // In town mode a municipality's own row can be picked but not edited here.
    const bool editable = e && (municipios_ || !e->codigo);
    modifica_->setEnabled(editable);
    borra_->setEnabled(editable);
}

void FListMun::seleccionCambiada()
{
    if (!lista_->isEnabled())
        return;
    if (!tecleando_) {
        const EntradaMunicipio *e = seleccionada();
        listaTexto_->setText(e ? e->texto : QString());
    }
    aplicaReglaSeleccion();
}

void FListMun::textoTecleado(const QString &texto)
{
    // The list follows the typed initials; with no entry beginning so, nothing is selected.
    // Typed as the names are stored: "cór" finds "CORDOBA".
    const QString inicio = callsigns::LetrasMunicipio(texto);
    int fila = -1;
    if (!inicio.isEmpty())
        for (size_t i = 0; i < entradas_.size(); ++i)
            if (entradas_[i].texto.startsWith(inicio, Qt::CaseInsensitive)) {
                fila = int(i);
                break;
            }
    tecleando_ = true;
    lista_->setCurrentRow(fila);
    if (fila >= 0)
        lista_->scrollToItem(lista_->item(fila), QAbstractItemView::PositionAtTop);
    tecleando_ = false;
    aplicaReglaSeleccion();
}

// ------------------------------------------------------------ closing

void FListMun::aceptar()
{
    if (!aceptar_->isEnabled())
        return;
    const EntradaMunicipio *e = seleccionada();
    if (!e) {
        ui::mensaje(QStringLiteral("Hay que selecionar una localidad"), QStringLiteral("ERROR"), ui::Icono::Error,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    eleccion_ = EleccionMunicipio::de(*e);
    done(QDialog::Accepted);
}

void FListMun::cancelar()
{
    if (!cancelar_->isEnabled())
        return;
    eleccion_.reset();
    done(QDialog::Rejected);
}

void FListMun::reject()
{
    if (cancelar_->isEnabled())
        cancelar();
    else if (cancelarGrabar_->isEnabled())
        cancelarGrabar();
}

// ------------------------------------------------------------ keys

void FListMun::pulsa(QPushButton *b)
{
    b->setFocus(Qt::ShortcutFocusReason);
    b->click();
}

bool FListMun::teclaVentana(QKeyEvent *k)
{
    if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    auto siActivo = [this](QPushButton *b) {
        if (!b->isEnabled())
            return false;
        pulsa(b);
        return true;
    };
    switch (k->key()) {
    case Qt::Key_F1: return siActivo(nuevo_);
    case Qt::Key_F3: return siActivo(modifica_);
    case Qt::Key_F4: return siActivo(borra_);
    case Qt::Key_F12: return siActivo(aceptar_) || siActivo(grabar_);
    case Qt::Key_Escape: return siActivo(cancelar_) || siActivo(cancelarGrabar_);
    default: return false;
    }
}

void FListMun::keyPressEvent(QKeyEvent *e)
{
    if (teclaVentana(e))
        return;
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F12:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();   // never closes the window by itself
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

bool FListMun::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return ui::Dialogo::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (teclaVentana(k))
        return true;
    if (o == listaTexto_) {
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(lista_, e);
            return true;
        default: break;
        }
    }
    if (o == codigo_ || o == latitud_ || o == longitud_) {
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !admitido(t.at(0), o != codigo_))
            return true;   // dropped
    }
    return ui::Dialogo::eventFilter(o, e);
}

// ------------------------------------------------------------ edit states

void FListMun::muestraEdicion(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(nombre_), static_cast<QWidget *>(latitud_),
                       static_cast<QWidget *>(longitud_), static_cast<QWidget *>(labelNombre_),
                       static_cast<QWidget *>(labelLatitud_), static_cast<QWidget *>(labelLongitud_)})
        w->setVisible(visible);
    codigo_->setVisible(visible && municipios_);
    labelCodigo_->setVisible(visible && municipios_);
}

void FListMun::ActivaControles(bool browsing)
{
    for (QWidget *w : {static_cast<QWidget *>(aceptar_), static_cast<QWidget *>(cancelar_),
                       static_cast<QWidget *>(nuevo_), static_cast<QWidget *>(modifica_),
                       static_cast<QWidget *>(borra_), static_cast<QWidget *>(lista_),
                       static_cast<QWidget *>(listaTexto_)})
        w->setEnabled(browsing);
    grabar_->setEnabled(!browsing);
    cancelarGrabar_->setEnabled(!browsing);
    muestraEdicion(!browsing);
}

void FListMun::Desactivacontroles()
{
    for (QWidget *w : {static_cast<QWidget *>(aceptar_), static_cast<QWidget *>(cancelar_),
                       static_cast<QWidget *>(nuevo_), static_cast<QWidget *>(modifica_),
                       static_cast<QWidget *>(borra_), static_cast<QWidget *>(lista_),
                       static_cast<QWidget *>(listaTexto_), static_cast<QWidget *>(grabar_),
                       static_cast<QWidget *>(cancelarGrabar_)})
        w->setEnabled(false);
    muestraEdicion(false);
}

ui::CampoTexto *FListMun::caja(CajaMunicipio c) const
{
    switch (c) {
    case CajaMunicipio::Codigo: return codigo_;
    case CajaMunicipio::Latitud: return latitud_;
    case CajaMunicipio::Longitud: return longitud_;
    default: return nombre_;
    }
}

DatosMunicipio FListMun::leeCajas() const
{
    return {nombre_->text().trimmed(), codigo_->text().trimmed(), latitud_->text().trimmed(),
            longitud_->text().trimmed()};
}

// ------------------------------------------------------------ editing

void FListMun::nuevo()
{
    if (!provinciaValida_)
        return;
    modoGrabar_ = 1;
    ActivaControles(false);
    for (ui::CampoTexto *c : {nombre_, codigo_, latitud_, longitud_})
        c->clear();
    nombre_->setFocus(Qt::OtherFocusReason);
}

void FListMun::modifica()
{
    const EntradaMunicipio *e = seleccionada();
    if (!e)
        return;
    modoGrabar_ = 2;
    const QString guion = QStringLiteral("-");
    const EntradaMunicipio entrada = *e;
    ActivaControles(false);
    nombre_->setText(entrada.nombre);
    codigo_->setText(entrada.codigo.value_or(guion));
    latitud_->setText(entrada.tieneCoordenadas() ? entrada.latitud : guion);
    longitud_->setText(entrada.tieneCoordenadas() ? entrada.longitud : guion);
    nombreAnterior_ = nombre_->text();
    codigoDmeAnterior_ = codigo_->text();
    nombre_->setFocus(Qt::OtherFocusReason);
}

void FListMun::grabar()
{
    if (modoGrabar_ == 1)
        InsertaPob();
    else if (modoGrabar_ == 2)
        ModificaPob();
}

void FListMun::InsertaPob() { graba(true); }
void FListMun::ModificaPob() { graba(false); }

void FListMun::graba(bool nueva)
{
    const DatosMunicipio d = leeCajas();
    if (const auto fallo = VerificaDatos(d, municipios_, codigoProvincia_)) {
        ui::mensaje(fallo->texto, fallo->titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        caja(fallo->caja)->setFocus(Qt::OtherFocusReason);
        return;
    }
    Desactivacontroles();
    std::optional<Negativa> negativa;
    try {
        if (municipios_)
            negativa = nueva ? InsertaMunicipios(ruta_, codigoProvincia_, d)
                             : ModificaMunicipios(ruta_, codigoProvincia_, d, nombreAnterior_, codigoDmeAnterior_);
        else
            negativa = nueva ? InsertaPoblaciones(ruta_, codigoProvincia_, d)
                             : ModificaPoblaciones(ruta_, codigoProvincia_, d, nombreAnterior_);
    } catch (const db::Error &e) {
        negativa = Negativa{QStringLiteral("No se ha podido grabar en la base de datos de municipios %1\n\n%2")
                                .arg(ruta_, e.message()),
                            QStringLiteral("ERROR"), CajaMunicipio::Nombre};
    }
    if (negativa) {
        ui::mensaje(negativa->texto, negativa->titulo, ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    this);
        ActivaControles(false);
        nombre_->setFocus(Qt::OtherFocusReason);
        return;
    }
    modoGrabar_ = 0;
    CargaListaMunicipios();
}

void FListMun::cancelarGrabar()
{
    modoGrabar_ = 0;
    ActivaControles(true);
    aplicaReglaSeleccion();
    listaTexto_->setFocus(Qt::OtherFocusReason);
}

void FListMun::borra()
{
    const EntradaMunicipio *e = seleccionada();
    if (!e)
        return;
    const EntradaMunicipio entrada = *e;
    const bool si = ui::mensaje(municipios_ ? QStringLiteral("De verdad quiere BORRAR este MUNICIPIO")
                                            : QStringLiteral("De verdad quiere BORRAR esta POBLACIÓN"),
                                municipios_ ? QStringLiteral("VERIFICAR BORRADO DE MUNICIPIO")
                                            : QStringLiteral("VERIFICAR BORRADO DE POBLACIÓN"),
                                ui::Icono::Error, ui::Botones::SiNo, ui::Respuesta::No, this) == ui::Respuesta::Si;
    if (!si)
        return;
    Desactivacontroles();
    try {
        if (municipios_)
            BorraMunicipio(ruta_, codigoProvincia_, entrada.nombre, entrada.codigo);
        else
            BorraPoblacion(ruta_, codigoProvincia_, entrada.nombre);
    } catch (const db::Error &err) {
        ui::mensaje((municipios_ ? QStringLiteral("No se ha podido borrar este MUNICIPIO")
                                 : QStringLiteral("No se ha podido borrar esta POBLACIÓN")) +
                        QStringLiteral("\n\n") + err.message(),
                    municipios_ ? QStringLiteral("Error en nombre de Municipio")
                                : QStringLiteral("Error en nombre de Poblacion"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    }
    CargaListaMunicipios();
}

} // namespace geo
