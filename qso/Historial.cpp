#include "qso/Historial.h"

#include "qso/Avisador.h"
#include "qso/AvisadorVentana.h"
#include "qso/ContextoRegistro.h"
#include "qso/CuadriculaQsos.h"
#include "qso/FilasDePagina.h"
#include "qso/PanelDistancia.h"
#include "qso/RegistroQso.h"
#include "qso/VentanaEstacion.h"

#include "callsigns/Indicativo.h"
#include "shell/Sesion.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"

#include <QDateTime>

namespace qso {

namespace {

CuadriculaQsos &rejilla(VentanaEstacion &v) { return *v.controles().frameLista; }

void pon(CuadriculaQsos &g, const char *columna, int fila, const QString &texto)
{
    if (ui::CampoTexto *c = g.celda(QLatin1String(columna), fila))
        c->setText(texto);
}

bool vacio(const QVariant &v) { return db::isNull(v) || v.toString().isEmpty(); }

QString fecha(const QVariant &v)
{
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

// The rows of the page left out (blank) told over the window.
void avisaPagina(const FilasDePagina &pagina, VentanaEstacion &v)
{
    AvisadorVentana avisos(&v);
    pagina.avisa(avisos);
}

// The station of the highlighted row, unless that row cannot be read (the
// page has told it).
void muestraEstacion(VentanaEstacion &v, const db::Recordset &r)
{
    try {
        v.muestraEstacionLinea(rejilla(v).FilaActual, LeeLocatorRecibido(r));
    } catch (const db::Error &e) {
        if (!db::filaIlegible(e))
            throw;
    }
}

void enfocaFila(VentanaEstacion &v)
{
    CuadriculaQsos &g = rejilla(v);
    if (ui::CampoTexto *c = g.celda(QStringLiteral("NumeroQso"), g.FilaActual))
        c->setFocus();
}

} // namespace

void MuestraLineaQso(int fila, VentanaEstacion &v, ContextoRegistro &c)
{
    CuadriculaQsos &g = rejilla(v);
    const db::Recordset &r = c.consultaLibro;
    const auto campo = [&r](const char *nombre) { return r.value(QLatin1String(nombre)); };
    const auto texto = [&](const char *nombre) { return vacio(campo(nombre)) ? QString() : campo(nombre).toString(); };

    if (!vacio(campo("NumeroQso")))
        pon(g, "NumeroQso", fila, campo("NumeroQso").toString());
    pon(g, "IndicativoPropio", fila, vacio(campo("IndicativoPropio")) ? c.sesion.IndicativoLibro : texto("IndicativoPropio"));
    if (!vacio(campo("FechaQso")))
        pon(g, "FechaQso", fila, fecha(campo("FechaQso")));
    pon(g, "HoraQso", fila, texto("HoraQso"));
    pon(g, "Banda", fila, texto("Banda"));
    pon(g, "Modo", fila, texto("Modo"));
    if (!vacio(campo("Indicativo"))) {
        QString indicativo = texto("Indicativo");
        if (!vacio(campo("Barra")))
            callsigns::UneIndicativoBarra(indicativo, texto("Barra"));
        pon(g, "Indicativo", fila, indicativo);
    }
    pon(g, "RsEnviado", fila, texto("RsEnviado"));
    pon(g, "RsRecibido", fila, texto("RsRecibido"));
    pon(g, "Operador", fila, texto("Operador"));
    pon(g, "Provincia", fila, texto("Provincia"));
    // Only a sent locator that converts moves the origin.
    if (!vacio(campo("QraLocatorEnviado")))
        OrigenQso(texto("QraLocatorEnviado"), c.sesion.LongitudOrigen, c.sesion.LatitudOrigen,
                  c.sesion.LongitudOrigen, c.sesion.LatitudOrigen);
    if (c.sesion.FormularioActivo == QLatin1String("FLibroG")) {
        pon(g, "FechaEnvioQsl", fila, vacio(campo("FechaEnvioQsl")) ? QString() : QStringLiteral("E"));
        pon(g, "FechaReciboQsl", fila, vacio(campo("FechaReciboQsl")) ? QString() : QStringLiteral("R"));
        pon(g, "EnvioQsl", fila, texto("PideQsl"));
    } else if (v.etiqueta() == QLatin1String("FEstaciones")) {
        pon(g, "FechaEnvioQsl", fila, vacio(campo("FechaEnvioQsl")) ? QString() : fecha(campo("FechaEnvioQsl")));
        pon(g, "FechaReciboQsl", fila, vacio(campo("FechaReciboQsl")) ? QString() : fecha(campo("FechaReciboQsl")));
        pon(g, "EnvioQsl", fila, texto("PideQsl"));
        pon(g, "QraLocatorRecibido", fila, texto("QraLocatorRecibido"));
        pon(g, "Concurso", fila, texto("Concurso"));
    }
}

void LimpiaHistorial(VentanaEstacion &v)
{
    CuadriculaQsos &g = rejilla(v);
    const bool estaciones = v.etiqueta() == QLatin1String("FEstaciones");
    for (int f = 0; f < g.LineasPorPagina && f < g.filas(); ++f) {
        for (const char *col : {"NumeroQso", "FechaQso", "HoraQso", "Indicativo", "IndicativoPropio", "Banda", "Modo",
                                "RsEnviado", "RsRecibido", "FechaEnvioQsl", "FechaReciboQsl", "EnvioQsl"})
            pon(g, col, f, QString());
        pon(g, estaciones ? "QraLocatorRecibido" : "Operador", f, QString());
        pon(g, estaciones ? "Concurso" : "Provincia", f, QString());
    }
}

void MarcaLineaHistorial(bool seleccionada, int fila, VentanaEstacion &v)
{
    ui::CampoTexto *c = rejilla(v).celda(QStringLiteral("NumeroQso"), fila);
    if (!c)
        return;
    QPalette p = c->palette();
    p.setColor(QPalette::Base, seleccionada ? QColor(255, 255, 0) : QColor(255, 255, 255));
    c->setPalette(p);
}

void AvanzaHistorial(VentanaEstacion &v, ContextoRegistro &c)
{
    CuadriculaQsos &g = rejilla(v);
    db::Recordset &r = c.consultaLibro;
    const int inicio = g.PosicionLista;
    int j = g.PosicionLista;
    FilasDePagina pagina;
    for (int fila = 0; fila < g.LineasPorPagina; ++fila) {
        if (j >= g.TotalRegistrosLista)
            break;
        ++j;
        r.setAbsolutePosition(j - 1);
        pagina.muestra([&] { MuestraLineaQso(fila, v, c); });
    }
    avisaPagina(pagina, v);
    if (g.TotalRegistrosLista > 0)
        r.setAbsolutePosition(inicio);
    g.PosicionLista = inicio + 1;
    g.FilaActual = 0;
}

void RetrocedeHistorial(VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos)
{
    CuadriculaQsos &g = rejilla(v);
    if (g.TotalRegistrosLista == 0 || g.PosicionLista == 1) {
        avisos.pitido();
        return;
    }
    db::Recordset &r = c.consultaLibro;
    const int primero = g.PosicionLista - 1;   // 0-based position of the first record shown
    {
        FilasDePagina pagina;
        for (int fila = g.LineasPorPagina - 1; fila >= 0; --fila) {
            r.setAbsolutePosition(primero - (g.LineasPorPagina - fila));
            pagina.muestra([&] { MuestraLineaQso(fila, v, c); });
        }
        avisaPagina(pagina, v);
    }
    r.setAbsolutePosition(primero - 1);
    g.PosicionLista -= 1;
    g.FilaActual = g.LineasPorPagina - 1;
}

void NavegaHistorial(int tecla, VentanaEstacion &v, ContextoRegistro &c, Avisador &avisos)
{
    CuadriculaQsos &g = rejilla(v);
    db::Recordset &r = c.consultaLibro;
    const int N = g.LineasPorPagina;
    const int T = g.TotalRegistrosLista;
    const int F = g.FilaActual;
    const int P = g.PosicionLista;
    bool movido = false;
    if (T > 0) {
        switch (tecla) {
        case Qt::Key_Home:
            r.moveFirst();
            g.PosicionLista = 0;
            MarcaLineaHistorial(false, F, v);
            LimpiaHistorial(v);
            AvanzaHistorial(v, c);
            movido = true;
            break;
        case Qt::Key_End: {
            int s = 0;
            while (s < T)
                s += N;
            s -= N;
            r.setAbsolutePosition(s);
            g.PosicionLista = s;
            MarcaLineaHistorial(false, F, v);
            LimpiaHistorial(v);
            AvanzaHistorial(v, c);
            movido = true;
            break;
        }
        case Qt::Key_PageDown: {
            const int s = P - F - 1 + N;
            if (s >= T) {
                avisos.pitido();
                break;
            }
            r.setAbsolutePosition(s);
            g.PosicionLista = s;
            MarcaLineaHistorial(false, F, v);
            LimpiaHistorial(v);
            AvanzaHistorial(v, c);
            movido = true;
            break;
        }
        case Qt::Key_PageUp:
            if (P - F <= N) {
                avisos.pitido();
                break;
            }
            r.setAbsolutePosition(P - F - 1);
            g.PosicionLista = P - F;
            LimpiaHistorial(v);
            MarcaLineaHistorial(false, F, v);
            RetrocedeHistorial(v, c, avisos);
            movido = true;
            break;
        case Qt::Key_Down:
            if (P == T) {
                avisos.pitido();
                break;
            }
            MarcaLineaHistorial(false, F, v);
            g.FilaActual = F + 1;
            if (g.FilaActual == N) {
                LimpiaHistorial(v);
                r.setAbsolutePosition(P);
                AvanzaHistorial(v, c);
            } else {
                g.PosicionLista = P + 1;
                r.setAbsolutePosition(P);
            }
            movido = true;
            break;
        case Qt::Key_Up:
            if (P == 1) {
                avisos.pitido();
                break;
            }
            MarcaLineaHistorial(false, F, v);
            if (F == 0) {
                LimpiaHistorial(v);
                RetrocedeHistorial(v, c, avisos);
            } else {
                g.FilaActual = F - 1;
                g.PosicionLista = P - 1;
                r.setAbsolutePosition(P - 2);
            }
            movido = true;
            break;
        default:
            break;
        }
    }
    if (movido) {
        MarcaLineaHistorial(true, g.FilaActual, v);
        muestraEstacion(v, r);
    }
    enfocaFila(v);
}

void IniciaHistorial(VentanaEstacion &v, ContextoRegistro &c)
{
    CuadriculaQsos &g = rejilla(v);
    db::Recordset &r = c.consultaLibro;
    g.TotalRegistrosLista = 0;
    if (!r.isOpen() || r.recordCount() == 0)
        return;
    r.moveLast();
    g.TotalRegistrosLista = r.recordCount();
    r.moveFirst();
    g.PosicionLista = 0;
    g.FilaActual = 0;
    LimpiaHistorial(v);
    AvanzaHistorial(v, c);
    MarcaLineaHistorial(true, 0, v);
    muestraEstacion(v, r);
}

} // namespace qso
