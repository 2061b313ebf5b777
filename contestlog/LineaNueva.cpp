/*
 * Works out what a new contest line starts with: the number to send, the texts of the exchange
 * columns and a portable suffix. Nothing here touches a box; the functions return values, and
 * NumeralLineaNueva alone reads the log and may reserve a number in the contest record.
 */
#include "contestlog/LineaNueva.h"

#include "contestlog/DatosConcurso.h"

#include "callsigns/Indicativo.h"

namespace contestlog {

using namespace contestdefs;

ContadorNumeral EligeContador(const AjustesConcurso &a, bool porBanda, bool porModo)
{
    if (!a.si(pEnviaNumeral))
        return ContadorNumeral::NoSeEnvia;
    // Per band wins when both options are on.
    if (porBanda)
        return ContadorNumeral::PorBanda;
    if (porModo)
        return ContadorNumeral::PorModo;
    return ContadorNumeral::Concurso;
}

NumeralNuevo NumeralLineaNueva(const AjustesConcurso &a, bool porBanda, bool porModo, db::Database &libro,
                               RegistroConcurso &registro, const QString &banda, const QString &modo,
                               qint64 &reservado)
{
    switch (EligeContador(a, porBanda, porModo)) {
    case ContadorNumeral::NoSeEnvia:
        return {QStringLiteral("0"), true};
    case ContadorNumeral::PorBanda:
        // Counted from the log at each call, with nothing reserved: a last number of 41 on the
        // band gives 42.
        return {FormatoNumeral(UltimoNumeralPorBanda(libro, a.nombre(), a.edicion(), banda) + 1)};
    case ContadorNumeral::PorModo:
        return {FormatoNumeral(UltimoNumeralPorModo(libro, a.nombre(), a.edicion(), modo) + 1)};
    case ContadorNumeral::Concurso:
        break;
    }
    // reservado is the caller's memory, and 0 means no number taken yet. With registro at 41, the
    // first call reserves 42 and later calls with the same variable give 42 again, so a line uses
    // up one number.
    if (reservado == 0) {
        const qint64 siguiente = registro.numeral() + 1;
        registro.reservaNumeral(siguiente);
        reservado = siguiente;
    }
    return {FormatoNumeral(reservado)};
}

std::vector<EscrituraLinea> IntercambioLineaNueva(const AjustesConcurso &a)
{
    std::vector<EscrituraLinea> e;
    const auto enviado = [&](int ajuste, const char *columna, const QString &valor) {
        // A column the contest does not send is still written, emptied and with the last flag set,
        // so no earlier text remains in it.
        if (a.si(ajuste))
            e.push_back({columna, valor, true, false});
        else
            e.push_back({columna, QString(), true, true});
    };
    enviado(pEnviaLocator, "QraLocatorEnviado", a.texto(pLocatorConcurso));
    enviado(pEnviaLetras, "LiteralEnviado", a.texto(pLetrasEnviar));
    enviado(pEnviaPuntos, "PuntosEnviados", QStringLiteral("1"));
    if (a.si(pRecibePuntos))
        e.push_back({"PuntosRecibidos", QString(), true, false});
    else
        e.push_back({"PuntosRecibidos", QString(), true, true});
    const auto recibido = [&](int ajuste, const char *columna, const QString &valor) {
        // Only the exact text "NO" produces a write; another setting leaves the column out of the
        // list.
        if (a.texto(ajuste) == QLatin1String("NO"))
            e.push_back({columna, valor, true, true});
    };
    recibido(pRecibeNumeral, "NumeralRecibido", QStringLiteral("0"));
    recibido(pRecibeLocator, "QraLocatorRecibido", QString());
    recibido(pRecibeLetras, "LiteralRecibido", QString());
    return e;
}

std::vector<EscrituraLinea> IntercambioConcursoNombrado(const AjustesConcurso &a, const QString &numeralEnviado,
                                                        const QString &literalRecibidoAnterior, QTime horaLocal)
{
    if (a.nombre() == QLatin1String("BARTG-RTTY (SPRING)")) {
        const QString hhmm = horaLocal.toString(QStringLiteral("hhmm"));
        return {{"LiteralEnviado", hhmm}, {"LiteralRecibido", hhmm}};
    }
    if (a.nombre() == QLatin1String("LZ OPEN CW")) {
        // A number sent "0042" after a received "017 031" gives "042 017"; with no earlier text it
        // gives "042 000".
        const QString anterior =
            literalRecibidoAnterior.isEmpty() ? QStringLiteral("000") : literalRecibidoAnterior.left(3);
        return {{"LiteralEnviado", numeralEnviado.right(3) + QLatin1Char(' ') + anterior}};
    }
    return {};
}

QString SufijoPortable(const std::array<bool, 5> &marcadas, const QString &actual, const QString &lugar)
{
    static const char *const rotulos[5] = {"FIJA", "Móvil", "Móvil A.", "Móvil M.", "Portable en"};
    QString base = actual;
    // There is no break: with several marked the last one wins, and with none the current suffix
    // stays.
    for (int i = 0; i < 5; ++i)
        if (marcadas[size_t(i)]) {
            base = QString::fromUtf8(rotulos[i]);
            callsigns::SituacionABarra(base);
        }
    const QString sitio = lugar.trimmed();
    // Only "/P" is replaced by the place: "EA8" gives "/EA8", "EA8/" stays as it is, and an empty
    // place leaves "/P".
    if (base == QLatin1String("/P") && !sitio.isEmpty())
        base = sitio.endsWith(QLatin1Char('/')) ? sitio : QLatin1Char('/') + sitio;
    return base;
}

} // namespace contestlog
