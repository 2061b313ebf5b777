#include "logbook/PanelListado.h"

#include "logbook/ExportaAdif.h"
#include "logbook/ListadoLibro.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/Validaciones.h"

#include "callsigns/ConversionTextos.h"
#include "qso/VentanaRegistro.h"

#include "shell/Sesion.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/LecturaAgrupada.h"
#include "platform/db/Recordset.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/ErrorInforme.h"
#include "platform/report/MotorInforme.h"
#include "platform/report/VistaPreviaInforme.h"
#include "platform/ui/CampoTexto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace logbook {

namespace {

const QString kLeerPagina = QStringLiteral("LEERPAGINA");
const QString kListar = QStringLiteral("LISTAR");
const QString kTituloLeerPagina = QStringLiteral("INTRODUCIR ULTIMA PAGINA DEL LISTADO ANTERIOR");
const QString kTituloProcesando = QStringLiteral("PROCESANDO LINEAS LISTADO");
constexpr int kPaginaMaxima = 32767;   // pages are 16-bit numbers
const QString kAvisoMinimiza =
    QStringLiteral("Se va a MINIMIZAR la pantalla de entrada de QSO para presentar en pantalla ") +
    QStringLiteral("el la lista del Libro de Guardia, para volver a la pantalla de entrada de QSO deberá ") +
    QStringLiteral("MAXIMIZARLA desde la barra de tareas");

// A message box shows the normal pointer even while the window is busy.
class PunteroNormal {
public:
    PunteroNormal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~PunteroNormal() { QApplication::restoreOverrideCursor(); }
    PunteroNormal(const PunteroNormal &) = delete;
    PunteroNormal &operator=(const PunteroNormal &) = delete;
};

} // namespace

PanelListado::PanelListado(qso::VentanaRegistro &ventana, shell::Sesion &sesion, qso::Avisador &avisos,
                           EnlacesListado enlaces, QWidget *parent)
    : QGroupBox(kTituloLeerPagina, parent), ventana_(ventana), sesion_(sesion), avisos_(avisos),
      enlaces_(std::move(enlaces))
{
    setObjectName(QStringLiteral("FrameProceso"));

    Label42 = new QLabel(QStringLiteral("ULTIMA PAGINA"), this);
    Label42->setObjectName(QStringLiteral("Label42"));
    UltimaPagina = new ui::CampoTexto(this);
    UltimaPagina->setObjectName(QStringLiteral("UltimaPagina"));
    UltimaPagina->setMaxLength(10);
    Label42->setBuddy(UltimaPagina);

    LabelPaginas = new QLabel(QStringLiteral("PAGINAS A  PROCESAR"), this);
    LabelPaginas->setObjectName(QStringLiteral("LabelPaginas"));
    NumeroPaginas = new QLineEdit(this);
    NumeroPaginas->setObjectName(QStringLiteral("NumeroPaginas"));
    NumeroPaginas->setReadOnly(true);
    NumeroPaginas->setFocusPolicy(Qt::NoFocus);

    PanelListados = new QProgressBar(this);
    PanelListados->setObjectName(QStringLiteral("PanelListados"));
    PanelListados->setRange(0, 100);
    PanelListados->setValue(0);

    FormatoOficial = new QCheckBox(QStringLiteral("Formato Libro Oficial"), this);
    FormatoOficial->setObjectName(QStringLiteral("FormatoOficial"));
    FormatoOficial->setChecked(true);
    FormatoAdif = new QCheckBox(QStringLiteral("Formato ADIF en fichero %1").arg(QLatin1String(kFicheroAdifLibro)), this);
    FormatoAdif->setObjectName(QStringLiteral("FormatoAdif"));
    FormatoAdif->setChecked(false);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Label42, 0, 0);
    rejilla->addWidget(UltimaPagina, 0, 1);
    rejilla->addWidget(LabelPaginas, 0, 2);
    rejilla->addWidget(NumeroPaginas, 0, 3);
    rejilla->addWidget(PanelListados, 1, 0, 1, 4);
    rejilla->addWidget(FormatoOficial, 2, 0, 1, 2);
    rejilla->addWidget(FormatoAdif, 2, 2, 1, 2);
    rejilla->setColumnStretch(4, 1);

    // Exactly one of the two formats is ticked after any click.
    connect(FormatoOficial, &QCheckBox::clicked, this, [this](bool marcado) { FormatoAdif->setChecked(!marcado); });
    connect(FormatoAdif, &QCheckBox::clicked, this, [this](bool marcado) { FormatoOficial->setChecked(!marcado); });
    connect(UltimaPagina, &ui::CampoTexto::focoPerdido, this, [this] {
        const QString limpio = UltimaPagina->text().trimmed();
        if (limpio != UltimaPagina->text())
            UltimaPagina->setText(limpio);
    });

    // Closing the window while a listing runs stops it at its next line.
    ventana_.installEventFilter(this);
    setVisible(false);
}

PanelListado::~PanelListado() = default;

bool PanelListado::esEstadoListado(const QString &modoOperacion)
{
    return modoOperacion == kLeerPagina || modoOperacion == kListar;
}

QString PanelListado::carpetaExportacion() const
{
    return carpetaExportacion_.isEmpty() ? sesion_.rutas.datos : carpetaExportacion_;
}

bool PanelListado::eventFilter(QObject *o, QEvent *e)
{
    if (o == &ventana_ && e->type() == QEvent::Close && enCurso_)
        ListadoCancelado = true;
    return QGroupBox::eventFilter(o, e);
}

// ---------------------------------------------------------------- opening

void PanelListado::abre()
{
    if (enCurso_ || esEstadoListado(ventana_.ModoOperacion))
        return;
    qso::ContextoRegistro &contexto = enlaces_.contexto();
    if (!contexto.abierto() || !contexto.consultaLibro.isOpen()) {
        avisos_.pitido();
        return;
    }
    qso::ControlesRegistro &c = ventana_.controles();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    c.mapas->setEnabled(false);
    ListadoCancelado = false;
    ventana_.ModoOperacion = kLeerPagina;
    NumeroPaginas->clear();
    UltimaPagina->clear();
    PanelListados->setValue(0);
    setTitle(kTituloLeerPagina);
    NumeroPaginas->setVisible(false);
    LabelPaginas->setVisible(false);
    ventana_.frameEstaciones()->setVisible(false);
    setVisible(true);
    enlaces_.desactivaBotones();
    QCoreApplication::processEvents();
    try {
        vaciaListados(*contexto.baseLibro);
    } catch (const db::Error &e) {
        QApplication::restoreOverrideCursor();
        error(QStringLiteral("No se puede vaciar la tabla Listados del Libro de Guardia: ") + e.message());
        if (enlaces_.activaMapas)
            enlaces_.activaMapas();
        cierra();
        return;
    }
    avisos_.pitido();
    ventana_.NavegacionActiva = false;
    UltimaPagina->setFocus();
    c.aceptar->setEnabled(true);
    c.cancelar->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- accept and cancel

void PanelListado::acepta()
{
    if (enCurso_ || !esEstadoListado(ventana_.ModoOperacion))
        return;
    int pagina = 0;
    if (!leePagina(pagina)) {
        ventana_.ModoOperacion = kLeerPagina;
        UltimaPagina->setFocus();
        return;
    }
    ventana_.ModoOperacion = kListar;
    enCurso_ = true;
    ultimosEventos_.invalidate();
    qso::ContextoRegistro &contexto = enlaces_.contexto();
    db::Recordset &consulta = contexto.consultaLibro;
    hayQsoRecordado_ = false;
    try {
        if (!consulta.bof() && !consulta.eof()) {
            qsoRecordado_ = consulta.bookmark();
            hayQsoRecordado_ = true;
        }
    } catch (const db::Error &) {
        hayQsoRecordado_ = false;   // a row deleted meanwhile: the list is left where it ends
    }
    ventana_.controles().aceptar->setEnabled(false);
    ventana_.controles().cancelar->setEnabled(true);

    if (!FormatoOficial->isChecked()) {
        generaFicheroAdif(contexto);
        vuelveAQso(contexto);
    } else if (llenaListado(contexto, pagina)) {
        {
            PunteroNormal puntero;
            avisos_.mensaje(kAvisoMinimiza, QString(), ui::Icono::Ninguno);
        }
        vuelveAQso(contexto);
        muestraInforme(contexto);
    } else {
        vuelveAQso(contexto);
    }
    enCurso_ = false;
    cierra();
    // The entry window gives the screen to the listing it has just shown;
    // the operator brings it back from the task bar.
    if (vistaPrevia_)
        ventana_.showMinimized();
}

void PanelListado::cancela()
{
    if (ventana_.ModoOperacion == kListar && enCurso_) {
        ListadoCancelado = true;
        return;
    }
    if (esEstadoListado(ventana_.ModoOperacion))
        cierra();
}

bool PanelListado::leePagina(int &pagina)
{
    QVariant valor = UltimaPagina->text().trimmed();
    PunteroNormal puntero;
    if (!qso::ValidaNumero(valor, avisos_))
        return false;
    UltimaPagina->setText(valor.toString());
    // "-" passes the number check but is no page; a page is a 16-bit number.
    const std::optional<double> numero = callsigns::LeeNumeroDecimal(valor.toString());
    const double redondeado = numero ? std::nearbyint(*numero) : -1;
    if (!numero || redondeado < 0 || redondeado > kPaginaMaxima) {
        avisos_.mensaje(QStringLiteral("La última página del listado anterior debe ser un número entre 0 y %1")
                            .arg(kPaginaMaxima),
                        QStringLiteral("VERIFICAR NUMERO "), ui::Icono::Pregunta);
        return false;
    }
    pagina = int(redondeado);
    if (FormatoOficial->isChecked()) {
        const qso::ContextoRegistro &contexto = enlaces_.contexto();
        const int paginas = paginasListado(contexto.consultaLibro.recordCount());
        if (qint64(pagina) + paginas > kPaginaMaxima) {
            avisos_.mensaje(QStringLiteral("El listado pasaría de la página %1: revise la última página del "
                                           "listado anterior.")
                                .arg(kPaginaMaxima),
                            QStringLiteral("VERIFICAR NUMERO "), ui::Icono::Pregunta);
            return false;
        }
    }
    return true;
}

// Asked before every QSO of a run: the event loop turns on the first one and
// then every few hundredths of a second, often enough for the bar to move
// and Esc to be seen, rarely enough not to cost more than the run itself.
bool PanelListado::pideCancelar()
{
    constexpr qint64 kIntervaloEventosMs = 40;
    if (!ultimosEventos_.isValid() || ultimosEventos_.elapsed() >= kIntervaloEventosMs) {
        QCoreApplication::processEvents();
        ultimosEventos_.start();
    }
    return ListadoCancelado;
}

// ---------------------------------------------------------------- the printed listing

bool PanelListado::llenaListado(qso::ContextoRegistro &contexto, int ultimaPagina)
{
    setTitle(kTituloProcesando);
    PanelListados->setValue(0);
    QCoreApplication::processEvents();
    NumeroPaginas->setText(QString::number(paginasListado(contexto.consultaLibro.recordCount())));
    NumeroPaginas->setVisible(true);
    LabelPaginas->setVisible(true);
    QCoreApplication::processEvents();

    ParametrosListado parametros;
    parametros.ultimaPagina = ultimaPagina;
    parametros.estacionBase = sesion_.IndicativoLibro;
    parametros.operadorBase = sesion_.estacion.OperadorEstacionBase;
    Avance avance;
    avance.cancelado = [this] { return pideCancelar(); };
    avance.progreso = [this](int porcentaje) { PanelListados->setValue(porcentaje); };
    try {
        const ResultadoListado r = llenaListados(*contexto.baseLibro, contexto.consultaLibro, parametros, avance);
        if (!r.error.isEmpty())
            error(r.error);
        if (!r.aviso.isEmpty()) {
            NumeroPaginas->setText(QString::number(r.paginas));
            avisos_.mensaje(r.aviso, QStringLiteral("ATENCIÓN"), ui::Icono::Advertencia);
        }
        return r.hecho;
    } catch (const db::Error &e) {
        error(QStringLiteral("No se ha podido escribir el listado del Libro de Guardia en la tabla Listados: ") +
              e.message());
        return false;
    }
}

void PanelListado::muestraInforme(qso::ContextoRegistro &contexto)
{
    try {
        std::optional<informes::Informe> informe =
            informes::extraeInforme(sesion_.rutas.informes(), QString::fromLatin1(kInformeLibro));
        if (!informe) {
            error(QStringLiteral("No se encuentra el informe \"%1\".").arg(QString::fromLatin1(kInformeLibro)));
            return;
        }
        informes::MotorInforme motor = informes::MotorInforme::desdeBase(std::move(*informe), *contexto.baseLibro);
        // As wide and as high as the log book window, at the screen's corner.
        vistaPrevia_ = informes::VistaPreviaInforme::muestra(std::move(motor), QStringLiteral("Libro de Guardia"),
                                                            QRect(QPoint(0, 0), ventana_.size()));
    } catch (const informes::ErrorInforme &e) {
        error(e.mensaje());
    } catch (const db::Error &e) {
        error(QStringLiteral("No se puede leer la tabla Listados del Libro de Guardia: ") + e.message());
    }
}

// ---------------------------------------------------------------- the ADIF file

void PanelListado::generaFicheroAdif(qso::ContextoRegistro &contexto)
{
    const shell::EstacionPropia &e = sesion_.estacion;
    EstacionAdif estacion;
    estacion.indicativo = e.IndicativoEstacionBase;
    estacion.operador = e.OperadorEstacionBase;
    estacion.direccion = e.DireccionEstacionBase;
    estacion.codigoPostal = e.CodigoPostalEstacionBase;
    estacion.poblacion = e.PoblacionEstacionBase;
    estacion.provincia = e.ProvinciaEstacionBase;
    ServiciosIndicativo servicios;
    servicios.prefijoIndicativo = enlaces_.prefijoIndicativo;
    Avance avance;
    avance.cancelado = [this] { return pideCancelar(); };
    avance.progreso = [this](int porcentaje) { PanelListados->setValue(porcentaje); };

    std::optional<db::LecturaAgrupada> lecturaPaises;
    if (enlaces_.basePaises)
        if (db::Database *paises = enlaces_.basePaises())
            lecturaPaises.emplace(*paises);
    const ResultadoExportacion r =
        exportaLibroAdif(contexto.consultaLibro, carpetaExportacion(), estacion, servicios, avance);
    lecturaPaises.reset();
    switch (r.estado) {
    case ResultadoExportacion::Estado::Exportado: {
        PunteroNormal puntero;
        avisos_.mensaje(r.mensaje + QStringLiteral("\n\nFichero: ") + QDir::toNativeSeparators(r.ruta), QString(),
                        r.ilegibles > 0 ? ui::Icono::Advertencia : ui::Icono::Informacion);
        break;
    }
    case ResultadoExportacion::Estado::Fallo:
        error(r.mensaje);
        break;
    case ResultadoExportacion::Estado::Cancelado:
        break;
    }
}

// ---------------------------------------------------------------- back to idle

void PanelListado::vuelveAQso(qso::ContextoRegistro &contexto)
{
    if (!hayQsoRecordado_)
        return;
    try {
        contexto.consultaLibro.setBookmark(qsoRecordado_);
    } catch (const db::Error &) {
        // The QSO left the list meanwhile: the list stays where the run ended.
    }
}

void PanelListado::cierra()
{
    ventana_.ModoOperacion.clear();
    setVisible(false);
    ventana_.frameEstaciones()->setVisible(true);
    ventana_.NavegacionActiva = true;
    enlaces_.activaBotones();
    qso::CuadriculaQsos &g = *ventana_.controles().frameLista;
    if (ui::CampoTexto *celda = g.celda(QStringLiteral("NumeroQso"), g.FilaActual))
        celda->setFocus();
}

void PanelListado::error(const QString &texto)
{
    PunteroNormal puntero;
    avisos_.mensaje(texto, QStringLiteral("ERROR"), ui::Icono::Error);
}

} // namespace logbook
