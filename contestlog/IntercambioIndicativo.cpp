/*
 * Decides the exchange of a contest line from the contest's name and settings, the station and the
 * column, with functions that return texts, column names or flags and touch no box; the caller
 * writes them. DefectosIndicativo and FocoTrasIndicativo serve Enter on the callsign,
 * SalidaIndicativo serves leaving it, and SiguienteColumna and PuntuaTrasEnter serve Enter on the
 * other columns. Only ZonaDeLinea keeps state between calls, and olvida must clear it when the
 * line changes.
 */
#include "contestlog/IntercambioIndicativo.h"

#include "contestlog/Matriculas.h"

namespace contestlog {

using namespace contestdefs;

bool EsEstacionEspanola(const QString &prefijo)
{
    // The match is exact, so "EA7" is not Spanish here; the "DME (MUNICIPIOS ESPAÑOLES)" rules use
    // the wider pattern "EA*".
    for (const char *p : {"EA", "EA6", "EA8", "EA9"})
        if (prefijo == QLatin1String(p))
            return true;
    return false;
}

QString AjustaZonaDosDigitos(QString zona)
{
    // "14-15" is cut to "14". A text that starts with a blank or a "-" is cut to nothing and comes
    // back empty; uneZona trims its text first.
    zona = zona.section(QLatin1Char('-'), 0, 0).section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const int n = zona.toInt(&ok);
    if (!ok || zona.isEmpty())
        return zona;
    // Two is the least width, not a limit: "5" gives "05" and "114" stays "114", which is how
    // uneZona can tell it is too long.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::vector<EscrituraLinea> DefectosIndicativo(const AjustesConcurso &a, const EstacionIndicativo &e, bool cadaCq)
{
    std::vector<EscrituraLinea> r;
    const QString &n = a.nombre();
    const bool espanola = EsEstacionEspanola(e.prefijo);
    QString provincia = e.provinciaFicha;
    const QString matricula = ObtieneMatriculaProvincia(provincia);
    const bool conProvincia = !e.provinciaFicha.trimmed().isEmpty();
    const auto letras = [&](const QString &t) { r.push_back({"LiteralRecibido", t}); };
    const auto numeral = [&](const char *t) { r.push_back({"NumeralRecibido", QLatin1String(t)}); };
    // A: SMR contests; C: EA-RTTY.
    const auto provinciaEspanola = [&] {
        // A Spanish station without a province on its card gets no write at all, so the boxes keep
        // what they hold.
        if (!espanola)
            letras(QStringLiteral("-"));
        else if (conProvincia) {
            numeral("0");
            letras(matricula);
        }
    };
    if (CoincideNombre(n, QStringLiteral("SMR-*")) && e.nuevo)
        provinciaEspanola();
    if (n == QLatin1String("EA-TTLOC HF")) {
        if (e.nuevo)
            letras(e.locatorFicha.left(4));
    } else if (n == QLatin1String("EA-RTTY")) {
        if (e.nuevo)
            provinciaEspanola();
    } else if (n == QLatin1String("LA PALMA ISLA BONITA HF")) {
        if (e.nuevo) {
            // A station abroad gets its prefix behind a dash, as "-F" for "F"; the plate "TF"
            // gives an empty text.
            if (!espanola)
                letras(QLatin1Char('-') + e.prefijo);
            else if (conProvincia)
                letras(matricula == QLatin1String("TF") ? QString() : matricula);
        }
    } else if (n == QLatin1String("NACIONAL DE SUFIJOS") || n == QLatin1String("NACIONAL DE FONIA") ||
               n == QLatin1String("PARLA CW") || n == QLatin1String("CNCW")) {
        if (e.nuevo && conProvincia)
            letras(matricula);
    } else if (n == QLatin1String("CQ-WW-RTTY")) {
        if (e.nuevo && e.prefijo != QLatin1String("K") && e.prefijo != QLatin1String("VE"))
            letras(QStringLiteral("DX"));
    } else if (n == QLatin1String("IARU-HF")) {
        if (e.nuevo)
            letras(AjustaZonaDosDigitos(e.itu));
    } else if (n == QLatin1String("CQ-VHF")) {
        if (e.nuevo)
            letras(e.locatorFicha.left(4));
    } else if (n == QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)")) {
        // The "0" and the "-" do not depend on nuevo, so another Enter on the same callsign writes
        // them again over anything typed; the municipality code is written only for a new
        // callsign.
        if (CoincideNombre(e.prefijo, QStringLiteral("EA*"))) {
            if (e.nuevo)
                letras(e.municipioFicha);
            numeral("0");
        } else {
            letras(QStringLiteral("-"));
        }
    } else if (n == QLatin1String("KCJ CW")) {
        if (e.prefijo != QLatin1String("JA")) {
            if (e.nuevo)
                letras(e.continente);
        } else {
            letras(QString());
        }
    } else if (n == QLatin1String("YO-DX-SSB") || n == QLatin1String("YO-DX-CW")) {
        if (e.prefijo != QLatin1String("YO"))
            letras(QStringLiteral("-"));
        else if (e.nuevo)
            numeral("0000");
    }
    // Added whatever the contest's name, after its own rule; a zone such as "14-15" goes in as
    // "14".
    if (cadaCq && e.nuevo)
        r.push_back({"ZonaRecibida", AjustaZonaDosDigitos(e.waz)});
    return r;
}

QString FocoTrasIndicativo(const AjustesConcurso &a, bool modificar, const QString &prefijo, bool cadaCq)
{
    if (modificar)
        return cadaCq ? QStringLiteral("ZonaRecibida") : QStringLiteral("RsRecibido");
    // These contests go before the zone and number tests: a Spanish station leads to the letters,
    // where DefectosIndicativo puts the plate, and a foreign one to the number.
    if (CoincideNombre(a.nombre(), QStringLiteral("SMR-*")) || a.nombre() == QLatin1String("EA-RTTY"))
        return EsEstacionEspanola(prefijo) ? QStringLiteral("LiteralRecibido") : QStringLiteral("NumeralRecibido");
    if (cadaCq)
        return QStringLiteral("ZonaRecibida");
    // From here the first column the contest asks for wins. Points and multiplier count only when
    // they are also managed by hand, and sent letters only when they vary.
    if (a.si(pRecibeNumeral))
        return QStringLiteral("NumeralRecibido");
    if (a.si(pRecibePuntos) && a.GestionManualPuntos)
        return QStringLiteral("PuntosRecibidos");
    if (a.si(pRecibeLocator))
        return QStringLiteral("QraLocatorRecibido");
    if (a.si(pRecibeLetras))
        return QStringLiteral("LiteralRecibido");
    if (a.si(pUsaMultiplicadores) && a.GestionManualMult)
        return QStringLiteral("Multiplicador");
    if (a.si(pEnviaLetras) && a.LiteralVariable)
        return QStringLiteral("LiteralEnviado");
    return QStringLiteral("Duplicado");
}

std::vector<EscrituraLinea> SalidaIndicativo(const AjustesConcurso &a, const QString &prefijo, const QString &waz)
{
    std::vector<EscrituraLinea> r;
    if (CoincideNombre(a.nombre(), QStringLiteral("CQ-160-*")) && prefijo != QLatin1String("VE") &&
        prefijo != QLatin1String("K"))
        r.push_back({"LiteralRecibido", prefijo});
    // A zone with a dash is not cut to its first part here but empties the letters: "14-15" gives
    // an empty text, "5" gives "05".
    if (a.nombre() == QLatin1String("VOLTA-RTTY"))
        r.push_back({"LiteralRecibido", waz.contains(QLatin1Char('-')) ? QString() : AjustaZonaDosDigitos(waz)});
    return r;
}

} // namespace contestlog

namespace contestlog {

QString SiguienteColumna(const AjustesConcurso &a, const QString &columna, bool modificar)
{
    const bool pr = a.si(pRecibePuntos) && a.GestionManualPuntos;
    const bool mu = a.si(pUsaMultiplicadores) && a.GestionManualMult;
    const bool le = a.si(pEnviaLetras) && a.LiteralVariable;
    // The first pair whose flag is true names the column, so the order of each list is the Enter
    // order; with none true it is Duplicado. In a new entry, after the RST and with only
    // pRecibeLetras on, that is LiteralRecibido.
    const auto primera = [](std::initializer_list<std::pair<bool, const char *>> l) {
        for (const auto &[si, c] : l)
            if (si)
                return QLatin1String(c);
        return QLatin1String("Duplicado");
    };
    const auto es = [&](const char *c) { return columna == QLatin1String(c); };
    if (es("FechaQso"))
        return QStringLiteral("HoraQso");
    if (es("HoraQso"))
        return QStringLiteral("Banda");
    if (es("Banda"))
        return QStringLiteral("Modo");
    if (es("Modo"))
        return QStringLiteral("Indicativo");
    if (es("ZonaRecibida") || es("RsRecibido"))
        return modificar ? QStringLiteral("NumeralRecibido")
                         : QString(primera({{a.si(pRecibeNumeral), "NumeralRecibido"}, {a.si(pRecibeLocator), "QraLocatorRecibido"},
                                            {pr, "PuntosRecibidos"}, {a.si(pRecibeLetras), "LiteralRecibido"},
                                            {mu, "Multiplicador"}, {le, "LiteralEnviado"}}));
    if (es("NumeralRecibido"))
        return modificar ? (a.si(pRecibeLocator) ? QStringLiteral("QraLocatorRecibido") : QStringLiteral("LiteralRecibido"))
                         : QString(primera({{a.si(pRecibeLocator), "QraLocatorRecibido"}, {a.si(pRecibeLetras), "LiteralRecibido"},
                                            {pr, "PuntosRecibidos"}, {mu, "Multiplicador"}, {le, "LiteralEnviado"}}));
    if (es("QraLocatorRecibido"))
        return modificar ? QStringLiteral("PuntosRecibidos") : QStringLiteral("Duplicado");
    if (es("LiteralRecibido"))
        return modificar ? QStringLiteral("PuntosRecibidos")
                         : QString(primera({{pr, "PuntosRecibidos"}, {le, "LiteralEnviado"}, {mu, "Multiplicador"}}));
    if (es("PuntosRecibidos"))
        return modificar ? QStringLiteral("RsEnviado") : QString(primera({{le, "LiteralEnviado"}, {mu, "Multiplicador"}}));
    if (es("RsEnviado"))
        return QStringLiteral("NumeralEnviado");
    if (es("NumeralEnviado"))
        return a.si(pEnviaLocator) ? QStringLiteral("QraLocatorEnviado") : QStringLiteral("LiteralEnviado");
    if (es("QraLocatorEnviado"))
        return QStringLiteral("PuntosEnviados");
    if (es("LiteralEnviado"))
        return modificar ? QStringLiteral("PuntosEnviados") : QStringLiteral("Duplicado");
    if (es("PuntosEnviados"))
        return modificar || a.si(pUsaMultiplicadores) ? QStringLiteral("Multiplicador") : QStringLiteral("Duplicado");
    if (es("Multiplicador"))
        return QStringLiteral("Duplicado");
    // Closes the walk: a modification starts again at the date, a new entry at the time.
    if (es("Duplicado"))
        return modificar ? QStringLiteral("FechaQso") : QStringLiteral("HoraQso");
    return {};
}

QString UneZona(const QString &rsRecibido, const QString &zona)
{
    const QString rst = rsRecibido.trimmed();
    // An earlier two-digit zone is dropped by length alone: "59914" and 15 give "59915", "5914"
    // and 15 give "5915".
    if (rst.size() > 4)
        return rst.left(3) + zona;
    if (rst.size() == 4)
        return rst.left(2) + zona;
    return rst + zona;
}

QString ZonaDeLinea::une(const QString &rsRecibido, const QString &zona)
{
    QString rst = rsRecibido.trimmed();
    // Text equal to the last join goes back to the stored RST, so "14" made from an empty RST
    // becomes "15"; by length alone it would become "1415". Any other text, edited or loaded, has
    // its zone stripped by the length rule.
    if (!unida_.isEmpty() && rst == unida_)
        rst = sinZona_;
    else
        rst = UneZona(rst, QString());   // the RST without an earlier zone
    // Both are kept for the next call. olvida clears only unida_, which is enough because sinZona_
    // is not read while unida_ is empty.
    sinZona_ = rst;
    unida_ = rst + zona;
    return unida_;
}

PuntuacionTrasEnter PuntuaTrasEnter(const QString &columna, const std::function<bool()> &zonaCuenta)
{
    const auto es = [&](const char *c) { return columna == QLatin1String(c); };
    if ((es("ZonaRecibida") || es("RsRecibido")) && zonaCuenta())
        return {true, false};
    if (es("QraLocatorRecibido"))
        return {true, false};
    if (es("LiteralRecibido"))
        return {true, true};
    if (es("PuntosRecibidos") || es("PuntosEnviados"))
        return {false, true};
    return {};
}

bool LiteralEsMunicipio(const AjustesConcurso &a, const QString &prefijo)
{
    // Same test as the branch of DefectosIndicativo that writes the municipality code, so the two
    // must change together.
    return a.nombre() == QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)") && CoincideNombre(prefijo, QStringLiteral("EA*"));
}

} // namespace contestlog
