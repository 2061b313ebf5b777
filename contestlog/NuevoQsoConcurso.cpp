#include "contestlog/NuevoQsoConcurso.h"

#include "contestlog/ColumnasLinea.h"
#include "contestlog/DatosConcurso.h"
#include "contestlog/FLogConcurso.h"
#include "contestlog/LineaNueva.h"

#include "qso/CajasEstacion.h"
#include "qso/CajasQso.h"
#include "qso/BandasModos.h"
#include "qso/IndicativosEntrada.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/PanelesValores.h"
#include "qso/RegistroVentana.h"
#include "qso/Satelites.h"
#include "qso/SiguienteQso.h"
#include "qso/SatelitesVentana.h"
#include "qso/Validaciones.h"
#include "qso/Avisador.h"
#include "shell/Sesion.h"
#include "stations/BasesVentana.h"
#include "stations/FichaVentana.h"
#include "stations/TextosFicha.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Reloj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace contestlog {

using namespace contestdefs;

void NuevoQsoConcurso::PreparaNuevoQso()
{
    // A book that cannot number the QSO is refused before the line changes.
    if (v_.NumeroQsoReservado == 0)
        v_.NumeroQsoReservado = qso::SiguienteNumeroQso(v_.contexto());
    qso::ControlesRegistro &c = v_.controles();
    v_.DesactivaBotonesEdicion();
    qso::LimpiaCamposQso(v_);
    for (int i = 38; i <= 43; ++i)
        v_.contexto().campos[size_t(i)] = QVariant();   // the scoring fills the new QSO's own
    v_.indicativo_.olvidaZona();
    v_.olvidaEstacion();
    const auto ponLinea = [this](const char *columna, const QString &texto) {
        v_.celdaActual(QLatin1String(columna))->setText(texto);
    };

    ponLinea("NumeroQso", QString::number(v_.NumeroQsoReservado));
    if (v_.FechaActualEsHoy) {
        tickReloj();
    } else {
        ponLinea("FechaQso", v_.fechaActual_->text());
        ponLinea("HoraQso", QString());
    }
    const QString propio = v_.sesion_.estacion.IndicativoEstacionBase;
    ponLinea("IndicativoPropio", propio);
    v_.text1(1)->setText(v_.BaseConcurso);
    v_.text1(14)->setText(v_.QsoViaConcurso);
    v_.text1(15)->setText(v_.QrpConcurso);
    v_.text1(38)->setText(propio);
    if (v_.QsoViaConcurso != QLatin1String("SAT")) {
        for (int caja : {35, 36, 37})
            v_.text1(caja)->clear();
        ponLinea("Banda", v_.BandaSeleccionada);
        ponLinea("Modo", v_.ModoSeleccionado);
    } else {
        sateliteAFicha();
    }
    v_.text1(30)->setText(v_.ajustes_.texto(pManagerConcurso));
    v_.RstPorDefecto = qso::RstDeModo(v_.ModoSeleccionado, v_.sesion_.IndiceModoActual, v_.tablaBanda_);
    ponLinea("RsEnviado", v_.RstPorDefecto);
    ponLinea("RsRecibido", v_.RstPorDefecto);
    const NumeralNuevo numeral = NumeralLineaNueva(v_.ajustes_, v_.NumeralPorBanda, v_.NumeralPorModo, *v_.contexto().baseLibro,
                                                   *v_.registro_, v_.BandaSeleccionada, v_.ModoSeleccionado, v_.NumeralReservado);
    if (numeral.bloquear)
        v_.celdaActual(QStringLiteral("NumeralEnviado"))->setBloqueoRaton(true);
    ponLinea("NumeralEnviado", numeral.texto);
    for (const EscrituraLinea &e : IntercambioLineaNueva(v_.ajustes_)) {
        ponLinea(e.columna, e.texto);
        if (e.bloquear)
            v_.celdaActual(QLatin1String(e.columna))->setBloqueoRaton(true);
    }
    v_.BloqueaCamposLinea(0);
    qso::AbreCajasEdicion(v_);
    PasaLineaQsoAPanel(v_.LineaActual);
    v_.boton(v_.Aceptar)->setEnabled(true);
    v_.boton(v_.Cancelar)->setEnabled(true);
    stations::ActivaBotonesBusqueda(v_, true);
    v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Opciones);
    for (const EscrituraLinea &e :
         IntercambioConcursoNombrado(v_.ajustes_, v_.celdaActual(QStringLiteral("NumeralEnviado"))->text(),
                                     v_.LiteralRecibidoAnterior, ui::reloj().ahoraLocal().time()))
        ponLinea(e.columna, e.texto);
    v_.AreaFoco = QStringLiteral("LINEAQSOS");
    if (v_.FechaActualEsHoy) {
        c.timer2->setInterval(30000);
        c.timer2->start();
        v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
    } else {
        c.timer2->stop();
        v_.celdaActual(QStringLiteral("HoraQso"))->setFocus();
    }
    v_.ModoOperacionConcurso = QStringLiteral("ALTA");
    v_.label11_->setText(QStringLiteral("Pulse [FLECHA-Arriba] o CANCELAR"));
    v_.numQsos_->setText(QStringLiteral("Pulse ENTER"));
    marcaOpciones();
}

void NuevoQsoConcurso::tickReloj()
{
    const QDateTime utc = ui::reloj().ahoraLocal().addSecs(3600 * v_.sesion_.estacion.DiferenciaHoraUtc);
    v_.celdaActual(QStringLiteral("FechaQso"))->setText(utc.toString(QStringLiteral("dd-MM-yyyy")));
    v_.celdaActual(QStringLiteral("HoraQso"))->setText(utc.toString(QStringLiteral("hh:mm")));
}

void NuevoQsoConcurso::PasaLineaQsoAPanel(int linea)
{
    const auto l = [this, linea](const char *columna) { return v_.celda(QLatin1String(columna), linea)->text(); };
    for (const auto &[caja, columna] : LineaATarjeta())
        v_.text1(caja)->setText(l(columna));
    v_.text1(1)->setText(v_.BaseConcurso);
    v_.text1(14)->setText(v_.QsoViaConcurso);
    v_.text1(15)->setText(v_.QrpConcurso);
    v_.text1(16)->setText(v_.ajustes_.nombre());
    v_.text1(17)->setText(v_.ajustes_.edicion());
    v_.text1(19)->setText(LocatorEnLetras(v_.ajustes_.nombre()) ? l("LiteralRecibido") : l("QraLocatorRecibido"));
    v_.text1(32)->setText(v_.controles().kmDistancia->text());
}

void NuevoQsoConcurso::PasaPanelALineaQso(int linea)
{
    const auto pon = [this, linea](const char *columna, const QString &t) { v_.celda(QLatin1String(columna), linea)->setText(t); };
    const QDate fecha = QDate::fromString(v_.text1(2)->text().trimmed(), QStringLiteral("dd-MM-yyyy"));
    pon("FechaQso", fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : v_.text1(2)->text());
    for (const auto &[columna, caja] : TarjetaALinea()) {
        const QString n = QLatin1String(columna);
        pon(columna, ColumnaDesdeTarjeta(n, v_.celda(n, linea)->text(), v_.text1(caja)->text()));
    }
}

void NuevoQsoConcurso::bandaClic(int i)
{
    v_.option3D1(i)->setChecked(true);
    v_.sesion_.IndiceBandaActual = i;
    v_.BandaSeleccionada = v_.option3D1(i)->text();
    if (v_.BandaPuestaPorCat)
        return;
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") || EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        v_.celdaActual(QStringLiteral("Banda"))->setText(v_.BandaSeleccionada);
        v_.celdaActual(QStringLiteral("Modo"))->setText(v_.ModoSeleccionado);
        if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
            if (v_.NumeralPorBanda)
                v_.celdaActual(QStringLiteral("NumeralEnviado"))
                    ->setText(FormatoNumeral(UltimoNumeralPorBanda(*v_.contexto().baseLibro, v_.ajustes_.nombre(),
                                                                   v_.ajustes_.edicion(), v_.BandaSeleccionada) +
                                             1));
            v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            v_.celdaActual(QStringLiteral("Banda"))->setFocus();
        }
    } else if (v_.rejilla_->isVisible()) {
        v_.enfocaFecha();
    }
}

void NuevoQsoConcurso::modoClic(int k)
{
    v_.option3D2(k)->setChecked(true);
    v_.ModoSeleccionado = v_.option3D2(k)->text();
    v_.sesion_.IndiceModoActual = k;
    v_.RstPorDefecto = qso::RstDeModo(v_.ModoSeleccionado, k, v_.tablaBanda_);
    if (v_.ModoPuestoPorCat)
        return;
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") || EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        v_.celdaActual(QStringLiteral("RsEnviado"))->setText(v_.RstPorDefecto);
        v_.celdaActual(QStringLiteral("RsRecibido"))->setText(v_.RstPorDefecto);
        v_.celdaActual(QStringLiteral("Modo"))->setText(v_.ModoSeleccionado);
        if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
            if (v_.NumeralPorModo)
                v_.celdaActual(QStringLiteral("NumeralEnviado"))
                    ->setText(FormatoNumeral(UltimoNumeralPorModo(*v_.contexto().baseLibro, v_.ajustes_.nombre(),
                                                                  v_.ajustes_.edicion(), v_.ModoSeleccionado) +
                                             1));
            v_.celdaActual(QStringLiteral("Indicativo"))->setFocus();
        } else {
            v_.celdaActual(QStringLiteral("Modo"))->setFocus();
        }
    } else if (v_.rejilla_->isVisible()) {
        v_.enfocaFecha();
    }
}

void NuevoQsoConcurso::viaClic(int via)
{
    qso::ControlesRegistro &c = v_.controles();
    v_.option3D4(via)->setChecked(true);
    c.listaSatelites->setEnabled(via == 1);
    if (via == 1)
        c.listaSatelites->setFocus();
    qso::ObtieneCodigoPropagacion(via, v_.QsoViaConcurso);
    if (!EnEstado(v_.ModoOperacionConcurso, "ALTA") && !EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        marcaOpciones();
        v_.enfocaFecha();
        return;
    }
    v_.text1(14)->setText(v_.QsoViaConcurso);
    if (v_.QsoViaConcurso == QLatin1String("SAT")) {
        sateliteAFicha();
    } else {
        for (int caja : {35, 36, 37})
            v_.text1(caja)->clear();
        v_.celdaActual(QStringLiteral("Banda"))->setText(v_.BandaSeleccionada);
        v_.celdaActual(QStringLiteral("Modo"))->setText(v_.ModoSeleccionado);
    }
    marcaOpciones();
    v_.celdaActual(EnEstado(v_.ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))->setFocus();
}

void NuevoQsoConcurso::sateliteClic(int n)
{
    qso::MuestraSatelite(v_, n);
    if (!EnEstado(v_.ModoOperacionConcurso, "ALTA") && !EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        marcaOpciones();
        v_.enfocaFecha();
        return;
    }
    if (v_.QsoViaConcurso == QLatin1String("SAT")) {
        viaClic(1);
        return;
    }
    v_.text1(14)->setText(v_.QsoViaConcurso);
    for (int caja : {35, 36, 37})
        v_.text1(caja)->clear();
    v_.celdaActual(EnEstado(v_.ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))->setFocus();
}

void NuevoQsoConcurso::sateliteAFicha()
{
    // The QSO is stored from the line (copied into the card first): the line
    // takes the satellite's band and mode with the card.
    qso::CopiaSateliteAlQso(v_, [this](const QString &banda, const QString &modo) {
        v_.celdaActual(QStringLiteral("Banda"))->setText(banda);
        v_.celdaActual(QStringLiteral("Modo"))->setText(modo);
    });
}

void NuevoQsoConcurso::marcaOpciones()
{
    std::optional<qso::BandaModo> abierto;
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") || EnEstado(v_.ModoOperacionConcurso, "MODIFICAR"))
        abierto = qso::BandaModo{v_.celdaActual(QStringLiteral("Banda"))->text(),
                                 v_.celdaActual(QStringLiteral("Modo"))->text()};
    qso::MarcaOpcionesDelQso(v_, abierto, v_.QsoViaConcurso == QLatin1String("SAT"),
                             {v_.BandaSeleccionada, v_.ModoSeleccionado});
}

void NuevoQsoConcurso::enterSatelite()
{
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") || EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        sateliteAFicha();
        marcaOpciones();
        v_.celdaActual(EnEstado(v_.ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))
            ->setFocus();
    } else {
        v_.enfocaFecha();
    }
}

// The QRP mark goes with every QSO that follows until the check is
// clicked again; the line being entered or modified takes it at once.
void NuevoQsoConcurso::qrpClic(bool marcado)
{
    v_.QrpConcurso = marcado ? QStringLiteral("QRP") : QString();
    qso::PintaQrp(v_.controles().ssCheck1, marcado);
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA") || EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")) {
        v_.text1(15)->setText(v_.QrpConcurso);
        v_.celdaActual(EnEstado(v_.ModoOperacionConcurso, "ALTA") ? QStringLiteral("Indicativo") : QStringLiteral("Banda"))
            ->setFocus();
    } else {
        v_.enfocaFecha();
    }
}

void NuevoQsoConcurso::libroClic()
{
    if (v_.datosQsos()->isVisible()) {
        v_.rejilla_->setVisible(true);
        v_.ActivaTodo();
        v_.AreaFoco = QStringLiteral("LINEAQSOS");
        v_.libro()->setText(QStringLiteral("F7 Ficha QSO"));
        v_.datosQsos()->setVisible(false);
        v_.TeclasLineaActivas = true;
        v_.ColocaFoco();
        return;
    }
    v_.rejilla_->setVisible(false);
    v_.DesactivaTodo();
    v_.AreaFoco = QStringLiteral("QSO");
    v_.libro()->setText(QStringLiteral("F7 Líneas QSO"));
    v_.datosQsos()->setVisible(true);
    v_.libro()->setEnabled(true);
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
        PasaLineaQsoAPanel(v_.LineaActual);
        v_.CampoActual = 5;
        v_.text1(5)->setFocus();
    } else {
        v_.lineas_.irAQso(v_.PosicionQsoActual);
        if (v_.PosicionQsoActual >= 1 && v_.PosicionQsoActual <= v_.TotalQsosConcurso)
            qso::CargaQsoConcursoEnFormulario(v_, v_.contexto(), v_.lineas_.qsos());
        v_.libro()->setFocus();
    }
}

void NuevoQsoConcurso::volverALineas()
{
    if (!v_.datosQsos()->isVisible())
        return;
    v_.AreaFoco = QStringLiteral("LINEAQSOS");
    v_.libro()->setText(QStringLiteral("F7 Ficha QSO"));
    v_.datosQsos()->setVisible(false);
    v_.rejilla_->setVisible(true);
}

void NuevoQsoConcurso::fechaTecleada()
{
    if (!EnEstado(v_.ModoOperacionConcurso, "CAMBIOFECHA"))
        return;
    v_.ModoOperacionConcurso.clear();
    QVariant fecha = v_.fechaActual_->text();
    if (!qso::ValidaFecha(fecha, *v_.servicios_.avisos)) {
        v_.ModoOperacionConcurso = QStringLiteral("CAMBIOFECHA");
        QTimer::singleShot(0, v_.fechaActual_, [this] { v_.fechaActual_->setFocus(); });
        return;
    }
    const QDate d = QDate::fromString(fecha.toString(), QStringLiteral("dd-MM-yyyy"));
    v_.fechaActual_->setText(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : fecha.toString());
    v_.FechaActualEsHoy = d == ui::reloj().ahoraLocal().date();
    v_.teclasVentana_ = true;
}

} // namespace contestlog
