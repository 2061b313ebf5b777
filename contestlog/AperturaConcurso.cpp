#include "contestlog/AperturaConcurso.h"

#include "contestlog/FLogConcurso.h"
#include "contestlog/LineaNueva.h"

#include "contestdefs/Concurso.h"
#include "digital/ControlesDigitales.h"
#include "keying/ConfiguracionCw.h"
#include "qso/Avisador.h"
#include "qso/BandasModos.h"
#include "qso/ContextoRegistro.h"
#include "qso/Satelites.h"
#include "qso/SatelitesVentana.h"
#include "rig/EnlaceVentana.h"
#include "rig/MotorCat.h"
#include "rig/PanelRig.h"
#include "shell/Sesion.h"
#include "stations/FichaVentana.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Reloj.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTimer>

namespace contestlog {

using namespace contestdefs;

QString FicheroDanado(const db::Error &e, const shell::Rutas &rutas)
{
    if (!db::filaIlegible(e))
        return {};
    if (!e.fichero().isEmpty())
        return QFileInfo(e.fichero()).fileName();
    for (const QString &r : {rutas.RutaLibro, rutas.RutaConcursos, rutas.RutaPaises, rutas.RutaDiplomas,
                             rutas.estaciones(), rutas.cat()})
        if (!r.isEmpty() && (e.message().contains(QDir::toNativeSeparators(QFileInfo(r).absoluteFilePath())) ||
                             e.message().contains(QDir::toNativeSeparators(r))))
            return QFileInfo(r).fileName();
    return QStringLiteral("de la base de datos");
}

QString ConsejoFicheroDanado(const db::Error &e, const shell::Rutas &rutas)
{
    const QString fichero = FicheroDanado(e, rutas);
    // A damaged file's failure names it and ends with the way out already.
    if (fichero.isEmpty() || db::terminaConConsejo(e.message()))
        return {};
    return QStringLiteral("\n\n") + db::mensajeFicheroDanado(fichero, db::danoDeCodigo(e.code()));
}

void AperturaConcurso::activacion(bool primera)
{
    if (primera && !abre()) {
        // The contest could not be read or its serial not reserved: the
        // message has been shown, the window goes.
        v_.cierrePendiente_ = true;
        QTimer::singleShot(0, &v_, &QWidget::close);
        return;
    }
    v_.fijaOrigen();
    const QString propio = v_.sesion_.estacion.IndicativoEstacionBase;
    if (!v_.IndicativoInicioConcurso.isEmpty() && v_.IndicativoInicioConcurso != propio) {
        const QString x = v_.IndicativoInicioConcurso;
        v_.servicios_.avisos->mensaje(QStringLiteral("El concurso se ha iniciado con el indicativo ") + x +
                                       QStringLiteral("\r\nActualmente está usando otro indicativo (") + propio +
                                       QStringLiteral(")\r\nDeberá volver al menú principal de Kz40 y "
                                                      "seleccionar el indicativo ") +
                                       x + QStringLiteral("\r\n"),
                                   QStringLiteral("ERROR"), ui::Icono::Error);
        v_.cierrePendiente_ = true;
        QTimer::singleShot(0, &v_, &QWidget::close);
    }
}

bool AperturaConcurso::abre()
{
    // A log book with a damaged page is not opened: the contest's totals,
    // repeat warnings, serials and re-scores would be reckoned without the
    // QSOs that cannot be read, and new QSOs stored into a damaged file. The
    // repair utility keeps every row that reads; after it the contest opens.
    bool danado = false;
    const bool hecha = v_.protege([&] {
        try {
            primeraActivacion();
        } catch (const db::Error &e) {
            const QString fichero = FicheroDanado(e, v_.sesion_.rutas);
            if (fichero.isEmpty())
                throw;
            danado = true;
            QApplication::restoreOverrideCursor();
            v_.servicios_.avisos->mensaje(QStringLiteral("No se puede abrir el concurso \"%1\".\n\n%2")
                                              .arg(v_.ajustes_.nombre(),
                                                   db::terminaConConsejo(e.message())
                                                       ? e.message()
                                                       : db::mensajeFicheroDanado(fichero, db::danoDeCodigo(e.code()))),
                                          QStringLiteral("ERROR"), ui::Icono::Error);
        }
    });
    return hecha && !danado;
}

void AperturaConcurso::primeraActivacion()
{
    if (v_.digital_)
        v_.digital_->paises = &v_.contexto().paises;
    stations::ActivaBotonesBusqueda(v_, false);
    v_.LineaNuevaAbierta = false;
    v_.sesion_.PermitirSalida = false;
    v_.AreaFoco = QStringLiteral("LINEAQSOS");
    v_.fechaActual_->setText(ui::reloj().ahoraLocal().date().toString(QStringLiteral("dd-MM-yyyy")));
    v_.FechaActualEsHoy = true;
    v_.lineas_.limpiaPagina();
    CargaPaginaInicial();
    v_.CalculaTotalPuntos();
    qso::CargaListaSatelites(v_);
    qso::CargaSateliteActual(v_, v_.sesion_.rutas.fichero(QStringLiteral("KzSat01")));
    v_.controles().listaSatelites->setEnabled(v_.QsoViaConcurso == QLatin1String("SAT"));
    v_.NumeralPorBanda = contestlog::NumeralPorBanda(v_.ajustes_.nombre());
    v_.NumeralPorModo = contestlog::NumeralPorModo(v_.ajustes_.nombre());
    v_.FormatoSalida = FormatoSalidaConcurso(v_.ajustes_.nombre());
    // The allowed bands and modes and the own situation are settled before
    // the first line opens, so that line already has its band and mode.
    AjustaBandasModosConcurso();
    ObtieneSufijoPortable();
    v_.BloqueaCamposLinea(1);
    v_.TeclasLineaActivas = true;
    v_.ActivaBotonesLibro();
    int abajo = Qt::Key_Down;
    v_.KeyLineaQsosConcurso(abajo);
    {
        db::Database b = db::Database::open(v_.sesion_.rutas.RutaConcursos);
        keying::InsertaDatosMemoriasCw(b, v_.ajustes_.numero());
    }
    v_.LeeConfiguracionCw();
    // The rig link: while another window holds it this window shows its
    // bearing page; otherwise this window takes it.
    if (rig::MotorCat *m = v_.servicios_.cat) {
        if (m->CatConectado) {
            v_.cat_->panel().muestraMenu(1);
            v_.panelRig()->refresca();
        } else {
            m->FormularioCat = v_.cat_->ventana().etiqueta;
            v_.cat_->conecta();
        }
    }
}

void AperturaConcurso::CargaPaginaInicial()
{
    const QString inicio = v_.lineas_.cargaPaginaInicial(*v_.contexto().baseLibro, v_.ajustes_.nombre(), v_.ajustes_.edicion());
    if (!inicio.isEmpty() || v_.TotalQsosConcurso > 0)
        v_.IndicativoInicioConcurso = inicio;
    v_.setWindowTitle(v_.ajustes_.nombre());
    if (v_.TotalQsosConcurso > 0)
        v_.muestraEstacionActual();
}

bool AperturaConcurso::AjustaBandasModosConcurso()
{
    int ultimaBanda = -1, ultimoModo = -1;
    for (int i = 0; i < v_.kBandas; ++i) {
        const bool si = v_.ajustes_.si(pPrimeraBanda + i);
        v_.option3D1(i)->setEnabled(si);
        if (si)
            ultimaBanda = i;
    }
    for (int i = 0; i < v_.kModos; ++i) {
        const bool si = v_.ajustes_.si(posicionModo(i));
        v_.option3D2(i)->setEnabled(si);
        if (si)
            ultimoModo = i;
    }
    const auto elige = [](QRadioButton *o) {
        // An option that is switched off must not stay the selected one.
        o->setAutoExclusive(false);
        o->setChecked(true);
        o->setAutoExclusive(true);
    };
    if (v_.option3D2(4)->isEnabled()) {
        elige(v_.option3D2(4));
        v_.ModoSeleccionado = v_.option3D2(4)->text();
    }
    int banda = qBound(0, v_.sesion_.IndiceBandaActual, v_.kBandas - 1);
    if (!v_.option3D1(banda)->isEnabled())
        banda = qMax(0, ultimaBanda);
    v_.sesion_.IndiceBandaActual = banda;
    int modo = qBound(0, v_.sesion_.IndiceModoActual, v_.kModos - 1);
    if (!v_.option3D2(modo)->isEnabled())
        modo = qMax(0, ultimoModo);
    v_.sesion_.IndiceModoActual = modo;
    // A band or mode a contest stored before left selected is cleared: one
    // option of each stays selected.
    const auto suelta = [](QRadioButton *o) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    };
    for (int i = 0; i < v_.kBandas; ++i)
        suelta(v_.option3D1(i));
    for (int i = 0; i < v_.kModos; ++i)
        suelta(v_.option3D2(i));
    elige(v_.option3D1(banda));
    v_.BandaSeleccionada = v_.option3D1(banda)->text();
    elige(v_.option3D2(modo));
    v_.ModoSeleccionado = v_.option3D2(modo)->text();
    v_.RstPorDefecto = qso::RstDeModo(v_.ModoSeleccionado, modo, v_.tablaBanda_);

    qso::ControlesRegistro &c = v_.controles();
    for (QRadioButton *o : c.option3D3)
        o->setEnabled(false);
    const auto situacion = [&](int ajuste, int opcion) {
        if (!v_.ajustes_.si(ajuste))
            return;
        c.option3D3[size_t(opcion)]->setEnabled(true);
        c.option3D3[size_t(opcion)]->setChecked(true);
    };
    situacion(pSituacionFija, 0);
    if (v_.ajustes_.si(pSituacionPortable)) {
        situacion(pSituacionPortable, 4);
        c.textBase->setText(v_.ajustes_.definicion.prefijoPortable());
    }
    situacion(pSituacionMovil, 1);
    return true;
}

void AperturaConcurso::ObtieneSufijoPortable()
{
    std::array<bool, 5> marcadas{};
    for (int i = 0; i < 5; ++i)
        marcadas[size_t(i)] = v_.controles().option3D3[size_t(i)]->isChecked();
    v_.BaseConcurso = SufijoPortable(marcadas, v_.BaseConcurso, v_.controles().textBase->text());
}

} // namespace contestlog
