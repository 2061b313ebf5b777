#include "contestlog/ValidacionLinea.h"

#include "callsigns/Indicativo.h"
#include "callsigns/Locator.h"
#include "qso/Avisador.h"
#include "qso/Validaciones.h"

#include <QDateTime>

namespace contestlog {

using namespace contestdefs;

namespace {

QDateTime momento(const QString &fecha, const QString &hora)
{
    const QDate d = QDate::fromString(fecha.trimmed(), QStringLiteral("dd-MM-yyyy"));
    QString h = hora.trimmed();
    if (h.size() == 4 && !h.contains(QLatin1Char(':')))
        h.insert(2, QLatin1Char(':'));
    return QDateTime(d, QTime::fromString(h, QStringLiteral("hh:mm")));
}

bool numero(QString &texto, qso::Avisador &avisos)
{
    QVariant v = texto;
    const bool ok = qso::ValidaNumero(v, avisos);
    texto = v.toString();
    return ok;
}

} // namespace

bool BandaDelConcurso(const AjustesConcurso &a, const QStringList &bandas, const QString &banda)
{
    for (int i = 0; i < bandas.size() && i < 14; ++i)
        if (bandas.at(i) == banda && a.si(pPrimeraBanda + i))
            return true;
    return false;
}

void SeparaLiteral(QString &literal, QString &resto)
{
    if (literal.startsWith(QLatin1Char('-'))) {
        resto = literal;
        literal = QStringLiteral("-");
        return;
    }
    const int guion = literal.indexOf(QLatin1Char('-'));
    if (guion > 0) {
        resto = literal.mid(guion);
        literal = literal.left(guion);
    }
}

bool VerificaLocatorConcurso(const QString &locator, float &longitud, float &latitud, qso::Avisador &avisos)
{
    if (locator.trimmed().isEmpty())
        return true;
    float lon = 0, lat = 0;
    if (!callsigns::LocatorACoordenadas(locator.trimmed(), lon, lat)) {
        avisos.mensaje(QStringLiteral("ERROR en QRA LOCATOR "), QStringLiteral("VERIFICAR QRA LOCATOR"), ui::Icono::Error);
        return false;
    }
    longitud = lon;
    latitud = lat;
    return true;
}

bool VerificaLocatorEnviado(const QString &locator, float &longitud, float &latitud, qso::Avisador &avisos)
{
    if (locator.trimmed().isEmpty()) {
        avisos.mensaje(QStringLiteral("El QraLocator de la Estacion Base no se puede dejar en blanco"),
                       QStringLiteral("VERIFICAR QRA LOCATOR"), ui::Icono::Error);
        return false;
    }
    return VerificaLocatorConcurso(locator, longitud, latitud, avisos);
}

QString VerificaLineaQso(const AjustesConcurso &a, LineaValidable &l, const EntornoValidacion &e,
                         qso::Avisador &avisos)
{
    const auto falla = [&](const QString &texto, const QString &titulo, ui::Icono icono) {
        avisos.mensaje(texto, titulo, icono);
    };
    const auto critico = [&](const char *texto, const char *titulo) {
        falla(QString::fromUtf8(texto), QString::fromUtf8(titulo), ui::Icono::Error);
    };
    // 1-2. Date and time, normalised.
    if (qso::EstaVacio(l.fecha)) {
        qso::AvisoCampoVacio(QStringLiteral("FECHA DEL QSO"), avisos);
        return QStringLiteral("FechaQso");
    }
    QVariant fecha = l.fecha;
    if (!qso::ValidaFecha(fecha, avisos))
        return QStringLiteral("FechaQso");
    l.fecha = fecha.toString();
    if (qso::EstaVacio(l.hora)) {
        qso::AvisoCampoVacio(QStringLiteral("HORA DEL QSO"), avisos);
        return QStringLiteral("HoraQso");
    }
    QVariant hora = l.hora;
    if (!qso::ValidaHora(hora, avisos))
        return QStringLiteral("HoraQso");
    l.hora = hora.toString();
    // 3. Inside the contest, both ends included.
    const QDateTime qso = momento(l.fecha, l.hora);
    const QDateTime desde = momento(a.texto(pDesdeDia), a.texto(pDesdeHora));
    const QDateTime hasta = momento(a.texto(pHastaDia), a.texto(pHastaHora));
    if (qso < desde || qso > hasta) {
        falla(QStringLiteral("Fecha y hora Del CONTACTO fuera de los limites de CONCURSO"), QStringLiteral("FECHA Y HORA"),
              ui::Icono::Pregunta);
        return QStringLiteral("FechaQso");
    }
    // 4. Callsign and designator.
    QString base = l.indicativo, barra;
    callsigns::SeparaIndicativo(base, barra);
    if (base.size() > 10) {
        falla(QStringLiteral("El Indicativo no puede tener mas de 10 caracteres"), QStringLiteral("INDICATIVO"),
              ui::Icono::Pregunta);
        return QStringLiteral("Indicativo");
    }
    if (qso::EstaVacio(base)) {
        qso::AvisoCampoVacio(QStringLiteral("INDICATIVO"), avisos);
        return QStringLiteral("Indicativo");
    }
    if (barra.size() > 10) {
        falla(QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"),
              QStringLiteral("INDICATIVO"), ui::Icono::Pregunta);
        return QStringLiteral("Indicativo");
    }
    // 5-6. Band and mode allowed.
    if (!BandaDelConcurso(a, e.bandas, l.banda)) {
        critico("Banda no permitida o no existente", "ERROR EN BANDA");
        return QStringLiteral("Banda");
    }
    bool modo = false;
    for (int k = 0; k < e.modos.size() && k < 18; ++k)
        if (e.modos.at(k) == l.modo && a.si(posicionModo(k)))
            modo = true;
    if (!modo) {
        critico("Modo no permitido o no existente", "ERROR EN MODO");
        return QStringLiteral("Modo");
    }
    // 7. The exchange the contest asks for.
    struct Parte {
        int ajuste;
        QString *valor;
        const char *columna, *texto, *titulo;
        bool numerico;
    };
    const Parte partes[] = {
        {pEnviaNumeral, &l.numeralEnviado, "NumeralEnviado", "Falta NUMERAL Enviado", "VERIFICAR NUMERAL Enviado", true},
        {pEnviaLocator, &l.qraLocatorEnviado, "QraLocatorEnviado", "Falta QRALOCATOR Enviado",
         "VERIFICAR QRALOCATOR ENVIADO", false},
        {pEnviaLetras, &l.literalEnviado, "LiteralEnviado", "Falta LITERAL Enviado", "VERIFICAR LITERAL Enviado", false},
        {pEnviaPuntos, &l.puntosEnviados, "PuntosEnviados", "Falta PUNTOS Enviados", "VERIFICAR PUNTOS Enviados", true},
        {pRecibeNumeral, &l.numeralRecibido, "NumeralRecibido",
         "Falta NUMERAL Recibido .- Si el corresponsal NO PASA número serie introduzca un 0 (CERO)",
         "VERIFICAR NUMERAL RECIBIDO", true},
        {pRecibeLocator, &l.qraLocatorRecibido, "QraLocatorRecibido", "Falta QRALOCATOR Recibido",
         "VERIFICAR QRALOCATOR RECIBIDO", false},
    };
    for (const Parte &p : partes) {
        if (!a.si(p.ajuste))
            continue;
        if (p.valor->trimmed().isEmpty()) {
            critico(p.texto, p.titulo);
            return QLatin1String(p.columna);
        }
        if (p.numerico && !numero(*p.valor, avisos))
            return QLatin1String(p.columna);
    }
    // 8. The distance to the received locator.
    if (e.muestraDistancia)
        e.muestraDistancia(l.qraLocatorRecibido);
    // 9-10. Letters received and the province code.
    if (a.si(pRecibeLetras)) {
        if (l.literalRecibido.trimmed().isEmpty()) {
            critico("Falta LITERAL Recibido .- Si el corresponsal NO PASA mátricula, referencia o letras introduzca "
                    "un - (GUION)",
                    "VERIFICAR LITERAL RECIBIDO");
            return QStringLiteral("LiteralRecibido");
        }
        if (e.cuentaProvincias) {
            QString codigo = l.literalRecibido, resto;
            SeparaLiteral(codigo, resto);
            if (codigo != QLatin1String("-") && !codigo.isEmpty() &&
                !(e.provinciaValida && e.provinciaValida(codigo))) {
                critico("El Código de la Provincia no es correcto", "VERIFICAR PROVINCIA");
                return QStringLiteral("LiteralRecibido");
            }
        }
    }
    // 11-13. Points received, multiplier, duplicate mark.
    if (a.si(pRecibePuntos)) {
        if (l.puntosRecibidos.trimmed().isEmpty()) {
            critico("Falta PUNTOS Recibidos", "VERIFICAR PUNTOS RECIBIDOS");
            return QStringLiteral("PuntosRecibidos");
        }
        if (!numero(l.puntosRecibidos, avisos))
            return QStringLiteral("PuntosRecibidos");
    }
    if (a.si(pUsaMultiplicadores)) {
        // A blank multiplier passes and stays blank.
        QString m = l.multiplicador;
        if (!m.trimmed().isEmpty() && !numero(m, avisos))
            return QStringLiteral("Multiplicador");
    }
    if (!l.duplicado.isEmpty() && l.duplicado != QLatin1String("D")) {
        critico("Solo se admite la letra D o nada", "ERROR en Duplicado");
        return QStringLiteral("Duplicado");
    }
    return {};
}

} // namespace contestlog
