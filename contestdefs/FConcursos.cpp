/*
 * Shows the contest editor and carries out its commands on the contest database. The rules live in
 * the EditorConcurso ed_: a control's event goes into ed_, refresca copies the whole state back to
 * the controls, and aplicaFoco then moves the focus where a rule asked. ModoOperacion names the
 * operation under way, and Aceptar and Cancelar act by it; mostrado_ keeps the stored row to
 * compare with and to return to. Controls are built first, then carga opens the databases, and the
 * first activation shows the active contest.
 */
#include "contestdefs/FConcursos.h"

#include "contestdefs/EntregaRegistro.h"
#include "contestdefs/MantenimientoConcursos.h"
#include "contestdefs/RenovacionEdiciones.h"
#include "contestdefs/TextosEditor.h"
#include "contestlists/ListEsp.h"
#include "contestlists/ListProv.h"
#include "contestlists/TablasListas.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/EscaladoVentana.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Reloj.h"
#include "platform/ui/SalidaPuntero.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "qso/AvisadorVentana.h"
#include "shell/Modulos.h"
#include "shell/PasosEsquema.h"
#include "shell/Sesion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace contestdefs {

namespace {

using O = Opcion;

const QString kTitulo = QStringLiteral("Concursos");

// The name becomes the object name, and pistaDe uses that as the key to the frame's hint, so
// renaming a frame here loses its hint.
QGroupBox *marco(const QString &titulo, const char *nombre, QWidget *padre)
{
    auto *g = new QGroupBox(titulo, padre);
    g->setObjectName(QLatin1String(nombre));
    return g;
}

} // namespace

// The controls are built before the load because carga writes captions, lengths and texts into
// them. A failed load still leaves a complete widget; cargada_ records the result, and
// primeraActivacion and changeEvent do nothing while it is false.
FConcursos::FConcursos(shell::Sesion &sesion, ServiciosFConcursos servicios, QWidget *parent)
    : QWidget(parent), sesion_(sesion), servicios_(std::move(servicios))
{
    setObjectName(QStringLiteral("FConcursos"));
    setWindowTitle(kTitulo);
    // A message sink given by the caller is borrowed; without one the window makes and owns its
    // own. Either way avisos_ has to be set before carga, which reports its failures through it.
    if (servicios_.avisos) {
        avisos_ = servicios_.avisos;
    } else {
        avisosPropios_ = std::make_unique<qso::AvisadorVentana>(this);
        avisos_ = avisosPropios_.get();
    }
    construye();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cargada_ = carga();
    QApplication::restoreOverrideCursor();
    activacion_ = new ui::Activacion(this);
    new ui::EscaladoVentana(this);   // maximised, the controls grow with the window
    connect(activacion_, &ui::Activacion::activacion, this, [this](bool) { primeraActivacion(); });
}

FConcursos::~FConcursos()
{
    // Deleted while it shows, the window loses the focus of a box after its
    // edit state has gone.
    ui::desconectaControles(this);
}

// ------------------------------------------------------------ building

void FConcursos::construye()
{
    // The controls are kept in arrays by number: boxes by position, bands, modes and options by
    // their index, buttons by their Boton value. refresca walks these arrays later, so a control
    // added without its entry would not follow the state.
    auto *raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);

    // Makes box i and ties it to ed_.caja[i]. textEdited is sent for typing but not for setText,
    // so refresca can rewrite a box without the text coming back as if the operator had typed it.
    auto nuevaCaja = [this](int i, QWidget *padre) {
        auto *c = new ui::CampoTexto(padre);
        c->setIndice(i);
        c->setObjectName(QStringLiteral("Text3_%1").arg(i));
        c->installEventFilter(this);
        cajas_[size_t(i)] = c;
        connect(c, &QLineEdit::textEdited, this, [this, i](const QString &t) { ed_.caja[i] = t; });
        // CampoActual gives the arrow keys their starting point, and entrada notes the text so
        // that salida can tell whether the box was changed.
        connect(c, &ui::CampoTexto::focoRecibido, this, [this, i] {
            CampoActual = i;
            ed_.entrada(i);
        });
        // The text is taken once more before salida, because a text set by code sends no
        // textEdited. salida may change other boxes, locks and options, hence the refresh. A leave
        // that arrives while refresca is copying is ignored; it would start a rule and a second
        // copy inside the first.
        connect(c, &ui::CampoTexto::focoPerdido, this, [this, i] {
            if (refrescando_)
                return;
            ed_.caja[i] = cajas_[size_t(i)]->text();
            ed_.salida(i);
            refresca();
        });
        return c;
    };

    // Header: own call and the contest list of a query.
    auto *cabecera = new QHBoxLayout;
    labelBase_ = new QLabel(this);
    labelBase_->setObjectName(QStringLiteral("LabelBase"));
    QFont negrita = labelBase_->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    labelBase_->setFont(negrita);
    cabecera->addWidget(labelBase_);
    seleccionConcurso_ = new QFrame(this);
    seleccionConcurso_->setObjectName(QStringLiteral("SeleccionConcurso"));
    seleccionConcurso_->setFrameShape(QFrame::StyledPanel);
    auto *sel = new QHBoxLayout(seleccionConcurso_);
    sel->setContentsMargins(4, 2, 4, 2);
    sel->addWidget(new QLabel(QStringLiteral("Seleccione el concurso:"), seleccionConcurso_));
    combo1_ = new QComboBox(seleccionConcurso_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setMinimumWidth(320);
    combo1_->installEventFilter(this);
    sel->addWidget(combo1_, 1);
    seleccionConcurso_->installEventFilter(this);
    seleccionConcurso_->hide();
    cabecera->addWidget(seleccionConcurso_, 1);
    cabecera->addStretch();
    raiz->addLayout(cabecera);

    auto *cuerpo = new QGridLayout;
    cuerpo->setSpacing(4);
    raiz->addLayout(cuerpo, 1);

    // SSFrame2: name, edition, dates.
    {
        QGroupBox *g = marco(QStringLiteral("Concurso"), "SSFrame2", this);
        auto *l = new QGridLayout(g);
        const char *etiquetas[] = {"Número", "Concurso", "Edición", "Modo", "Manager", "Desde día", "Hora",
                                   "Hasta día", "Hora"};
        // Column spans of boxes 0 to 8. Label and box share the running column, so they stay
        // aligned: box 1 starts at column 1 and takes 4, which puts box 2 at column 5.
        const int anchos[] = {1, 4, 1, 2, 2, 2, 1, 2, 1};
        int col = 0;
        for (int i = 0; i <= 8; ++i) {
            l->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), g), 0, col, 1, anchos[i]);
            l->addWidget(nuevaCaja(i, g), 1, col, 1, anchos[i]);
            col += anchos[i];
        }
        g->installEventFilter(this);
        cuerpo->addWidget(g, 0, 0, 1, 3);
    }
    // SSFrame1: bands; SSFrame3: modes.
    {
        QGroupBox *g = marco(QStringLiteral("Bandas"), "SSFrame1", this);
        auto *l = new QGridLayout(g);
        for (int i = 0; i < 14; ++i) {
            auto *c = new QCheckBox(g);
            c->setObjectName(QStringLiteral("SSCheck2_%1").arg(i));
            bandas_[size_t(i)] = c;
            // clicked is used instead of toggled because setChecked does not send it. refresca can
            // therefore set the checks without running fijaBanda again; the mode and option checks
            // rely on the same thing.
            connect(c, &QCheckBox::clicked, this, [this, i](bool v) {
                ed_.fijaBanda(i, v);
                refresca();
            });
            // Two rows of seven: index 9 goes to row 1, column 2.
            l->addWidget(c, i / 7, i % 7);
        }
        g->installEventFilter(this);
        cuerpo->addWidget(g, 1, 0, 1, 1);

        QGroupBox *m = marco(QStringLiteral("Modos"), "SSFrame3", this);
        auto *lm = new QGridLayout(m);
        const char *fijos[] = {"AM", "CW", "USB", "LSB", "SSB", "FM", "RTTY", "Packet"};
        for (int i = 0; i < 18; ++i) {
            // The first eight captions are fixed. Checks 8 to 17 stay blank until carga fills them
            // from ModoUsuario1 to ModoUsuario10.
            auto *c = new QCheckBox(i < 8 ? QString::fromLatin1(fijos[i]) : QString(), m);
            c->setObjectName(QStringLiteral("SSCheck1_%1").arg(i));
            modos_[size_t(i)] = c;
            connect(c, &QCheckBox::clicked, this, [this, i](bool v) {
                ed_.fijaModo(i, v);
                refresca();
            });
            lm->addWidget(c, i / 9, i % 9);
        }
        m->installEventFilter(this);
        cuerpo->addWidget(m, 1, 1, 1, 2);
    }
    // SSFrame4: the exchange, repeat and own-country points.
    {
        QGroupBox *g = marco(QStringLiteral("Intercambio"), "SSFrame4", this);
        auto *l = new QGridLayout(g);
        const char *cuatro[] = {"Numeral", "Locator", "Letras", "Puntos"};
        l->addWidget(new QLabel(QStringLiteral("A ENVIAR"), g), 0, 0, 1, 4, Qt::AlignCenter);
        l->addWidget(new QLabel(QStringLiteral("A RECIBIR"), g), 0, 4, 1, 4, Qt::AlignCenter);
        // Boxes 35 to 38 are the sent half and 39 to 42 the received half, with the four captions
        // repeated by k % 4. So k = 7 is box 42, the points received.
        for (int k = 0; k < 8; ++k) {
            l->addWidget(new QLabel(QString::fromLatin1(cuatro[k % 4]), g), 1, k);
            auto *c = nuevaCaja(35 + k, g);
            c->setMaximumWidth(60);
            l->addWidget(c, 2, k);
        }
        l->addWidget(new QLabel(QStringLiteral("Repetición"), g), 3, 0, 1, 2);
        l->addWidget(nuevaCaja(43, g), 4, 0);
        l->addWidget(new QLabel(QStringLiteral("Horas"), g), 3, 2);
        l->addWidget(nuevaCaja(44, g), 4, 2);
        l->addWidget(new QLabel(QStringLiteral("Puntos  mismos Paises"), g), 3, 4, 1, 3);
        auto *c80 = nuevaCaja(80, g);
        c80->setMaximumWidth(60);
        l->addWidget(c80, 4, 4);
        g->installEventFilter(this);
        cuerpo->addWidget(g, 2, 0, 1, 1);
    }
    // PanelLetras and Frame3D2.
    {
        QGroupBox *g = marco(QStringLiteral("Letras o Códigos a Enviar"), "PanelLetras", this);
        auto *l = new QGridLayout(g);
        l->addWidget(nuevaCaja(45, g), 0, 0, 1, 2);
        literalFijo_ = new QRadioButton(QStringLiteral("Fijas"), g);
        literalFijo_->setObjectName(QStringLiteral("LiteralFijo"));
        literalVariable_ = new QRadioButton(QStringLiteral("Variables"), g);
        literalVariable_->setObjectName(QStringLiteral("LiteralVariable"));
        // The state decides which of the two is marked, and refresca copies both. With
        // auto-exclusion on, Qt refuses to uncheck the marked button of the pair, so a state with
        // neither marked could not be shown.
        literalFijo_->setAutoExclusive(false);
        literalVariable_->setAutoExclusive(false);
        // Without auto-exclusion a second click unchecks the button in Qt. The handler passes true
        // whatever the click did, and refresca then puts the mark back as the state has it.
        connect(literalFijo_, &QRadioButton::clicked, this, [this] {
            ed_.fijaOpcion(O::LiteralFijo, true);
            refresca();
            aplicaFoco();
        });
        connect(literalVariable_, &QRadioButton::clicked, this, [this] {
            ed_.fijaOpcion(O::LiteralVariable, true);
            refresca();
            aplicaFoco();
        });
        l->addWidget(literalFijo_, 1, 0);
        l->addWidget(literalVariable_, 1, 1);
        g->installEventFilter(this);
        cuerpo->addWidget(g, 2, 1, 1, 1);

        QGroupBox *n = marco(QStringLiteral("Último Numeral"), "Frame3D2", this);
        auto *ln = new QVBoxLayout(n);
        ln->addWidget(nuevaCaja(46, n));
        n->installEventFilter(this);
        cuerpo->addWidget(n, 2, 2, 1, 1);
    }
    // Frame3D3: multipliers.
    {
        QGroupBox *g = marco(QStringLiteral("Multiplicadores"), "Frame3D3", this);
        auto *l = new QGridLayout(g);
        l->setHorizontalSpacing(6);
        l->setVerticalSpacing(1);
        l->addWidget(new QLabel(QStringLiteral("Multiplicador"), g), 0, 0);
        auto *c47 = nuevaCaja(47, g);
        c47->setMaximumWidth(50);
        l->addWidget(c47, 0, 1);
        // Registers the check under its option number, where refresca finds it. LiteralFijo and
        // LiteralVariable are radio buttons kept elsewhere, so their places in opciones_ remain
        // null.
        auto nuevaOpcion = [this, g](O o) {
            auto *c = new QCheckBox(rotuloOpcion(o), g);
            c->setObjectName(nombreControl(o));
            opciones_[size_t(o)] = c;
            connect(c, &QCheckBox::clicked, this, [this, o](bool v) {
                ed_.fijaOpcion(o, v);
                refresca();
                aplicaFoco();
            });
            return c;
        };
        // One row per kind of multiplier, with the columns plain, per band, per day, per mode and
        // exclude. An empty optional leaves its cell free, as suffixes and Otros have no exclude
        // option. Row f lands on grid row f + 1 because row 0 holds box 47.
        const std::array<std::array<std::optional<O>, 5>, 7> filas{{
            {O::CadaPais, O::PaisPorBanda, O::PaisPorDia, O::PaisPorModo, O::ExcluirPais},
            {O::CadaPrefijo, O::PrefijoPorBanda, O::PrefijoPorDia, O::PrefijoPorModo, O::ExcluirPrefijo},
            {O::CadaSubfijo, O::SubfijoPorBanda, O::SufijoPorDia, O::SufijoPorModo, std::nullopt},
            {O::CadaProv, O::ProvPorBanda, O::ProvPorDia, O::ProvPorModo, O::ExcluirProv},
            {O::CadaDistrito, O::DistritoPorBanda, O::DistritoPorDia, O::DistritoPorModo, O::ExcluirDistrito},
            {O::CadaCq, O::CqPorBanda, O::CQPorDia, O::CqPorModo, O::ExcluirCq},
            {O::Otros, O::OtrosPorBanda, O::OtrosPorDia, O::OtrosPorModo, std::nullopt},
        }};
        for (int f = 0; f < 7; ++f)
            for (int k = 0; k < 5; ++k)
                if (filas[size_t(f)][size_t(k)])
                    l->addWidget(nuevaOpcion(*filas[size_t(f)][size_t(k)]), f + 1, k);
        l->addWidget(nuevaOpcion(O::CadaBanda), 8, 1);
        l->addWidget(nuevaOpcion(O::CadaDia), 8, 2);
        l->addWidget(nuevaOpcion(O::CadaModo), 8, 3);
        l->addWidget(nuevaOpcion(O::GestionManualMult), 0, 2);
        auto *conf = new QPushButton(QStringLiteral("Conf. &Avanzada"), g);
        conf->setObjectName(QStringLiteral("ConfMult"));
        conf->installEventFilter(this);
        botones_[ConfMult] = conf;
        l->addWidget(conf, 0, 3, 1, 2);
        g->installEventFilter(this);
        cuerpo->addWidget(g, 3, 0, 2, 1);
    }
    // SSFrame6: points.
    {
        QGroupBox *g = marco(QStringLiteral("Puntos  (A recibir por banda y continente)"), "SSFrame6", this);
        auto *l = new QGridLayout(g);
        l->setVerticalSpacing(1);
        const char *bandas[] = {"1,8", "3.5", "7", "10", "14", "18", "21", "24", "28"};
        // Boxes go in pairs, 61 + 2k for the same continent and 62 + 2k for another. Caption "14"
        // is k = 4 and takes boxes 69 and 70; the last one, k = 8, takes 77 and 78, just before
        // box 79 below.
        for (int k = 0; k < 9; ++k) {
            const QString mismo = k == 0 ? QStringLiteral("1,8 Mismo Continente")
                                         : QString::fromLatin1(bandas[k]) + QStringLiteral(" Mismo Cont.");
            l->addWidget(new QLabel(mismo, g), k, 0);
            auto *a = nuevaCaja(61 + 2 * k, g);
            a->setMaximumWidth(50);
            l->addWidget(a, k, 1);
            l->addWidget(new QLabel(QStringLiteral("Distinto"), g), k, 2);
            auto *b = nuevaCaja(62 + 2 * k, g);
            b->setMaximumWidth(50);
            l->addWidget(b, k, 3);
        }
        l->addWidget(new QLabel(QStringLiteral("A Enviar"), g), 9, 0);
        auto *c79 = nuevaCaja(79, g);
        c79->setMaximumWidth(50);
        l->addWidget(c79, 9, 1);
        auto *gmp = new QCheckBox(rotuloOpcion(O::GestionManualPuntos), g);
        gmp->setObjectName(QStringLiteral("GestionManualPuntos"));
        opciones_[size_t(O::GestionManualPuntos)] = gmp;
        connect(gmp, &QCheckBox::clicked, this, [this](bool v) {
            ed_.fijaOpcion(O::GestionManualPuntos, v);
            refresca();
            aplicaFoco();
        });
        l->addWidget(gmp, 10, 0, 1, 2);
        auto *esp = new QPushButton(QStringLiteral("Puntos Estaciones &Especiales"), g);
        esp->setObjectName(QStringLiteral("Especiales"));
        esp->installEventFilter(this);
        botones_[Especiales] = esp;
        l->addWidget(esp, 10, 2, 1, 2);
        g->installEventFilter(this);
        cuerpo->addWidget(g, 3, 1, 2, 1);
    }
    // Frame3D1: locator, section, situation and category; SSFrame5: comment.
    {
        QGroupBox *g = marco(QStringLiteral("Estación"), "Frame3D1", this);
        auto *l = new QGridLayout(g);
        l->setVerticalSpacing(1);
        l->addWidget(new QLabel(QStringLiteral("Locator Concurso"), g), 0, 0);
        l->addWidget(nuevaCaja(48, g), 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Sección (QRP, Baja Potencia, etc.)"), g), 1, 0, 1, 2);
        l->addWidget(nuevaCaja(49, g), 2, 0, 1, 2);
        // Box 52 is left out of the list because it belongs to box 51: the loop places it on an
        // extra row right below, which is why fila is counted apart from the list.
        const std::pair<int, const char *> pares[] = {{50, "Fija"}, {51, "Portable"}, {53, "Móvil"},
                                                      {54, "Mono Operador"}, {55, "Una Banda"}, {56, "Toda Banda"},
                                                      {57, "Multi Operador"}, {58, "Un Transmisor"},
                                                      {59, "Multi-Transmisor"}};
        int fila = 3;
        for (const auto &[i, t] : pares) {
            l->addWidget(new QLabel(QString::fromUtf8(t), g), fila, 0);
            auto *c = nuevaCaja(i, g);
            c->setMaximumWidth(50);
            l->addWidget(c, fila, 1);
            if (i == 51) {
                ++fila;
                l->addWidget(new QLabel(QStringLiteral("en   Prefijo o distrito"), g), fila, 0);
                l->addWidget(nuevaCaja(52, g), fila, 1);
            }
            ++fila;
        }
        g->installEventFilter(this);
        cuerpo->addWidget(g, 3, 2, 1, 1);

        QGroupBox *h = marco(QStringLiteral("Comentario Hoja Resumen"), "SSFrame5", this);
        auto *lh = new QVBoxLayout(h);
        lh->addWidget(nuevaCaja(60, h));
        cuerpo->addWidget(h, 4, 2, 1, 1);
    }
    // Hidden boxes that carry the band and mode flags (CreaCamposText3).
    for (int i = 9; i <= 34; ++i)
        nuevaCaja(i, this)->hide();
    // Together with the boxes above this leaves positions 81 to 125 without a widget. cajas_ is
    // null there, so code that walks or looks up boxes by position has to test the pointer first.
    for (int i = 126; i < kPosiciones; ++i)
        nuevaCaja(i, this)->hide();

    // FrameMenu.
    auto *menu = new QFrame(this);
    menu->setObjectName(QStringLiteral("FrameMenu"));
    menu->setFrameShape(QFrame::StyledPanel);
    menu->installEventFilter(this);
    auto *lmenu = new QHBoxLayout(menu);
    const std::pair<Boton, const char *> comandos[] = {
        {AltaReg, "&Altas  F1"},        {ConsultaReg, "&Consultas  F2"}, {ModificarReg, "&Modifica  F3"},
        {BorrarReg, "&Borrar  F4"},     {Amplia, "&QSO's  F7"},          {NuevaEdicion, "Nueva &Edición  F8"},
        {Aceptar, "Aceptar  F12"},      {Cancelar, "Cancelar  Esc"},     {FinClientes, "&Salir"}};
    // Indexed by the Boton value and not by the place in comandos, so the names must keep the
    // order of the enum. The names also serve pistaDe as keys to the button hints.
    const char *nombres[] = {"AltaReg", "ConsultaReg", "ModificarReg", "BorrarReg", "Amplia", "NuevaEdicion",
                             "Aceptar", "Cancelar", "FinClientes"};
    for (const auto &[b, texto] : comandos) {
        auto *p = new QPushButton(QString::fromUtf8(texto), menu);
        p->setObjectName(QLatin1String(nombres[b]));
        p->installEventFilter(this);
        botones_[b] = p;
        lmenu->addWidget(p);
    }
    connect(boton(AltaReg), &QPushButton::clicked, this, &FConcursos::AltaRegClick);
    connect(boton(ConsultaReg), &QPushButton::clicked, this, &FConcursos::ConsultaRegClick);
    connect(boton(ModificarReg), &QPushButton::clicked, this, &FConcursos::ModificarRegClick);
    connect(boton(BorrarReg), &QPushButton::clicked, this, &FConcursos::BorrarRegClick);
    connect(boton(Amplia), &QPushButton::clicked, this, &FConcursos::AmpliaClick);
    connect(boton(NuevaEdicion), &QPushButton::clicked, this, &FConcursos::NuevaEdicionClick);
    connect(boton(Aceptar), &QPushButton::clicked, this, &FConcursos::AceptarClick);
    connect(boton(Cancelar), &QPushButton::clicked, this, &FConcursos::CancelarClick);
    connect(boton(FinClientes), &QPushButton::clicked, this, &FConcursos::FinClientesClick);
    // Closed from its frame, it leaves as Salir does, and only where Salir is offered.
    ui::cierraComo(this, boton(FinClientes));
    connect(boton(ConfMult), &QPushButton::clicked, this, &FConcursos::ConfMultClick);
    connect(boton(Especiales), &QPushButton::clicked, this, &FConcursos::EspecialesClick);
    raiz->addWidget(menu);

    msgBoton_ = new QLineEdit(this);
    new ui::SalidaPuntero(this, [this](QWidget *bajo) { apuntaA(bajo); });
    msgBoton_->setObjectName(QStringLiteral("MsgBoton"));
    msgBoton_->setReadOnly(true);
    // Without a focus policy a click on the hint line leaves the focus in the box being typed, and
    // its leave rule does not run.
    msgBoton_->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(msgBoton_);

    // Tight boxes: the whole editor fits a 1024 x 768 screen with its frame.
    raiz->setContentsMargins(6, 4, 6, 4);
    // In a grid setSpacing would also overwrite the horizontal spacing, which Frame3D3 sets for
    // itself, so just the vertical one is tightened there. Other layouts have a single spacing.
    for (QGroupBox *g : findChildren<QGroupBox *>()) {
        if (QLayout *l = g->layout()) {
            l->setContentsMargins(6, 2, 6, 2);
            if (auto *r = qobject_cast<QGridLayout *>(l))
                r->setVerticalSpacing(1);
            else
                l->setSpacing(1);
        }
    }
    lmenu->setContentsMargins(4, 2, 4, 2);

    for (QCheckBox *c : findChildren<QCheckBox *>()) {
        c->installEventFilter(this);
        // A check box answers a click on its square and caption only: it
        // takes no more of its cell than those, so every click on it acts.
        if (QLayout *l = c->parentWidget()->layout())
            l->setAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Radio buttons are not QCheckBox objects, so the loop above misses them. They need the filter
    // for the function keys and for the press that ends a box.
    literalFijo_->installEventFilter(this);
    literalVariable_->installEventFilter(this);
    ui::quitaTabStops(this);
}

// ------------------------------------------------------------ load

void FConcursos::fallo(const QString &que, const QString &detalle)
{
    // The failure last: a damaged file's ends with the way to the repair.
    avisos_->mensaje(ui::Aviso{QStringLiteral("La ventana de concursos no se abrirá. %1\n%2").arg(que, detalle),
                               QStringLiteral("ERROR"), ui::Icono::Error});
}

// Loads in a fixed order: clean-up and roll-over, schema steps, then the connections the window
// keeps. The first stage that fails shows its message and gives false, and the later stages are
// not run.
bool FConcursos::carga()
{
    ed_.EdicionEnCurso = false;
    const QString rutaConcursos = sesion_.rutas.RutaConcursos;
    // Clean-up and roll-over work on their own connections, before the schema steps.
    try {
        // b and l are local to this block, so they are gone before the schema steps work on the
        // same contest file.
        db::Database b = db::Database::open(rutaConcursos);
        DepuraListasConcursos(b);
        db::Database l = db::Database::open(sesion_.rutas.RutaLibro);
        const QString anio = ui::reloj().ahoraLocal().date().toString(QStringLiteral("yyyy"));
        // Failures come back as texts in r.fallos as well as by exception. One is enough to stop
        // the load, and the texts are joined one per line in a single message.
        const ResultadoRenovacion r = RenuevaEdicionesConcursos(b, l, anio);
        if (!r.fallos.isEmpty()) {
            fallo(QStringLiteral("No se pudo pasar los concursos a la edición de este año:"), r.fallos.join(QLatin1Char('\n')));
            return false;
        }
    } catch (const db::Error &e) {
        fallo(QStringLiteral("No se pudo abrir la base de concursos:"), e.message());
        return false;
    }
    labelBase_->setText(sesion_.estacion.IndicativoEstacionBase);

    shell::RutasEsquema rutas;
    rutas.concursos = rutaConcursos;
    const shell::ResultadoPasos pasos = shell::ejecutaPasos(shell::pasosEditorConcursos(), rutas);
    if (!pasos.fallos.empty()) {
        fallo(QStringLiteral("No se pudo actualizar la base de concursos."), pasos.resumenFallos());
        return false;
    }

    try {
        paises_ = db::Database::open(sesion_.rutas.RutaPaises);
        libro_ = db::Database::open(sesion_.rutas.RutaLibro);
        estaciones_ = db::Database::open(sesion_.rutas.estaciones());
        concursos_ = db::Database::open(rutaConcursos);
        // Read after the schema steps, so it describes the table as they leave it. reune later
        // validates the boxes against this same definition.
        DefinicionConcursos = concursos_->fields(QStringLiteral("Concursos"));
        LeeControl(*concursos_);

        // AjustaLongitudCampos, RotulaBandas, RotulaModosUsuario.
        for (int i = 0; i <= 80 && i < int(DefinicionConcursos.size()); ++i) {
            const db::FieldInfo &f = DefinicionConcursos[size_t(i)];
            // -1 means no limit: a column type not listed in the switch leaves the box with its
            // default maximum length.
            int largo = -1;
            switch (f.type) {
            case db::FieldType::Integer: largo = 4; break;
            case db::FieldType::Long:
            case db::FieldType::Double: largo = 11; break;
            case db::FieldType::Date: largo = 10; break;
            case db::FieldType::Text: largo = f.size; break;
            default: break;
            }
            // Boxes 61 to 80 hold points and take two characters whatever their column type, so 99
            // is the highest number that fits.
            if (i >= 61)
                largo = 2;
            if (largo > 0)
                cajas_[size_t(i)]->setMaxLength(largo);
            // The contest's name shows whole, in capitals, at its full length.
            if (i == 1 && largo > 0)
                cajas_[1]->setMinimumWidth(
                    cajas_[1]->fontMetrics().horizontalAdvance(QString(largo, QLatin1Char('E'))) + 14);
        }
        // Band captions go by column order, the first 14 columns of the table, while user mode
        // captions go by column name. If the table has no row, those captions stay blank and the
        // load goes on.
        db::Recordset banda = libro_->openTable(QStringLiteral("Banda"));
        if (!banda.eof()) {
            for (int i = 0; i < 14; ++i)
                bandas_[size_t(i)]->setText(banda.text(banda.fields()[size_t(i)].name));
            for (int j = 0; j < 10; ++j)
                modos_[size_t(8 + j)]->setText(banda.text(QStringLiteral("ModoUsuario%1").arg(j + 1)));
        }
    } catch (const db::Error &e) {
        fallo(QStringLiteral("No se pudo abrir las bases de datos del libro:"), e.message());
        return false;
    }
    // The list comes from concursos_, so it needs the connections opened above. It also sets
    // concursoSeleccionado_, which ActivaBotonesConcursos reads, so the buttons are done last.
    CargaComboConcursos();
    ed_.BloqueaCamposConcurso(true);
    refresca();
    ActivaBotonesConcursos();
    return true;
}

// The body runs once. The opener sets PrimeraActivacionConcursos before showing the window and it
// is cleared at the end here; until then changeEvent leaves the contest alone.
void FConcursos::primeraActivacion()
{
    if (!PrimeraActivacionConcursos || !cargada_)
        return;
    ed_.ModoOperacion.clear();
    ed_.NuevaEdicionEnCurso = false;
    // With no contest in the list, or one that cannot be read, the boxes are cleared and the
    // window still opens, ready for a new contest.
    if (!MuestraConcursoActual()) {
        ed_.LimpiaConcurso();
        refresca();
    }
    // The session flag is cleared before the message opens, so an activation that arrives while it
    // is on screen does not show it again.
    if (sesion_.AvisoCabrillo) {
        sesion_.AvisoCabrillo = false;
        avisos_->mensaje(ui::Aviso{
            QStringLiteral(".- Kz40 puede exportar las listas en formato 'Cabrillo' y ADIF\r"
                           "de los concursos de la ARRL, CQ y de URE\r"),
            QStringLiteral("Información"), ui::Icono::Informacion});
    }
    ActivaBotonesConcursos();
    boton(AltaReg)->setFocus();
    PrimeraActivacionConcursos = false;
}

// ------------------------------------------------------------ mirroring

void FConcursos::refresca()
{
    // The copy goes one way, from ed_ to the controls, and covers the whole state, so handlers
    // need not say what they changed. While the flag is set the boxes' leave handler returns at
    // once.
    refrescando_ = true;
    for (int i = 0; i < kPosiciones; ++i) {
        ui::CampoTexto *c = cajas_[size_t(i)];
        if (!c)
            continue;
        // Setting an equal text would still send the cursor to the end and drop the selection and
        // the undo history, which disturbs a box in use.
        if (c->text() != ed_.caja[size_t(i)])
            c->setText(ed_.caja[size_t(i)]);
        // A locked box is not disabled, just read-only and blocked for the mouse.
        // terminaCajaAntesDelClic asks bloqueoRaton, besides isEnabled, to tell that a box is
        // closed.
        const bool b = ed_.bloqueada[size_t(i)];
        c->setReadOnly(b);
        c->setBloqueoRaton(b);
    }
    for (int i = 0; i < 14; ++i) {
        bandas_[size_t(i)]->setChecked(ed_.banda[size_t(i)]);
        bandas_[size_t(i)]->setEnabled(ed_.checksActivos);
    }
    for (int i = 0; i < 18; ++i) {
        modos_[size_t(i)]->setChecked(ed_.modo[size_t(i)]);
        modos_[size_t(i)]->setEnabled(ed_.checksActivos);
    }
    // The null places include the two literal options, whose radio buttons are set further down
    // and follow literalesBloqueados instead of activa.
    for (int o = 0; o < kOpciones; ++o) {
        QCheckBox *c = opciones_[size_t(o)];
        if (!c)
            continue;
        c->setChecked(ed_.marcada[size_t(o)]);
        c->setEnabled(ed_.activa[size_t(o)]);
    }
    opcion(O::CadaBanda)->setText(ed_.rotuloCadaBanda);
    opcion(O::CadaDia)->setText(ed_.rotuloCadaDia);
    opcion(O::CadaModo)->setText(ed_.rotuloCadaModo);
    literalFijo_->setChecked(ed_.m(O::LiteralFijo));
    literalVariable_->setChecked(ed_.m(O::LiteralVariable));
    literalFijo_->setEnabled(!ed_.literalesBloqueados);
    literalVariable_->setEnabled(!ed_.literalesBloqueados);
    boton(ConfMult)->setEnabled(ed_.confMultActivo);
    boton(Especiales)->setEnabled(ed_.especialesActivo);
    refrescando_ = false;
}

// Carries out the last focus request and forgets it. It has to come after refresca, since a check
// that is still disabled cannot take the focus.
void FConcursos::aplicaFoco()
{
    if (!ed_.foco)
        return;
    const Foco f = *ed_.foco;
    // Cleared before setFocus, because moving the focus runs the leave and entry rules of the
    // boxes, and a request made by them must not be wiped afterwards.
    ed_.foco.reset();
    QWidget *w = nullptr;
    switch (f.tipo) {
    case Foco::Tipo::Caja: w = cajas_.at(size_t(f.indice)); break;
    case Foco::Tipo::Banda: w = bandas_.at(size_t(f.indice)); break;
    case Foco::Tipo::Modo: w = modos_.at(size_t(f.indice)); break;
    }
    // A request for a hidden box, or for a position without a widget, is dropped and the focus
    // stays where it is.
    if (w && w->isVisible())
        w->setFocus();
}

void FConcursos::informa(const QString &texto, const QString &titulo, int icono)
{
    avisos_->mensaje(ui::Aviso{texto, titulo, ui::Icono(icono)});
}

// ------------------------------------------------------------ list and display

void FConcursos::CargaComboConcursos()
{
    combo1_->clear();
    const std::vector<EntradaConcurso> lista = ListaConcursos(*concursos_);
    // With an empty list concursoSeleccionado_ goes false, which turns off modify, delete, new
    // edition and the QSO's button, and leaves Altas as the way on.
    if (lista.empty()) {
        informa(QStringLiteral("No hay Concursos Definidos"), QStringLiteral("DEFINA ALGUN CONCURSO"),
                int(ui::Icono::Informacion));
        concursoSeleccionado_ = false;
        return;
    }
    concursoSeleccionado_ = true;
    // The contest number travels as item data, and later searches use it with findData; the text
    // is for display.
    for (const EntradaConcurso &e : lista)
        combo1_->addItem(e.texto(), e.numero);
    // The contest marked active in the control data is chosen again. Zero means none, and a number
    // that is not in the list gives -1; both fall back on the first entry.
    const qint64 activo = LeeControl(*concursos_).ConcursoActivo;
    int indice = activo != 0 ? combo1_->findData(activo) : -1;
    combo1_->setCurrentIndex(indice < 0 ? 0 : indice);
}

// The suffix format is taken from mostrado_ and not from numero, so mostrado_ must already be the
// row of that contest when this is called.
void FConcursos::cargaListas(qint64 numero)
{
    ed_.listas = contestlists::CargaListas(*concursos_, numero);
    if (mostrado_)
        ed_.subfijo = mostrado_->subfijo;   // LeeFormatoSubfijo
}

// Shows the contest chosen in the combo and stores it as the active one. It gives false when
// nothing is chosen, the row is gone or the database fails, and leaves it to the caller to put the
// window in order.
bool FConcursos::MuestraConcursoActual()
{
    seleccionConcurso_->hide();
    if (combo1_->currentIndex() < 0)
        return false;
    const qint64 numero = combo1_->currentData().toLongLong();
    try {
        mostrado_ = BuscaConcurso(*concursos_, numero);
        if (!mostrado_)
            return false;
        concursoSeleccionado_ = true;
        ed_.MuestraConcurso(*mostrado_);
        ed_.BloqueaCamposConcurso(true);
        FijaConcursoActivo(*concursos_, numero);
        cargaListas(numero);
    } catch (const db::Error &e) {
        informa(e.message(), QStringLiteral("ERROR"), int(ui::Icono::Error));
        return false;
    }
    // Showing a contest ends the query that asked for it: with the mode empty, changeEvent may
    // read the row again when the window comes back to the front.
    ed_.ModoOperacion.clear();
    // Drops a request left over from an earlier rule, which the next aplicaFoco would otherwise
    // follow.
    ed_.foco.reset();
    refresca();
    ActivaBotonesConcursos();
    boton(AltaReg)->setFocus();
    return true;
}

// Back in front with no edit under way, the contest shown is the stored row
// as it stands now (a contest log stores its last numeral meanwhile).
void FConcursos::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // An operation under way has a text in ModoOperacion, a deletion waiting for Aceptar included,
    // so the row is not exchanged beneath it. mostrado_ must also exist, as after a cancelled new
    // contest the boxes are empty and should stay so.
    if (e->type() != QEvent::ActivationChange || !isActiveWindow() || !cargada_ || PrimeraActivacionConcursos ||
        !ed_.ModoOperacion.isEmpty() || ed_.EdicionEnCurso || !concursoSeleccionado_ || !mostrado_ ||
        combo1_->currentIndex() < 0)
        return;
    try {
        const std::optional<Concurso> actual = BuscaConcurso(*concursos_, combo1_->currentData().toLongLong());
        if (!actual)
            return;
        mostrado_ = actual;
        ed_.MuestraConcurso(*mostrado_);
        ed_.BloqueaCamposConcurso(true);
    } catch (const db::Error &) {
        return;   // the row shown stays until the next look-up says why
    }
    refresca();
}

// Sets the buttons for the time between operations. Aceptar and Cancelar go off, and F12 and Esc
// with them, since teclaVentana asks the button. The QSO's button needs a selected contest and
// also a service that can open the log.
void FConcursos::ActivaBotonesConcursos()
{
    for (Boton b : {AltaReg, ConsultaReg, FinClientes})
        boton(b)->setEnabled(true);
    for (Boton b : {ModificarReg, BorrarReg, NuevaEdicion})
        boton(b)->setEnabled(concursoSeleccionado_);
    boton(Amplia)->setEnabled(concursoSeleccionado_ && bool(servicios_.abreRegistro));
    boton(Aceptar)->setEnabled(false);
    boton(Cancelar)->setEnabled(false);
}

// Leaves Aceptar and Cancelar as they are; the commands that call this turn both on next. Salir
// goes off as well, and with it the close button of the frame.
void FConcursos::DesactivaBotonesConcursos()
{
    for (Boton b : {AltaReg, NuevaEdicion, ConsultaReg, Amplia, ModificarReg, BorrarReg, FinClientes})
        boton(b)->setEnabled(false);
}

// ------------------------------------------------------------ commands

void FConcursos::AltaRegClick()
{
    const qint64 ultimo = UltimoConcursoDado(*concursos_);
    DesactivaBotonesConcursos();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    // While a new contest is typed none is selected. If it is cancelled the boxes end empty, and
    // modify, delete and new edition stay off until a query or a store selects one.
    concursoSeleccionado_ = false;
    mostrado_.reset();
    ed_.iniciaAlta(ultimo, sesion_.estacion.LocatorEstacionBase,
                   ui::reloj().ahoraLocal().date().toString(QStringLiteral("yyyy")));
    refresca();
    aplicaFoco();
}

void FConcursos::ConsultaRegClick()
{
    // Just opens the selection: the contest on screen stays until Aceptar calls
    // MuestraConcursoActual with the entry chosen.
    ed_.ModoOperacion = QStringLiteral("CONSULTA");
    DesactivaBotonesConcursos();
    seleccionConcurso_->show();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    combo1_->setFocus();
}

// Gives the slot where contest numero is open, or -1. A slot counts while its ConcursoAbierto flag
// is set, whatever number it holds.
int FConcursos::ranuraAbierta(qint64 numero) const
{
    const auto &c = sesion_.concursos;
    for (int k = 0; k < shell::ConcursosAbiertos::kRanuras; ++k)
        if (c.ConcursoAbierto[size_t(k)] && c.NumeroConcursoAbierto[size_t(k)] == numero)
            return k;
    return -1;
}

// Asked before modify and delete change anything, so a refusal leaves mode, boxes and buttons as
// they were. True means the command must stop.
bool FConcursos::rehusaSiAbierto()
{
    if (ranuraAbierta(ed_.caja[pNumeroOrden].toLongLong()) < 0)
        return false;
    informa(QStringLiteral("El registro de QSO's de este concurso está abierto. Ciérrelo antes de modificar o "
                           "borrar el concurso."),
            QStringLiteral("CONCURSO"), int(ui::Icono::Error));
    boton(AltaReg)->setFocus();
    return true;
}

void FConcursos::ModificarRegClick()
{
    if (rehusaSiAbierto())
        return;
    DesactivaBotonesConcursos();
    ed_.iniciaModificacion();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    refresca();
    aplicaFoco();
}

void FConcursos::BorrarRegClick()
{
    if (rehusaSiAbierto())
        return;
    ed_.EdicionEnCurso = false;
    // Nothing is deleted yet: the mode waits for Aceptar, where BorraConcurso asks once more. The
    // focus goes to Cancelar, so a stray press of the space bar backs out.
    ed_.ModoOperacion = QStringLiteral("BORRAR");
    DesactivaBotonesConcursos();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    boton(Cancelar)->setFocus();
}

// The contest on screen is left in place as the start of the new edition. It is stored through
// AltaConcurso, which passes on ConcursoDeNuevaEdicion while NuevaEdicionEnCurso is set.
void FConcursos::NuevaEdicionClick()
{
    const qint64 ultimo = UltimoConcursoDado(*concursos_);
    DesactivaBotonesConcursos();
    boton(Aceptar)->setEnabled(true);
    boton(Cancelar)->setEnabled(true);
    concursoSeleccionado_ = false;
    ed_.iniciaNuevaEdicion(ultimo);
    refresca();
    aplicaFoco();
}

// Runs the operation named by the mode; with an empty mode nothing happens. The operations report
// their own failures and return normally, which brings the wait cursor back to normal at the end.
void FConcursos::AceptarClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString modo = ed_.ModoOperacion;
    if (modo == QLatin1String("BORRAR")) {
        BorraConcurso();
    } else if (modo == QLatin1String("ALTA")) {
        AltaConcurso();
    } else if (modo == QLatin1String("CONSULTA")) {
        // An empty combo and a vanished row both end here, and so does a database error, which
        // MuestraConcursoActual has already reported by then.
        if (!MuestraConcursoActual()) {
            avisos_->pitido();
            informa(QStringLiteral("No se han encontrado CONCURSOS con estas condiciones"), QStringLiteral("CONSULTA"),
                    int(ui::Icono::Informacion));
            refresca();
            ActivaBotonesConcursos();
            boton(AltaReg)->setFocus();
        }
    } else if (modo == QLatin1String("MODIFICAR")) {
        ModificaConcurso();
    }
    QApplication::restoreOverrideCursor();
}

// Undoes according to the mode. A new contest is dropped with its boxes, a modification returns to
// mostrado_, and a deletion just loses its mode, as nothing has been done yet.
void FConcursos::CancelarClick()
{
    const QString modo = ed_.ModoOperacion;
    if (modo == QLatin1String("ALTA")) {
        ed_.ModoOperacion.clear();
        ed_.NuevaEdicionEnCurso = false;
        ed_.LimpiaConcurso();
        ed_.EdicionEnCurso = false;
        ed_.BloqueaCamposConcurso(true);
        mostrado_.reset();
    } else if (modo == QLatin1String("CONSULTA")) {
        seleccionConcurso_->hide();
    } else if (modo == QLatin1String("MODIFICAR")) {
        ed_.ModoOperacion.clear();
        ed_.EdicionEnCurso = false;
        // mostrado_ is still the row from before the edit, because ModificaConcurso replaces it
        // after a successful store. The lists are read again from the database, since the list
        // dialogs were given ed_.listas during the edit.
        if (mostrado_) {
            ed_.MuestraConcurso(*mostrado_);
            try {
                cargaListas(mostrado_->numero());
            } catch (const db::Error &e) {
                informa(e.message(), QStringLiteral("ERROR"), int(ui::Icono::Error));
            }
        }
        ed_.BloqueaCamposConcurso(true);
    } else if (modo == QLatin1String("BORRAR")) {
        ed_.ModoOperacion.clear();
    } else {
        // No operation is under way, so neither the boxes nor the focus are touched.
        return;
    }
    ed_.foco.reset();
    refresca();
    ActivaBotonesConcursos();
    boton(AltaReg)->setFocus();
}

// Checks that name and edition are free, gathers and validates, stores, and then selects the new
// contest. A failure before or in the store returns with the mode and the boxes unchanged, so the
// operator can correct and press Aceptar again.
void FConcursos::AltaConcurso()
{
    if (ExisteConcursoEdicion(*concursos_, ed_.caja[pConcurso], ed_.caja[pEdicion])) {
        avisos_->mensaje(QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"), QStringLiteral("CONCURSO"),
                         ui::Icono::Error);
        caja(pConcurso)->setFocus();
        return;
    }
    const std::optional<Concurso> c = ed_.reune(DefinicionConcursos, *avisos_);
    // Done before the result is tested: the validation may have rewritten boxes 5 to 8 and 44 with
    // normalised texts, and these should show even when a later check fails.
    refresca();
    if (!c) {
        aplicaFoco();
        return;
    }
    try {
        // The namespace is spelled out because the member of the same name hides the free
        // function. The source contest goes along just for a new edition; a plain new contest
        // passes an empty optional.
        contestdefs::AltaConcurso(*concursos_, *c, ed_.opcionesListas(), ed_.listas,
                                  ed_.NuevaEdicionEnCurso ? std::optional(ed_.ConcursoDeNuevaEdicion) : std::nullopt);
    } catch (const db::Error &e) {
        informa(QStringLiteral("No se ha podido dar de alta el concurso; no se ha grabado nada.\n") + e.message(),
                QStringLiteral("ERROR"), int(ui::Icono::Error));
        return;
    }
    combo1_->addItem(EntradaConcurso{c->numero(), (*c)[pConcurso], (*c)[pEdicion]}.texto(), c->numero());
    // The new entry must be current before MuestraConcursoActual runs below, since that reads the
    // contest number from the combo.
    combo1_->setCurrentIndex(combo1_->findData(c->numero()));
    concursoSeleccionado_ = true;
    informa(QStringLiteral("Alta de Concurso efectuada"), QStringLiteral("ALTA"), int(ui::Icono::Informacion));
    ed_.NuevaEdicionEnCurso = false;
    ed_.ModoOperacion.clear();
    ed_.EdicionEnCurso = false;
    ed_.BloqueaCamposConcurso(true);
    // Reads the stored row back, so screen and mostrado_ show what the database holds, and makes
    // the new contest the active one.
    MuestraConcursoActual();
}

void FConcursos::ModificaConcurso()
{
    if (!mostrado_)
        return;
    // The search for a duplicate is needed when name or edition differs from the stored row. It is
    // given the contest's own number as the one to leave out, so a change of edition alone does
    // not clash with itself.
    const bool cambiaNombre = ed_.caja[pConcurso] != (*mostrado_)[pConcurso];
    const bool cambiaEdicion = ed_.caja[pEdicion] != (*mostrado_)[pEdicion];
    if ((cambiaNombre || cambiaEdicion) &&
        ExisteConcursoEdicion(*concursos_, ed_.caja[pConcurso], ed_.caja[pEdicion], mostrado_->numero())) {
        avisos_->mensaje(QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"), QStringLiteral("CONCURSO"),
                         ui::Icono::Error);
        caja(pConcurso)->setFocus();
        return;
    }
    const std::optional<Concurso> c = ed_.reune(DefinicionConcursos, *avisos_);
    refresca();
    if (!c) {
        aplicaFoco();
        return;
    }
    // True when the operator changed the last numeral during the edit. Box 46 at "12" and still
    // "12" gives false, and "15" gives true. A box that was empty and is gathered as "0" gives
    // false, as both mean that no number has been used.
    const bool conNumeral = (*c)[pNumeral] != ed_.numeralAlEditar && !(ed_.numeralAlEditar.isEmpty() && (*c)[pNumeral] == QLatin1String("0"));
    try {
        // mostrado_ goes in as the definition before the change, so it must not be replaced until
        // the store has succeeded. After a failure it still serves Cancelar as the row to return
        // to.
        contestdefs::ModificaConcurso(*concursos_, *libro_, *mostrado_, *c, conNumeral, ed_.opcionesListas(),
                                      ed_.listas);
    } catch (const db::Error &e) {
        informa(QStringLiteral("No se ha podido modificar el concurso; no se ha grabado nada.\n") + e.message(),
                QStringLiteral("ERROR"), int(ui::Icono::Error));
        return;
    }
    combo1_->setItemText(combo1_->currentIndex(), (*c)[pConcurso] + QStringLiteral(" .- Edición: ") + ed_.caja[pEdicion]);
    // The stored row is now the one shown (the boxes keep what was gathered,
    // but for the locator exchange that points received turned off: the
    // boxes say what was stored).
    if (auto leido = BuscaConcurso(*concursos_, c->numero()))
        mostrado_ = leido;
    for (int i : {int(pEnviaLocator), int(pRecibeLocator)})
        ed_.caja[i] = (*c)[i];
    ed_.ModoOperacion.clear();
    ed_.EdicionEnCurso = false;
    ed_.BloqueaCamposConcurso(true);
    ed_.foco.reset();
    refresca();
    ActivaBotonesConcursos();
    boton(AltaReg)->setFocus();
}

void FConcursos::BorraConcurso()
{
    // The preset answer is No, so accepting the question without reading it deletes nothing.
    const bool si = avisos_->mensaje(ui::Aviso{QStringLiteral("De verdad quiere BORRAR este CONCURSO"),
                                               QStringLiteral("VERIFICAR BORRADO DE QSO"), ui::Icono::Error,
                                               ui::Botones::SiNo, ui::Respuesta::No}) == ui::Respuesta::Si;
    if (!si) {
        ed_.ModoOperacion = QStringLiteral("CONSULTA");
    } else {
        const qint64 numero = ed_.caja[pNumeroOrden].toLongLong();
        try {
            contestdefs::BorraConcurso(*concursos_, numero);
        } catch (const db::Error &e) {
            informa(QStringLiteral("No se ha podido borrar el concurso; no se ha borrado nada.\n") + e.message(),
                    QStringLiteral("ERROR"), int(ui::Icono::Error));
            ed_.ModoOperacion.clear();
            ActivaBotonesConcursos();
            boton(AltaReg)->setFocus();
            return;
        }
        // Combo, boxes and mostrado_ let go of the contest after the delete has succeeded. A
        // failure has returned above with the contest still on screen.
        const int i = combo1_->findData(numero);
        if (i >= 0)
            combo1_->removeItem(i);
        ed_.LimpiaConcurso();
        ed_.ModoOperacion.clear();
        mostrado_.reset();
        concursoSeleccionado_ = false;
        refresca();
    }
    ActivaBotonesConcursos();
    boton(AltaReg)->setFocus();
}

// Opens the log of the contest on screen. The definition is handed over and checked, a slot is
// taken, the log window is made by the service, and then the open logs are placed again side by
// side.
void FConcursos::AmpliaClick()
{
    auto &h = sesion_.concursos;
    entregaCampos(h, ed_);
    if (!VerificaExclusiones(*concursos_, ed_.caja[pNumeroOrden].toLongLong(), ed_.marcada, *avisos_)) {
        boton(AltaReg)->setFocus();
        return;
    }
    if (const std::optional<FaltaApertura> falta = faltaParaAbrir(ed_)) {
        avisos_->mensaje(ui::Aviso{falta->texto, QString(), ui::Icono::Ninguno});
        // The empty box is locked until an edit begins, so the focus goes to the modify button and
        // the box is pointed out by a yellow ground.
        boton(ModificarReg)->setFocus();
        QPalette p = caja(falta->caja)->palette();
        p.setColor(QPalette::Base, QColor(255, 255, 0));
        caja(falta->caja)->setPalette(p);
        return;
    }
    const qint64 numero = ed_.caja[pNumeroOrden].toLongLong();
    for (int k = 0; k < shell::ConcursosAbiertos::kRanuras; ++k)
        if (h.NumeroConcursoAbierto[size_t(k)] == numero) {
            avisos_->mensaje(ui::Aviso{QStringLiteral("El Concurso ya está activo"), QString(), ui::Icono::Error});
            return;
        }
    if (!servicios_.abreRegistro) {
        avisos_->mensaje(ui::Aviso{QStringLiteral("La ventana de registro de concursos aún no está disponible."),
                                   QString(), ui::Icono::Informacion});
        return;
    }
    // The log reads these values while it loads, so they must be in place before abreRegistro
    // makes the window.
    entregaOpciones(h, ed_);
    showNormal();
    move(0, 0);
    // From here the slot is marked as in use, before its window exists. The index k ties together
    // the slot data, the window tag and registros_.
    const int k = ocupaRanura(h, numero, ed_.caja[pConcurso]);
    if (k < 0) {
        avisos_->mensaje(ui::Aviso{QStringLiteral(" Solo pueden estar activos simultáneamente 8 concursos. Si quiere "
                                                  "activar otro cierre alguno de los existentes."),
                                   QString(), ui::Icono::Ninguno});
        return;
    }
    // Set before the log is made, so its tag is already in the session while it loads.
    sesion_.FormularioActivo = etiquetaRanura(k);

    QWidget *w = servicios_.abreRegistro(k);
    // A log that closed itself while loading has freed its slot already.
    if (w && h.ConcursoAbierto[size_t(k)]) {
        w->setWindowTitle(ed_.caja[pConcurso]);
        registros_[size_t(k)] = w;
    }
    // Arrange the open logs left to right, the highest slot ending on top.
    const double pxPorTwip = logicalDpiX() / 1440.0;
    // n counts places and r counts slots. With slots 0 and 2 open the second log stands at place
    // 1, so a free slot leaves no gap on screen.
    int n = 0;
    for (int r = 0; r < shell::ConcursosAbiertos::kRanuras; ++r) {
        if (!h.ConcursoAbierto[size_t(r)])
            continue;
        if (QWidget *v = registros_[size_t(r)]) {
            v->showNormal();
            // Without a screen the zone stays empty, and posicionRegistro then gives the plain
            // column with no limit at the right.
            std::optional<QRect> zona;
            if (const QScreen *s = v->screen())
                zona = s->availableGeometry();
            const QPoint x = posicionRegistro(n, pxPorTwip, zona, v->size().grownBy(ui::margenesMarco(v)));
            // Only the title bar moves the log down: the side border is a pixel
            // or two, and the log keeps the column its slot gives it.
            const bool enmarcada = v->frameGeometry() != v->geometry();
            v->move(x.x(), x.y() + (enmarcada ? 0 : ui::margenesMarco(v).top()));
            v->raise();
            v->activateWindow();
        }
        ++n;
    }
}

void FConcursos::FinClientesClick() { close(); }

// exec returns when the dialog is closed, so the callers can keep it as a local object. The editor
// is hidden meanwhile, and the refresh at the end brings its controls in line with ed_ after the
// dialog.
void FConcursos::abreDialogoListas(QDialog &d)
{
    hide();
    d.exec();
    show();
    activacion_->vuelve();
    refresca();
}

void FConcursos::ConfMultClick()
{
    // The lists are open to changes in a new contest or a modification. In any other mode the
    // dialog is told to show them without editing.
    SoloConsultaListas = ed_.ModoOperacion != QLatin1String("ALTA") && ed_.ModoOperacion != QLatin1String("MODIFICAR");
    contestlists::PanelesPermitidos p;
    // A panel is allowed when its multiplier is marked plain or per band; the day and mode options
    // are not asked. The five values go by position: province, district, country, prefix and CQ
    // zone.
    p.panel = {ed_.m(O::ProvPorBanda) || ed_.m(O::CadaProv), ed_.m(O::DistritoPorBanda) || ed_.m(O::CadaDistrito),
               ed_.m(O::PaisPorBanda) || ed_.m(O::CadaPais), ed_.m(O::PrefijoPorBanda) || ed_.m(O::CadaPrefijo),
               ed_.m(O::CqPorBanda) || ed_.m(O::CadaCq)};
    p.subfijo = ed_.m(O::SubfijoPorBanda) || ed_.m(O::CadaSubfijo);
    contestlists::ListProv d(ed_.listas, ed_.subfijo, p, SoloConsultaListas, concursos_ ? &*concursos_ : nullptr,
                             this);
    abreDialogoListas(d);
}

void FConcursos::EspecialesClick()
{
    SoloConsultaListas = ed_.ModoOperacion != QLatin1String("ALTA") && ed_.ModoOperacion != QLatin1String("MODIFICAR");
    // A band counts when its caption is the typed text and the contest's flag is set.
    std::vector<contestlists::BandaConcurso> bandas;
    // Bands outside the contest go along with a false flag, so a caption that is not in the list
    // differs from a band the contest does not use.
    for (int i = 0; i < 14; ++i)
        bandas.push_back({bandas_[size_t(i)]->text(), ed_.banda[size_t(i)]});
    contestlists::ListEsp d(ed_.listas, SoloConsultaListas, concursos_ ? &*concursos_ : nullptr, std::move(bandas),
                            this);
    abreDialogoListas(d);
}

void FConcursos::closeEvent(QCloseEvent *e)
{
    // Salir and the frame's own close both end in this event, so the condition holds for either
    // way out.
    if (sesion_.concursos.algunoAbierto()) {
        avisos_->mensaje(ui::Aviso{QStringLiteral("Debe cerrar antes todos los concursos abiertos"), QString(),
                                   ui::Icono::Error});
        e->ignore();
        return;
    }
    e->accept();
}

// ------------------------------------------------------------ keys and mouse

// Keys that reach the window itself (no control has the focus).
void FConcursos::keyPressEvent(QKeyEvent *e)
{
    // Keys with a modifier pass on, so that Alt+F4 is not taken for the F4 of the delete button.
    // The event filter makes the same exception.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && teclaVentana(e->key()))
        return;
    QWidget::keyPressEvent(e);
}

// Gives true when the key is used up. Other keys, and most command keys whose button is off, go
// back to the control that received them.
bool FConcursos::teclaVentana(int tecla)
{
    Boton b;
    switch (tecla) {
    case Qt::Key_F1: b = AltaReg; break;
    case Qt::Key_F2: b = ConsultaReg; break;
    case Qt::Key_F3: b = ModificarReg; break;
    case Qt::Key_F4: b = BorrarReg; break;
    case Qt::Key_F7: b = Amplia; break;
    case Qt::Key_F8: b = NuevaEdicion; break;
    case Qt::Key_F12: b = Aceptar; break;
    case Qt::Key_Escape: b = Cancelar; break;
    default: return false;
    }
    if (!boton(b)->isEnabled())
        // F7 and F8 are swallowed even with their button off.
        return tecla == Qt::Key_F7 || tecla == Qt::Key_F8;
    // The focus moves first, so the box being typed runs its leave rule and its value is in ed_
    // before the command starts. F12 pressed inside a box thus stores what was just typed there.
    boton(b)->setFocus();
    boton(b)->click();
    return true;
}

void FConcursos::NavegaCamposConcurso(int tecla)
{
    if (tecla != Qt::Key_Up && tecla != Qt::Key_Down)
        return;
    // A negative number means there is no box to start from.
    if (CampoActual < 0)
        return;
    // flecha chooses the box by the rules of the edit. A result out of range, or one without a
    // widget, leaves the focus where it is.
    const int destino = ed_.flecha(CampoActual, tecla == Qt::Key_Up);
    if (destino >= 0 && destino < kPosiciones && cajas_[size_t(destino)])
        cajas_[size_t(destino)]->setFocus();
}

// A press on a control that the box being typed keeps disabled or locked
// (the multiplier options until Multiplicador has taken its "SI", the
// points boxes and "Puntos Estaciones Especiales" until box 42 has) first
// ends that box, as a press on any open control does through the focus: its
// value is taken and the window follows it, so the press acts on the
// control as that value leaves it. A control still closed leaves the focus
// in the box.
void FConcursos::terminaCajaAntesDelClic(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    auto *caja = qobject_cast<ui::CampoTexto *>(QApplication::focusWidget());
    // Leaves early unless the focus is in a box of this window during an edit and the press is on
    // something else. The next test drops locked boxes, which have no typed value to hand in.
    if (!w || !caja || caja == w || !ed_.EdicionEnCurso || caja->window() != this)
        return;
    const int i = caja->indice();
    if (i < 0 || i >= kPosiciones || cajas_[size_t(i)] != caja || ed_.bloqueada[size_t(i)])
        return;
    auto *destino = qobject_cast<ui::CampoTexto *>(w);
    // Asked twice, before and after the box is ended, because the refresh in between may have
    // opened the control.
    const auto cerrado = [w, destino] { return !w->isEnabled() || (destino && destino->bloqueoRaton()); };
    if (!cerrado())
        return;
    caja->clearFocus();   // runs the box's leave rule
    // clearFocus runs the leave handler, with its refresh, before it returns, so this sees the new
    // state. The press is not swallowed by the filter and goes on to the control once it is open.
    if (cerrado())
        caja->setFocus(Qt::MouseFocusReason);
    else if (destino)
        destino->setFocus(Qt::MouseFocusReason);
}

bool FConcursos::eventFilter(QObject *o, QEvent *e)
{
    // Comes before the control handles the press, so that a control opened by the leave rule can
    // still act on this same click.
    if (e->type() == QEvent::MouseButtonPress)
        terminaCajaAntesDelClic(o);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool sinModificador = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        // Tested ahead of the box keys, so the function keys and Esc work from any control that
        // carries this filter.
        if (sinModificador && teclaVentana(k->key()))
            return true;
        auto *c = qobject_cast<ui::CampoTexto *>(o);
        if (c && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter follows the order siguienteCaja gives, and the key is used up even when there
            // is no next box to go to.
            const int siguiente = ed_.siguienteCaja(c->indice());
            if (siguiente >= 0 && siguiente < kPosiciones && cajas_[size_t(siguiente)])
                cajas_[size_t(siguiente)]->setFocus();
            return true;
        }
        // Tab is swallowed so that it cannot step past the order kept for Enter and the arrows.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return true;
        // Outside an edit the arrows go on to the control, which lets the operator walk through
        // the combo of a query.
        if (ed_.EdicionEnCurso && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            NavegaCamposConcurso(k->key());
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (auto *c = qobject_cast<ui::CampoTexto *>(o)) {
            const int i = c->indice();
            if (!ed_.bloqueada[size_t(i)]) {
                // The typed text is put into the state first, since dobleClic works on the state
                // and the refresh would write an older text over it. Returning true also keeps the
                // line edit from selecting a word.
                ed_.caja[i] = c->text();
                ed_.dobleClic(i);
                refresca();
                return true;
            }
        }
        return false;
    }
    // The hint line follows the pointer: a control's Enter shows its hint;
    // back on a frame's or the window's own area the Leave of the control
    // gives the line to them (construye).
    if (e->type() == QEvent::Enter) {
        if (const auto h = pistaDe(o))
            msgBoton_->setText(*h);
    }
    return QWidget::eventFilter(o, e);
}

// The two kinds of nothing differ: an empty optional means the control has no hint and the line
// stays as it is, while an empty string, as for the window itself, clears the line.
std::optional<QString> FConcursos::pistaDe(const QObject *w) const
{
    if (w == this)
        return QString();
    if (auto *c = qobject_cast<const ui::CampoTexto *>(w))
        return ayudaCaja(c->indice());
    // The special stations button keeps the hint of its frame.
    if (qobject_cast<const QPushButton *>(w) && w != botones_[Especiales])
        return ayudaBoton(w->objectName());
    return ayudaMarco(w->objectName());
}

void FConcursos::apuntaA(QWidget *bajo)
{
    // With the pointer on nothing, or on another window, the last hint remains.
    if (!bajo || bajo->window() != this)
        return;
    // Up through the unnamed holders to the first control of the window: a
    // control of its own without a hint (a check box, the special stations
    // button, SSFrame5) leaves the line as it is.
    for (QObject *c = bajo; c; c = c->parent()) {
        if (const auto h = pistaDe(c)) {
            msgBoton_->setText(*h);
            return;
        }
        const QString n = c->objectName();
        // A holder without a name lets the search go on to its parent, so a plain label shows the
        // hint of its group box. A named control such as SSCheck2_3 stops the search when it has
        // no hint of its own.
        const bool soporte = n.isEmpty() || n.startsWith(QLatin1String("qt_")) || n == QLatin1String("Pagina") ||
                             n == QLatin1String("PaginaDesplazable");
        if (!soporte)
            return;
    }
}

void FConcursos::enterEvent(QEnterEvent *e)
{
    // The pointer comes onto the window: its background has no hint; a
    // control entered with it shows its own right after.
    msgBoton_->clear();
    QWidget::enterEvent(e);
}

// ------------------------------------------------------------ opener

QWidget *abreFConcursos(const shell::PeticionModulo &peticion, ServiciosFConcursos servicios)
{
    // The constructor has already run the load, so cargada() can be asked right away.
    auto *w = new FConcursos(peticion.sesion, std::move(servicios));
    // Set before the window is shown, because primeraActivacion returns without doing anything if
    // the flag is not up when the activation arrives.
    w->PrimeraActivacionConcursos = true;
    if (!w->cargada()) {
        // Reported already: the menu gets a window that closes at once.
        w->setAttribute(Qt::WA_DontShowOnScreen);
        // The zero timer puts the close off until the event loop runs again, so the caller gets a
        // valid pointer back before the window closes.
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    }
    // Its preferred size, cut to the screen (scrolling only where the screen
    // is smaller than the window), centred with its frame.
    ui::ajustaAPantalla(w);
    w->show();
    return w;
}

} // namespace contestdefs
