/*
 * Builds the entry controls that the logging windows share and gives access to them by index. The
 * constructor makes the boxes and option buttons in a fixed order, and the array position ties
 * each one to its object name, its label and the range checks. Two pieces of state link the parts:
 * CampoActual follows the box with the focus, and ModoOperacion decides which call the rig panel
 * is given. The destructor removes some helper children early, while the state they reach still
 * exists.
 */
#include "qso/VentanaRegistro.h"

#include "rig/PanelRig.h"

#include "qso/CajaIndicativo.h"
#include "qso/CuadriculaQsos.h"
#include "qso/EventosCajas.h"
#include "qso/PanelesValores.h"
#include "platform/ui/CampoTexto.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qso {

namespace {

// The parent frame owns the box. The index stored here is what the focus handler later copies into
// CampoActual.
ui::CampoTexto *caja(QWidget *padre, const QString &nombre, int indice = -1)
{
    auto *c = new ui::CampoTexto(padre);
    c->setObjectName(nombre);
    c->setIndice(indice);
    return c;
}

} // namespace

VentanaRegistro::VentanaRegistro(const QString &etiqueta, QWidget *parent)
    : VentanaEstacion(etiqueta, std::make_unique<ControlesRegistro>(), parent)
{
    // The entry boxes come first: the focus chain follows the order the
    // controls are made in.
    datosQsos_ = new QFrame(this);
    datosQsos_->setObjectName(QStringLiteral("DatosQsos"));
    // Position, name and index agree: i = 4 gives text1_[4], named "Text1_4", with index 4.
    for (int i = 0; i < kCajasQso; ++i)
        text1_[size_t(i)] = caja(datosQsos_, QStringLiteral("Text1_%1").arg(i), i);
    // The QSO's call; a query types its conditions there.
    HazCajaIndicativo(text1_[4], [this] { return ModoOperacion == QLatin1String("CONSULTA"); });
    creaCajasEstacion();
    frameCluster_ = new QFrame(this);
    frameCluster_->setObjectName(QStringLiteral("FrameCluster"));
    libro_ = new QPushButton(this);
    libro_->setObjectName(QStringLiteral("Libro"));
    listaCluster_ = new QListWidget(this);
    listaCluster_->setObjectName(QStringLiteral("ListaCluster"));
    listaAnuncios_ = new QListWidget(this);
    listaAnuncios_->setObjectName(QStringLiteral("ListaAnuncios"));
    // The suffix is the array position, so "Option3D1_3" is bandas_[3]; modes and vias follow the
    // same rule.
    for (int i = 0; i < kBandas; ++i) {
        bandas_[size_t(i)] = new QRadioButton(this);
        bandas_[size_t(i)]->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    }
    for (int i = 0; i < kModos; ++i) {
        modos_[size_t(i)] = new QRadioButton(this);
        modos_[size_t(i)]->setObjectName(QStringLiteral("Option3D2_%1").arg(i));
    }
    for (int i = 0; i < kVias; ++i) {
        vias_[size_t(i)] = new QRadioButton(this);
        vias_[size_t(i)]->setObjectName(QStringLiteral("Option3D4_%1").arg(i));
    }
    // Covers focus gained by any route, such as a mouse click, and not just through enfocaCampo.
    for (ui::CampoTexto *c : text1_)
        connect(c, &ui::CampoTexto::focoRecibido, this, [this, c] { CampoActual = c->indice(); });
    CreaControlesRegistro(*this, controles());
}

VentanaRegistro::~VentanaRegistro()
{
    // Such an object is this window's child, and children are deleted only
    // in QWidget's destructor, after the window's state and its table of
    // controls (VentanaEstacion) have gone; the controls deleted there before
    // it would still reach it (each gets its Destroy event, the focus leaves).
    const QObjectList hijos = children();
    // Walks a copy of the child list, because each delete takes the object out of the live one.
    for (QObject *o : hijos)
        if (qobject_cast<PanelesValores *>(o) || qobject_cast<EventosCajas *>(o))
            delete o;
}

// One panel per window: a later call returns the existing one and ignores its `motor` and
// `enlace`. The callbacks read the window's state when they are called, so they follow each change
// of operation.
rig::PanelRig *VentanaRegistro::creaPanelRig(rig::MotorCat *motor, rig::EnlaceVentana &enlace)
{
    if (panelRig_)
        return panelRig_;
    panelRig_ = new rig::PanelRig(motor, enlace, controles().panelDistancia, controles().panelTransverter,
                                  esLogConcurso(), this);
    panelRig_->ponEspejos({controles().espejoCat[0], controles().espejoCat[1], controles().espejoCat[2]});
    // What the log book and nets windows hand the panel; the contest window
    // gives its own state and entry line.
    panelRig_->operacion = [this] { return ModoOperacion; };
    panelRig_->estacionDx = [this]() -> QString {
        // In these four operations the call comes from entry box 4. In any other it comes from the
        // "Indicativo" cell of the grid's current row, and a missing grid or cell gives an empty
        // string.
        static const QStringList enFicha{QStringLiteral("ALTA"), QStringLiteral("QSL"), QStringLiteral("MODIFICAR"),
                                         QStringLiteral("CONSULTA")};
        if (enFicha.contains(ModoOperacion))
            return text1(4)->text();
        const CuadriculaQsos *g = controles().frameLista;
        const ui::CampoTexto *c = g ? g->celda(QStringLiteral("Indicativo"), g->FilaActual) : nullptr;
        return c ? c->text() : QString();
    };
    return panelRig_;
}

// Goes by the start of the object name, with case respected: "FLogConcurs1" would count, "FLibroG"
// does not.
bool VentanaRegistro::esLogConcurso() const
{
    return objectName().startsWith(QLatin1String("FLogConcurs"));
}

void VentanaRegistro::muestraFichaEstacion()
{
    frameEstaciones()->setVisible(true);
}

// The list keeps button order, so entry i is the label of band i and the result can go back
// through ponRotulosBandas.
QStringList VentanaRegistro::rotulosBandas() const
{
    QStringList r;
    for (QRadioButton *b : bandas_)
        r << b->text();
    return r;
}

QStringList VentanaRegistro::rotulosModos() const
{
    QStringList r;
    for (QRadioButton *b : modos_)
        r << b->text();
    return r;
}

// value() gives an empty string past the end, so a list of two labels blanks the buttons from
// index 2 on; extra labels are ignored.
void VentanaRegistro::ponRotulosBandas(const QStringList &rotulos)
{
    for (int i = 0; i < kBandas; ++i)
        bandas_[size_t(i)]->setText(rotulos.value(i));
}

void VentanaRegistro::ponRotulosModos(const QStringList &rotulos)
{
    for (int i = 0; i < kModos; ++i)
        modos_[size_t(i)]->setText(rotulos.value(i));
}

// No range check here, unlike the label getters: `i` has to be a valid box index.
QString VentanaRegistro::textoCaja(int i) const
{
    return text1(i)->text();
}

void VentanaRegistro::ponCaja(int i, const QString &texto)
{
    text1(i)->setText(texto);
}

// An index out of range, such as -1, gives an empty string.
QString VentanaRegistro::rotuloBanda(int i) const
{
    return i >= 0 && i < kBandas ? option3D1(i)->text() : QString();
}

QString VentanaRegistro::rotuloModo(int i) const
{
    return i >= 0 && i < kModos ? option3D2(i)->text() : QString();
}

// setChecked does not emit clicked, so handlers tied to a user's click do not run.
void VentanaRegistro::activaBanda(int i)
{
    if (i >= 0 && i < kBandas)
        option3D1(i)->setChecked(true);
}

void VentanaRegistro::activaModo(int i)
{
    if (i >= 0 && i < kModos)
        option3D2(i)->setChecked(true);
}

// An index out of range changes nothing, neither focus nor CampoActual.
void VentanaRegistro::enfocaCampo(int i)
{
    if (i < 0 || i >= kCajasQso)
        return;
    // isHidden is true only when the card itself was hidden, not when the window is merely not
    // shown yet. The card is brought back before the focus call below, since a hidden box cannot
    // take the keyboard.
    if (esLogConcurso() && datosQsos_->isHidden()) {
        AreaFoco = QStringLiteral("QSO");
        libro_->setText(QStringLiteral("&Pantalla Líneas"));
        datosQsos_->setVisible(true);
        // The card takes the lines' place: the grid does not show through it.
        if (controles().frameLista)
            controles().frameLista->setVisible(false);
    }
    text1(i)->setFocus();
    // Also set directly, because a box that already has the focus gets no new focus event.
    CampoActual = i;
}

} // namespace qso
