#include "digital/MacrosDigitales.h"

#include "keying/VariablesCw.h"

namespace digital {

namespace {

enum Variable {
    MiQra, SuQra, MiRst, MiNum, MiControl, Concurso, Error, As, Ar, Sk, MiLocator, Sos,
    MiNombre, MiQth, MiEquipo, SuNombre, FechaGmt, NumQso
};

} // namespace

QString ValorVariableDigital(int indice, const ValoresMacro &v)
{
    switch (indice) {
    case MiQra: return v.miQra;
    case SuQra: return v.suQra;
    case MiRst: {
        QString r = v.miRst;
        if (v.numeroAbreviado)
            r.replace(QLatin1Char('9'), QLatin1Char('N'));
        return r;
    }
    case MiNum: {
        if (!v.ventanaConcurso || v.miNum.trimmed().isEmpty())
            return {};
        bool ok = false;
        const qint64 n = v.miNum.trimmed().toLongLong(&ok);
        QString r = ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : v.miNum.trimmed();
        if (v.numeroAbreviado)
            r.replace(QLatin1Char('0'), QLatin1Char('T'));
        return r;
    }
    case MiControl: return v.ventanaConcurso ? v.miControl : QString();
    case Concurso: return v.ventanaConcurso ? v.concurso : QString();
    case Error: return QStringLiteral("ERROR");
    case As: return QStringLiteral("AS");
    case Ar: return QStringLiteral("AR");
    case Sk: return QStringLiteral("SK");
    case Sos: return QStringLiteral("SOS");
    case MiLocator: return v.miLocator;
    case MiNombre:
        return v.operador.isEmpty() ? QString() : QStringLiteral("\rMI NOMBRE es: ") + v.operador.trimmed();
    case MiQth:
        return QStringLiteral("\r\nMI QTH es: %1 (%2)").arg(v.poblacion.trimmed(), v.provincia.trimmed());
    case MiEquipo: {
        QString r;
        if (!v.tx.isEmpty())
            r += QStringLiteral("\rMI TX es: ") + v.tx.trimmed();
        if (!v.rx.isEmpty())
            r += QStringLiteral("\rMI RX es: ") + v.rx.trimmed();
        if (!v.antenas.isEmpty())
            r += QStringLiteral("\rMIS ANTENAS: ") + v.antenas.trimmed();
        return r;
    }
    case SuNombre: return v.ventanaConcurso ? QString() : v.suNombre;
    case FechaGmt:
        // One reading gives both halves: two could fall either side of midnight.
        return v.utc.toString(QStringLiteral("dd-MM-yyyy hh:mm")) + QStringLiteral(" GMT");
    case NumQso: return v.numQso;
    default: return {};
    }
}

QString ExpandeMacroDigital(const QString &memoria, const ValoresMacro &v)
{
    const QString t = memoria.trimmed();
    QString r;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('$')) {
            r += t.at(i);
            continue;
        }
        const int k = keying::VariableEn(t, i);
        if (k < 0)
            continue;
        r += ValorVariableDigital(k, v);
        i += int(keying::VariablesMacro()[k].size()) - 1;
    }
    return r;
}

QString MacroRespuestaDigital(bool ventanaConcurso, bool numeral, bool literal, bool locator)
{
    return ventanaConcurso ? keying::MacroRespuestaDigital(numeral, literal, locator)
                           : keying::MacroRespuestaDigital(false, false, false);
}

int MemoriaBoton(int indice, bool ventanaConcurso)
{
    if (indice >= 28 && indice <= 34)
        return ventanaConcurso ? indice - 28 : indice - 27;
    if (indice >= 41 && indice <= 45 && !ventanaConcurso)
        return indice - 33;
    return -1;
}

QString DesignadorSituacion(const QString &rotulo, const QString &textBase)
{
    if (rotulo == QStringLiteral("Móvil"))
        return QStringLiteral("/M");
    if (rotulo == QStringLiteral("Móvil A."))
        return QStringLiteral("/MA");
    if (rotulo == QStringLiteral("Móvil M."))
        return QStringLiteral("/MM");
    if (rotulo == QStringLiteral("Portable en"))
        return textBase == QLatin1String("/P") ? textBase : QLatin1Char('/') + textBase;
    return {};
}

} // namespace digital
