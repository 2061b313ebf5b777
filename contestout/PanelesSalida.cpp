/*
 * Adds the output side of a contest window: the keys, panels and commands that list the log, print
 * its summary sheet, write the contest files and print QSL cards. A listing starts in listarClic,
 * which closes the entry and asks for the list type, and goes through ImprimeLogConcurso, which
 * branches on the chosen format. Printing first builds the shared work tables under a
 * GuardaListado and leaves the listing open until listarHojaClic; the ADIF branch waits for its
 * notice to be accepted or cancelled. These paths hand the window back through termina, while QSL
 * printing reads the book directly and restores the entry itself.
 */
#include "contestout/PanelesSalida.h"

#include "contestout/ArrastreLinea.h"
#include "contestout/Cabrillo.h"
#include "contestout/ExportaConcurso.h"

#include "contestlog/FLogConcurso.h"
#include "digital/ControlesDigitales.h"
#include "keying/PanelLlamadasFonia.h"
#include "keying/PanelManipuladorCw.h"
#include "scoring/AjustesPuntuacion.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Indicativo.h"
#include "qso/BandasModos.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/IndicativosEntrada.h"
#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/PunteroEspera.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace contestout {

using namespace contestdefs;

namespace {

// Dynamic property of the window that holds the pointer to its PanelesSalida; ColocaPanelesSalida
// writes it and panelesSalida reads it back.
const char *const kPropiedad = "kz40PanelesSalida";
// Dynamic property of a widget that is turned off in its place. It holds the widget's earlier
// retain-size flag, and its mere presence marks the widget as already off.
const char *const kSitioConservado = "kz40SitioConservado";

// A panel a listing turns off keeps its place, so that the window does not
// move while the listing runs; turned on again, it is as it was.
void apagaEnSuSitio(QWidget *w)
{
    // A widget already turned off is left alone. Without this test a second call would save the
    // flag as true, the value set here, and the original would be lost. It does happen:
    // ImprimeLogConcurso turns the country panel off and MuestraPanelAdif does so again.
    if (!w || w->property(kSitioConservado).isValid())
        return;
    QSizePolicy p = w->sizePolicy();
    w->setProperty(kSitioConservado, p.retainSizeWhenHidden());
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    w->setVisible(false);
}

// Undoes apagaEnSuSitio and does nothing to a widget that it did not turn off, so termina can call
// it on every path without showing something that was hidden for another reason.
void enciendeEnSuSitio(QWidget *w)
{
    if (!w || !w->property(kSitioConservado).isValid())
        return;
    // Shown before the old policy comes back: while hidden, the widget holds its space only
    // through the retain flag, and dropping that first would let the layout close the gap for a
    // moment.
    w->setVisible(true);
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(w->property(kSitioConservado).toBool());
    w->setSizePolicy(p);
    // Setting an invalid QVariant removes the property, so the next apagaEnSuSitio saves the flag
    // afresh.
    w->setProperty(kSitioConservado, QVariant());
}

// Contests listed band by band unless the operator says otherwise.
bool listasPorBandaDeConcurso(const QString &nombre)
{
    // Names are compared whole and case-sensitively: "MEDITERRANEO" matches, "Mediterraneo" does
    // not. Memorial contests are not in this list; the scoring settings recognise them below.
    static const QStringList nombres{QStringLiteral("PZK SUMMER V-U-SHF"), QStringLiteral("COMBINADO DE MARZO"),
                                     QStringLiteral("NACIONAL DE V-U-SHF"), QStringLiteral("MEDITERRANEO"),
                                     QStringLiteral("ATLANTICO"), QStringLiteral("COSTA DEL SOL"),
                                     QStringLiteral("S.SADURNI CAPITAL DEL CAVA"), QStringLiteral("CNFM")};
    return nombres.contains(nombre) || scoring::AjustesPuntuacion::porDefecto().esMemorial(nombre);
}

// The pair's other box takes the opposite value.
void emparejados(QCheckBox *a, QCheckBox *b, const std::function<void()> &despues)
{
    // The signal is clicked, not toggled, so the setChecked inside does not fire the other box's
    // handler and the two cannot call each other endlessly. Clicking the box that is on turns it
    // off and its partner on. Code that changes a pair itself must set both boxes, and both must
    // start with opposite values.
    QObject::connect(a, &QCheckBox::clicked, b, [b, despues](bool on) {
        b->setChecked(!on);
        despues();
    });
    QObject::connect(b, &QCheckBox::clicked, a, [a, despues](bool on) {
        a->setChecked(!on);
        despues();
    });
}

} // namespace

// What one command needs: its own connection to the book and the exports' context.
struct PanelesSalida::Preparado {
    // The context is built from the member libro, not from the parameter, which has already been
    // moved from. Members are initialised in the order they are declared, so libro must stay
    // declared before x.
    Preparado(db::Database l, const Concurso &c) : libro(std::move(l)), x{libro, c, {}, {}, {}, {}, {}, {}, {}} {}
    db::Database libro;
    ContextoExportacion x;
};

// The window is the QObject parent, so this object is destroyed with it and needs no other owner.
// The members are set before construye runs, because that method uses v_ throughout.
PanelesSalida::PanelesSalida(contestlog::FLogConcurso &ventana, qso::AbreTipoQsl abreTipoQsl)
    : QObject(&ventana), v_(ventana), abreTipoQsl_(std::move(abreTipoQsl))
{
    construye();
}

void PanelesSalida::construye()
{
    // The new keys join the row that already holds Volver, found through that button's parent
    // instead of by a name of its own.
    QWidget *fila = v_.boton(contestlog::FLogConcurso::Volver)->parentWidget();
    auto *botones = qobject_cast<QHBoxLayout *>(fila->layout());
    const auto boton = [&](const char *nombre, const QString &rotulo) {
        auto *b = new QPushButton(rotulo, fila);
        b->setObjectName(QLatin1String(nombre));
        // Without focus on click the cursor stays in the entry field, and without autoDefault the
        // Enter key typed there does not press the button.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        if (botones)
            botones->insertWidget(botones->count() - 1, b);
        b->show();   // also when placed on a window already shown
        return b;
    };
    listar = boton("Listar", QStringLiteral("Log"));
    listarHoja = boton("ListarHoja", QStringLiteral("Hoja Resumen"));
    // The summary sheet depends on a finished log listing, so its key stays off until
    // ImprimeLogConcurso has shown one.
    listarHoja->setEnabled(false);
    imprimirQsl = boton("ImprimirQsl", QStringLiteral("Imprimir QSL"));
    formatoLog = boton("FormatoLog", QStringLiteral("Formato del LOG"));

    auto *zona = new QWidget(&v_);
    zona->setObjectName(QStringLiteral("ZonaSalidas"));
    auto *z = new QHBoxLayout(zona);
    z->setContentsMargins(0, 0, 0, 0);

    panelFormatoLog = new QGroupBox(QStringLiteral("Formato del LOG"), zona);
    panelFormatoLog->setObjectName(QStringLiteral("PanelFormatoLog"));
    auto *pf = new QHBoxLayout(panelFormatoLog);
    // A caption's position is the index by which the code later finds its radio button, as in
    // formato[Cabrillo] or formato[Edi]; the order here must follow those constants. Sharing one
    // parent makes the buttons exclusive.
    const char *const rotulos[kFormatos] = {"Formato Impresos URE", "Formato Cabrillo", "Formato ADIF",
                                            "Formato TEXTO", "Formato EDI"};
    for (int i = 0; i < kFormatos; ++i) {
        formato[size_t(i)] = new QRadioButton(QLatin1String(rotulos[i]), panelFormatoLog);
        formato[size_t(i)]->setObjectName(QStringLiteral("Formato%1").arg(i));
        formato[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        pf->addWidget(formato[size_t(i)]);
    }
    // Cabrillo by default; some contests ask for EDI or the printed forms.
    const int preset = contestlog::FormatoSalidaConcurso(v_.ajustes().nombre());
    // A negative preset means the contest asks for no particular format: -1 gives Cabrillo, while
    // 0 or more is used as the index directly.
    formato[size_t(preset >= 0 ? preset : Cabrillo)]->setChecked(true);
    z->addWidget(panelFormatoLog);

    panelImprimirQsl = new QGroupBox(QStringLiteral("Imprimir QSL"), zona);
    panelImprimirQsl->setObjectName(QStringLiteral("PanelImprimirQSL"));
    auto *pq = new QHBoxLayout(panelImprimirQsl);
    qslQso = new QCheckBox(QStringLiteral("QSL del QSO seleccionado"), panelImprimirQsl);
    qslQso->setObjectName(QStringLiteral("QslQso"));
    qslTodos = new QCheckBox(QStringLiteral("QSL de todos los QSO"), panelImprimirQsl);
    qslTodos->setObjectName(QStringLiteral("QslTodos"));
    // Starts opposite to qslQso, as the pairing made further down expects.
    qslTodos->setChecked(true);
    qsl = new QPushButton(QStringLiteral("Imprimir"), panelImprimirQsl);
    qsl->setObjectName(QStringLiteral("Qsl"));
    qsl->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{qslQso, qslTodos, qsl}) {
        w->setFocusPolicy(Qt::NoFocus);
        pq->addWidget(w);
    }
    z->addWidget(panelImprimirQsl);
    panelImprimirQsl->setVisible(false);

    tipoDeListas = new QGroupBox(QStringLiteral("LISTADOS"), zona);
    tipoDeListas->setObjectName(QStringLiteral("TipoDeListas"));
    auto *tl = new QHBoxLayout(tipoDeListas);
    auto *orden = new QGroupBox(QStringLiteral("QSO ordenados por"), tipoDeListas);
    auto *lo = new QVBoxLayout(orden);
    ordenQso = new QRadioButton(QStringLiteral("Ordenados como se hicieron"), orden);
    ordenQso->setObjectName(QStringLiteral("OrdenQso"));
    ordenNum = new QRadioButton(QStringLiteral("Ordenados por NUM. recibido"), orden);
    ordenNum->setObjectName(QStringLiteral("OrdenNum"));
    ordenLetras = new QRadioButton(QStringLiteral("Ordenados por LETRAS recibidas"), orden);
    ordenLetras->setObjectName(QStringLiteral("OrdenLetras"));
    ordenQso->setChecked(true);
    for (auto *o : {ordenQso, ordenNum, ordenLetras})
        lo->addWidget(o);
    auto *tipos = new QGroupBox(QStringLiteral("Tipo de Listas"), tipoDeListas);
    auto *lt = new QVBoxLayout(tipos);
    listasPorBanda = new QCheckBox(QStringLiteral("Listas por cada Banda"), tipos);
    listasPorBanda->setObjectName(QStringLiteral("ListasPorBanda"));
    listaPorOrden = new QCheckBox(QStringLiteral("Lista por Orden de QSO"), tipos);
    listaPorOrden->setObjectName(QStringLiteral("ListaPorOrden"));
    listaPorOrden->setChecked(true);
    lt->addWidget(listasPorBanda);
    lt->addWidget(listaPorOrden);
    aceptarListas = new QPushButton(QStringLiteral("Aceptar"), tipoDeListas);
    aceptarListas->setObjectName(QStringLiteral("AceptarListas"));
    aceptarListas->setAutoDefault(false);
    tl->addWidget(orden);
    tl->addWidget(tipos);
    tl->addWidget(aceptarListas);
    z->addWidget(tipoDeListas);
    tipoDeListas->setVisible(false);

    tipoDeHoja = new QGroupBox(QStringLiteral("Tipo de Hoja resumen"), zona);
    tipoDeHoja->setObjectName(QStringLiteral("TipoDeHoja"));
    auto *th = new QVBoxLayout(tipoDeHoja);
    puntuacionPorBanda = new QCheckBox(QStringLiteral("Puntación por banda"), tipoDeHoja);
    puntuacionPorBanda->setObjectName(QStringLiteral("PuntuacionPorBanda"));
    puntuacionPorBanda->setChecked(true);
    multPorBanda = new QCheckBox(QStringLiteral("Multiplicadores por banda"), tipoDeHoja);
    multPorBanda->setObjectName(QStringLiteral("MultPorBanda"));
    th->addWidget(puntuacionPorBanda);
    th->addWidget(multPorBanda);
    z->addWidget(tipoDeHoja);
    tipoDeHoja->setVisible(false);

    panelAdif = new QGroupBox(QStringLiteral("Información sobre el formato ADIF"), zona);
    panelAdif->setObjectName(QStringLiteral("PanelAdif"));
    auto *pa = new QVBoxLayout(panelAdif);
    // No taller than the entry lines whose place it takes.
    pa->setContentsMargins(6, 2, 6, 2);
    pa->setSpacing(2);
    for (const char *t :
         {".- El formato ADIF puede no ser apropiado para determinados concursos, en especial los concursos "
          "españoles, ya que carece de algunas definiciones de campos, como, por ejemplo, para siglas o matrículas de "
          "provincias españolas, tampoco dispone de campos para incluir controles diferentes a los numéricos, ni para "
          "especificar multiplicadores o puntos intercambiados.",
          ".- Otra carencia importante es la imposibilidad de obtener una Hoja Resumen  con la expresion de las "
          "puntuaciones y, en su caso, multiplicadores, así como para especificar la categoría en que participa el "
          "concursante, modos y potencias",
          ".- No obstante, Kz40 intentara crear un fichero, en todo caso ajustado al estandar ADIF, que incluya la "
          "máxima información posible sobre los contactos intercambiados.",
          ".- El programa genera un fichero MiIndicativo.adi (por bandas, MiIndicativo-Banda.adi) en la carpeta de "
          "datos de Kz40. Si tiene algún fichero anterior "
          "con este nombre, antes de continuar, muévalo a otra carpeta si quiere conservarlo, en caso contrario "
          "será sobreescrito."}) {
        auto *l = new QLabel(QString::fromUtf8(t), panelAdif);
        l->setWordWrap(true);
        pa->addWidget(l);
    }
    auto *ba = new QHBoxLayout;
    aceptarAdif = new QPushButton(QStringLiteral("Aceptar"), panelAdif);
    aceptarAdif->setObjectName(QStringLiteral("AceptarAdif"));
    cancelarAdif = new QPushButton(QStringLiteral("Cancelar"), panelAdif);
    cancelarAdif->setObjectName(QStringLiteral("CancelarAdif"));
    for (auto *b : {aceptarAdif, cancelarAdif}) {
        b->setAutoDefault(false);
        ba->addWidget(b);
    }
    pa->addLayout(ba);
    panelAdif->setVisible(false);

    frameProceso = new QGroupBox(zona);
    frameProceso->setObjectName(QStringLiteral("FrameProceso"));
    v_.marcoConFoco(frameProceso);
    auto *fp = new QVBoxLayout(frameProceso);
    panelListados = new QProgressBar(frameProceso);
    panelListados->setObjectName(QStringLiteral("PanelListados"));
    panelListados->setRange(0, 100);
    fp->addWidget(panelListados);
    auto *filaPaginas = new QHBoxLayout;
    labelPaginas = new QLabel(QStringLiteral("PAGINAS  A  PROCESAR"), frameProceso);
    labelPaginas->setObjectName(QStringLiteral("LabelPaginas"));
    totalPaginas = new QLineEdit(QStringLiteral("0"), frameProceso);
    totalPaginas->setObjectName(QStringLiteral("TotalPaginas"));
    totalPaginas->setReadOnly(true);
    totalPaginas->setFocusPolicy(Qt::NoFocus);
    totalPaginas->setAlignment(Qt::AlignRight);
    // Wide enough for five digits in the current font, plus 12 pixels for the frame and margins.
    totalPaginas->setFixedWidth(totalPaginas->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    filaPaginas->addWidget(labelPaginas);
    filaPaginas->addWidget(totalPaginas);
    filaPaginas->addStretch();
    fp->addLayout(filaPaginas);
    labelPaginas->setVisible(false);
    totalPaginas->setVisible(false);
    z->addWidget(frameProceso);
    frameProceso->setVisible(false);
    z->addStretch();

    // The output area goes into a new row under everything already in the window's grid, across
    // its first two columns.
    if (auto *principal = qobject_cast<QGridLayout *>(v_.layout())) {
        principal->addWidget(zona, principal->rowCount(), 0, 1, 2);
        // The ADIF notice in the place of the entry lines, which it replaces
        // while it is shown.
        int fila = 0, columna = 0, filas = 1, columnas = 1;
        const int i = principal->indexOf(v_.rejilla());
        if (i >= 0)
            principal->getItemPosition(i, &fila, &columna, &filas, &columnas);
        // Adding the notice to this grid takes it out of zona and puts it in the same cell as the
        // entry lines. The two must not be visible together: MuestraPanelAdif hides the lines
        // before showing the notice, and termina does the reverse. When the grid does not contain
        // the lines, the notice falls back to the first cell.
        principal->addWidget(panelAdif, fila, columna, filas, columnas, Qt::AlignTop);
    }
    zona->show();

    // The side-panel keys share the place of the window's lower panels.
    v_.colocaPanel(1, panelImprimirQsl, imprimirQsl);
    v_.colocaPanel(2, panelFormatoLog, formatoLog);
    connect(imprimirQsl, &QPushButton::clicked, this, [this] { muestraPanel(1); });
    connect(formatoLog, &QPushButton::clicked, this, [this] { muestraPanel(2); });

    // The window's locked line fields can be dropped on the log-format panel.
    arrastre = new ArrastreLinea(this);
    // Each cell of each row and column is registered, since any row may hold the locked line that
    // is dragged. The window may have no grid, and then nothing can be dragged.
    if (const qso::CuadriculaQsos *rejilla = v_.rejilla())
        for (const qso::ColumnaQsos &columna : rejilla->columnas())
            for (int fila = 0; fila < rejilla->filas(); ++fila)
                arrastre->arrastrable(rejilla->celda(columna.nombre, fila));
    arrastre->destino(panelFormatoLog, [this] { soltadoEnFormato(); });

    // The output keys follow the window's log keys: only while it is idle
    // with QSOs, never while a QSO is entered or changed or a listing runs.
    v_.fijaBotonesSalida([this](bool activos, bool libro) { botonesSalida(activos, libro); });
    // Sets the starting state from the window's Libro key, so that the output keys agree with it
    // from the outset. The second argument also keeps the summary sheet key off.
    botonesSalida(v_.boton(contestlog::FLogConcurso::Libro)->isEnabled(), true);

    // Run after the operator clicks a list or sheet option: it takes the focus off the box, back
    // to the date cell of the current line, and paints that cell yellow. Nothing happens when
    // there is no such cell.
    const auto fechaAmarilla = [this] {
        if (ui::CampoTexto *f = v_.celdaActual(QStringLiteral("FechaQso"))) {
            f->setFocus();
            QPalette p = f->palette();
            p.setColor(QPalette::Base, QColor(255, 255, 0));
            f->setPalette(p);
        }
    };
    emparejados(listasPorBanda, listaPorOrden, fechaAmarilla);
    emparejados(puntuacionPorBanda, multPorBanda, fechaAmarilla);
    emparejados(qslQso, qslTodos, [this] {
        if (ui::CampoTexto *f = v_.celdaActual(QStringLiteral("FechaQso")))
            f->setFocus();
    });

    // F2: the QSL selection; F8: the summary sheet while it is open, else the
    // listing. The window's key preview runs them, after a transmission.
    v_.fijaTeclaSalida([this](int tecla) {
        QPushButton *b = nullptr;
        if (tecla == Qt::Key_F2)
            b = qsl;
        else if (tecla == Qt::Key_F8)
            b = listarHoja->isEnabled() ? listarHoja : listar;
        if (!b || !b->isEnabled())
            return false;
        b->setFocus();
        b->click();
        return true;
    });
    // The log-format panel is the one shown first.
    v_.muestraPanel(2);

    connect(listar, &QPushButton::clicked, this, &PanelesSalida::listarClic);
    // The selection panel is hidden first; its boxes and radio buttons keep their values and are
    // read from there while the listing is built.
    connect(aceptarListas, &QPushButton::clicked, this, [this] {
        tipoDeListas->setVisible(false);
        ImprimeLogConcurso();
    });
    connect(listarHoja, &QPushButton::clicked, this, &PanelesSalida::listarHojaClic);
    connect(aceptarAdif, &QPushButton::clicked, this, &PanelesSalida::aceptarAdifClic);
    connect(cancelarAdif, &QPushButton::clicked, this, &PanelesSalida::cancelarAdifClic);
    connect(qsl, &QPushButton::clicked, this, &PanelesSalida::qslClic);
}

// Used instead of the window's own muestraPanel when the focus must also go back to the entry
// after the panel changes.
void PanelesSalida::muestraPanel(int numero)
{
    v_.muestraPanel(numero);
    v_.ColocaFoco();
}

void PanelesSalida::ocultaPanelesDeTrafico()
{
    // The digital controls may be absent, and so may any of the three panels; null entries are
    // skipped by the loop.
    for (QWidget *w : std::initializer_list<QWidget *>{v_.panelLlamadasFonia(), v_.panelManipuladorCw(),
                                                      v_.digital() ? v_.digital()->PanelDigital : nullptr})
        if (w)
            w->setVisible(false);
}

// Runs when a line field is dropped on the format panel. It changes visibility directly and not
// through muestraPanel, so the focus is not moved.
void PanelesSalida::soltadoEnFormato()
{
    panelFormatoLog->setVisible(true);
    panelImprimirQsl->setVisible(false);
    ocultaPanelesDeTrafico();
}

// Called by the window whenever its log keys change. `activos` governs the listing key, the QSL
// controls and the format choice alike; `libro` true also closes the summary sheet, which
// therefore cannot be opened until another log is listed.
void PanelesSalida::botonesSalida(bool activos, bool libro)
{
    for (QWidget *w : std::initializer_list<QWidget *>{listar, qsl, qslQso, qslTodos})
        w->setEnabled(activos);
    for (QRadioButton *f : formato)
        f->setEnabled(activos);
    if (libro)
        listarHoja->setEnabled(false);
}

OpcionesListado PanelesSalida::opciones() const
{
    OpcionesListado o;
    // Order by QSO is the fallback when neither of the other two buttons is on.
    o.orden = ordenNum->isChecked() ? OrdenListado::Numeral
              : ordenLetras->isChecked() ? OrdenListado::Letras
                                         : OrdenListado::Qso;
    // ModoDistancia: distances unless the contest receives no locator.
    o.modoKm = v_.ajustes().texto(pRecibeLocator) != QLatin1String("NO");
    return o;
}

void PanelesSalida::listarClic()
{
    if (!listar->isEnabled())
        return;
    // The window's own ActMult command runs first, before the entry is closed and before any list
    // is built, so that the listing sees what it changes.
    if (QPushButton *act = v_.boton(contestlog::FLogConcurso::ActMult); act->isEnabled())
        act->click();
    // No editing, no other output and no line keys until the listing ends.
    v_.DesactivaEntrada();
    // Both boxes of the pair are set by hand, here and below, because setChecked does not trigger
    // the pairing. The choice is made anew for each listing and does not carry over from the last
    // one.
    listaPorOrden->setChecked(true);
    listasPorBanda->setChecked(false);
    if (listasPorBandaDeConcurso(v_.ajustes().nombre())) {
        listasPorBanda->setChecked(true);
        listaPorOrden->setChecked(false);
    }
    tipoDeListas->setVisible(true);
    // The order also goes back to the default. Nothing is built yet: the work starts when the
    // operator presses Aceptar on this panel.
    ordenQso->setChecked(true);
}

bool PanelesSalida::ocupado()
{
    // The guard lives only for this test and is released on return, so a caller that needs the
    // tables must take its own afterwards. A caller already holding one must not ask, since its
    // own guard would make the tables look taken.
    GuardaListado g;
    if (!g.ocupada())
        return false;
    ui::mensaje(MensajeListadoOcupado(), QStringLiteral("ATENCIÓN"), ui::Icono::Advertencia, ui::Botones::Aceptar,
                ui::Respuesta::Aceptar, &v_);
    return true;
}

// The text shown is the same in both cases; the list of failures only decides whether it appears
// as information or as an error.
void PanelesSalida::informa(const QString &mensaje, const QStringList &fallos)
{
    if (fallos.isEmpty())
        ui::mensaje(mensaje, QStringLiteral("INFORMACIÓN"), ui::Icono::Informacion, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, &v_);
    else
        ui::mensaje(mensaje, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar,
                    &v_);
}

void PanelesSalida::empiezaListado()
{
    // Undone by termina, or earlier by listarHojaClic.
    apagaEnSuSitio(v_.controles().panelDxcc);
    frameProceso->setVisible(true);
    panelListados->setValue(0);
    labelPaginas->setVisible(false);
    totalPaginas->setVisible(false);
    totalPaginas->setText(QStringLiteral("0"));
}

// Every listing and export ends here, whether it wrote its files, failed
// or was cancelled: the window's entry comes back in the listing state,
// with its lines, its country panel and the side panel last chosen.
void PanelesSalida::termina()
{
    frameProceso->setVisible(false);
    // The notice is hidden before the entry lines return, as both occupy one cell of the grid.
    panelAdif->setVisible(false);
    tipoDeListas->setVisible(false);
    enciendeEnSuSitio(v_.rejilla());
    enciendeEnSuSitio(v_.controles().panelDxcc);
    // Brings back the side panel the window holds as active and puts the focus in the entry.
    muestraPanel(v_.PanelActivo);
    v_.RestauraEntrada(true);
}

QString PanelesSalida::estacionListada()
{
    // A copy, which ComponeIndicativoPropio changes in place; the call kept in the session stays
    // as the operator set it.
    QString base = v_.contexto().sesion.estacion.IndicativoEstacionBase;
    try {
        callsigns::ComponeIndicativoPropio(v_.contexto().paises, base, DesignadorPropio(v_.ajustes().definicion));
    } catch (const db::Error &) {
        // Without the countries the own call is listed as it is.
    }
    return base;
}

// Opens a new connection to the book and fills the context from the session and from the panels as
// they stand now, so options must be set before the call. A db::Error passes to the caller, which
// is why the commands call this inside their try blocks. The callbacks put here hold `this` and
// write to the progress frame.
std::unique_ptr<PanelesSalida::Preparado> PanelesSalida::prepara()
{
    shell::Sesion &sesion = v_.contexto().sesion;
    const shell::EstacionPropia &e = sesion.estacion;
    auto p = std::make_unique<Preparado>(db::Database::open(sesion.rutas.RutaLibro), v_.ajustes().definicion);
    p->x.bandas = qso::LeeTablaBanda(p->libro).bandas;
    // The station data carries the plain call and the address; estacionBase, set next, is the call
    // with its portable designator.
    p->x.estacion = {e.IndicativoEstacionBase, e.OperadorEstacionBase, e.DireccionEstacionBase,
                     e.CodigoPostalEstacionBase, e.PoblacionEstacionBase, e.ProvinciaEstacionBase};
    p->x.estacionBase = estacionListada();
    p->x.carpeta = sesion.rutas.datos;
    p->x.opciones = opciones();
    p->x.paginas = [this](int paginas) {
        totalPaginas->setText(QString::number(paginas));
        labelPaginas->setVisible(true);
        totalPaginas->setVisible(true);
    };
    p->x.progreso = [this](const QString &rotulo, int porcentaje) {
        // Events are processed only when the caption changes, so a band of many rows lets the
        // window repaint its caption once instead of at each step. User input is left out: a click
        // handled in the middle of a build could start another command on the same tables.
        if (frameProceso->title() != rotulo) {
            frameProceso->setTitle(rotulo);
            panelListados->setValue(porcentaje);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else if (panelListados->value() != porcentaje) {
            panelListados->setValue(porcentaje);
        }
    };
    return p;
}

// Cabrillo and EDI run to their end in their own methods, and ADIF stops at its notice; the
// remaining formats, the printed forms and plain text, continue here to a report preview.
void PanelesSalida::ImprimeLogConcurso()
{
    empiezaListado();
    tipoDeHoja->setVisible(false);
    if (formato[Cabrillo]->isChecked()) {
        GeneraFicherosCabrillo();
        return;
    }
    if (formato[Adif]->isChecked()) {
        MuestraPanelAdif();
        return;
    }
    if (formato[Edi]->isChecked()) {
        GeneraFicherosEdi();
        return;
    }
    if (ocupado()) {
        termina();
        return;
    }
    // Taken after ocupado has released its own, and held until this method returns, so no other
    // window rebuilds the tables while the report is being prepared from them.
    GuardaListado guarda;
    shell::Sesion &sesion = v_.contexto().sesion;
    QString plantilla;
    try {
        auto p = prepara();
        // The lambda limits the wait cursor to the building of the tables: it is gone before any
        // message or the preview appears.
        const EstadoListado e = [&] {
            const ui::PunteroEspera espera;
            return PreparaListadoImpreso(p->x, listasPorBanda->isChecked());
        }();
        if (const QString aviso = e.avisoIlegibles(); !aviso.isEmpty())
            ui::mensaje(aviso, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                        ui::Respuesta::Aceptar, &v_);
        // With no pages there is nothing to print, so the listing ends here and the summary sheet
        // is not offered. The notice about unreadable QSOs has been shown by then.
        if (e.totalPaginas == 0) {
            termina();
            return;
        }
        // Kept in the object because listarHojaClic, a later command, chooses its template from
        // the same family.
        TipoListado = e.familiaInforme;
        plantilla = PlantillaLog(TipoListado, v_.ajustes().definicion);
        // A missing template gives an empty optional, turned into the error type that the report
        // engine's failures use, so one handler covers both.
        std::optional<informes::Informe> informe = informes::extraeInforme(sesion.rutas.informes(), plantilla);
        if (!informe)
            throw informes::ErrorInforme(QStringLiteral("No se encuentra el informe \"%1\".").arg(plantilla));
        informes::MotorInforme motor = informes::MotorInforme::desdeBase(std::move(*informe), p->libro);
        informes::VistaPreviaInforme::muestra(std::move(motor), QStringLiteral("LOG CONCURSO"),
                                              QRect(QPoint(0, 0), v_.size()));
    } catch (const informes::ErrorInforme &e) {
        ui::mensaje(e.mensaje(), QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, &v_);
        termina();
        return;
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se ha podido preparar el listado del concurso: ") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v_);
        termina();
        return;
    }
    // The listing goes on until the summary sheet: only it and Volver are open.
    listar->setEnabled(false);
    listarHoja->setEnabled(true);
    v_.boton(contestlog::FLogConcurso::Volver)->setEnabled(true);
    tipoDeHoja->setVisible(true);
}

void PanelesSalida::listarHojaClic()
{
    if (!listarHoja->isEnabled())
        return;
    v_.DesactivaEntrada();
    tipoDeHoja->setVisible(false);
    frameProceso->setVisible(false);
    // Brought back before the preview opens. The same call inside termina then finds the mark gone
    // and does nothing.
    enciendeEnSuSitio(v_.controles().panelDxcc);
    // Whatever format printed the log (the forms, plain text or none), the
    // summary sheet follows it.
    const QString plantilla = PlantillaResumen(TipoListado, puntuacionPorBanda->isChecked());
    shell::Sesion &sesion = v_.contexto().sesion;
    try {
        std::optional<informes::Informe> informe = informes::extraeInforme(sesion.rutas.informes(), plantilla);
        if (!informe)
            throw informes::ErrorInforme(QStringLiteral("No se encuentra el informe \"%1\".").arg(plantilla));
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        // The totals the window shows under its lines, as the Cabrillo file claims them.
        const contestlog::TotalesConcurso t = v_.totales();
        informes::MotorInforme motor = informes::MotorInforme::desdeBase(
            std::move(*informe), libro,
            ParametrosHojaResumen(libro, estacionListada(), sesion.estacion.OperadorEstacionBase,
                                  {t.puntos.toLongLong(), t.multiplicadores.toLongLong()}));
        informes::VistaPreviaInforme::muestra(std::move(motor), QStringLiteral("HOJA RESUMEN"),
                                              QRect(QPoint(0, 0), v_.size()));
    } catch (const informes::ErrorInforme &e) {
        ui::mensaje(e.mensaje(), QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, &v_);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede leer el resumen del concurso: ") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v_);
    }
    // Done after a failure too, so the sheet is offered once for each log listing.
    listarHoja->setEnabled(false);
    termina();
}

void PanelesSalida::GeneraFicherosCabrillo()
{
    const Concurso &c = v_.ajustes().definicion;
    shell::Sesion &sesion = v_.contexto().sesion;
    QString nombre = c[pConcurso];
    {
        // The qualified name is needed because plain Cabrillo is the index of the format button in
        // this class. The inner block destroys the dialog before any file is written.
        contestout::Cabrillo dialogo(c.numero(), nombre, c, sesion.rutas.RutaConcursos, &v_);
        dialogo.exec();
    }
    if (ocupado()) {
        termina();
        return;
    }
    try {
        ResultadoExportacion r;
        {
            // This block ends the wait cursor and closes the connection before the result is
            // announced; only r outlives it.
            const ui::PunteroEspera espera;
            auto p = prepara();
            // An empty name once the dialog has closed means no files: both work tables are
            // emptied and the listing ends without a message.
            if (nombre.isEmpty()) {
                GuardaListado g;
                VaciaListados(p->libro);
                VaciaResumen(p->libro);
                termina();
                return;
            }
            std::optional<RegistroCabrillo> ajustes;
            {
                // Opened read-only and after the dialog, so the settings are those in the contest
                // database once it has closed. The block closes the connection as soon as the
                // record is read.
                db::Database concursos = db::Database::open(sesion.rutas.RutaConcursos, db::OpenMode::ReadOnly);
                ajustes = LeeResumenCabrillo(concursos, c.numero());
            }
            DatosCabrillo d;
            d.nombreConcurso = nombre;
            d.soapbox = c[pComentarioResumen];
            d.estacion = p->x.estacion;
            d.totalPuntos = v_.totales().puntos.toLongLong();
            d.zonaEnReporte = c.o(Opcion::CadaCq);
            // Qualified because the member function of the same name would hide the free function;
            // the EDI and ADIF commands do likewise.
            r = contestout::GeneraFicherosCabrillo(p->x, listasPorBanda->isChecked(), d, ajustes);
        }
        FicherosGenerados = r.ficheros;
        informa(r.mensaje, r.fallos);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido generar los ficheros Cabrillo: ") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v_);
    }
    termina();
}

void PanelesSalida::GeneraFicherosEdi()
{
    if (ocupado()) {
        termina();
        return;
    }
    // The EDI export takes no per-band argument, so these boxes are not read for it; they are set
    // so that the panel agrees with the output.
    listasPorBanda->setChecked(true);
    listaPorOrden->setChecked(false);
    try {
        ResultadoExportacion r;
        {
            const ui::PunteroEspera espera;
            auto p = prepara();
            r = contestout::GeneraFicherosEdi(p->x);
        }
        FicherosGenerados = r.ficheros;
        informa(r.mensaje, r.fallos);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido generar los ficheros EDI: ") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v_);
    }
    termina();
}

// The listing pauses here: nothing is built or written until aceptarAdifClic runs, and
// cancelarAdifClic ends it with no more than termina.
void PanelesSalida::MuestraPanelAdif()
{
    frameProceso->setVisible(false);
    tipoDeHoja->setVisible(false);
    // The notice takes the entry lines' place, and the country panel is off,
    // until its keys; the side panel chosen stays.
    apagaEnSuSitio(v_.rejilla());
    apagaEnSuSitio(v_.controles().panelDxcc);
    panelAdif->setVisible(true);
    listar->setEnabled(false);
}

void PanelesSalida::aceptarAdifClic()
{
    if (ocupado()) {
        termina();
        return;
    }
    // MuestraPanelAdif had hidden the progress frame while the notice waited; it is needed again
    // for the export.
    frameProceso->setVisible(true);
    try {
        ResultadoExportacion r;
        {
            const ui::PunteroEspera espera;
            auto p = prepara();
            logbook::ServiciosIndicativo servicios;
            callsigns::ContextoPaises &paises = v_.contexto().paises;
            // Gives the ADIF export the country prefix of a call. With no country database loaded
            // the prefix is empty and the export still goes on; the district found alongside is
            // not used.
            servicios.prefijoIndicativo = [&paises](const QString &indicativo) {
                QString prefijo, distrito;
                if (paises.basePaises)
                    qso::ObtienePrefijoIndicativo(*paises.basePaises, indicativo, prefijo, distrito);
                return prefijo;
            };
            r = contestout::GeneraFicherosAdif(p->x, listasPorBanda->isChecked(), servicios);
        }
        FicherosGenerados = r.ficheros;
        informa(r.mensaje, r.fallos);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido generar los ficheros ADIF: ") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, &v_);
    }
    termina();
}

void PanelesSalida::cancelarAdifClic() { termina(); }

// Independent of the listing commands: it uses the window's open connection to the book, takes no
// guard and touches no work table.
void PanelesSalida::qslClic()
{
    const Concurso &c = v_.ajustes().definicion;
    db::Database &libro = *v_.contexto().baseLibro;
    try {
        db::Recordset consulta;
        if (qslQso->isChecked()) {
            const ui::CampoTexto *indicativo = v_.celdaActual(QStringLiteral("Indicativo"));
            const ui::CampoTexto *numeroQso = v_.celdaActual(QStringLiteral("NumeroQso"));
            QString base = indicativo ? indicativo->text() : QString(), barra;
            // The lookup uses only the base part of the call; what SeparaIndicativo splits off is
            // not compared.
            callsigns::SeparaIndicativo(base, barra);
            const QString numero = numeroQso ? numeroQso->text().trimmed() : QString();
            consulta = libro.openDynaset(QStringLiteral("LibroGuardia"),
                                         QStringLiteral("\"Indicativo\" = ? AND \"NumeroQso\" = ?"),
                                         {base, numero.isEmpty() ? QVariant() : QVariant(numero.toLongLong())},
                                         QStringLiteral("\"NumeroQso\""));
        } else {
            consulta = libro.openDynaset(QStringLiteral("LibroGuardia"),
                                         QStringLiteral("\"Concurso\" = ? AND \"Edicion\" = ?"),
                                         {c[pConcurso], c[pEdicion]}, QStringLiteral("\"NumeroQso\""));
        }
        qsosQsl = 0;
        if (!consulta.eof()) {
            // The move to the last row makes the count cover the whole selection, and the move
            // back lets the print window start from the first QSO.
            consulta.moveLast();
            qsosQsl = consulta.recordCount();
            consulta.moveFirst();
            // The function that opens the print window may be empty; the QSOs are then only
            // counted in qsosQsl.
            if (abreTipoQsl_) {
                abreTipoQsl_(libro, consulta, &v_);
                QCoreApplication::processEvents();
            }
        }
    } catch (const db::Error &e) {
        ui::mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, &v_);
    }
    // Reached on each path: after printing, with nothing selected and after an error. It passes
    // false where termina passes true, because no listing was in progress.
    v_.RestauraEntrada(false);
}

void ColocaPanelesSalida(contestlog::FLogConcurso &ventana, qso::AbreTipoQsl abreTipoQsl)
{
    // Not leaked: the constructor makes the window its parent, which deletes it. The property is
    // only a way to find it again and owns nothing.
    auto *p = new PanelesSalida(ventana, std::move(abreTipoQsl));
    ventana.setProperty(kPropiedad, QVariant::fromValue(static_cast<QObject *>(p)));
}

PanelesSalida *panelesSalida(contestlog::FLogConcurso &ventana)
{
    // Gives null for a window that ColocaPanelesSalida has not prepared, as the missing property
    // converts to a null pointer.
    return qobject_cast<PanelesSalida *>(ventana.property(kPropiedad).value<QObject *>());
}

} // namespace contestout
