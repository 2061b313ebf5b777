#include "contestout/ExportaConcurso.h"

#include "contestout/AdifConcurso.h"
#include "contestout/Edi.h"
#include "contestout/Ficheros.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Database.h"

#include <QDir>

namespace contestout {

using namespace contestdefs;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString textoPorBanda(const QString &formato, const QString &carpeta)
{
    return QStringLiteral("Se ha seleccionado el obtener listas por CADA BANDA, si no es correcto ") +
           QStringLiteral("vuelva a la pantalla del LOG y seleccione 'Listas por orden de QSO'.") + kCrLf + kCrLf +
           QStringLiteral("Se han generado los siguientes ficheros en formato %1 en la carpeta %2.")
               .arg(formato, QDir::toNativeSeparators(carpeta)) +
           kCrLf + kCrLf;
}

QString textoUnaLista(const QString &formato, bool unica, const QString &carpeta)
{
    return QStringLiteral("Se ha seleccionado el obtener listas por ORDEN DE QSO%1, si no es correcto ")
               .arg(unica ? QStringLiteral(" en una única lista") : QString()) +
           QStringLiteral("vuelva a la pantalla del LOG y seleccione 'Listas por cada banda'.") + kCrLf + kCrLf +
           QStringLiteral("Se han generado el siguiente fichero en formato %1 en la carpeta %2.")
               .arg(formato, QDir::toNativeSeparators(carpeta)) +
           kCrLf + kCrLf;
}

// Writes one file; a failure is kept for the operator and the name stays out
// of the list of files written.
void guarda(ContextoExportacion &x, ResultadoExportacion &r, const QString &nombre, const QByteArray &bytes)
{
    const QString error = GuardaFichero(x.carpeta, nombre, bytes);
    if (error.isEmpty())
        r.ficheros << nombre;
    else
        r.fallos << nombre + QStringLiteral(": ") + error;
}

// Only what happened: with no file written the message is the failures alone.
void cierraMensaje(ResultadoExportacion &r, const QString &carpeta)
{
    if (r.ficheros.isEmpty() && !r.fallos.isEmpty()) {
        r.mensaje = QStringLiteral("No se ha podido grabar ningún fichero en la carpeta %1:")
                        .arg(QDir::toNativeSeparators(carpeta)) +
                    kCrLf + kCrLf;
        for (const QString &f : r.fallos)
            r.mensaje += f + kCrLf;
        return;
    }
    for (const QString &f : r.ficheros)
        r.mensaje += f + kCrLf;
    if (!r.fallos.isEmpty()) {
        r.mensaje += kCrLf + QStringLiteral("No se han podido grabar:") + kCrLf;
        for (const QString &f : r.fallos)
            r.mensaje += f + kCrLf;
    }
}

// The QSOs left out because they could not be read, after what was written.
void avisaIlegibles(ResultadoExportacion &r, const EstadoListado &e)
{
    r.ilegibles = e.ilegibles.cuantas();
    if (r.ilegibles > 0)
        r.mensaje += kCrLf + e.avisoIlegibles();
}

QString baseSinBarra(const QString &propio)
{
    QString base = propio, barra;
    callsigns::SeparaIndicativo(base, barra);
    return base;
}

// `conFilas` false: the band's Resumen row alone, for a list emptied after.
bool procesa(ContextoExportacion &x, EstadoListado &e, const QString &banda, bool porBanda, bool conFilas = true)
{
    return ProcesaLogBanda(x.libro, x.concurso, x.estacionBase, banda, porBanda, porBanda, x.opciones, e,
                           x.progreso, conFilas);
}

void vacia(db::Database &libro)
{
    VaciaListados(libro);
    VaciaResumen(libro);
}

} // namespace

QString MensajeListadoOcupado()
{
    return QStringLiteral("Otra ventana de concurso está preparando un listado o un fichero. "
                          "Espere a que termine y vuelva a intentarlo.");
}

QString RotuloLineasListado() { return QStringLiteral("PROCESANDO LINEAS DEL LISTADO"); }

QStringList BandasConcurso(const ContextoExportacion &x)
{
    QStringList r;
    for (int k = 0; k < 14; ++k)
        if (x.concurso.si(pPrimeraBanda + k) && k < x.bandas.size())
            r << x.bandas.at(k);
    return r;
}

ResultadoExportacion GeneraFicherosCabrillo(ContextoExportacion &x, bool porBanda, DatosCabrillo datos,
                                            const std::optional<RegistroCabrillo> &ajustes)
{
    ResultadoExportacion r;
    GuardaListado guarda_;
    if (guarda_.ocupada()) {
        r.ocupada = true;
        r.mensaje = MensajeListadoOcupado();
        return r;
    }
    const QString base = baseSinBarra(datos.estacion.indicativo);
    const auto escribe = [&](const QString &nombre) {
        const auto filas = LeeListados(x.libro);
        if (filas.empty())
            return;
        const TotalesResumen t = LeeResumen(x.libro);
        datos.puntos = t.puntos;
        datos.multi = t.multi;
        guarda(x, r, nombre, TextoCabrillo(datos, ajustes, filas));
    };
    vacia(x.libro);
    EstadoListado e;
    for (const QString &banda : BandasConcurso(x)) {
        datos.bandaListado = banda;
        procesa(x, e, banda, true, porBanda);
        if (porBanda) {
            r.mensaje = textoPorBanda(QStringLiteral("CABRILLO"), x.carpeta);
            escribe(NombreFicheroSeguro(base + QLatin1Char('-') + banda + QStringLiteral(".LOG")));
            vacia(x.libro);
        }
    }
    if (!porBanda) {
        r.mensaje = textoUnaLista(QStringLiteral("CABRILLO"), true, x.carpeta);
        datos.bandaListado = kTodasLasBandas;
        VaciaListados(x.libro);
        e.totalPaginas = 0;
        procesa(x, e, kTodasLasBandas, false);
        escribe(NombreFicheroSeguro(base + QStringLiteral(".LOG")));
    }
    cierraMensaje(r, x.carpeta);
    avisaIlegibles(r, e);
    return r;
}

ResultadoExportacion GeneraFicherosAdif(ContextoExportacion &x, bool porBanda,
                                        const logbook::ServiciosIndicativo &servicios)
{
    ResultadoExportacion r;
    GuardaListado guarda_;
    if (guarda_.ocupada()) {
        r.ocupada = true;
        r.mensaje = MensajeListadoOcupado();
        return r;
    }
    const auto escribe = [&](const QString &nombre) {
        const auto filas = LeeListados(x.libro);
        if (!filas.empty())
            guarda(x, r, nombre, TextoAdifConcurso(x.concurso, x.estacion, filas, servicios));
    };
    vacia(x.libro);
    EstadoListado e;
    for (const QString &banda : BandasConcurso(x)) {
        procesa(x, e, banda, true, porBanda);
        if (porBanda) {
            r.mensaje = textoPorBanda(QStringLiteral("ADIF"), x.carpeta);
            escribe(NombreFicheroAdif(x.estacion.indicativo, banda, true));
            vacia(x.libro);
        }
    }
    if (!porBanda) {
        r.mensaje = textoUnaLista(QStringLiteral("ADIF"), false, x.carpeta);
        VaciaListados(x.libro);
        e.totalPaginas = 0;
        procesa(x, e, kTodasLasBandas, false);
        escribe(NombreFicheroAdif(x.estacion.indicativo, QString(), false));
    }
    cierraMensaje(r, x.carpeta);
    avisaIlegibles(r, e);
    return r;
}

ResultadoExportacion GeneraFicherosEdi(ContextoExportacion &x)
{
    ResultadoExportacion r;
    GuardaListado guarda_;
    if (guarda_.ocupada()) {
        r.ocupada = true;
        r.mensaje = MensajeListadoOcupado();
        return r;
    }
    vacia(x.libro);
    EstadoListado e;
    const PrimerosPaisBanda primeros(x.libro, x.concurso[pConcurso], x.concurso[pEdicion], e.ilegibles);
    for (const QString &banda : BandasConcurso(x)) {
        procesa(x, e, banda, true);
        r.mensaje = QStringLiteral("Se han generado los siguientes ficheros en formato EDI en la carpeta %1.")
                        .arg(QDir::toNativeSeparators(x.carpeta)) +
                    kCrLf + kCrLf;
        const auto filas = LeeListados(x.libro);
        if (!filas.empty())
            guarda(x, r, NombreFicheroEdi(x.concurso, x.estacion.indicativo, banda),
                   TextoEdi(x.concurso, x.estacion, banda, LeeResumen(x.libro), filas, primeros));
        vacia(x.libro);
    }
    cierraMensaje(r, x.carpeta);
    avisaIlegibles(r, e);
    return r;
}

EstadoListado PreparaListadoImpreso(ContextoExportacion &x, bool porBanda)
{
    EstadoListado e;
    vacia(x.libro);
    for (const QString &banda : BandasConcurso(x))
        procesa(x, e, banda, true);
    if (!porBanda) {
        e.totalPaginas = 0;
        VaciaListados(x.libro);
        procesa(x, e, kTodasLasBandas, false);
    }
    if (e.totalPaginas > 0) {
        if (x.paginas)
            x.paginas(e.totalPaginas);
        if (x.progreso)
            x.progreso(RotuloLineasListado(), 0);
        FijaTotalPaginas(x.libro, e.totalPaginas);
        if (x.progreso)
            x.progreso(RotuloLineasListado(), 100);
    }
    return e;
}

QVariantMap ParametrosHojaResumen(db::Database &libro, const QString &estacionBase, const QString &operador,
                                  const scoring::TotalesConcurso &totales)
{
    const TotalesResumen t = LeeResumen(libro);
    return {{QStringLiteral("EstacionBase"), estacionBase},
            {QStringLiteral("OperadorBase"), operador},
            {QStringLiteral("TotalQsos"), t.qsos},
            {QStringLiteral("TotalDuplicados"), t.duplicados},
            {QStringLiteral("TotalPuntos"), t.puntos},
            {QStringLiteral("MaximaDistancia"), t.maximaDistancia},
            {QStringLiteral("TotalMulti"), totales.multiplicadores},
            {QStringLiteral("PuntuacionDeclarada"), totales.puntos}};
}

QString PlantillaLog(const QString &familia, const Concurso &c)
{
    if (familia == QLatin1String("MAF"))
        return QStringLiteral("LogMaf.rpt");
    if (familia == QLatin1String("MAF1"))
        return QStringLiteral("LogMaf1.rpt");
    const bool numeros = c.si(pEnviaNumeral) || c.si(pRecibeNumeral);
    const bool letras = c.si(pEnviaLetras) || c.si(pRecibeLetras);
    if (numeros && !letras)
        return QStringLiteral("Loghf2.rpt");
    if (letras && !numeros)
        return QStringLiteral("Loghf3.rpt");
    return QStringLiteral("Loghf1.rpt");
}

QString PlantillaResumen(const QString &familia, bool puntuacionPorBanda)
{
    if (familia == QLatin1String("MAF"))
        return QStringLiteral("ResumMaf.rpt");
    if (familia == QLatin1String("MAF1") || puntuacionPorBanda)
        return QStringLiteral("ResumHf.rpt");
    return QStringLiteral("Resumhfm.rpt");
}

} // namespace contestout
