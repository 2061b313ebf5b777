#include "qso/OrdenCajas.h"

#include <algorithm>

namespace qso {

int SiguienteCajaQso(int caja, bool consulta)
{
    switch (caja) {
    case 4: return 38;
    case 38: return 5;
    case 6: return 34;
    case 34: return 7;
    case 13: return 16;
    case 30: return 35;
    case 37: return 32;
    case 33: return 14;
    case 15: return 31;
    case 31: return consulta ? 0 : 1;
    default: return caja + 1;
    }
}

int CajaAnteriorQso(int caja, bool consulta)
{
    switch (caja) {
    case 0: return 31;
    case 1: return consulta ? 0 : 31;
    case 5: return 38;
    case 38: return 4;
    case 7: return 34;
    case 34: return 6;
    case 14: return 33;
    case 16: return 13;
    case 31: return 15;
    case 32: return 37;
    case 35: return 30;
    default: return caja - 1;
    }
}

int SiguienteCajaEstacion(int caja)
{
    switch (caja) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 6;
    case 6: return 5;
    case 5: return 8;
    case 8: return 7;
    case 7: return 9;
    case 9: return 4;
    case 4: return 12;
    case 12: return 3;
    case 3: return 11;
    case 11: return 10;
    case 10: return 1;
    default: return caja;
    }
}

QString AyudaCajaQso(int caja)
{
    static const char *const textos[34] = {
        "Núm. correlativo del QSO.-Es automático y no se puede modificar.- Se renumeran en UTILES ",
        "Situación de la Estación Base: Fija, Portable, M, MM, MA",
        "Fecha QSO.- Es la del dia actual, pero puede ser CAMBIADA por el usuario",
        "Hora del QSO en formato HH:MM",
        "Indicativo de llamada del CORRESPONSAL",
        "Nombre del CORRESPONSAL ",
        "Nombre completo de la Provincia del CORRESPONSAL.- No utilicen ABREVIATURAS",
        "Municipio del CORRESPONSAL ",
        "Código del Municipio del CORRESPONSAL.- No utilicen ABREVIATURAS",
        "Banda en Mz. en la que realiza el QSO",
        "Modo de trabajo del QSO",
        "Control RST del CORRESPONSAL enviado por nosotros",
        "Control RST PROPIO recibido del CORRESPONSAL",
        "Teclear 'S' si el corresponsal SOLICITA QSL",
        "Para anotar la vía del QSO: Normal, SAT, MS, EME o REP",
        "Para anotar si el QSO es en modo QRP",
        "Nombre del CONCURSO. Debe ser EXACTAMENTE IGUAL en todos los QSOS de un concurso",
        "Edición del CONCURSO. Normalmente el año en que se celebra",
        "Letras, palabras,frases o REFERENCIAS RECIBIDAS en ciertos concursos ",
        "Qra Locator del CORRESPONSAL desde el que efectua el QSO",
        "Control númerico correlativo RECIBIDO del CORRESPONSAL en ciertos concursos ",
        "Letras, palabras,frases o REFERENCIAS ENVIADAS por nosotros en ciertos concursos ",
        "Qra Locator PROPIO desde el que se establece el QSO",
        "Control númerico correlativo ENVIADO por nosotros en ciertos concursos ",
        "Puntos ENVIADOS por nuestra Estación en Concursos",
        "Puntos RECIBIDOS por nuestra Estación en Concursos",
        "Multiplicador afecto al QSO utilizado en CONCURSOS",
        "En CONCURSOS sirve para marcar el QSO como DUPLICADO con una D",
        "Para anotar la fecha de envio de QSL al CORRESPONSAL",
        "Para anotar la fecha de recepción de la QSL enviada por el CORRESPONSAL",
        "Indicativo del QSL MANAGER del CORRESPONSAL si lo tuviera",
        "Notas o Observaciones respecto al QSO",
        "Muestra los Km. de distancia al CORRESPONSAL si se intruduce LOCATOR RECIBIDO",
        "Prefijo DXCC del Pais de la Estación del Corresponsal",
    };
    return caja >= 0 && caja < 34 ? QString::fromUtf8(textos[caja]) : QString();
}

QString PrefijoAyuda(const QString &ventana, const QString &nombreConcurso)
{
    const QString v = ventana.toUpper();
    if (v == QLatin1String("FQSOS"))
        return QStringLiteral("Ruedas-");
    if (v == QLatin1String("FLIBROG"))
        return QStringLiteral("Libro de Guardia-");
    return nombreConcurso + QLatin1Char('-');
}

namespace {

int longitudPorTipo(const db::FieldInfo &f, int porNumero, int margen)
{
    switch (f.type) {
    case db::FieldType::Integer: return porNumero + 5;
    case db::FieldType::Long:
    case db::FieldType::Double: return porNumero + 11;
    case db::FieldType::Date: return porNumero + 10;
    case db::FieldType::Text: return f.size + margen;
    default: return -1;
    }
}

} // namespace

std::array<int, 39> LongitudesCajasQso(const std::vector<db::FieldInfo> &definicion, int m,
                                      const std::array<int, 39> &actuales)
{
    std::array<int, 39> r = actuales;
    for (int i = 0; i < 34 && i < int(definicion.size()); ++i) {
        const int l = longitudPorTipo(definicion[size_t(i)], 6 * m, m);
        if (l >= 0)
            r[size_t(i)] = l;
    }
    const std::pair<int, int> fijas[] = {{20, 4}, {23, 4}, {24, 4}, {25, 4}, {26, 2}, {34, 48},
                                         {35, 12}, {36, 6}, {37, 6}, {38, 10}};
    for (const auto &[caja, l] : fijas)
        r[size_t(caja)] = l + m;
    // An entry (no margin for a query's conditions) takes no more than its
    // text field holds: what the window shows is then what is stored.
    if (m == 0)
        for (const auto &[caja, l] : fijas) {
            const size_t ordinal = size_t(caja < 34 ? caja : caja + 10);
            if (ordinal < definicion.size() && definicion[ordinal].type == db::FieldType::Text &&
                definicion[ordinal].size > 0)
                r[size_t(caja)] = std::min(r[size_t(caja)], definicion[ordinal].size);
        }
    if (m == 0) {
        int indicativo = 0, barra = 0;
        for (const db::FieldInfo &f : definicion) {
            if (f.name.compare(QLatin1String("Indicativo"), Qt::CaseInsensitive) == 0)
                indicativo = f.size;
            else if (f.name.compare(QLatin1String("Barra"), Qt::CaseInsensitive) == 0)
                barra = f.size;
        }
        r[4] = indicativo + barra;
    }
    return r;
}

int LongitudCajaEstacion(const db::FieldInfo &campo, int margen)
{
    return longitudPorTipo(campo, margen, margen);
}

QString NotaQslManager(const QString &notas, const QString &manager, int longitudMaxima)
{
    if (manager.isEmpty())
        return notas;
    if (notas.isEmpty())
        return QStringLiteral("QslManager ") + manager;
    if (notas.left(10).toUpper() == QLatin1String("QSLMANAGER"))
        return notas;
    return (QStringLiteral("QslManager ") + manager + QStringLiteral(".-") + notas).left(longitudMaxima);
}

} // namespace qso
