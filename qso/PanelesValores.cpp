#include "qso/PanelesValores.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadroBandas.h"
#include "qso/IndicativosEntrada.h"
#include "qso/Satelites.h"
#include "qso/SatelitesVentana.h"
#include "qso/Validaciones.h"
#include "qso/VentanaRegistro.h"

#include "callsigns/Indicativo.h"
#include "shell/EstacionBase.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"
#include "platform/ui/Mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPalette>
#include <QRadioButton>

namespace qso {

namespace {

void pintaFondo(QWidget *w, QRgb color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(color));
    w->setPalette(p);
}

void pintaTexto(QWidget *w, QColor color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

bool esEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

PanelesValores::PanelesValores(VentanaRegistro &v, ContextoRegistro &contexto, Avisador &avisos,
                               GanchosValores ganchos)
    : QObject(&v), v_(v), contexto_(contexto), avisos_(avisos), g_(std::move(ganchos))
{
    ControlesRegistro &c = v_.controles();
    // The two windows caption the report styles differently.
    const QString tipo = libro() ? QStringLiteral("RTS tipo ") : QStringLiteral("RST tipo ");
    c.rts59->setText(tipo + QStringLiteral(" 59"));
    c.rts599->setText(tipo + QStringLiteral("599"));
    for (QWidget *w : {static_cast<QWidget *>(c.textBase), static_cast<QWidget *>(c.miLocatorPortable)}) {
        pintaFondo(w, 0xC0C0C0);
        // Off outside "CAMBIAR BASE", they still show the portable place the
        // new QSOs take: its text stays black on the grey, not greyed out.
        QPalette p = w->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
        w->setPalette(p);
    }
    conecta();
}

// ---------------------------------------------------------------- helpers

bool PanelesValores::estado(const char *e) const
{
    return v_.ModoOperacion == QLatin1String(e);
}

bool PanelesValores::area(const char *a) const
{
    return v_.AreaFoco == QLatin1String(a);
}

void PanelesValores::enfoca(QWidget *w)
{
    if (w && w->isEnabled() && w->isVisibleTo(&v_))
        w->setFocus();
}

QWidget *PanelesValores::campoActual() const
{
    const int i = v_.CampoActual;
    return i >= 0 && i < VentanaRegistro::kCajasQso ? v_.text1(i) : nullptr;
}

QLineEdit *PanelesValores::linea(const char *columna) const
{
    return g_.celdaLinea ? g_.celdaLinea(QLatin1String(columna)) : nullptr;
}

void PanelesValores::ponLinea(const char *columna, const QString &texto)
{
    if (QLineEdit *l = linea(columna))
        l->setText(texto);
}

// Where the focus goes when no operation needs it: the log book's new-QSO
// button, the nets window's current line number.
void PanelesValores::focoReposo()
{
    if (libro())
        enfoca(g_.altaReg);
    else
        enfoca(linea("NumeroQso"));
}

// The nets window after a band or mode choice.
void PanelesValores::focoTrasEleccionRuedas()
{
    if (estado("ALTA") || estado("MODIFICAR")) {
        if (area("LINEAQSOS"))
            enfoca(linea("Indicativo"));
        else if (area("QSO"))
            enfoca(v_.text1(4));
    } else if (estado("CLUSTER")) {
        enfoca(v_.controles().cancelar);
    } else {
        enfoca(linea("NumeroQso"));
    }
}

// ---------------------------------------------------------------- wiring

void PanelesValores::conecta()
{
    ControlesRegistro &c = v_.controles();
    // An option runs its click when it becomes selected (by the operator or
    // from code) and also when the operator clicks it while it is selected.
    const auto opcion = [this](QRadioButton *o, std::function<void()> clic) {
        connect(o, &QRadioButton::toggled, this, [clic](bool on) {
            if (on)
                clic();
        });
        connect(o, &QRadioButton::pressed, this, [this, o] { pulsadaMarcada_ = o->isChecked() ? o : nullptr; });
        connect(o, &QRadioButton::clicked, this, [this, o, clic] {
            if (pulsadaMarcada_ != o)
                return;
            pulsadaMarcada_ = nullptr;
            clic();
        });
    };
    for (int i = 0; i < VentanaRegistro::kBandas; ++i) {
        opcion(v_.option3D1(i), [this, i] { bandaClic(i); });
        v_.option3D1(i)->installEventFilter(this);
    }
    for (int i = 0; i < VentanaRegistro::kModos; ++i) {
        opcion(v_.option3D2(i), [this, i] { modoClic(i); });
        v_.option3D2(i)->installEventFilter(this);
    }
    for (int i = 0; i < 5; ++i)
        opcion(c.option3D3[size_t(i)], [this, i] { situacionClic(i); });
    for (int i = 0; i < VentanaRegistro::kVias; ++i)
        opcion(v_.option3D4(i), [this, i] { viaClic(i); });
    connect(c.ssCheck1, &QCheckBox::toggled, this, &PanelesValores::qrpClic);
    connect(c.listaSatelites, &QComboBox::activated, this, &PanelesValores::sateliteLista);
    c.listaSatelites->setEnabled(v_.option3D4(1)->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{c.satelite[0], c.satelite[1], c.satelite[2], c.satelite[3],
                                                       c.textBase, c.miLocatorPortable, c.textModo})
        w->installEventFilter(this);
    for (int k = 0; k < 3; ++k) {
        connect(c.verBandasModos[size_t(k)], &QPushButton::clicked, this, [this, k] { verBandasModosClic(k); });
        connect(c.listaBandasModos[size_t(k)], &QListWidget::itemClicked, this, [this, k] { listaClic(k); });
        c.listaBandasModos[size_t(k)]->installEventFilter(this);
    }
    for (int i = 0; i < VentanaRegistro::kCajasQso; ++i) {
        connect(v_.text1(i), &ui::CampoTexto::focoRecibido, this, [this, i] {
            ListaDesplegada = false;
            ocultaListas();
            if (estado("ALTA") || estado("MODIFICAR"))
                activaVerBandasModos(i != 4);
        });
    }
}

bool PanelesValores::eventFilter(QObject *o, QEvent *e)
{
    ControlesRegistro &c = v_.controles();
    if (e->type() == QEvent::MouseButtonDblClick) {
        // A double click starts with the click that selects the option.
        for (int i = 0; i < VentanaRegistro::kBandas; ++i)
            if (o == v_.option3D1(i)) {
                if (!v_.option3D1(i)->isChecked() && v_.option3D1(i)->isEnabled())
                    seleccionaBanda(i);
                bandaDobleClic(i);
                return true;
            }
        for (int i = 0; i < VentanaRegistro::kModos; ++i)
            if (o == v_.option3D2(i)) {
                if (!v_.option3D2(i)->isChecked() && v_.option3D2(i)->isEnabled())
                    seleccionaModo(i);
                modoDobleClic(i);
                return true;
            }
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (o != c.listaBandasModos[size_t(k)])
            continue;
        if (esEnter(e) && c.listaBandasModos[size_t(k)]->currentRow() >= 0) {
            listaClic(k);
            return true;
        }
        // Only the nets window closes its list when the list loses the focus.
        if (e->type() == QEvent::FocusOut && !libro())
            c.listaBandasModos[size_t(k)]->setVisible(false);
        return false;
    }
    if (o == c.textModo) {
        return esEnter(e);   // Enter leaves the focus in the box
    }
    if (o == c.textBase || o == c.miLocatorPortable) {
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::FocusIn)
            pintaFondo(w, 0xFFFF00);
        else if (e->type() == QEvent::FocusOut)
            pintaFondo(w, 0xC0C0C0);
        else if (esEnter(e)) {
            (o == c.textBase ? static_cast<QWidget *>(c.miLocatorPortable) : c.textBase)->setFocus();
            return true;
        }
        return false;
    }
    return EventoCajaSatelite(v_, o, e, [this] { enterSatelite(); });
}

// ---------------------------------------------------------------- load and activation

void PanelesValores::carga()
{
    shell::Sesion &s = contexto_.sesion;
    if (s.UltimaQslLeidaDe != s.rutas.RutaLibro) {
        shell::LeeUltimaQsl(s);
        s.UltimaQslLeidaDe = s.rutas.RutaLibro;
    }
    CargaBandasModos();
    s.BandaActual = v_.option3D1(qBound(0, s.IndiceBandaActual, VentanaRegistro::kBandas - 1))->text();
    s.ModoActual = v_.option3D2(qBound(0, s.IndiceModoActual, VentanaRegistro::kModos - 1))->text();
    QListWidget *diplomas = v_.controles().listaBandasModos[2];
    diplomas->clear();
    diplomas->addItems(ListaDiplomas(s.rutas.RutaDiplomas));
    s.SituacionBase = v_.controles().option3D3[0]->text();
    callsigns::SituacionABarra(s.SituacionBase);
    for (int i = 0; i < VentanaRegistro::kVias; ++i)
        if (v_.option3D4(i)->isChecked())
            ObtieneCodigoPropagacion(i, s.PropagacionActual);
}

void PanelesValores::CargaBandasModos()
{
    ControlesRegistro &c = v_.controles();
    tabla_ = LeeTablaBanda(*contexto_.baseLibro);
    v_.ponRotulosBandas(tabla_.bandas);
    v_.ponRotulosModos(tabla_.modos);
    c.listaBandasModos[0]->clear();
    c.listaBandasModos[0]->addItems(tabla_.bandas);
    c.listaBandasModos[1]->clear();
    c.listaBandasModos[1]->addItems(tabla_.modos);
    c.panelEstadistica->ponRotulos(tabla_.bandas);
}

void PanelesValores::primeraActivacion()
{
    const shell::Sesion &s = contexto_.sesion;
    seleccionaBanda(qBound(0, s.IndiceBandaActual, VentanaRegistro::kBandas - 1));
    seleccionaModo(qBound(0, s.IndiceModoActual, VentanaRegistro::kModos - 1));
    CargaListaSatelites(v_);
    CargaSateliteActual(v_, s.rutas.fichero(QStringLiteral("KzSat01")));
    activada_ = true;
}

void PanelesValores::seleccionaBanda(int i, bool sinFoco)
{
    BandaPuestaPorCat = sinFoco;
    QRadioButton *o = v_.option3D1(i);
    if (o->isChecked())
        bandaClic(i);
    else
        o->setChecked(true);
    BandaPuestaPorCat = false;
}

void PanelesValores::seleccionaModo(int i, bool sinFoco)
{
    ModoPuestoPorCat = sinFoco;
    QRadioButton *o = v_.option3D2(i);
    if (o->isChecked())
        modoClic(i);
    else
        o->setChecked(true);
    ModoPuestoPorCat = false;
}

// ---------------------------------------------------------------- band and mode

void PanelesValores::bandaClic(int i)
{
    shell::Sesion &s = contexto_.sesion;
    ControlesRegistro &c = v_.controles();
    s.BandaActual = v_.option3D1(i)->text();
    if (!libro() && g_.memoriaCq)
        g_.memoriaCq(s.BandaActual);
    s.IndiceBandaActual = i;
    if (libro()) {
        if (area("CONTACTOS")) {
            enfoca(g_.filaResaltada ? g_.filaResaltada() : nullptr);
        } else if (estado("ALTA") || estado("CONSULTA") || estado("MODIFICAR")) {
            v_.ponCaja(9, s.BandaActual);
            enfoca(campoActual());
        } else if (estado("DEFINIR MODO")) {
            enfoca(c.textModo);
        } else if (estado("CAMBIAR BASE")) {
            enfoca(c.textBase);
        } else if (estado("CLUSTER")) {
            enfoca(c.aceptar);
        } else {
            enfoca(g_.altaReg);
        }
        return;
    }
    if (estado("ALTA") || estado("MODIFICAR")) {
        if (area("LINEAQSOS"))
            ponLinea("Banda", s.BandaActual);
        else if (area("QSO"))
            v_.ponCaja(9, s.BandaActual);
    }
    if (!BandaPuestaPorCat)
        focoTrasEleccionRuedas();
}

void PanelesValores::modoClic(int i)
{
    shell::Sesion &s = contexto_.sesion;
    ControlesRegistro &c = v_.controles();
    s.IndiceModoActual = i;
    s.ModoActual = v_.option3D2(i)->text();
    s.RstPorDefecto = RstDeModo(s.ModoActual, i, tabla_);
    if (libro()) {
        if (area("CONTACTOS")) {
            enfoca(g_.filaResaltada ? g_.filaResaltada() : nullptr);
        } else if (estado("ALTA") || estado("MODIFICAR")) {
            v_.ponCaja(11, s.RstPorDefecto);
            v_.ponCaja(12, s.RstPorDefecto);
            v_.ponCaja(10, s.ModoActual);
            enfoca(campoActual());
        } else if (estado("CONSULTA")) {
            v_.ponCaja(10, s.ModoActual);
            enfoca(campoActual());
        } else if (estado("CLUSTER")) {
            enfoca(c.aceptar);
        } else {
            enfoca(g_.altaReg);
        }
        return;
    }
    if (estado("ALTA") || estado("MODIFICAR")) {
        if (area("LINEAQSOS")) {
            ponLinea("RsRecibido", s.RstPorDefecto);
            ponLinea("RsEnviado", s.RstPorDefecto);
            ponLinea("Modo", s.ModoActual);
        } else if (area("QSO")) {
            v_.ponCaja(12, s.RstPorDefecto);
            v_.ponCaja(11, s.RstPorDefecto);
            v_.ponCaja(10, s.ModoActual);
        }
    }
    if (!ModoPuestoPorCat)
        focoTrasEleccionRuedas();
}

void PanelesValores::bandaDobleClic(int i)
{
    if (i != VentanaRegistro::kBandas - 1 || !v_.ModoOperacion.isEmpty())
        return;
    ControlesRegistro &c = v_.controles();
    v_.NavegacionActiva = false;
    v_.ModoOperacion = QStringLiteral("DEFINIR BANDA");
    if (g_.finClientes)
        g_.finClientes->setEnabled(false);
    if (g_.desactivaBotones)
        g_.desactivaBotones();
    c.frameBanda->setVisible(false);
    c.frameDefBanda->setVisible(true);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBase, c.frameModo, c.frameQsoVia})
        w->setEnabled(false);
    c.textBanda->setText(contexto_.sesion.BandaActual);
    c.aceptar->setEnabled(true);
    c.cancelar->setEnabled(true);
    enfoca(c.textBanda);
}

void PanelesValores::modoDobleClic(int i)
{
    if (i < 8 || !v_.ModoOperacion.isEmpty())
        return;
    ControlesRegistro &c = v_.controles();
    v_.NavegacionActiva = false;
    v_.ModoOperacion = QStringLiteral("DEFINIR MODO");
    (EsRst599(tabla_, i) ? c.rts599 : c.rts59)->setChecked(true);
    if (g_.finClientes)
        g_.finClientes->setEnabled(false);
    if (g_.desactivaBotones)
        g_.desactivaBotones();
    c.frameModo->setVisible(false);
    c.frameDefModo->setVisible(true);
    for (QWidget *w : std::initializer_list<QWidget *>{c.frameBase, c.frameBanda, c.frameQsoVia})
        w->setEnabled(false);
    c.textModo->setText(contexto_.sesion.ModoActual);
    c.aceptar->setEnabled(true);
    c.cancelar->setEnabled(true);
    enfoca(c.textModo);
}

// The name is stored first: when the row cannot be written the option keeps
// its stored name and the definition stays open.
bool PanelesValores::GrabaBandaUsuario()
{
    ControlesRegistro &c = v_.controles();
    QString nombre = c.textBanda->text();
    if (EstaVacio(nombre)) {
        c.textBanda->setText(nombre);
        AvisoCampoVacio(QStringLiteral("Banda"), avisos_);
        enfoca(c.textBanda);
        return false;
    }
    constexpr int kUsuario = VentanaRegistro::kBandas - 1;
    const QString rotulo = v_.option3D1(kUsuario)->isChecked() ? nombre : v_.option3D1(kUsuario)->text();
    try {
        GuardaBandaUsuario(*contexto_.baseLibro, rotulo);
    } catch (const db::Error &e) {
        avisos_.mensaje(QStringLiteral("No se ha podido guardar el nombre de la banda.\n\n") + e.message(),
                        QStringLiteral("ERROR"), ui::Icono::Error);
        enfoca(c.textBanda);
        return false;
    }
    v_.option3D1(kUsuario)->setText(rotulo);
    tabla_.bandas[kUsuario] = rotulo;
    if (contexto_.bandasLibro.size() > kUsuario)
        contexto_.bandasLibro[kUsuario] = rotulo;   // the country marks find the band by its name
    contexto_.sesion.BandaActual = nombre;
    cierraDefinicion(false);
    return true;
}

bool PanelesValores::GrabaModoUsuario()
{
    ControlesRegistro &c = v_.controles();
    shell::Sesion &s = contexto_.sesion;
    QString nombre = c.textModo->text();
    if (EstaVacio(nombre)) {
        c.textModo->setText(nombre);
        AvisoCampoVacio(QStringLiteral("Modo"), avisos_);
        enfoca(c.textModo);
        return false;
    }
    const bool rst599 = c.rts599->isChecked();
    int elegida = -1;
    for (int k = 8; k < VentanaRegistro::kModos; ++k)
        if (v_.option3D2(k)->isChecked())
            elegida = k;
    if (elegida >= 0) {
        try {
            GuardaModoUsuario(*contexto_.baseLibro, elegida, nombre, rst599);
        } catch (const db::Error &e) {
            avisos_.mensaje(QStringLiteral("No se ha podido guardar el nombre del modo.\n\n") + e.message(),
                            QStringLiteral("ERROR"), ui::Icono::Error);
            enfoca(c.textModo);
            return false;
        }
        v_.option3D2(elegida)->setText(nombre);
        tabla_.modos[elegida] = nombre;
        tabla_.rstUser[size_t(elegida - 8)] = rst599;
        s.RstPorDefecto = rst599 ? QStringLiteral("599") : QStringLiteral("59");
    }
    s.ModoActual = nombre;
    cierraDefinicion(true);
    return true;
}

void PanelesValores::cierraDefinicion(bool modo)
{
    ControlesRegistro &c = v_.controles();
    v_.NavegacionActiva = true;
    if (g_.activaBotones)
        g_.activaBotones();
    focoReposo();
    (modo ? c.frameModo : c.frameBanda)->setVisible(true);
    (modo ? c.frameDefModo : c.frameDefBanda)->setVisible(false);
}

bool PanelesValores::acepta()
{
    ControlesRegistro &c = v_.controles();
    const bool banda = estado("DEFINIR BANDA");
    if (banda || estado("DEFINIR MODO")) {
        if (banda ? GrabaBandaUsuario() : GrabaModoUsuario()) {
            v_.ModoOperacion.clear();
            for (QWidget *w : std::initializer_list<QWidget *>{c.frameBase, banda ? c.frameModo : c.frameBanda,
                                                               c.frameQsoVia})
                w->setEnabled(true);
        }
        return true;
    }
    if (estado("CAMBIAR BASE")) {
        ConfirmaCambioBase();
        return true;
    }
    return false;
}

bool PanelesValores::cancela()
{
    ControlesRegistro &c = v_.controles();
    const bool banda = estado("DEFINIR BANDA");
    if (banda || estado("DEFINIR MODO")) {
        (banda ? c.frameDefBanda : c.frameDefModo)->setVisible(false);
        (banda ? c.frameBanda : c.frameModo)->setVisible(true);
        v_.ModoOperacion.clear();
        if (g_.activaBotones)
            g_.activaBotones();
        v_.NavegacionActiva = true;
        for (QWidget *w : std::initializer_list<QWidget *>{c.frameBase, banda ? c.frameModo : c.frameBanda,
                                                           c.frameQsoVia})
            w->setEnabled(true);
        focoReposo();
        return true;
    }
    if (estado("CAMBIAR BASE")) {
        cancelaCambioBase();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- situation and "Portable en"

void PanelesValores::situacionClic(int i)
{
    shell::Sesion &s = contexto_.sesion;
    s.SituacionBase = v_.controles().option3D3[size_t(i)]->text();
    callsigns::SituacionABarra(s.SituacionBase);
    if (i == 4) {
        iniciaCambioBase();
        return;
    }
    if (libro()) {
        if (area("CONTACTOS")) {
            enfoca(g_.filaResaltada ? g_.filaResaltada() : nullptr);
        } else if (estado("ALTA") || estado("MODIFICAR") || estado("CONSULTA")) {
            v_.ponCaja(1, s.SituacionBase);
            enfoca(campoActual());
        } else {
            enfoca(g_.altaReg);
        }
        return;
    }
    if (area("QSO")) {
        enfoca(linea("NumeroQso"));
    } else if (estado("ALTA")) {
        v_.ponCaja(1, s.SituacionBase);
        enfoca(linea("Indicativo"));
    } else if (estado("MODIFICAR") || estado("CONSULTA")) {
        v_.ponCaja(1, s.SituacionBase);
        enfoca(campoActual());
    } else {
        enfoca(linea("NumeroQso"));
    }
}

// Band options 0-13, mode options 0-11 (the user modes 12-17 stay usable)
// and the five situations.
void PanelesValores::habilitaOpcionesCambioBase(bool on)
{
    ControlesRegistro &c = v_.controles();
    for (QRadioButton *o : c.option3D3)
        o->setEnabled(on);
    for (int k = 0; k < VentanaRegistro::kBandas; ++k)
        v_.option3D1(k)->setEnabled(on);
    for (int k = 0; k < 12; ++k)
        v_.option3D2(k)->setEnabled(on);
    if (g_.panelesCambioBase)
        g_.panelesCambioBase(on);
}

void PanelesValores::iniciaCambioBase()
{
    ControlesRegistro &c = v_.controles();
    habilitaOpcionesCambioBase(false);
    v_.ModoOperacion = QStringLiteral("CAMBIAR BASE");
    v_.NavegacionActiva = false;
    if (g_.desactivaBotones)
        g_.desactivaBotones();
    if (g_.finClientes)
        g_.finClientes->setEnabled(false);
    c.aceptar->setEnabled(true);
    c.cancelar->setEnabled(true);
    c.textBase->setEnabled(true);
    c.miLocatorPortable->setEnabled(true);
    enfoca(c.textBase);
}

void PanelesValores::ConfirmaCambioBase()
{
    ControlesRegistro &c = v_.controles();
    QString base = c.textBase->text();
    if (libro() && EstaVacio(base)) {
        c.textBase->clear();
        avisos_.pitido();
        enfoca(c.textBase);
        return;
    }
    habilitaOpcionesCambioBase(true);
    v_.ModoOperacion.clear();
    v_.NavegacionActiva = true;
    c.textBase->setEnabled(false);
    c.miLocatorPortable->setEnabled(false);
    if (g_.activaBotones)
        g_.activaBotones();
    focoReposo();
}

void PanelesValores::cancelaCambioBase()
{
    ControlesRegistro &c = v_.controles();
    habilitaOpcionesCambioBase(true);
    c.textBase->clear();
    c.textBase->setEnabled(false);
    c.miLocatorPortable->clear();
    c.miLocatorPortable->setEnabled(false);
    v_.ModoOperacion.clear();
    if (g_.activaBotones)
        g_.activaBotones();
    v_.NavegacionActiva = true;
    focoReposo();
}

void PanelesValores::ponSituacionNuevoQso()
{
    const shell::Sesion &s = contexto_.sesion;
    const ControlesRegistro &c = v_.controles();
    v_.ponCaja(1, s.SituacionBase);
    v_.ponCaja(22, s.estacion.LocatorEstacionBase);
    if (s.SituacionBase != QLatin1String("/P"))
        return;
    const QString base = c.textBase->text().trimmed();
    const QString locator = c.miLocatorPortable->text().trimmed();
    if (!base.isEmpty())
        v_.ponCaja(1, QStringLiteral("/") + base);
    if (!locator.isEmpty())
        v_.ponCaja(22, locator);
}

// ---------------------------------------------------------------- via and satellites

void PanelesValores::copiaSatelite()
{
    // The nets window stores its QSO from the line: the line takes the
    // satellite's band and mode with the record.
    CopiaSateliteAlQso(v_, libro() ? std::function<void(const QString &, const QString &)>()
                                   : [this](const QString &banda, const QString &modo) {
                                         ponLinea("Banda", banda);
                                         ponLinea("Modo", modo);
                                     });
    marcaOpciones();
}

void PanelesValores::marcaOpciones()
{
    const shell::Sesion &s = contexto_.sesion;
    std::optional<BandaModo> abierto;
    if (estado("ALTA") || estado("MODIFICAR")) {
        if (libro())
            abierto = BandaModo{v_.textoCaja(9), v_.textoCaja(10)};
        else if (linea("Banda") && linea("Modo"))
            abierto = BandaModo{linea("Banda")->text(), linea("Modo")->text()};
    }
    MarcaOpcionesDelQso(v_, abierto, s.PropagacionActual == QLatin1String("SAT"), {s.BandaActual, s.ModoActual});
}

void PanelesValores::limpiaSatelite()
{
    for (int i : {35, 36, 37})
        v_.ponCaja(i, QString());
}

void PanelesValores::ponSateliteNuevoQso()
{
    if (contexto_.sesion.PropagacionActual == QLatin1String("SAT"))
        copiaSatelite();
    else
        limpiaSatelite();
    marcaOpciones();
}

void PanelesValores::viaClic(int i)
{
    shell::Sesion &s = contexto_.sesion;
    ControlesRegistro &c = v_.controles();
    if (v_.option3D4(1)->isChecked()) {
        c.listaSatelites->setEnabled(true);
        enfoca(c.listaSatelites);
    } else {
        c.listaSatelites->setEnabled(false);
    }
    ObtieneCodigoPropagacion(i, s.PropagacionActual);
    const bool sat = s.PropagacionActual == QLatin1String("SAT");
    if (libro()) {
        if (area("CONTACTOS")) {
            enfoca(g_.filaResaltada ? g_.filaResaltada() : nullptr);
        } else if (estado("ALTA") || estado("MODIFICAR")) {
            v_.ponCaja(14, s.PropagacionActual);
            if (sat) {
                copiaSatelite();
            } else {
                limpiaSatelite();
                v_.ponCaja(9, s.BandaActual);
                v_.ponCaja(10, s.ModoActual);
            }
            enfoca(campoActual());
        } else if (estado("CONSULTA")) {
            v_.ponCaja(14, s.PropagacionActual);
            enfoca(campoActual());
        } else {
            enfoca(g_.altaReg);
        }
        marcaOpciones();
        return;
    }
    if (area("QSO")) {
        enfoca(linea("NumeroQso"));
    } else if (estado("ALTA") || estado("MODIFICAR")) {
        v_.ponCaja(14, s.PropagacionActual);
        if (sat) {
            copiaSatelite();
        } else {
            limpiaSatelite();
            ponLinea("Banda", s.BandaActual);
            ponLinea("Modo", s.ModoActual);
        }
        enfoca(estado("ALTA") ? static_cast<QWidget *>(linea("Indicativo")) : campoActual());
    } else if (estado("CONSULTA")) {
        v_.ponCaja(14, s.PropagacionActual);
        enfoca(campoActual());
    } else {
        enfoca(linea("NumeroQso"));
    }
    marcaOpciones();
}

void PanelesValores::sateliteLista(int n)
{
    const auto &tabla = TablaSatelites();
    if (n < 0 || n >= int(tabla.size()))
        return;
    MuestraSatelite(v_, n);
    const shell::Sesion &s = contexto_.sesion;
    if (estado("ALTA") || estado("MODIFICAR")) {
        v_.ponCaja(14, s.PropagacionActual);
        if (s.PropagacionActual == QLatin1String("SAT"))
            copiaSatelite();
        else
            limpiaSatelite();
        enfoca(!libro() && estado("ALTA") ? static_cast<QWidget *>(linea("Indicativo")) : campoActual());
    } else if (estado("CONSULTA")) {
        v_.ponCaja(14, s.PropagacionActual);
        enfoca(campoActual());
    } else {
        focoReposo();
    }
    marcaOpciones();
}

void PanelesValores::enterSatelite()
{
    if (estado("ALTA") || estado("MODIFICAR")) {
        copiaSatelite();
        enfoca(!libro() && estado("ALTA") ? static_cast<QWidget *>(linea("Indicativo")) : campoActual());
    } else if (estado("CONSULTA")) {
        enfoca(campoActual());
    } else {
        focoReposo();
    }
}

// ---------------------------------------------------------------- QRP

void PintaQrp(QWidget *qrp, bool marcado)
{
    pintaTexto(qrp, marcado ? QColor(0x00, 0xFF, 0x00) : QColor(128, 128, 128));
}

void PanelesValores::qrpClic(bool marcado)
{
    shell::Sesion &s = contexto_.sesion;
    ControlesRegistro &c = v_.controles();
    s.QrpActual = marcado ? QStringLiteral("QRP") : QString();
    PintaQrp(c.ssCheck1, marcado);
    const bool portable = c.option3D3[4]->isChecked();
    if (libro()) {
        if (estado("ALTA") || estado("MODIFICAR") || estado("CONSULTA")) {
            v_.ponCaja(15, s.QrpActual);
            enfoca(campoActual());
        } else if (portable && g_.altaReg && !g_.altaReg->isEnabled()) {
            enfoca(c.textBase);   // a base change is in progress
        } else {
            enfoca(g_.altaReg);
        }
        return;
    }
    if (estado("ALTA")) {
        v_.ponCaja(15, s.QrpActual);
        enfoca(linea("Indicativo"));
    } else if (estado("MODIFICAR") || estado("CONSULTA")) {
        v_.ponCaja(15, s.QrpActual);
        enfoca(campoActual());
    } else if (portable && c.aceptar->isEnabled()) {
        enfoca(c.textBase);
    } else {
        enfoca(linea("NumeroQso"));
    }
}

// ---------------------------------------------------------------- pick lists

void PanelesValores::activaVerBandasModos(bool on)
{
    for (QPushButton *b : v_.controles().verBandasModos)
        b->setEnabled(on);
}

void PanelesValores::ocultaListas()
{
    for (QListWidget *l : v_.controles().listaBandasModos)
        l->setVisible(false);
}

void PanelesValores::verBandasModosClic(int i)
{
    static const int cajas[3] = {9, 10, 18};
    ControlesRegistro &c = v_.controles();
    if (ListaDesplegada) {
        ocultaListas();
        ListaDesplegada = false;
        enfoca(v_.text1(cajas[i]));
        return;
    }
    ListaDesplegada = true;
    for (int k = 0; k < 3; ++k) {
        QListWidget *l = c.listaBandasModos[size_t(k)];
        if (k != i) {
            l->setVisible(false);
            continue;
        }
        // Under its box, over the rest of the record panel.
        QWidget *caja = v_.text1(cajas[i]);
        QWidget *panel = l->parentWidget();
        const QPoint abajo = caja->mapTo(panel, QPoint(0, caja->height()));
        const int alto = qMin(l->sizeHintForRow(0) * 10 + 4, qMax(60, panel->height() - abajo.y()));
        l->setGeometry(abajo.x(), abajo.y(), qMax(caja->width(), 140), alto);
        l->setVisible(true);
        l->raise();
    }
}

void PanelesValores::listaClic(int i)
{
    if (!activada_)
        return;
    QListWidget *l = v_.controles().listaBandasModos[size_t(i)];
    const int k = l->currentRow();
    if (k < 0)
        return;
    const QString t = l->item(k)->text();
    // The option is selected as a click would, but the focus goes straight
    // to the box the entry fills: the nets window's move to the callsign on
    // the way would take the callsign as being typed again, turning Aceptar
    // off and locking the record's boxes while the focus rests on the band.
    switch (i) {
    case 0:
        v_.ponCaja(9, t);
        if (k < VentanaRegistro::kBandas)
            seleccionaBanda(k, true);
        enfoca(v_.text1(9));
        break;
    case 1:
        v_.ponCaja(10, t);
        if (k < VentanaRegistro::kModos)
            seleccionaModo(k, true);
        enfoca(v_.text1(10));
        break;
    default:
        v_.ponCaja(18, ReferenciaDeEntrada(t));
        enfoca(v_.text1(18));
        break;
    }
    l->setVisible(false);
}

} // namespace qso
