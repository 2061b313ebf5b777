#include "qsl/SalidasQsl.h"

#include "qsl/AreaImpresion.h"
#include "qsl/EscritorEqsl.h"

#include "labelstore/ComposicionQsl.h"
#include "labelstore/Medidas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/Impresora.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QSaveFile>

namespace qsl {

using etiquetas::PaginaQsl;

namespace {

const QString kErrorImpresora = QStringLiteral("La impresora no ha podido imprimir las QSL. No se ha marcado "
                                               "ningún QSO como enviado.");

void muestra(PaginaQsl &p, const char *nombre, bool visible)
{
    p.rotulo(QLatin1String(nombre)).visible = visible;
}
void pon(PaginaQsl &p, const char *nombre, const QString &texto)
{
    p.rotulo(QLatin1String(nombre)).texto = texto;
}

// Starts the job on the first card and a new sheet on each later one.
class Hojas {
public:
    explicit Hojas(impresion::Impresora &i) : impresora_(i) {}
    ~Hojas()
    {
        if (abierta_ && !terminada_)
            impresora_.abandona();
    }
    bool imprime(const PaginaQsl &pagina, QString &error)
    {
        const bool ok = abierta_ ? impresora_.nuevaPagina() : (abierta_ = impresora_.comienza());
        if (!ok) {
            error = kErrorImpresora;
            return false;
        }
        etiquetas::pintaPaginaQsl(impresora_.pintor(), pagina, 1.0);
        return true;
    }
    bool termina(QString &error)
    {
        if (!abierta_)
            return true;
        terminada_ = true;
        if (!impresora_.termina()) {
            error = kErrorImpresora;
            return false;
        }
        return true;
    }

private:
    impresion::Impresora &impresora_;
    bool abierta_ = false;
    bool terminada_ = false;
};


} // namespace

void rellenaTarjetaEstandar(PaginaQsl &p, const QsoQsl &q, const QString &estacionBase, const QString &locatorPropio,
                            const QString &nota)
{
    pon(p, "EstacionBase", estacionBase);
    pon(p, "Indicativo", indicativoTrabajado(q.indicativo, q.barra));
    // The worked call takes the manager's place when there is none.
    const bool hayManager = !q.qslManager.isEmpty();
    p.rotulo(QStringLiteral("Indicativo")).izquierda = hayManager ? 2850 : 270;
    p.rotulo(QStringLiteral("LabelIndicativo")).izquierda = hayManager ? 2850 : 270;
    pon(p, "QslManager", q.qslManager);
    muestra(p, "QslManager", hayManager);
    muestra(p, "LabelManager", hayManager);
    pon(p, "FechaQso", q.fechaQso.isValid() ? q.fechaQso.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    pon(p, "HoraQso", q.horaQso);
    pon(p, "Banda", textoBanda(q, SoporteBanda::Tarjeta));
    pon(p, "Modo", q.modo);
    pon(p, "RsEnviado", q.rsEnviado);
    pon(p, "QraLocatorRecibido", q.locatorRecibido);
    pon(p, "QraLocatorBase", q.locatorEnviado.isEmpty() ? locatorPropio : q.locatorEnviado);
    const CifrasConcurso cifras = cifrasConcurso(q);
    const bool hayConcurso = !q.concurso.isEmpty();
    const bool activacion = q.concurso.startsWith(QLatin1String("ACT-"));
    muestra(p, "Concurso", hayConcurso);
    muestra(p, "LabelConcurso", hayConcurso);
    for (const char *n : {"LabelNumeralEnviado", "LabelAlfaEnviado", "LabelPuntosEnviados", "NumeralEnviado",
                          "LiteralEnviado", "PuntosEnviados"})
        muestra(p, n, hayConcurso && !activacion);
    muestra(p, "LabelAlfaEnviadoAct", activacion);
    muestra(p, "LiteralEnviadoAct", activacion);
    if (!hayConcurso) {
        pon(p, "Concurso", QString());
    } else if (activacion) {
        pon(p, "LabelConcurso", QStringLiteral("ACTIVADO:"));
        pon(p, "Concurso", q.concurso.mid(4));
        pon(p, "LiteralEnviadoAct", cifras.literal);
    } else {
        pon(p, "LabelConcurso", QStringLiteral("CONCURSO"));
        pon(p, "Concurso", q.concurso);
        pon(p, "NumeralEnviado", cifras.numeral);
        pon(p, "LiteralEnviado", cifras.literal);
        pon(p, "PuntosEnviados", cifras.puntos);
    }
    pon(p, "NotaQsl", nota);
    muestra(p, "NotaQsl", !nota.isEmpty());
}

void rellenaTarjetaUsuario(PaginaQsl &p, const QsoQsl &q, const QString &estacionBase, const QString &locatorPropio,
                           const QString &nota)
{
    pon(p, "EstacionBase", estacionBase);
    pon(p, "Indicativo", indicativoTrabajado(q.indicativo, q.barra));
    pon(p, "FechaQso", fechaCorta(q.fechaQso));
    pon(p, "HoraQso", q.horaQso);
    pon(p, "Banda", textoBanda(q, SoporteBanda::Usuario));
    pon(p, "Modo", q.modo);
    pon(p, "RsEnviado", q.rsEnviado);
    pon(p, "QslManager", q.qslManager);
    pon(p, "Locator", q.locatorEnviado.isEmpty() ? locatorPropio : q.locatorEnviado);
    pon(p, "Nota", nota);
    muestra(p, "Nota", !nota.isEmpty());
}

void guardaAreaImpresion(db::Database &libro, double altoCm, double anchoCm)
{
    libro.execute(QStringLiteral("UPDATE Control SET AltoBmp = ?, AnchoBmp = ?"),
                  {double(float(altoCm) * 567.0f), double(float(anchoCm) * 567.0f)});
}

bool imprimePagina(const PaginaQsl &pagina, impresion::Impresora &impresora, QString &error)
{
    Hojas hojas(impresora);
    if (hojas.imprime(pagina, error) && hojas.termina(error))
        return true;
    // A test print stamps no QSO: the message names only the card that failed.
    error = QStringLiteral("La impresora no ha podido imprimir la QSL de prueba.");
    return false;
}

ResultadoCorrida imprimeQslEstandar(const ContextoQsl &c, db::Recordset &consulta, etiquetas::PaginasQsl &paginas,
                                    double altoCm, double anchoCm, bool conFondo, bool conIndicativo,
                                    impresion::Impresora &impresora)
{
    if (altoCm <= 0 || anchoCm <= 0) {
        ResultadoCorrida r;
        r.ok = false;
        r.error = QStringLiteral("El área de impresión debe tener alto y ancho mayores que 0.");
        return r;
    }
    if (const QString fuera = AreaFueraDeHojaA5(altoCm, anchoCm); !fuera.isEmpty()) {
        ResultadoCorrida r;
        r.ok = false;
        r.error = fuera;
        return r;
    }
    PaginaQsl &p = paginas.fqsl;
    p.alto = double(float(altoCm) * 567.0f);
    p.ancho = double(float(anchoCm) * 567.0f);
    Hojas hojas(impresora);
    SalidaQsl s;
    s.porQso = [&](const QsoQsl &q, QString &error) {
        const QString propio = q.indicativoPropio.isEmpty() ? c.indicativoLibro : q.indicativoPropio;
        etiquetas::CargaQslIndicativoPropio(c.libro, propio, paginas);
        rellenaTarjetaEstandar(p, q, indicativoOperativo(c.paises, q, c.indicativoLibro), c.locatorPropio, c.nota);
        muestra(p, "EstacionBase", conIndicativo);
        PaginaQsl hoja = p;
        if (!conFondo)
            hoja.fondo = QImage();
        return hojas.imprime(hoja, error);
    };
    s.alFinal = [&](QString &error) {
        if (!hojas.termina(error))
            return false;
        guardaAreaImpresion(c.libro, altoCm, anchoCm);
        return true;
    };
    ResultadoCorrida r = recorreQsl(c.libro, consulta, c.noQslMismaBanda, c.hoy, s);
    muestra(p, "EstacionBase", true);
    return r;
}

ResultadoCorrida imprimeQslUsuario(const ContextoQsl &c, db::Recordset &consulta, etiquetas::PaginasQsl &paginas,
                                   double altoCm, double anchoCm, impresion::Impresora &impresora)
{
    PaginaQsl &p = paginas.impQsl;
    double altoQsl = p.alto, anchoQsl = p.ancho;
    etiquetas::leeTamanoQsl(c.libro, altoQsl, anchoQsl);
    etiquetas::ComponeQslPantalla(p, altoQsl, anchoQsl, etiquetas::leeQslUser(c.libro));
    Hojas hojas(impresora);
    SalidaQsl s;
    s.porQso = [&](const QsoQsl &q, QString &error) {
        const QString propio = q.indicativoPropio.isEmpty() ? c.indicativoLibro : q.indicativoPropio;
        etiquetas::CargaQslIndicativoPropio(c.libro, propio, paginas);
        rellenaTarjetaUsuario(p, q, indicativoOperativo(c.paises, q, c.indicativoLibro), c.locatorPropio, c.nota);
        return hojas.imprime(p, error);
    };
    s.alFinal = [&](QString &error) {
        if (!hojas.termina(error))
            return false;
        guardaAreaImpresion(c.libro, altoCm, anchoCm);
        return true;
    };
    return recorreQsl(c.libro, consulta, c.noQslMismaBanda, c.hoy, s);
}

ResultadoCorrida almacenaEtiquetasQsl(const ContextoQsl &c, db::Recordset &consulta)
{
    // Each value cut to its column's defined width, as the queue's readers expect.
    QHash<QString, int> anchos;
    for (const db::FieldInfo &f : c.libro.fields(QStringLiteral("DatosEtiquetasQsl")))
        anchos.insert(f.name, f.type == db::FieldType::Text ? f.size : 0);
    auto corta = [&anchos](const char *campo, const QString &t) {
        const int n = anchos.value(QLatin1String(campo));
        return n > 0 ? t.left(n) : t;
    };
    SalidaQsl s;
    s.porQso = [&](const QsoQsl &q, QString &) {
        const bool hay = !q.concurso.isEmpty();
        c.libro.execute(
            QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoNumQso, EstacionBase, DatoQso, DatoManager, DatoFecha, "
                           "DatoHora, DatoBanda, DatoModo, DatoRst, DatoConcurso, DatoNumeralEnviado, "
                           "DatoNumeralRecibido, DatoLiteralEnviado, DatoLiteralRecibido) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {q.numeroQso, corta("EstacionBase", indicativoOperativo(c.paises, q, c.indicativoLibro)),
             corta("DatoQso", indicativoTrabajado(q.indicativo, q.barra)), corta("DatoManager", q.qslManager),
             q.fechaQso.isValid() ? QVariant(fechaCorta(q.fechaQso)) : QVariant(),
             corta("DatoHora", q.horaQso), corta("DatoBanda", textoBanda(q, SoporteBanda::Tarjeta)),
             corta("DatoModo", q.modo), corta("DatoRst", q.rsEnviado), corta("DatoConcurso", hay ? q.concurso : QString()),
             corta("DatoNumeralEnviado", hay ? q.numeralEnviado : QString()),
             corta("DatoNumeralRecibido", hay ? q.numeralRecibido : QString()),
             corta("DatoLiteralEnviado", hay ? q.literalEnviado : QString()),
             corta("DatoLiteralRecibido", hay ? q.puntosEnviados : QString())});
        return true;
    };
    return recorreQsl(c.libro, consulta, c.noQslMismaBanda, c.hoy, s);
}

ResultadoCorrida exportaEqsl(const ContextoQsl &c, db::Recordset &consulta, const QString &carpeta, bool anadir)
{
    const QString ruta = QDir(carpeta).filePath(QLatin1String(kFicheroEqsl));
    QSaveFile salida(ruta);
    QByteArray previo;
    auto noSePuede = [&ruta](const QString &detalle) {
        return QStringLiteral("No se ha podido escribir el fichero %1 (%2). No se ha marcado ningún QSO como "
                              "enviado y el fichero anterior se conserva.")
            .arg(QDir::toNativeSeparators(ruta), detalle);
    };
    if (anadir && QFile::exists(ruta)) {
        QFile viejo(ruta);
        if (!viejo.open(QIODevice::ReadOnly)) {
            ResultadoCorrida r;
            r.ok = false;
            r.error = noSePuede(viejo.errorString());
            return r;
        }
        previo = viejo.readAll();
    }
    if (!salida.open(QIODevice::WriteOnly)) {
        ResultadoCorrida r;
        r.ok = false;
        r.error = noSePuede(salida.errorString());
        return r;
    }
    bool escrito = salida.write(anadir ? previo : cabeceraEqsl()) >= 0;
    SalidaQsl s;
    s.admite = completoParaEqsl;
    s.porQso = [&](const QsoQsl &q, QString &) {
        escrito = escrito && salida.write(registroEqsl(q, c.nota)) >= 0;
        return true;
    };
    s.alFinal = [&](QString &error) {
        if (!escrito || !salida.commit()) {
            error = noSePuede(salida.errorString());
            return false;
        }
        return true;
    };
    ResultadoCorrida r = recorreQsl(c.libro, consulta, c.noQslMismaBanda, c.hoy, s);
    if (!r.ok)
        salida.cancelWriting();
    return r;
}

} // namespace qsl
