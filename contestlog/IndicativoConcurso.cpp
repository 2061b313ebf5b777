/*
 * Runs the callsign box and the Enter key of a contest line, reading and writing the boxes of the
 * window v_. A key comes in through teclaCelda: Enter on the callsign goes to enterIndicativo,
 * which looks the station up, searches for a repeat, writes the exchange defaults, scores and
 * picks the focus; Enter on another column checks it, rescores a new entry and moves on. The order
 * matters, because later steps read boxes that earlier ones filled. Two things outlive a call: the
 * zone joined to the RST and whether the last repeat check refused the time.
 */
#include "contestlog/IndicativoConcurso.h"

#include "contestlog/ColumnasLinea.h"
#include "contestlog/FLogConcurso.h"
#include "contestlog/EstadosConcurso.h"
#include "contestlog/DatosConcurso.h"
#include "contestlog/Repeticion.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "callsigns/PrefijoCompartido.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/Avisador.h"
#include "qso/Validaciones.h"
#include "stations/BasesVentana.h"
#include "stations/FichaVentana.h"
#include "stations/TextosFicha.h"

#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QListWidget>
#include <QTimer>

namespace contestlog {

using namespace contestdefs;

void IndicativoConcurso::entraIndicativo()
{
    // A line without a state becomes a new entry here; teclaCelda ignores Enter on the other
    // columns outside ALTA and MODIFICAR.
    if (v_.ModoOperacionConcurso.isEmpty())
        v_.ModoOperacionConcurso = QStringLiteral("ALTA");
    stations::ActivaBotonesBusqueda(v_, false);
    v_.aplicaFila(filas::EnIndicativo(true));
    v_.BloqueaCamposLinea(1);
    v_.celdaActual(QStringLiteral("Indicativo"))->setBloqueoRaton(false);
}

void IndicativoConcurso::saleIndicativo()
{
    // No state is tested: the rules apply to a modification as well as to a new entry, and replace
    // what the column held.
    for (const EscrituraLinea &e : SalidaIndicativo(v_.ajustes_, v_.prefijo()->text(), v_.waz()->text()))
        v_.celdaActual(QLatin1String(e.columna))->setText(e.texto);
}

// Enter walks the line: from a column to the next one the contest uses; from
// the duplicate mark to Aceptar. Typing a date or a time stops the clock.
bool IndicativoConcurso::teclaCelda(ui::CampoTexto *celda, QKeyEvent *e)
{
    // The column is the object name up to its first underscore, so a box named "HoraQso_2" counts
    // as "HoraQso".
    const QString columna = celda->objectName().section(QLatin1Char('_'), 0, 0);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (columna == QLatin1String("HoraQso"))
        v_.controles().timer2->stop();   // the time is typed: the clock no longer runs
    if (!enter) {
        // A key that carries text, Backspace included, empties the time as well as stopping the
        // clock. Arrow keys carry none and change nothing. The false returned leaves the key to
        // the box itself.
        if (columna == QLatin1String("FechaQso") && !e->text().isEmpty() && !v_.ModoOperacionConcurso.isEmpty()) {
            v_.controles().timer2->stop();
            v_.celdaActual(QStringLiteral("HoraQso"))->clear();
        }
        return false;
    }
    if (columna == QLatin1String("Indicativo")) {
        v_.protege([this] { enterIndicativo(); });
        return true;
    }
    if (!EnEstado(v_.ModoOperacionConcurso, "ALTA") && !EnEstado(v_.ModoOperacionConcurso, "MODIFICAR"))
        return true;
    static const char *const cierranPanel[] = {"ZonaRecibida", "RsRecibido", "NumeralRecibido", "QraLocatorRecibido",
                                               "LiteralRecibido", "PuntosRecibidos", "LiteralEnviado",
                                               "Multiplicador", "Duplicado"};
    for (const char *n : cierranPanel)
        if (columna == QLatin1String(n))
            cierraRepeticion();
    if (columna == QLatin1String("ZonaRecibida") && !uneZona(false))
        return true;
    if (columna == QLatin1String("QraLocatorEnviado")) {
        // The own locator confirmed is the window's origin from now on.
        if (!VerificaLocatorEnviado(celda->text(), v_.longitudOrigen_, v_.latitudOrigen_, *v_.servicios_.avisos))
            return true;
        v_.fijaOrigen();
        v_.muestraDistanciaLinea();
    } else if (columna == QLatin1String("QraLocatorRecibido")) {
        float lon = 0, lat = 0;
        if (!VerificaLocatorConcurso(celda->text(), lon, lat, *v_.servicios_.avisos))
            return true;
        v_.muestraDistanciaLinea();
    }
    // What Enter recomputes in a new entry.
    if (EnEstado(v_.ModoOperacionConcurso, "ALTA")) {
        // The options are passed as a function, so the record is read just for the zone and RST
        // columns. A false from protege ends the Enter here, with the focus where it was.
        const bool sigue = v_.protege([&] {
            const PuntuacionTrasEnter p = PuntuaTrasEnter(columna, [this] {
                return v_.registro_->opcion(QStringLiteral("CadaCq")) || v_.registro_->opcion(QStringLiteral("CqPorBanda"));
            });
            if (p.multiplicador || p.puntos)
                puntua(p.multiplicador, p.puntos);
        });
        if (!sigue)
            return true;
        if (columna == QLatin1String("QraLocatorRecibido") || columna == QLatin1String("LiteralRecibido"))
            v_.boton(v_.Libro)->setEnabled(true);
    }
    // A column without a successor gives an empty name: the focus stays, yet the key still counts
    // as consumed.
    const QString siguiente = SiguienteColumna(v_.ajustes_, columna, EnEstado(v_.ModoOperacionConcurso, "MODIFICAR"));
    if (!siguiente.isEmpty())
        v_.celdaActual(siguiente)->setFocus();
    return true;
}

// The zone typed joins the RST received; a join made on this line is
// replaced, never joined again ("599" and 14 give "59914", an empty RST and
// 14 give "14", whether the zone is confirmed once or also left).
bool IndicativoConcurso::uneZona(bool saliendo)
{
    // The box is rewritten before it is judged: "5" becomes "05", while "114" keeps three
    // characters and is refused. An empty zone passes and joins nothing, so "599" stays "599".
    ui::CampoTexto *zona = v_.celdaActual(QStringLiteral("ZonaRecibida"));
    const QString dos = AjustaZonaDosDigitos(zona->text().trimmed());
    zona->setText(dos);
    if (dos.size() > 2) {
        if (!saliendo)
            v_.pitido();
        zona->setFocus();
        return false;
    }
    ui::CampoTexto *rs = v_.celdaActual(QStringLiteral("RsRecibido"));
    rs->setText(zona_.une(rs->text(), dos));
    return true;
}

// The line's zone joins its RST as the line is stored, whatever the focus did.
bool IndicativoConcurso::zonaEnRst()
{
    // A join already made is recognised by zona_ and comes out the same. Without CadaCq the RST is
    // not touched and the answer is true.
    return !v_.registro_->opcion(QStringLiteral("CadaCq")) || uneZona(false);
}

void IndicativoConcurso::enterIndicativo()
{
    ui::CampoTexto *caja = v_.celdaActual(QStringLiteral("Indicativo"));
    const QString indicativo = caja->text();
    if (indicativo.isEmpty()) {
        v_.pitido();
        return;
    }
    qso::ControlesRegistro &c = v_.controles();
    callsigns::CompruebaPrefijoCompartido(*v_.bases_->paises, indicativo.trimmed());
    v_.text1(1)->setText(v_.BaseConcurso);
    v_.text1(14)->setText(v_.QsoViaConcurso);
    v_.text1(15)->setText(v_.QrpConcurso);
    // For a satellite QSO the line's band and mode come from the satellite boxes, so this must run
    // before the repeat check, which reads them. Box 36 repeats box 9.
    if (v_.QsoViaConcurso == QLatin1String("SAT")) {
        v_.text1(35)->setText(c.satelite[0]->text());
        v_.text1(9)->setText(c.satelite[1]->text());
        v_.text1(36)->setText(v_.text1(9)->text());
        v_.text1(10)->setText(c.satelite[2]->text());
        v_.text1(37)->setText(c.satelite[3]->text());
        v_.celdaActual(QStringLiteral("Banda"))->setText(c.satelite[1]->text());
        v_.celdaActual(QStringLiteral("Modo"))->setText(c.satelite[2]->text());
    } else {
        for (int i : {35, 36, 37})
            v_.text1(i)->clear();
    }
    stations::ActivaBotonesBusqueda(v_, true);
    v_.muestraBajoRejilla(FLogConcurso::BajoRejilla::Ficha);

    // The station: its card, its country, the repeat check.
    const QString consultadoAntes = v_.IndicativoConsultado;
    // The country's distance too runs from the line's near end.
    v_.fijaOrigenLinea(v_.celdaActual(QStringLiteral("QraLocatorEnviado"))->text());
    stations::ProcesaIndicativoRueda(indicativo.trimmed(), v_, *v_.bases_->ficha);
    if (v_.IndicativoConsultado != indicativo.trimmed())
        v_.IndicativoConsultado = indicativo.trimmed();
    // A second Enter on the same callsign gives false here, and the defaults that depend on it no
    // longer overwrite what was typed in the meantime.
    const bool nuevo = v_.IndicativoConsultado != consultadoAntes;
    // Runs before the defaults are written, so it compares LiteralRecibido as it stood on the
    // line.
    const qint64 repetido = BuscaQsoRepetido(indicativo.trimmed());
    const bool alta = EnEstado(v_.ModoOperacionConcurso, "ALTA");
    const bool cadaCq = v_.registro_->opcion(QStringLiteral("CadaCq"));
    if (alta) {
        EstacionIndicativo e;
        e.nuevo = nuevo;
        e.prefijo = v_.prefijo()->text();
        e.continente = v_.continente()->text();
        e.waz = v_.waz()->text();
        e.itu = v_.itu()->text();
        e.provinciaFicha = v_.text2(stations::CampoProvincia)->text();
        e.locatorFicha = v_.text2(stations::CampoQraLocator)->text();
        e.municipioFicha = v_.text2(stations::CampoCodigoMunicipio)->text();
        for (const EscrituraLinea &w : DefectosIndicativo(v_.ajustes_, e, cadaCq))
            v_.celdaActual(QLatin1String(w.columna))->setText(w.texto);
    }
    if (repetido != 0) {
        v_.pitido();
        MuestraQsoRepetido(repetido);
    }
    QString base = indicativo.trimmed(), barra;
    callsigns::SeparaIndicativo(base, barra);
    if (nuevo) {
        // A station away from home gets no locator from its home card.
        v_.celdaActual(QStringLiteral("QraLocatorRecibido"))
            ->setText(barra.isEmpty() ? v_.text2(stations::CampoQraLocator)->text() : QString());
    }
    v_.text2(stations::CampoIndicativo)->setText(base);
    if (!v_.ajustes_.texto(pManagerConcurso).isEmpty())
        v_.text1(30)->setText(v_.ajustes_.texto(pManagerConcurso));
    const int avisosAntes = v_.servicios_.avisos->avisosDados();
    // Scoring reads the boxes, so it waits until the defaults and the received locator are in
    // place. A modification is not scored here.
    if (alta)
        puntua();
    // The scoring measures from the line's sent locator when it has one, so a
    // fault it told is the one the check below finds: told once.
    const bool puntuacionAvisada = v_.servicios_.avisos->avisosDados() != avisosAntes;
    v_.BloqueaCamposLinea(0);
    v_.aplicaFila(filas::EnIndicativo(false));

    if (v_.ajustes_.si(pEnviaLocator) || v_.ajustes_.si(pRecibeLocator)) {
        // The distance is dropped; only whether it could be worked out matters. If not, the focus
        // goes to the points, and a refused time has to wait, since this return comes first.
        float km = 0;
        int cajaMala = 0;
        callsigns::SinAvisos callado;
        callsigns::Avisos &avisos = puntuacionAvisada ? static_cast<callsigns::Avisos &>(callado)
                                                      : *v_.servicios_.avisos;
        if (!callsigns::CalculaKmLocators(v_.celdaActual(QStringLiteral("QraLocatorEnviado"))->text(),
                                          v_.celdaActual(QStringLiteral("QraLocatorRecibido"))->text(), km, cajaMala,
                                          avisos)) {
            v_.celdaActual(QStringLiteral("PuntosRecibidos"))->setFocus();
            return;
        }
    }
    // A time the check refused is the box to mend: the focus stays on it.
    if (horaRechazada_) {
        v_.celdaActual(QStringLiteral("HoraQso"))->setFocus();
        return;
    }
    v_.celdaActual(FocoTrasIndicativo(v_.ajustes_, EnEstado(v_.ModoOperacionConcurso, "MODIFICAR"), v_.prefijo()->text(), cadaCq))
        ->setFocus();
}

// Returns the number of the repeated QSO, or 0. A refused time also gives 0, and horaRechazada_ is
// what tells the two apart for the caller.
qint64 IndicativoConcurso::BuscaQsoRepetido(const QString &indicativo)
{
    // Cleared before the early returns, so a refusal from an earlier callsign cannot steer the
    // focus now.
    horaRechazada_ = false;
    if (v_.TotalQsosConcurso == 0)
        return 0;
    QString base = indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    ui::CampoTexto *horaCaja = v_.celdaActual(QStringLiteral("HoraQso"));
    QVariant hora = horaCaja->text();
    if (!qso::ValidaHora(hora, *v_.servicios_.avisos)) {
        horaRechazada_ = true;
        horaCaja->setFocus();
        return 0;
    }
    // hora is read back after the check, so a text the check rewrote is what the box shows and
    // what is parsed below.
    horaCaja->setText(hora.toString());
    LineaRepeticion l;
    l.momento = QDateTime(QDate::fromString(v_.celdaActual(QStringLiteral("FechaQso"))->text(), QStringLiteral("dd-MM-yyyy")),
                          QTime::fromString(hora.toString(), QStringLiteral("hh:mm")));
    l.banda = v_.celdaActual(QStringLiteral("Banda"))->text();
    l.modo = v_.celdaActual(QStringLiteral("Modo"))->text();
    l.literalRecibido = v_.celdaActual(QStringLiteral("LiteralRecibido"))->text();
    // A QSO being modified is never its own repeat.
    const qint64 salvo = EnEstado(v_.ModoOperacionConcurso, "MODIFICAR")
                             ? v_.celdaActual(QStringLiteral("NumeroQso"))->text().toLongLong()
                             : -1;
    const std::vector<CandidatoRepeticion> candidatos =
        CandidatosRepeticion(*v_.contexto().baseLibro, v_.ajustes_, base, l, salvo);
    if (candidatos.empty())
        return 0;
    // The list shows all the candidates, while the number returned is the one EligeRepeticion
    // picks. Without candidates the old list is left as it was.
    v_.listaRepeticion_->clear();
    for (const CandidatoRepeticion &c : candidatos)
        v_.listaRepeticion_->addItem(ItemRepeticion(c, l.modo));
    return EligeRepeticion(v_.ajustes_, l, candidatos);
}

void IndicativoConcurso::MuestraQsoRepetido(qint64 numero)
{
    const std::optional<QsoRepetido> q = LeeQsoRepetido(*v_.contexto().baseLibro, numero);
    if (!q)
        return;
    const auto pon = [this](const char *caja, const QString &t) { v_.cajaRepeticion(QLatin1String(caja))->setText(t); };
    pon("FechaQsoRep", q->fecha);
    pon("HoraQsoRep", q->hora);
    // Band and mode red where they are the line's.
    const auto igualALinea = [&](const char *caja, const QString &t, const char *columna) {
        ui::CampoTexto *c = v_.cajaRepeticion(QLatin1String(caja));
        // A value unlike the line's turns cyan. An empty one keeps the colour the box had before.
        if (!t.isEmpty()) {
            QPalette p = c->palette();
            p.setColor(QPalette::Base,
                       t == v_.celdaActual(QLatin1String(columna))->text() ? QColor(255, 0, 0) : QColor(0, 255, 255));
            c->setPalette(p);
        }
        c->setText(t);
    };
    igualALinea("BandaRep", q->banda, "Banda");
    igualALinea("ModoRep", q->modo, "Modo");
    pon("IndicativoRep", q->indicativo);
    // Paired with q->intercambio by position: a value added or moved there needs the same change
    // here, and it must not hold more than these eight.
    const char *const resto[] = {"RsRecibidoRep", "NumeralRecibidoRep", "QraLocatorRecibidoRep", "LiteralRecibidoRep",
                                 "RsEnviadoRep", "NumeralEnviadoRep", "QraLocatorEnviadoRep", "LiteralEnviadoRep"};
    for (size_t i = 0; i < q->intercambio.size(); ++i)
        pon(resto[i], q->intercambio[i]);
    // The repeat panel takes the place of panelDxcc and the menu; cierraRepeticion swaps them
    // back.
    v_.panelRepeticion_->setVisible(true);
    v_.controles().panelDxcc->setVisible(false);
    v_.MuestraMenuActual(false);
    v_.listaRepeticion_->setVisible(true);
}

void IndicativoConcurso::cierraRepeticion()
{
    // With the panel already closed nothing is touched, so Enter along the line does not force
    // panelDxcc visible.
    if (!v_.panelRepeticion_->isVisible())
        return;
    v_.panelRepeticion_->setVisible(false);
    v_.controles().panelDxcc->setVisible(true);
    v_.MuestraMenuActual(true);
    v_.listaRepeticion_->setVisible(false);
}

// Works on a copy of the line: the boxes and fields 38 to 43 are read into p, the scoring hooks
// work on p, and the result is written back to both. Each flag selects one hook; with both false
// the line is still rewritten from p.
void IndicativoConcurso::puntua(bool multiplicador, bool puntos)
{
    const auto l = [this](const char *columna) { return v_.celdaActual(QLatin1String(columna))->text(); };
    LineaPuntuacion p = LineaParaPuntuar(l);
    p.prefijo = v_.prefijo()->text();
    p.continente = v_.continente()->text();
    for (int i = 0; i < 6; ++i)
        p.multiplicadores[size_t(i)] = v_.contexto().campos[size_t(38 + i)].toString();
    // The multiplier goes first, so the points are worked out on a p that has already been through
    // it.
    if (multiplicador)
        v_.puntuacion_->gestionarMult(p);
    if (puntos)
        v_.puntuacion_->gestionarPuntos(p);
    for (const auto &[columna, valor] : LineaPuntuada(p))
        v_.celdaActual(QLatin1String(columna))->setText(valor);
    if (multiplicador) {
        QPalette rojo = v_.celdaActual(QStringLiteral("Multiplicador"))->palette();
        rojo.setColor(QPalette::Text, QColor(255, 0, 0));
        v_.celdaActual(QStringLiteral("Multiplicador"))->setPalette(rojo);
    }
    // An empty multiplier is stored as a null QVariant, not as an empty text.
    for (int i = 0; i < 6; ++i)
        v_.contexto().campos[size_t(38 + i)] = p.multiplicadores[size_t(i)].isEmpty() ? QVariant() : QVariant(p.multiplicadores[size_t(i)]);
}

} // namespace contestlog
