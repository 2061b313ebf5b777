#include "qsl/CeldasQslUser.h"

#include "qsl/AreaImpresion.h"

#include "callsigns/ConversionTextos.h"

#include <cmath>

namespace qsl {

bool ConvierteColorEntero(const QString &texto, qint16 &color)
{
    const auto v = callsigns::LeeNumeroDecimal(texto.trimmed());
    if (!v || std::abs(*v) > 32767)
        return false;
    color = qint16(std::lround(*v));
    return true;
}

ResultadoCelda verificaCelda(CeldaQslUser celda, const QString &textoCelda, const QString &alto, const QString &ancho)
{
    ResultadoCelda r;
    const QString t = textoCelda.trimmed();
    r.texto = t;
    auto falla = [&r](const char *mensaje, const char *titulo) {
        r.mensaje = QString::fromUtf8(mensaje);
        r.titulo = QString::fromUtf8(titulo);
        return r;
    };
    auto rango = [&](float minimo, float maximo, const char *mensaje, const char *titulo) {
        if (!callsigns::LeeNumeroDecimal(t))
            return falla("", "");
        const float v = callsigns::ConvierteTextoANumero(t);
        r.texto = textoRevisado(t, v);
        if (v < minimo || v > maximo)
            return falla(mensaje, titulo);
        r.ok = true;
        return r;
    };
    switch (celda) {
    case CeldaQslUser::Alto:
        return rango(7.5f, 12.78f, "El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) ",
                     "Comprobar Alto");
    case CeldaQslUser::Ancho:
        return rango(7.5f, 16.93f, "El Ancho de la Qsl no está entre los limites permitidos (7,5 - 16,93) ",
                     "Comprobar Ancho");
    case CeldaQslUser::Col:
        return rango(0.0f, callsigns::ConvierteTextoANumero(ancho), "La posicion de la columna excede el ancho de la QSL",
                     "Comprobar colunna");
    case CeldaQslUser::Fila:
        return rango(0.0f, callsigns::ConvierteTextoANumero(alto), "La posicion de la Fila excede el alto de la QSL",
                     "Comprobar fila");
    case CeldaQslUser::Font:
        return rango(6.0f, 60.0f, "Font excede los limites ( 6 a 60) ", "Comprobar Font");
    case CeldaQslUser::Color: {
        qint16 c = 0;
        if (!ConvierteColorEntero(t, c))
            return falla("", "");
        if (c < 0)
            return falla("El número de color excede los limites ( 0 a 15 ) ", "Comprobar color");
        if (c > 15)
            return falla("El número de color excede los limites ( 0 a 15 )", "Comprobar color");
        r.texto = QString::number(c);
        r.ok = true;
        return r;
    }
    case CeldaQslUser::Imprimir:
        if (t.isEmpty())
            return falla("", "");
        if (t != QLatin1String("SI") && t != QLatin1String("NO"))
            return falla("Solo se admite 'SI' ó 'NO'", "Comprobar Imprimir");
        r.ok = true;
        return r;
    }
    return r;
}

FallaPosicion VerificaPosicionesQslUser(const std::vector<std::pair<QString, QString>> &colFila, const QString &alto,
                                        const QString &ancho)
{
    const double anchoQsl = callsigns::LeeNumeroDecimal(ancho).value_or(0);
    const double altoQsl = callsigns::LeeNumeroDecimal(alto).value_or(0);
    FallaPosicion f;
    for (int i = 0; i < int(colFila.size()); ++i) {
        if (callsigns::LeeNumeroDecimal(colFila[i].first).value_or(0) > anchoQsl) {
            f.linea = i;
            f.mensaje = QStringLiteral("La posicion de la columna excede el ancho de la QSL");
            f.titulo = QStringLiteral("Comprobar colunna");
            return f;
        }
        if (callsigns::LeeNumeroDecimal(colFila[i].second).value_or(0) > altoQsl) {
            f.linea = i;
            f.mensaje = QStringLiteral("La posicion de la Fila excede el Alto de la QSL");
            f.titulo = QStringLiteral("Comprobar Fila");
            return f;
        }
    }
    return f;
}

} // namespace qsl
