#include "contestlog/LineasConcurso.h"

#include "contestlog/AjustesConcurso.h"
#include "contestlog/ColumnasLinea.h"
#include "contestlog/DatosConcurso.h"

#include "callsigns/Indicativo.h"
#include "qso/FilasDePagina.h"

#include <QDate>
#include <Qt>

namespace contestlog {

TextosLinea TextosDeFila(const db::Recordset &fila, const QString &indicativoLibro)
{
    TextosLinea t;
    const QVariant fecha = fila.value(QStringLiteral("FechaQso"));
    t.push_back({"FechaQso", fecha.isNull() ? QString() : fecha.toDate().toString(QStringLiteral("dd-MM-yyyy"))});
    QString indicativo = fila.text(QStringLiteral("Indicativo"));
    callsigns::UneIndicativoBarra(indicativo, fila.text(QStringLiteral("Barra")));
    t.push_back({"Indicativo", indicativo});
    for (const char *n : {"HoraQso", "Banda", "Modo", "RsRecibido", "QraLocatorRecibido", "LiteralRecibido",
                          "PuntosRecibidos", "RsEnviado", "QraLocatorEnviado", "LiteralEnviado", "PuntosEnviados",
                          "Multiplicador", "Duplicado", "NumeroQso", "Operador", "Provincia"})
        t.push_back({n, fila.text(QLatin1String(n))});
    t.push_back({"ZonaRecibida", ZonaDeRst(fila.text(QStringLiteral("RsRecibido")))});
    for (const char *n : {"NumeralRecibido", "NumeralEnviado"})
        t.push_back({n, TextoEnLinea(QLatin1String(n), fila.text(QLatin1String(n)))});
    const QString propio = fila.text(QStringLiteral("IndicativoPropio"));
    t.push_back({"IndicativoPropio", propio.isEmpty() ? indicativoLibro : propio});
    return t;
}

int PrimeraDeUltimaPagina(int total)
{
    // The first position of the block of seven that holds the last QSO.
    const int s = (total + kLineasPorPagina - 1) / kLineasPorPagina * kLineasPorPagina;
    return s - kLineasPorPagina + 1;
}

void LineasConcurso::consulta(db::Database &libro, const QString &nombre, const QString &edicion)
{
    qsos_ = ConsultaQsosConcurso(libro, nombre, edicion);
    e_.TotalQsosConcurso = qsos_.eof() ? 0 : qsos_.recordCount();
}

QString LineasConcurso::cargaPaginaInicial(db::Database &libro, const QString &nombre, const QString &edicion)
{
    qsos_ = ConsultaQsosConcurso(libro, nombre, edicion);
    e_.TotalQsosConcurso = 0;
    QString inicio;
    if (qsos_.eof()) {
        e_.PosicionQsoActual = 1;
        e_.LineaActual = 0;
        v_.ColoreaFechaLinea(true, 0);
        return inicio;
    }
    inicio = qsos_.text(QStringLiteral("IndicativoPropio"));
    qsos_.moveLast();
    e_.TotalQsosConcurso = qsos_.recordCount();
    muestraUltimaPagina();
    return inicio;
}

void LineasConcurso::muestraUltimaPagina()
{
    const int primera = PrimeraDeUltimaPagina(e_.TotalQsosConcurso);
    pintaPagina(primera);
    e_.LineaActual = e_.TotalQsosConcurso - primera;
    e_.PosicionQsoActual = e_.TotalQsosConcurso;
    irAQso(e_.PosicionQsoActual);
    v_.MuestraTotalQsos();
}

void LineasConcurso::ultimaPagina(db::Database &libro, const QString &nombre, const QString &edicion)
{
    consulta(libro, nombre, edicion);
    v_.ColoreaFechaLinea(false, e_.LineaActual);
    if (e_.TotalQsosConcurso == 0) {
        limpiaPagina();
        e_.LineaActual = 0;
        e_.PosicionQsoActual = 1;
        v_.MuestraTotalQsos();
        return;
    }
    muestraUltimaPagina();
}

void LineasConcurso::pintaPagina(int primera)
{
    const int actual = qsos_.absolutePosition();
    qso::FilasDePagina pagina;
    for (int f = 0; f < kLineasPorPagina; ++f) {
        const int p = primera + f;
        if (p >= 1 && p <= e_.TotalQsosConcurso) {
            qsos_.setAbsolutePosition(p - 1);
            if (!pagina.muestra([&] { muestraLinea(f); }))
                v_.LimpiaLineaQso(f);
        } else {
            v_.LimpiaLineaQso(f);
        }
        v_.ColoreaFechaLinea(false, f);
    }
    if (actual >= 0)
        qsos_.setAbsolutePosition(actual);
    pagina.avisa(v_.avisosLineas());
}

void LineasConcurso::irAQso(int posicion)
{
    if (posicion >= 1 && posicion <= e_.TotalQsosConcurso)
        qsos_.setAbsolutePosition(posicion - 1);
}

void LineasConcurso::muestraLinea(int linea)
{
    v_.muestraLinea(linea, TextosDeFila(qsos_, indicativoLibro_));
}

void LineasConcurso::limpiaPagina()
{
    for (int f = 0; f < kLineasPorPagina; ++f)
        v_.LimpiaLineaQso(f);
}

void LineasConcurso::trasMover()
{
    v_.ColoreaFechaLinea(true, e_.LineaActual);
    v_.muestraEstacionActual();
    v_.enfocaFecha();
}

// One line up, to the last line of the page before at the top.
void LineasConcurso::subeUnaLinea()
{
    if (e_.LineaActual == 0) {
        pintaPagina(e_.PosicionQsoActual - kLineasPorPagina);
        e_.LineaActual = kLineasPorPagina - 1;
    } else {
        --e_.LineaActual;
    }
}

void LineasConcurso::tecla(int &codigo)
{
    if (e_.ModoOperacionConcurso == QLatin1String("LISTAR")) {
        e_.ModoOperacionConcurso.clear();
        v_.ColoreaFechaLinea(true, e_.LineaActual);
        v_.enfocaFecha();
        codigo = 0;
        return;
    }
    // While a new line is typed the page keys only beep; the focus goes back
    // to its callsign, and Home and End reach the box as well.
    struct EnAlta {
        int tecla;
        bool aIndicativo, consumida;
    };
    static const EnAlta enAlta[] = {{Qt::Key_PageUp, false, true},
                                    {Qt::Key_PageDown, true, true},
                                    {Qt::Key_End, true, false},
                                    {Qt::Key_Home, false, false},
                                    {Qt::Key_Down, true, true}};
    if (EnEstado(e_.ModoOperacionConcurso, "ALTA"))
        for (const EnAlta &a : enAlta)
            if (a.tecla == codigo) {
                if (a.consumida)
                    codigo = 0;
                v_.pitido();
                if (a.aIndicativo)
                    v_.enfocaIndicativo();
                return;
            }
    switch (codigo) {
    case Qt::Key_PageUp: {
        codigo = 0;
        const int primera = e_.PosicionQsoActual - e_.LineaActual;
        if (primera <= kLineasPorPagina || e_.TotalQsosConcurso == 0) {
            v_.pitido();
            v_.enfocaFecha();
            return;
        }
        pintaPagina(primera - kLineasPorPagina);
        e_.LineaActual = kLineasPorPagina - 1;
        e_.PosicionQsoActual = primera - 1;
        trasMover();
        return;
    }
    case Qt::Key_PageDown: {
        codigo = 0;
        const int ultima = e_.PosicionQsoActual - e_.LineaActual + kLineasPorPagina - 1;
        if (ultima >= e_.TotalQsosConcurso) {
            v_.pitido();
            v_.enfocaFecha();
            return;
        }
        pintaPagina(ultima + 1);
        e_.LineaActual = 0;
        e_.PosicionQsoActual = ultima + 1;
        trasMover();
        return;
    }
    case Qt::Key_End:
    case Qt::Key_Home: {
        const bool inicio = codigo == Qt::Key_Home;
        codigo = 0;
        if (e_.TotalQsosConcurso == 0) {
            // An empty log has no first or last QSO to go to.
            v_.pitido();
            v_.enfocaFecha();
            return;
        }
        const int primera = inicio ? 1 : PrimeraDeUltimaPagina(e_.TotalQsosConcurso);
        v_.ColoreaFechaLinea(false, e_.LineaActual);
        pintaPagina(primera);
        e_.LineaActual = 0;
        e_.PosicionQsoActual = primera;
        trasMover();
        return;
    }
    case Qt::Key_Up: {
        codigo = 0;
        v_.cierraRepeticion();
        v_.MuestraTotalQsos();
        if (e_.TotalQsosConcurso == 0) {
            e_.ModoOperacionConcurso.clear();
            e_.LineaNuevaAbierta = false;
            e_.TeclasLineaActivas = true;
            e_.PosicionQsoActual = 1;
            v_.cierraLineaNueva(true);
            v_.desactivaBusquedas();
            v_.enfocaFecha();
            v_.pitido();
            return;
        }
        e_.LineaNuevaAbierta = false;
        if (e_.PosicionQsoActual > e_.TotalQsosConcurso) {
            e_.ModoOperacionConcurso.clear();
            v_.cierraLineaNueva(false);
            subeUnaLinea();
            e_.PosicionQsoActual = e_.TotalQsosConcurso;
        } else {
            if (e_.PosicionQsoActual == 1) {
                v_.pitido();
                return;
            }
            v_.ColoreaFechaLinea(false, e_.LineaActual);
            subeUnaLinea();
            --e_.PosicionQsoActual;
        }
        v_.ColoreaFechaLinea(true, e_.LineaActual);
        v_.muestraEstacionActual();
        v_.desactivaBusquedas();
        v_.enfocaFecha();
        return;
    }
    case Qt::Key_Down: {
        codigo = 0;
        if (e_.PosicionQsoActual > e_.TotalQsosConcurso) {
            v_.pitido();
            e_.LiteralRecibidoAnterior.clear();
            v_.ColoreaFechaLinea(true, e_.LineaActual);
            e_.LineaNuevaAbierta = true;
            v_.PreparaNuevoQso();
        } else if (e_.PosicionQsoActual == e_.TotalQsosConcurso) {
            e_.LiteralRecibidoAnterior = v_.literalRecibidoActual();
            ++e_.PosicionQsoActual;
            v_.ColoreaFechaLinea(false, e_.LineaActual);
            if (++e_.LineaActual == kLineasPorPagina) {
                limpiaPagina();
                e_.LineaActual = 0;
            }
            v_.ColoreaFechaLinea(true, e_.LineaActual);
            e_.LineaNuevaAbierta = true;
            v_.PreparaNuevoQso();
        } else {
            v_.ColoreaFechaLinea(false, e_.LineaActual);
            if (++e_.LineaActual == kLineasPorPagina) {
                pintaPagina(e_.PosicionQsoActual + 1);
                e_.LineaActual = 0;
            }
            ++e_.PosicionQsoActual;
            trasMover();
        }
        return;
    }
    default:
        if (e_.ModoOperacionConcurso.isEmpty())
            codigo = 0;
        return;
    }
}

void LineasConcurso::bajaALineaNueva()
{
    // Down as the operator presses it until a new line is open (with its
    // number, date, time and serial); a press that moves nothing ends it.
    while (!e_.LineaNuevaAbierta) {
        const int antes = e_.PosicionQsoActual;
        const QString estadoAntes = e_.ModoOperacionConcurso;
        int codigo = Qt::Key_Down;
        tecla(codigo);
        if (!e_.LineaNuevaAbierta && e_.PosicionQsoActual == antes && e_.ModoOperacionConcurso == estadoAntes)
            break;
    }
}

} // namespace contestlog
