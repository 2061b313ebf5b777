#include "contestlists/RejillaListas.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace contestlists {

namespace {
const QColor kAmarillo(255, 255, 0);
const QColor kBlanco(255, 255, 255);
const QColor kCian(0, 255, 255);

void fondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}
} // namespace

RejillaListas::RejillaListas(bool soloConsulta, QWidget *parent) : QDialog(parent), soloConsulta_(soloConsulta)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    // Disabled captions must stay readable on the grey form.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, QColor(120, 120, 120));
    setPalette(p);
}

void RejillaListas::creaComunes(const QString &finalizar, const QString &modificar, const QString &borra,
                                const QString &anadir, const QString &anular)
{
    const char *nombres[kBotones] = {"Aceptar", "Cancelar", "Finalizar", "Modificar", "Borra", "Anadir", "Anular"};
    const QString rotulos[kBotones] = {QStringLiteral("Aceptar  y Salir"), QStringLiteral("Cancelar y Salir"),
                                       finalizar, modificar, borra, anadir, anular};
    for (int b = 0; b < kBotones; ++b) {
        auto *w = new QPushButton(rotulos[b], this);
        w->setObjectName(QString::fromLatin1(nombres[b]));
        w->setAutoDefault(false);
        w->setFocusPolicy(Qt::ClickFocus);
        botones_[b] = w;
    }
    connect(botones_[Aceptar], &QPushButton::clicked, this, &RejillaListas::AceptarClick);
    connect(botones_[Cancelar], &QPushButton::clicked, this, &QDialog::reject);
    // Closed from its frame, it leaves as "Cancelar y Salir" does while no
    // list has changed, and only from the closed list, where that button is.
    // What it would drop is what its lists hold, not the page the grid shows.
    ui::cierraComo(this, botones_[Cancelar], ui::Salida::Descarta)->comparaCon([this] {
        QStringList v;
        std::vector<const QWidget *> rejilla;
        for (const Panel &p : paneles_) {
            for (const QStringList *l : p.listas)
                v << QString::number(l->size()) << *l;
            rejilla.insert(rejilla.end(), p.serie.begin(), p.serie.end());
            for (const auto &columna : p.celdas)
                rejilla.insert(rejilla.end(), columna.begin(), columna.end());
        }
        return v + ui::valoresEditables(this, [&rejilla](const QWidget *w) {
                   return std::find(rejilla.begin(), rejilla.end(), w) != rejilla.end();
               });
    });
    connect(botones_[Finalizar], &QPushButton::clicked, this, &RejillaListas::FinalizarClick);
    connect(botones_[Modificar], &QPushButton::clicked, this, &RejillaListas::ModificarClick);
    connect(botones_[Borra], &QPushButton::clicked, this, &RejillaListas::BorraClick);
    connect(botones_[Anadir], &QPushButton::clicked, this, &RejillaListas::AnadirClick);
    connect(botones_[Anular], &QPushButton::clicked, this, &RejillaListas::AnularClick);
    informacion_ = new QLabel(this);
    informacion_->setObjectName(QStringLiteral("Informacion"));
    informacion_->setWordWrap(true);
    informacion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    informacion_->setAutoFillBackground(true);
    QPalette p = informacion_->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::green);
    informacion_->setPalette(p);
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    informacion_->setFont(f);
}

RejillaListas::Panel &RejillaListas::nuevoPanel(QWidget *marco, QPushButton *entrada, int filas, int columnas,
                                                const std::vector<QStringList *> &listas,
                                                const std::vector<int> &longitudes)
{
    Panel p;
    p.marco = marco;
    p.entrada = entrada;
    p.filas = filas;
    p.listas = listas;
    p.celdas.resize(size_t(columnas));
    const int panel = int(paneles_.size());
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    auto nueva = [&](int columna, int fila) {
        auto *c = new ui::CampoTexto(marco);
        c->setColoresFoco(false);
        c->setMayusculas(true);
        c->setFont(f);
        // Locked until its row is typed or modified: Tab does not reach it,
        // and clicCelda decides what a click on it does.
        c->setFocusPolicy(Qt::NoFocus);
        c->setObjectName(columna < 0 ? QStringLiteral("Serie%1_%2").arg(panel).arg(fila)
                                     : QStringLiteral("Celda%1_%2_%3").arg(panel).arg(columna).arg(fila));
        fondo(c, kBlanco);
        posiciones_.insert(c, {panel, columna, fila});
        if (columna >= 0) {
            c->setMaxLength(longitudes.at(size_t(columna)));
            connect(c, &ui::CampoTexto::focoRecibido, this, [this, c] { entraCelda(c); });
            connect(c, &ui::CampoTexto::focoPerdido, this, [this, c] { saleCelda(c); });
        }
        return c;
    };
    for (int r = 0; r < filas; ++r) {
        p.serie.push_back(nueva(-1, r));
        for (int k = 0; k < columnas; ++k)
            p.celdas[size_t(k)].push_back(nueva(k, r));
    }
    if (entrada) {
        entrada->setAutoDefault(false);
        connect(entrada, &QPushButton::clicked, this, [this, panel] { AbrePanel(panel); });
    }
    paneles_.push_back(std::move(p));
    ElementosGrabados.push_back(0);
    return paneles_.back();
}

void RejillaListas::instalaTeclado()
{
    // No control is a tab stop; BloqueaFila gives Tab the named cells of a
    // released row.
    ui::quitaTabStops(this);
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// ---- help

void RejillaListas::CargaInformacion(int opcion)
{
    if (opcion == 1 || opcion == 2)
        informacion_->setText(textoInformacion(opcion));
}

// ---- activation

void RejillaListas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!activado_) {
        activado_ = true;
        activacion();
    }
}

void RejillaListas::activacion()
{
    copiaEntrada();
    EstadoBotonesCerrado();
    for (int i = 0; i < int(paneles_.size()); ++i) {
        NumeroElementos = ElementosGrabados[size_t(i)];
        ListaActiva = i;
        BloqueaFila(1, 0);
        ElementoMarcado = 0;
        FilaMarcada = 0;
        FilasPantalla = paneles_[size_t(i)].filas;
        MuestraPagina();
    }
    enfoca(botones_[Cancelar]);
}

void RejillaListas::AbrePanel(int panel)
{
    if (ElementosGrabados[size_t(panel)] == 0 && soloConsulta_) {
        enfoca(botones_[Cancelar]);
        return;
    }
    CargaInformacion(2);
    NumeroElementos = ElementosGrabados[size_t(panel)];
    ListaActiva = panel;
    ActivaBotonEntrada(false);
    FilasPantalla = activo().filas;
    EstadoBotonesExplorar();
    trasAbrir(panel);
    ElementoMarcado = 0;
    FilaMarcada = 0;
    if (NumeroElementos > 0) {
        BloqueaFila(1, 0);
        MuestraPagina();
        MarcaFilaActual(true);
    }
    enfoca(activo().serie[0]);
}

// ---- pages

ui::CampoTexto *RejillaListas::serieCursor() { return activo().serie[size_t(FilaMarcada > 0 ? FilaMarcada - 1 : 0)]; }

void RejillaListas::MuestraFila(int fila)
{
    Panel &p = activo();
    p.serie[size_t(fila - 1)]->setText(QString::number(ElementoMarcado));
    for (size_t k = 0; k < p.celdas.size(); ++k)
        p.celdas[k][size_t(fila - 1)]->setText(p.listas[k]->value(ElementoMarcado - 1));
}

void RejillaListas::LimpiaFila(int indice)
{
    Panel &p = activo();
    p.serie[size_t(indice)]->clear();
    for (auto &col : p.celdas)
        col[size_t(indice)]->clear();
}

void RejillaListas::LimpiaFilas()
{
    for (int i = 0; i < FilasPantalla; ++i)
        LimpiaFila(i);
}

void RejillaListas::MuestraPagina()
{
    for (int i = 1; i <= FilasPantalla; ++i) {
        if (ElementoMarcado == NumeroElementos)
            break;
        ++ElementoMarcado;
        FilaMarcada = i;
        MuestraFila(i);
    }
    for (int i = FilaMarcada; i < FilasPantalla; ++i)
        LimpiaFila(i);
    while (FilaMarcada > 1) {
        --FilaMarcada;
        --ElementoMarcado;
    }
}

void RejillaListas::UltimaPagina()
{
    MarcaFilaActual(false);
    ElementoMarcado = 0;
    FilaMarcada = 0;
    do {
        MuestraPagina();
        for (int k = 0; k < FilasPantalla - 1 && ElementoMarcado < NumeroElementos; ++k) {
            ++FilaMarcada;
            ++ElementoMarcado;
        }
    } while (ElementoMarcado != NumeroElementos);
    if (NumeroElementos > 0)
        MarcaFilaActual(true);
}

void RejillaListas::PaginaAnterior()
{
    while (FilaMarcada > 1) {
        --FilaMarcada;
        --ElementoMarcado;
    }
    if (ElementoMarcado == 1) {
        ui::pitido();
        ElementoMarcado = 0;
        MuestraPagina();
        return;
    }
    ElementoMarcado -= FilasPantalla + 1;
    MuestraPagina();
    for (int k = 0; k < FilasPantalla - 1 && ElementoMarcado < NumeroElementos; ++k) {
        ++FilaMarcada;
        ++ElementoMarcado;
    }
}

void RejillaListas::PaginaSiguiente()
{
    if (ElementoMarcado == NumeroElementos) {
        ui::pitido();
        return;
    }
    while (FilaMarcada < FilasPantalla && ElementoMarcado < NumeroElementos) {
        ++FilaMarcada;
        ++ElementoMarcado;
    }
    MuestraPagina();
}

void RejillaListas::MarcaFilaActual(bool pinta)
{
    if (paneles_.empty())
        return;
    fondo(serieCursor(), pinta ? kAmarillo : kBlanco);
}

// A released row's cells take the mouse through clicCelda, and its tab
// columns Tab; a locked row's cells only the focus the grid gives them. The
// serial cell never takes Tab.
void RejillaListas::BloqueaFila(int modo, int indice)
{
    Panel &p = activo();
    for (auto &columna : p.celdas)
        columna[size_t(indice)]->setFocusPolicy(Qt::NoFocus);
    if (modo == 1) {
        if (filaSuelta_ == indice)
            filaSuelta_ = -1;
        return;
    }
    filaSuelta_ = indice;
    for (int k : p.tabuladores)
        p.celdas[size_t(k)][size_t(indice)]->setFocusPolicy(Qt::TabFocus);
}

// Tab and Shift+Tab walk the tab columns of the released row in their
// order, round; from any other control Tab goes to the first of them and
// Shift+Tab to the last. With no row released there is no tab stop.
void RejillaListas::tabula(bool adelante)
{
    if (filaSuelta_ < 0 || paneles_.empty())
        return;
    const Panel &p = activo();
    std::vector<QWidget *> paradas;
    for (int k : p.tabuladores)
        paradas.push_back(p.celdas[size_t(k)][size_t(filaSuelta_)]);
    if (paradas.empty())
        return;
    const int n = int(paradas.size());
    const auto es = std::find(paradas.begin(), paradas.end(), QApplication::focusWidget());
    int destino;
    if (es == paradas.end())
        destino = adelante ? 0 : n - 1;
    else
        destino = (int(es - paradas.begin()) + (adelante ? 1 : n - 1)) % n;
    enfoca(paradas[size_t(destino)]);
}

// ---- buttons

void RejillaListas::EstadoBotonesCerrado()
{
    botones_[Cancelar]->setEnabled(true);
    botones_[Aceptar]->setEnabled(!soloConsulta_);
    for (Boton b : {Finalizar, Modificar, Borra, Anadir, Anular})
        botones_[b]->setEnabled(false);
    trasBotones();
}

void RejillaListas::EstadoBotonesExplorar()
{
    botones_[Cancelar]->setEnabled(false);
    botones_[Aceptar]->setEnabled(false);
    botones_[Finalizar]->setEnabled(true);
    const bool cambia = !soloConsulta_ && NumeroElementos >= 1;
    botones_[Modificar]->setEnabled(cambia);
    botones_[Borra]->setEnabled(cambia);
    botones_[Anadir]->setEnabled(false);
    botones_[Anular]->setEnabled(false);
    trasBotones();
}

// While a row is typed or modified the list cannot be handed back nor
// another grid opened: the row is accepted or abandoned first.
void RejillaListas::EstadoBotonesEdicion()
{
    for (Boton b : {Aceptar, Finalizar, Modificar, Borra, Anadir, Anular})
        botones_[b]->setEnabled(false);
    ActivaBotonEntrada(false);
    trasBotones();
}

// ---- keys

bool RejillaListas::KeyDown(int tecla)
{
    static const int kTeclas[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,
                                  Qt::Key_Home};
    if (std::find(std::begin(kTeclas), std::end(kTeclas), tecla) == std::end(kTeclas))
        return false;
    const int R = FilasPantalla;
    const int N = NumeroElementos;
    const bool alta = EstadoFila == QLatin1String("ALTA");
    if (alta && tecla != Qt::Key_Up) {
        ui::pitido();
        return true;
    }
    switch (tecla) {
    case Qt::Key_Down:
        if (FilaMarcada == 0 || ElementoMarcado == N) {
            if (soloConsulta_)
                return true;
            if (FilaMarcada == 0) {
                FilaMarcada = 1;
            } else if (FilaMarcada == R) {
                MarcaFilaActual(false);
                LimpiaFilas();
                FilaMarcada = 1;
            } else {
                MarcaFilaActual(false);
                ++FilaMarcada;
            }
            abreAlta();
        } else if (FilaMarcada == R) {
            MarcaFilaActual(false);
            LimpiaFilas();
            PaginaSiguiente();
            MarcaFilaActual(true);
            enfoca(serieCursor());
        } else {
            MarcaFilaActual(false);
            ++FilaMarcada;
            ++ElementoMarcado;
            MarcaFilaActual(true);
            enfoca(serieCursor());
        }
        return true;
    case Qt::Key_Up:
        if (FilaMarcada == 0) {
            ui::pitido();
            enfoca(activo().serie[0]);
        } else if (alta) {
            abandonaAlta();
        } else if (FilaMarcada == 1 && ElementoMarcado == 1) {
            ui::pitido();
            enfoca(serieCursor());
        } else if (FilaMarcada == 1) {
            MarcaFilaActual(false);
            LimpiaFilas();
            PaginaAnterior();
            MarcaFilaActual(true);
            enfoca(serieCursor());
        } else {
            MarcaFilaActual(false);
            --FilaMarcada;
            --ElementoMarcado;
            MarcaFilaActual(true);
            enfoca(serieCursor());
        }
        return true;
    default: break;
    }
    if (N == 0) {
        ui::pitido();
        enfoca(activo().serie[0]);
        return true;
    }
    switch (tecla) {
    case Qt::Key_PageUp:
        MarcaFilaActual(false);
        PaginaAnterior();
        MarcaFilaActual(true);
        break;
    case Qt::Key_PageDown:
        MarcaFilaActual(false);
        PaginaSiguiente();
        MarcaFilaActual(true);
        break;
    case Qt::Key_End: UltimaPagina(); break;
    case Qt::Key_Home:
        MarcaFilaActual(false);
        ElementoMarcado = 0;
        FilaMarcada = 0;
        MuestraPagina();
        MarcaFilaActual(true);
        break;
    default: break;
    }
    enfoca(serieCursor());
    return true;
}

void RejillaListas::abreAlta()
{
    NuevaFila();
    MarcaFilaActual(true);
    enfoca(activo().celdas[0][size_t(FilaMarcada - 1)]);
}

void RejillaListas::abandonaAlta()
{
    const int N = NumeroElementos;
    EstadoFila.clear();
    BloqueaFila(1, FilaMarcada - 1);
    LimpiaFila(FilaMarcada - 1);
    MarcaFilaActual(false);
    if (FilaMarcada == 1 && N == 0) {
        EstadoBotonesExplorar();
        FilaMarcada = 0;
    } else if (FilaMarcada == 1) {
        ++ElementoMarcado;
        FilaMarcada = 1;
        PaginaAnterior();
        MarcaFilaActual(true);
        EstadoBotonesExplorar();
    } else {
        --FilaMarcada;
        MarcaFilaActual(true);
        EstadoBotonesExplorar();
    }
    ui::pitido();
    enfoca(serieCursor());
}

// F12, F10, F3, F4 and Esc act through their button when it is enabled and
// no modifier is held; the button takes the focus first so that the cell
// being left runs its leave rule.
bool RejillaListas::teclaFuncion(int tecla)
{
    Boton b;
    switch (tecla) {
    case Qt::Key_F12: b = Anadir; break;
    case Qt::Key_F10: b = Finalizar; break;
    case Qt::Key_F3: b = Modificar; break;
    case Qt::Key_F4: b = Borra; break;
    case Qt::Key_Escape: b = Anular; break;
    default: return false;
    }
    if (!botones_[b]->isEnabled())
        return false;
    enfoca(botones_[b]);
    botones_[b]->click();
    return true;
}

RejillaListas::~RejillaListas()
{
    // QDialog hides the window after our members are gone, and the cell that
    // loses the focus then would run its leave rule on them.
    for (auto it = posiciones_.cbegin(); it != posiciones_.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

bool RejillaListas::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        const auto pos = posiciones_.constFind(o);
        if (pos != posiciones_.constEnd())
            return clicCelda(static_cast<ui::CampoTexto *>(o), *pos, e->type() == QEvent::MouseButtonDblClick);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        tabula(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
        return true;
    }
    const bool modificador = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!modificador && teclaFuncion(k->key()))
        return true;
    if (k->key() == Qt::Key_Escape)
        return true;   // never closes the dialog behind the operator's back
    if (TeclasActivas == -1 && teclasRejilla() && KeyDown(k->key()))
        return true;
    const auto pos = posiciones_.constFind(o);
    if (pos == posiciones_.constEnd())
        return QDialog::eventFilter(o, e);
    if (pos->columna < 0) {
        // The serial cell is the grid's own: a key that would write, rub out
        // or confirm in it is refused with a beep (moving keys go on).
        const bool edita = (!k->text().isEmpty() && k->text().at(0).isPrint()) || k->key() == Qt::Key_Backspace ||
                           k->key() == Qt::Key_Delete || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (edita)
            ui::pitido();
        return edita;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const Panel &p = paneles_[size_t(pos->panel)];
        const size_t siguiente = size_t(pos->columna + 1) % p.celdas.size();
        enfoca(p.celdas[siguiente][size_t(pos->fila)]);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- cells

void RejillaListas::enfoca(QWidget *w)
{
    ui::CampoTexto *antes = celdaFoco_;
    w->setFocus(Qt::OtherFocusReason);
    // Without an active window Qt sends no focus events: run them here.
    if (antes && antes == celdaFoco_ && antes != w)
        saleCelda(antes);
    const auto pos = posiciones_.constFind(w);
    if (pos != posiciones_.constEnd() && pos->columna >= 0 && celdaFoco_ != w)
        entraCelda(static_cast<ui::CampoTexto *>(w));
}

void RejillaListas::entraCelda(ui::CampoTexto *c)
{
    if (celdaFoco_ && celdaFoco_ != c)
        saleCelda(celdaFoco_);
    celdaFoco_ = c;
    fondo(c, kCian);
    // Typing replaces the default "*" rather than adding to it.
    c->selectAll();
}

void RejillaListas::saleCelda(ui::CampoTexto *c)
{
    if (celdaFoco_ != c)
        return;
    celdaFoco_ = nullptr;
    const QString limpio = c->text().trimmed();
    if (limpio != c->text())
        c->setText(limpio);
    fondo(c, kBlanco);
    const Posicion pos = posiciones_.value(c);
    salidaCelda(pos.columna, pos.fila);
}

// A click on a cell: in the row being typed or modified it moves the focus
// there as Enter would (the text selected, so typing replaces it); on the
// free row after the last entry of the grid being worked it starts that new
// row, as Down would; anywhere else it does nothing, so nothing can be typed
// into a row the lists do not hold. True when the click is taken here.
bool RejillaListas::clicCelda(ui::CampoTexto *c, const Posicion &pos, bool doble)
{
    if (pos.columna < 0)
        return true;
    if (!EstadoFila.isEmpty() && pos.panel == ListaActiva && pos.fila == FilaMarcada - 1) {
        if (!c->hasFocus()) {
            enfoca(c);
            return true;
        }
        // In the cell being typed the click places the caret, except over
        // the "*" of any value, which typing replaces.
        if (c->text() != QLatin1String("*"))
            return false;
        c->selectAll();
        return true;
    }
    if (!doble && pos.fila == filaLibre(pos.panel))
        abreAltaEn(pos.fila, c);
    return true;
}

// The 0-based row where the next entry of `panel` would be typed, when it
// shows on the page and a new row may start there; -1 otherwise.
int RejillaListas::filaLibre(int panel) const
{
    if (soloConsulta_ || !EstadoFila.isEmpty() || TeclasActivas != -1 || !teclasRejilla() || panel != ListaActiva)
        return -1;
    if (NumeroElementos == 0)
        return 0;
    if (FilaMarcada < 1)
        return -1;
    const int enPagina = NumeroElementos - (ElementoMarcado - FilaMarcada);
    return enPagina < FilasPantalla ? enPagina : -1;
}

void RejillaListas::abreAltaEn(int indice, ui::CampoTexto *celda)
{
    MarcaFilaActual(false);
    FilaMarcada = indice + 1;
    ElementoMarcado = NumeroElementos;
    NuevaFila();
    MarcaFilaActual(true);
    enfoca(celda);
}

// ---- rows

void RejillaListas::NuevaFila()
{
    EstadoBotonesEdicion();
    botones_[Anadir]->setEnabled(true);
    Panel &p = activo();
    const size_t r = size_t(FilaMarcada - 1);
    p.serie[r]->setText(QString::number(NumeroElementos + 1));
    const QStringList v = valoresNuevos();
    for (size_t k = 0; k < p.celdas.size(); ++k)
        p.celdas[k][r]->setText(v.value(int(k)));
    BloqueaFila(0, FilaMarcada - 1);
    EstadoFila = QStringLiteral("ALTA");
}

void RejillaListas::ModificarClick()
{
    EstadoBotonesEdicion();
    botones_[Anular]->setEnabled(true);
    botones_[Anadir]->setEnabled(true);
    BloqueaFila(0, FilaMarcada - 1);
    EstadoFila = QStringLiteral("MODIFICAR");
    TeclasActivas = 0;
    enfoca(activo().celdas[0][size_t(FilaMarcada - 1)]);
}

void RejillaListas::AnadirClick()
{
    enfoca(botones_[Anadir]);
    if (EstadoFila == QLatin1String("ALTA"))
        GrabaFilaNueva();
    else if (EstadoFila == QLatin1String("MODIFICAR"))
        GrabaFilaModificada();
}

void RejillaListas::GrabaFilaNueva()
{
    enfoca(botones_[Anadir]);
    if (!verificaFila())
        return;
    Panel &p = activo();
    for (size_t k = 0; k < p.celdas.size(); ++k)
        p.listas[k]->append(p.celdas[k][size_t(FilaMarcada - 1)]->text());
    enfoca(serieCursor());
    ++NumeroElementos;
    UltimaPagina();
    EstadoBotonesExplorar();
    EstadoFila.clear();
    BloqueaFila(1, FilaMarcada - 1);
    enfoca(serieCursor());
}

void RejillaListas::GrabaFilaModificada()
{
    if (!verificaFila())
        return;
    Panel &p = activo();
    for (size_t k = 0; k < p.celdas.size(); ++k)
        (*p.listas[k])[ElementoMarcado - 1] = p.celdas[k][size_t(FilaMarcada - 1)]->text();
    enfoca(serieCursor());
    EstadoBotonesExplorar();
    EstadoFila.clear();
    BloqueaFila(1, FilaMarcada - 1);
    TeclasActivas = -1;
}

void RejillaListas::AnularClick()
{
    EstadoBotonesExplorar();
    MuestraFila(FilaMarcada);
    BloqueaFila(1, FilaMarcada - 1);
    EstadoFila.clear();
    TeclasActivas = -1;
    enfoca(serieCursor());
}

void RejillaListas::BorraClick()
{
    const ui::Respuesta r = ui::mensaje(QStringLiteral("¿ De Verdad quiere ELIMINAR este dato ?"), QString(),
                                        ui::Icono::Pregunta, ui::Botones::SiNo, ui::Respuesta::Si, this);
    if (r == ui::Respuesta::Si) {
        --NumeroElementos;
        for (QStringList *l : activo().listas)
            l->removeAt(ElementoMarcado - 1);
        UltimaPagina();
        EstadoBotonesExplorar();
    }
    enfoca(serieCursor());
}

void RejillaListas::FinalizarClick()
{
    ActivaBotonEntrada(true);
    EstadoBotonesCerrado();
    MarcaFilaActual(false);
    if (NumeroElementos > 0) {
        BloqueaFila(1, 0);
        ElementoMarcado = 0;
        FilaMarcada = 0;
        MuestraPagina();
    }
    ElementosGrabados[size_t(ListaActiva)] = NumeroElementos;
    trasFinalizar(ListaActiva);
    CargaInformacion(1);
    enfoca(botones_[Cancelar]);
}

void RejillaListas::AceptarClick()
{
    copiaSalida();
    accept();
}

} // namespace contestlists
